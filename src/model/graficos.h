// The chart points a day appends, by the step that appends them: the water
// block, the crop step, and the day's weather and weed feeds. Series drawn
// against diaGrafico take x from it: the water block runs before it is set to
// d, so those points sit at d - 1.
#pragma once

#include "model/corrida.h"

namespace pradelia {

void puntosAgua(Corrida& c, int d);
void puntosCultivo(Corrida& c, int d);
void puntosDia(Corrida& c, int d);

}  // namespace pradelia
