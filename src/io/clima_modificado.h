// A season's weather table with the run's weather modifications applied,
// checked against the same physical ranges as the values of a weather file.
#pragma once

#include <string>

#include "model/clima/modificacion_clima.h"
#include "model/entradas.h"

namespace pradelia {

// Modifies the days diaIni..diaFin of the table (the season's days, diaFin
// included; across the year end when diaIni >= diaFin) in place. Returns ""
// or the refusal naming the first day, in the season's order, whose modified
// value leaves the weather ranges; the day is a date when anio (the year the
// season starts) is given, its Julian day for weather.dat (anio 0).
std::string modificarTemporada(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                               TablaClima& tabla);

}  // namespace pradelia
