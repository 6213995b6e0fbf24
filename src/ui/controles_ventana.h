// The controls of the main window that its handlers use, as the two builders
// leave them: the parameter column on the left and the result area on the
// right (default charts, menu panels, soybean options).
#pragma once

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pradelia::ui {

class GraficoResultados;

// Client area of the main window and the place of the result area in it.
inline constexpr int kAnchoCliente = 932;
inline constexpr int kAltoCliente = 562;
inline constexpr int kInicioResultados = 232;

struct ControlesVentana {
    // Parameter column.
    QPushButton* calcular = nullptr;       // CalcButton
    QPushButton* tabla = nullptr;          // Button7
    QPushButton* salida = nullptr;         // Button1 (hidden)
    QPushButton* sal2 = nullptr;           // Button8 (hidden)
    std::array<QPushButton*, 4> copiar{};  // Button2 .. Button5 (hidden)
    QPlainTextEdit* resultMemo = nullptr;  // run log (hidden)
    std::array<QLabel*, 4> imagenes{};     // Image1, Image2, Image3, Image6
    // Result area.
    std::array<QFrame*, 7> paneles{};  // Panel1 .. Panel7
    QFrame* panelSoja = nullptr;       // PanelOpcionesSoja
    QPushButton* cambiar = nullptr;    // Button6
    QLabel* labelCultivo = nullptr;    // LabelCultivo1
    std::vector<GraficoResultados*> graficos;
};

void construirColumnaParametros(QWidget* cliente, ControlesVentana& c);
void construirAreaResultados(QWidget* cliente, ControlesVentana& c);

}  // namespace pradelia::ui
