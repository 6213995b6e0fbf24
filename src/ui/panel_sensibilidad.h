// The "Sensibilidad" panel: opens a sensitivity study file (the same file
// `pradelia-cli sensibilidad` reads), runs its evaluations on a worker
// thread with a progress bar and Cancel, and shows, result by result, which
// factors move it: Morris μ* with σ beside it, or Sobol S1 and ST side by
// side, each bar with its bootstrap interval, the factors sorted by
// importance and named by their labels and units.
#pragma once

#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/escenarios/escenario_corredor.h"
#include "model/sensibilidad/estudio_sensibilidad.h"

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace pradelia {
struct EscenariosPreparados;
}

namespace pradelia::ui {

class PanelSensibilidad : public QWidget {
    Q_OBJECT

  public:
    explicit PanelSensibilidad(const QString& directorio, QWidget* parent = nullptr);
    ~PanelSensibilidad() override;

    // Reads the study file: "" or why it cannot run (nothing changes then).
    QString abrir(const QString& archivo);
    bool corriendo() const { return trabajador_.joinable(); }

    // The rows of indices of the last complete run, as indices.csv holds them.
    const std::vector<FilaIndice>& indices() const { return filas_; }

    // The widgets, for the tests.
    QLineEdit* archivo() const { return archivo_; }
    QLabel* descripcion() const { return descripcion_; }
    QLabel* mensaje() const { return mensaje_; }
    QPushButton* botonCorrer() const { return correr_; }
    QPushButton* botonCancelar() const { return cancelar_; }
    QProgressBar* progreso() const { return progreso_; }
    QComboBox* resultado() const { return resultado_; }
    QChartView* grafico() const { return grafico_; }
    QLabel* leyenda() const { return leyenda_; }

  public slots:
    void correr();
    void cancelar();

  signals:
    void terminado(bool completa);

  private:
    void revisar();
    void dibujar();
    void elegirArchivo();

    QString directorio_;
    QLineEdit* archivo_;
    QLabel* descripcion_;
    QLabel* mensaje_;
    QPushButton* correr_;
    QPushButton* cancelar_;
    QProgressBar* progreso_;
    QComboBox* resultado_;
    QChartView* grafico_;
    QLabel* leyenda_;
    QTimer* reloj_;

    // The study of the run in progress or of the last one.
    EstudioSensibilidad estudio_;
    std::vector<double> unitario_;
    std::unique_ptr<EscenariosPreparados> preparados_;
    ResultadosSensibilidad resultados_;
    std::vector<FilaIndice> filas_;
    ControlEscenarios control_;
    std::string fallo_;
    std::atomic<bool> hecho_{false};
    std::jthread trabajador_;
};

}  // namespace pradelia::ui
