// The run's weather modifications checked against the same physical ranges
// as the values of a weather file, day by day over the days the season
// simulates: diaIni up to the day before diaFin, each once (a whole year when
// both are equal). diaFin ends the season and is never simulated, so it is
// neither changed nor checked.
#pragma once

#include <string>

#include "model/clima/modificacion_clima.h"
#include "model/entradas.h"

namespace pradelia {

// "" or the refusal naming the first simulated day, in the season's order,
// whose modified value leaves the weather ranges; the day is a date when anio
// (the year the season starts) is given, its Julian day for weather.dat
// (anio 0). The table is left as it is: the run modifies each day as it
// reads it.
std::string revisarModificacion(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                                const TablaClima& tabla);

// The smallest and largest value of each field over the simulated days of a
// table: the modifications move every value the same way (an addition, a
// multiplier never negative), so the modified extremes tell whether any day
// leaves the ranges without looking at each.
struct ExtremosTemporada {
    RegistroClima minimo, maximo;
};
ExtremosTemporada extremosTemporada(int diaIni, int diaFin, const TablaClima& tabla);
bool dentroDeLosRangos(const ModificacionClima& m, const ExtremosTemporada& extremos);

// The same check, and the simulated days of the table modified in place, as
// the run reads them: for writing the season's weather out.
std::string modificarTemporada(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                               TablaClima& tabla);

}  // namespace pradelia
