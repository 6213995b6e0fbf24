// Writes a 365-day weather year as a DSSAT daily weather file (.WTH): the
// station block (INSI LAT LONG ELEV TAV AMP REFHT WNDHT), then one
// "@DATE SRAD TMAX TMIN RAIN" line a day with YYYYDDD dates and values in
// tenths, as the DSSAT reader reads them back.
#pragma once

#include <string>

#include "model/entradas.h"

namespace pradelia {

struct EstacionDssat {
    std::string codigo;  // INSI, four characters
    std::string titulo;  // the *WEATHER DATA line
    std::string nota;    // a "!" comment line under it; "" none
};

// Days 1..365 of tabla as year anio (day 366 of a leap year is not written).
std::string generarWth(const TablaClima& tabla, int anio, const EstacionDssat& estacion);

}  // namespace pradelia
