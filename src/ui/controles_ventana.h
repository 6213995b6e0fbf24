// The controls of the main window that its handlers use, as the two builders
// leave them: the parameter column on the left and the result area on the
// right (default charts, menu panels, soybean options).
#pragma once

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pradelia::ui {

class GraficoResultados;

// Default client area of the main window; the window can be resized and
// the charts grow with it.
inline constexpr int kAnchoCliente = 932;
inline constexpr int kAltoCliente = 562;

struct ControlesVentana {
    // Parameter column.
    QPushButton* calcular = nullptr;       // CalcButton
    QPushButton* tabla = nullptr;          // Button7
    std::vector<QLineEdit*> edits;         // every numeric edit of the window
    QPushButton* salida = nullptr;         // Button1 (hidden)
    QPushButton* sal2 = nullptr;           // Button8 (hidden)
    std::array<QPushButton*, 4> copiar{};  // Button2 .. Button5 (hidden)
    QPlainTextEdit* resultMemo = nullptr;  // run log (hidden)
    std::array<QLabel*, 4> imagenes{};     // Image1, Image2, Image3, Image6
    // Result area.
    QWidget* vistaResultados = nullptr;  // heading and the two default charts
    std::array<QFrame*, 7> paneles{};    // Panel1 .. Panel7, in the default view's place
    QFrame* panelSoja = nullptr;         // PanelOpcionesSoja, a strip above the charts
    QLabel* resumen = nullptr;           // summary line of the last run
    QLabel* desactualizado = nullptr;    // note: the fields changed since the run shown
    QPushButton* cambiar = nullptr;      // Button6
    QLabel* labelCultivo = nullptr;      // LabelCultivo1
    std::vector<GraficoResultados*> graficos;
};

// Each returns the widget it built, for the window's layout.
QWidget* construirColumnaParametros(QWidget* cliente, ControlesVentana& c);
QWidget* construirAreaResultados(QWidget* cliente, ControlesVentana& c);

}  // namespace pradelia::ui
