// Windows of their own (the scenario and sensitivity panels, the help) open
// whole on the screen: at the size asked for when it fits, smaller when the
// screen is small or scaled, over the middle of the window that opened them.
#pragma once

#include <QSize>

class QWidget;

namespace pradelia::ui {

// Sizes `ventana` to `deseado`, bounded by the available area of its screen
// less its frame, and places it there each time it is shown; once the window
// manager has framed it, the real frame is taken into account.
void mantenerEnPantalla(QWidget* ventana, QSize deseado);

}  // namespace pradelia::ui
