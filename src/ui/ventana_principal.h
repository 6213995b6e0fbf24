// The main window: the run parameters on the left, the result charts on the
// right, the menu that switches the result panels. A press of "Calcular"
// (or Enter in a field) reads the parameters, runs a season in the working
// directory and shows it. The window can be resized; the charts grow with it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/resultado.h"
#include "ui/archivo_parametros.h"
#include "ui/controles_ventana.h"
#include "ui/dialogo_clima.h"
#include "ui/grafico_resultados.h"
#include "ui/observados_graficos.h"

class QAction;
class QLabel;
class QMenu;
class QMessageBox;
class QSettings;
class TForm3;

namespace pradelia::ui {
class GraficoResultados;
class TablaResultados;
class VentanaAyuda;
}  // namespace pradelia::ui

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(const QString& directorioTrabajo, QWidget* parent = nullptr);
    ~TForm1() override;

    const QString& directorioTrabajo() const { return directorio_; }
    // The last run as the model left it (empty before the first run).
    const pradelia::ResultadoCorrida& resultado() const { return *resultado_; }
    pradelia::ui::GraficoResultados* grafico(const QString& nombre) const;

    // Menus other parts of the program may add items to: "Archivo", and a
    // new menu of the bar placed before "Acerca de…".
    QMenu* menuArchivo() const { return menuArchivo_; }
    QMenu* agregarMenu(const QString& titulo);

    // The window's parameters as a parameter file holds them, and back.
    pradelia::ui::ValoresVentana valores() const;
    void aplicarValores(const pradelia::ui::ValoresVentana& v);
    // Write and read a parameter file; an empty string, or why it failed
    // (nothing changes then).
    QString guardarParametros(const QString& archivo);
    QString abrirParametros(const QString& archivo);

    // The weather source of the next runs: empty paths for weather.dat of the
    // working directory; a dated source with the year its season starts.
    // Returns an empty string, or why the source was refused (nothing changes).
    QString usarClima(const QStringList& rutas, int anio);
    const pradelia::ui::EleccionClima& clima() const { return clima_; }
    // The model's coefficients of the next runs, as the last parameter file
    // opened set them (the defaults until one does).
    const pradelia::CoeficientesModelo& coeficientes() const { return coeficientes_; }
    // Field observations drawn on the charts of every run from now on; an
    // empty string, or why the file was refused (nothing changes then).
    QString abrirObservados(const QString& archivo);
    void quitarObservados();
    const pradelia::ui::ObservadosGraficos& observados() const { return observados_; }
    void usarDirectorio(const QString& directorio);

    // How files are opened in the user's programs (the browser for the
    // report); false when none could be started.
    static std::function<bool(const QUrl&)> abrirUrl;
    // Writes the last run's daily outputs as the command line's --csv does.
    QString exportarCsv(const QString& archivo);
    pradelia::ui::TablaResultados* tablaResultados() const { return tabla_; }

    // Where the parameters are remembered between sessions: the file named
    // by PRADELIA_AJUSTES when set, otherwise the user's settings.
    static std::unique_ptr<QSettings> ajustes();

  public slots:
    void CalcButtonClick();
    void Button7Click();
    void Button8Click();
    void Button1Click();
    void Button6Click();
    // "Gráficos" menu.
    void Form1onClick();
    void Form6onClick();
    void Form5onClick();
    void Form7onClick();
    void AguaenSuelo21Click();
    void EvaporacionSuelo1Click();
    void fijarCorrida();
    void quitarCorridasFijadas();
    // "Opciones" and "Acerca de…".
    void Soja1Click();
    void Acercade1Click();
    // "Ayuda" and F1: the help window.
    void mostrarAyuda();
    // "Archivo" menu.
    void elegirDirectorio();
    void elegirClima();
    void exportarCsvComo();
    void abrirTablaEnVentana();
    void guardarParametrosComo();
    void abrirParametrosDesde();
    void elegirObservados();
    void coeficientesPorDefecto();
    // Marks the results stale while the fields, coefficients or weather
    // differ from those of the run shown.
    void revisarVigencia();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

  private:
    void crearMenu();
    void actualizarCamposCultivo();
    void usarEjeTiempo(pradelia::ui::EjeTiempo eje);
    QString pieDeCorrida() const;
    // Shows one panel of Panel1..Panel7 and hides the others; nullptr shows
    // the default view.
    void mostrarPanel(QWidget* panel);
    void vaciarSalidas();
    void mostrarResultado();
    // The observed points of the loaded file for the last run, and the
    // summary line with their fit.
    void mostrarObservados();
    void mostrarAvisos(const std::vector<std::string>& avisos);
    void abrirArchivo(const QString& nombre);
    // Tells the refusal and puts the focus on the field at fault.
    void rechazar(const QString& control, const QString& mensaje);
    void recordarParametros() const;
    void restaurarParametros();
    // Keeps the whole window on its screen, shrinking it when needed.
    void colocarEnPantalla();
    void mostrarDirectorio();
    // After the coefficients change: the status bar, the crop fields, the
    // stale-results note.
    void coeficientesCambiaron();

    struct CorridaFijada {
        int id;
        pradelia::ParametrosCorrida parametros;
    };

    QString directorio_;
    pradelia::ui::ControlesVentana c_;
    std::array<pradelia::ui::GraficoResultados*, pradelia::kNumSeries> graficoDeSerie_{};
    std::unique_ptr<pradelia::ResultadoCorrida> resultado_;
    bool hayCorrida_ = false;
    std::vector<CorridaFijada> fijadas_;
    int proximaFijada_ = 1;
    TForm3* acercaDe_ = nullptr;
    QMessageBox* avisos_ = nullptr;
    QMenu* menuArchivo_ = nullptr;
    QAction* acercaDeAccion_ = nullptr;
    QAction* fijar_ = nullptr;
    QAction* quitarFijadas_ = nullptr;
    bool colocada_ = false;
    pradelia::ui::EleccionClima clima_;
    pradelia::CoeficientesModelo coeficientes_;
    pradelia::ui::ObservadosGraficos observados_;
    QAction* quitarObservados_ = nullptr;
    pradelia::ui::TablaResultados* tabla_ = nullptr;
    QAction* exportar_ = nullptr;
    QLabel* estado_ = nullptr;
    QLabel* estadoCoeficientes_ = nullptr;  // the coefficients that differ, while any does
    QAction* recordarCoeficientes_ = nullptr;
    QAction* coeficientesPorDefecto_ = nullptr;
    // What the run shown was made with besides its parameters.
    QString directorioCorrida_;
    QStringList climaCorrida_;
    int anioCorrida_ = 0;
    pradelia::ui::VentanaAyuda* ayuda_ = nullptr;  // working directory and weather, always shown
};
