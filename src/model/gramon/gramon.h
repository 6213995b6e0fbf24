// The Bermudagrass patch: a disc (or, in grid mode, a radius in cells) that
// intercepts the PAR the crop lets through, turns it into shoot and rhizome
// biomass and widens by the day's growth, capped, light-limited and slowed by
// the water of the top 400 mm. Reads fiparCultivo, pauGramon, eto and the
// weather of day d; changes nothing outside the patch state.
#pragma once

#include "model/constantes.h"
#include "model/contexto_corrida.h"

namespace pradelia {

// Weed water factor for a water fraction and an eto of the day; a day with
// eto <= 0 takes the limit as eto falls to 0.
double factorAguaGramon(double pauGramon, double eto, const CoeficientesModelo& k);

void iniciarGramon(Corrida& c);
void crecerGramon(Corrida& c, int d);
void finDiaGramon(EstadoCorrida& e, int d);

}  // namespace pradelia
