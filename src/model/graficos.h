// The chart points a day appends, by the step that appends them: the water
// block, the crop step, and the day's weather and weed feeds. Every point of
// simulation day d is drawn at x = d, whichever step appends it.
#pragma once

#include "model/corrida.h"

namespace pradelia {

void puntosAgua(Corrida& c, int d);
void puntosCultivo(Corrida& c, int d);
void puntosDia(Corrida& c, int d);

}  // namespace pradelia
