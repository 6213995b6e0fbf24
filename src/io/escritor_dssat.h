// Writes a weather year as a DSSAT daily weather file (.WTH): the station
// block (INSI LAT LONG ELEV TAV AMP REFHT WNDHT), then one
// "@DATE SRAD TMAX TMIN RAIN" line a day with YYYYDDD dates and values in
// tenths, as the DSSAT reader reads them back.
#pragma once

#include <string>

#include "io/ubicacion_estacion.h"
#include "model/entradas.h"

namespace pradelia {

struct EstacionDssat {
    std::string codigo;           // INSI, four characters
    std::string titulo;           // the *WEATHER DATA line
    std::string nota;             // a "!" comment line under it; "" none
    UbicacionEstacion ubicacion;  // LAT, LONG and ELEV; -99 when unknown
};

// Days 1..365 of tabla as year anio, and dia366 as its day 366 when given
// (a leap year's 31 December).
std::string generarWth(const TablaClima& tabla, int anio, const EstacionDssat& estacion,
                       const RegistroClima* dia366 = nullptr);

}  // namespace pradelia
