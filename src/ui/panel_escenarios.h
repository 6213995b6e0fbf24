// The "Escenarios" panel: the user picks the weather source and years, ticks
// factors and their values, runs every season on a worker thread with a
// progress bar and Cancel while the window stays responsive, and sees a box
// plot across years per scenario (each box labelled with its factor values,
// or its number beside a table of them, and described on hover), exceedance
// curves coloured by the same rule as the boxes, the summary table and, for
// two factors, a grid of medians; the results save as the command line's temporadas.csv and
// resumen.csv. The panel's fields are a scenario file: it saves and loads
// one. A file opened and not edited runs as it is, exactly what
// `pradelia-cli escenarios` runs; once edited, the fields write it again
// keeping its year list, seed and factor order. Results that no longer
// match the fields are cleared, and the panel says so.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <thread>
#include <vector>

#include "model/escenarios/escenario_corredor.h"
#include "model/parametros.h"

class QChartView;
class QComboBox;
class QGraphicsTextItem;
class QListWidget;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace pradelia {
struct EscenariosPreparados;
}

namespace pradelia::ui {

class PanelEscenarios : public QWidget {
    Q_OBJECT

  public:
    // base: the run parameters the scenarios start from; directorio: where
    // relative paths of the fields are anchored.
    PanelEscenarios(const ParametrosCorrida& base, const QString& directorio,
                    QWidget* parent = nullptr);
    ~PanelEscenarios() override;

    // The scenario file the fields make.
    QString textoEscenarios() const;
    // "" or why the file could not be read or written (nothing changes then).
    QString abrirEscenarios(const QString& archivo);
    QString guardarEscenarios(const QString& archivo);

    bool corriendo() const { return trabajador_.joinable(); }

    // The widgets, for the tests.
    QLineEdit* clima() const { return clima_; }
    QLineEdit* suelo() const { return suelo_; }
    QSpinBox* anioDesde() const { return desde_; }
    QSpinBox* anioHasta() const { return hasta_; }
    QTableWidget* factores() const { return factores_; }
    QLabel* conteo() const { return conteo_; }
    QLabel* mensaje() const { return mensaje_; }
    QPushButton* botonCorrer() const { return correr_; }
    QPushButton* botonCancelar() const { return cancelar_; }
    QProgressBar* progreso() const { return progreso_; }
    QComboBox* resultado() const { return resultado_; }
    QChartView* cajas() const { return cajas_; }
    QChartView* excedencia() const { return excedencia_; }
    QListWidget* seleccionExcedencia() const { return seleccion_; }
    QLabel* leyendaCajas() const { return leyendaCajas_; }
    QLabel* leyendaExcedencia() const { return leyendaExcedencia_; }
    // The scenarios of the box plot's page and their factor values.
    QTableWidget* tablaFactores() const { return tablaFactores_; }
    QLabel* tituloGrilla() const { return tituloGrilla_; }
    QLabel* parametrosBase() const { return baseTexto_; }
    QSpinBox* pagina() const { return pagina_; }
    QPushButton* botonGuardarResultados() const { return guardarResultados_; }
    // Writes temporadas.csv and resumen.csv of the last complete run into
    // the folder, as the command line does; "" or why not.
    QString guardarResultadosEn(const QString& carpeta);
    // Boxes drawn on one page of the box plot.
    static constexpr int kCajasPorPagina = 30;
    QTableWidget* resumen() const { return resumen_; }
    QTableWidget* grilla() const { return grilla_; }

  public slots:
    void correr();
    void cancelar();
    void actualizarConteo();

  signals:
    void terminado(bool completa);

  private:
    void revisar();
    void mostrarResultados();
    // The fields changed: the file is now theirs, and results of other fields go.
    void camposEditados();
    void borrarResultados(const QString& motivo);
    void mostrarBase();
    // "305 · 7": the factor values of scenario k.
    QString etiquetaEscenario(std::uint64_t k) const;
    // Every factor value of scenario k and the statistics of its years for
    // result r: what hovering its box shows.
    QString descripcionCaja(std::uint64_t k, std::size_t r) const;
    // One colour rule for the box plot and the exceedance curves: the value
    // of the first factor sets the colour; the curves of scenarios sharing
    // it differ by their stroke.
    QColor colorEscenario(std::uint64_t k) const;
    Qt::PenStyle trazoEscenario(std::uint64_t k) const;
    // The rule in words with a swatch per colour, for the tabs' captions.
    QString reglaColores() const;
    // The box labels: each factor's value on a line of its own when every
    // line fits under its box, else the scenario number (the table beside
    // gives its values).
    void etiquetarCajas();
    // The file the fields make, with paths relative to `carpeta` when inside it.
    QString generarTexto(const QString& carpeta) const;
    // Where the text's relative paths are anchored.
    QString archivoDeAnclaje() const;
    void dibujarCajas();
    void dibujarExcedencia();
    void llenarSeleccion();
    void llenarResumen();
    void llenarGrilla();
    // The values of result r over the years of scenario k that ran, sorted.
    void valoresEscenario(std::uint64_t k, std::size_t r, std::vector<double>& valores) const;
    int filaDeParametro(const QString& nombre) const;

    ParametrosCorrida base_;
    QString directorio_;
    // The file opened, as it is, until a field is edited.
    QString rutaArchivo_;
    QString textoArchivo_;
    bool editado_ = true;
    // What the fields do not show, kept from the file opened.
    std::vector<int> aniosLista_;  // a list of years that is not a whole range
    std::uint32_t semilla_ = 1;
    QString coordenadas_;            // the patch file the file names, if any
    bool cambiosEnCorrida_ = false;  // the fields changed while a run went on
    QString avisoResultados_;        // why the results shown are gone, until the next run
    QStringList ordenFactores_;
    bool cargando_ = false;
    QLineEdit* clima_;
    QLineEdit* suelo_;
    QSpinBox* desde_;
    QSpinBox* hasta_;
    QTableWidget* factores_;
    QLabel* conteo_;
    QLabel* mensaje_;
    QPushButton* correr_;
    QPushButton* cancelar_;
    QProgressBar* progreso_;
    QComboBox* resultado_;
    QChartView* cajas_;
    QLabel* leyendaCajas_;
    QTableWidget* tablaFactores_;
    QLabel* leyendaExcedencia_;
    QLabel* tituloGrilla_;
    QLabel* leyendaGrilla_;
    std::uint64_t primeraCaja_ = 0;      // the scenario of the page's first box
    QList<QGraphicsTextItem*> rotulos_;  // the box labels and their title, in the chart
    QSpinBox* pagina_;
    QLabel* textoPagina_;
    QChartView* excedencia_;
    QListWidget* seleccion_;
    QLabel* baseTexto_;
    QLabel* aniosTexto_;
    QPushButton* guardarResultados_;
    QTableWidget* resumen_;
    QTableWidget* grilla_;
    QTimer* reloj_;

    // The run in progress or the last one.
    std::unique_ptr<EscenariosPreparados> preparados_;
    std::vector<Temporada> temporadas_;
    ControlEscenarios control_;
    std::atomic<bool> hecho_{false};
    bool completa_ = false;
    std::jthread trabajador_;
};

}  // namespace pradelia::ui
