// The maize day: thermal time above 8 deg C (slowed by water shortage), a
// bell-shaped leaf profile over 18.3 leaves, senescence on the thermal time
// since the first simulated day, interception by rows and root deepening.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

// Maize water factor from the root-zone fraction of available water.
double factorAguaMaiz(double pau, const CoeficientesModelo& k);

// Maize transpiration factor 1 / (1 + a e^(-b pau)).
double factorTranspiracionMaiz(double pau, const CoeficientesModelo& k);

void diaMaiz(Corrida& c, int d);

}  // namespace pradelia
