// The daily soil water balance of the three layers (0-20, 20-40, 40-200 cm):
// rain from the top, crop transpiration from the top down, two-stage soil
// evaporation from layer 1, and the available-water fractions of the crop's
// root zone (pauCultivo) and of the weed's top 400 mm (pauGramon).
// Reads hv, iafCultivo and profRaices of d - 1, pp and eto of d.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

// Transpiration water factor of the crop from the root-zone fraction.
double factorTranspiracion(Cultivo cultivo, double pau, const CoeficientesModelo& k);

void balanceHidrico(Corrida& c, int d);

}  // namespace pradelia
