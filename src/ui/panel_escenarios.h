// The "Escenarios" panel: the user picks the weather source and years, ticks
// factors and their values, runs every season on a worker thread with a
// progress bar and Cancel while the window stays responsive, and sees a box
// plot across years per scenario, the summary table and, for two factors, a
// grid of medians. The panel's fields are a scenario file: it saves and loads
// one, and every run goes through the same reader as the command line.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <thread>
#include <vector>

#include "model/escenario_corredor.h"
#include "model/parametros.h"

class QChartView;
class QComboBox;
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
    void dibujarCajas();
    void llenarResumen();
    void llenarGrilla();
    // The values of result r over the years of scenario k that ran, sorted.
    void valoresEscenario(std::uint64_t k, std::size_t r, std::vector<double>& valores) const;
    int filaDeParametro(const QString& nombre) const;

    ParametrosCorrida base_;
    QString directorio_;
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
