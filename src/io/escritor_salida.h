// The daily report salida1.htm: one table row per simulated day with 23
// columns of weather, crop, soil water and weed results, then the run's main
// parameters. Windows-1252 bytes, line feeds, reals as %g.
#pragma once

#include <string>

#include "model/resultado.h"

namespace pradelia {

// The report's bytes for a finished run.
std::string generarSalida(const ResultadoCorrida& resultado);

}  // namespace pradelia
