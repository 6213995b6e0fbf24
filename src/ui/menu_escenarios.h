// The "Escenarios" menu of the main window: opens the scenario panel on the
// window's working directory, starting from the parameters in its fields,
// and the sensitivity panel.
#pragma once

class TForm1;

namespace pradelia::ui {

void agregarMenuEscenarios(TForm1& ventana);

}  // namespace pradelia::ui
