// The soybean day: nodes from thermal time and water, leaf area from nodes,
// biomass from radiation intercepted through the previous day's leaf area,
// the leaf pool and seed filling, and root deepening.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

// Soybean transpiration factor 2 / (1 + e^(-b pau)) - 1.
double factorTranspiracionSoja(double pau, const CoeficientesModelo& k);

void diaSoja(Corrida& c, int d);

}  // namespace pradelia
