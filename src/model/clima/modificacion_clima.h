// Weather modifications of a run (warmer, drier, darker seasons): additions
// to the daily maximum and minimum temperature and multipliers of rain and
// radiation, taken from the run parameters and applied to each day of the
// season's weather before the run.
#pragma once

#include <string>

#include "model/entradas.h"
#include "model/parametros.h"

namespace pradelia {

struct ModificacionClima {
    float deltaTmax = 0;      // deg C
    float deltaTmin = 0;      // deg C
    float multLluvia = 1;     // fraction, >= 0
    float multRadiacion = 1;  // fraction, >= 0

    bool operator==(const ModificacionClima&) const = default;
    // Whether it leaves the weather as read.
    bool nula() const { return *this == ModificacionClima{}; }
};

ModificacionClima modificacionClima(const ParametrosCorrida& p);

// One day's record modified. Rain and radiation keep their sign: the
// multipliers are never negative.
RegistroClima modificarDia(const RegistroClima& r, const ModificacionClima& m);

// "temperatura máxima +2 °C, lluvia × 0.8": the modifications that are set,
// in that order; "" for none.
std::string textoModificacion(const ModificacionClima& m);

}  // namespace pradelia
