// labranzas1.htm: the estado of every cell of the model area after tillage,
// one table row per x and one cell per y.
#pragma once

#include <string>

#include "model/grilla/estado_grilla.h"

namespace pradelia {

std::string generarLabranzas(const EstadoGrilla& grilla);

}  // namespace pradelia
