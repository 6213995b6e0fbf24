// The sunflower day: emergence at 99 deg C d, leaves appearing and expanding
// by rank, the leaf area index with its lagged senescence, interception from
// the leaf area index alone, and root deepening.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

// Fixed parameters and potential leaf areas, set at the start of every run.
void iniciarGirasol(EstadoCorrida& e, const CoeficientesModelo& k);

// Sunflower transpires without a water factor: 1 whatever pau.
double factorTranspiracionGirasol(double pau, const CoeficientesModelo& k);

void diaGirasol(Corrida& c, int d);

}  // namespace pradelia
