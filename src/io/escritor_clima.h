// Writes a season's weather table as a weather.dat in the program's own
// layout (five header lines, then 365 records), so that a run on a DSSAT or
// POWER source can be repeated with the plain files.
#pragma once

#include <string>

#include "model/entradas.h"

namespace pradelia {

// fuente names where the weather came from; anio, diaIni and diaFin the season.
std::string generarWeatherDat(const TablaClima& tabla, const std::string& fuente, int anio,
                              int diaIni, int diaFin);

}  // namespace pradelia
