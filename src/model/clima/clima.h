// The season's weather: cuts entries 1..nDias + 1 out of the weather year
// (the season includes the weather of diaFin, which is not simulated) and
// applies the run's weather modifications to each simulated day as it reads
// it, entries 1..nDias, each once: the table itself is never changed, so a
// sweep keeps one table per season whatever the modifications.
#pragma once

#include "model/clima/modificacion_clima.h"
#include "model/entradas.h"
#include "model/estado.h"

namespace pradelia {

void extraerTemporada(const TablaClima& tabla, int diaIni, int diaFin,
                      const ModificacionClima& modificacion, EstadoCorrida& e);

}  // namespace pradelia
