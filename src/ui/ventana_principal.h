// The main window: the run parameters on the left, the result charts on the
// right, the menu that switches the result panels. A press of "Calcular"
// reads the parameters, runs a season in the working directory and shows it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/resultado.h"
#include "ui/controles_ventana.h"

class QMessageBox;
class TForm3;

namespace pradelia::ui {
class GraficoResultados;
}

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(const QString& directorioTrabajo, QWidget* parent = nullptr);
    ~TForm1() override;

    const QString& directorioTrabajo() const { return directorio_; }
    // The last run as the model left it (empty before the first run).
    const pradelia::ResultadoCorrida& resultado() const { return *resultado_; }
    pradelia::ui::GraficoResultados* grafico(const QString& nombre) const;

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
    // "Opciones" and "Acerca de..".
    void Soja1Click();
    void Acercade1Click();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private:
    void crearMenu();
    // Shows one panel of Panel1..Panel7 and hides the others; nullptr hides all.
    void mostrarPanel(QWidget* panel);
    void vaciarSalidas();
    void mostrarResultado();
    void mostrarAvisos(const std::vector<std::string>& avisos);
    void abrirArchivo(const QString& nombre);

    QString directorio_;
    pradelia::ui::ControlesVentana c_;
    std::array<pradelia::ui::GraficoResultados*, pradelia::kNumSeries> graficoDeSerie_{};
    std::unique_ptr<pradelia::ResultadoCorrida> resultado_;
    TForm3* acercaDe_ = nullptr;
    QMessageBox* avisos_ = nullptr;
};
