// Naming a pinned run by what sets it apart from the current one: the
// parameters whose values differ, as the pinned run had them.
#pragma once

#include <QString>

#include "model/parametros.h"

namespace pradelia::ui {

// "fecha-siembra 320, densidad 9" (keys as the command-line options), or
// "mismos parámetros" when nothing differs.
QString diferenciasParametros(const ParametrosCorrida& fijada, const ParametrosCorrida& actual);

}  // namespace pradelia::ui
