// The season's weather: cuts entries 1..nDias + 1 out of the weather year
// (the season includes the weather of diaFin, which is not simulated).
#pragma once

#include "model/entradas.h"
#include "model/estado.h"

namespace pradelia {

void extraerTemporada(const TablaClima& tabla, int diaIni, int diaFin, EstadoCorrida& e);

}  // namespace pradelia
