// Reference evapotranspiration of the day (equilibrium evaporation with an
// albedo rising from bare soil to full canopy). Reads tmax, tmin, rad of day d
// and iafCultivo of d - 1; writes eto[d].
#pragma once

#include "model/coeficientes.h"
#include "model/estado.h"

namespace pradelia {

void calcularEto(EstadoCorrida& e, int d, const CoeficientesModelo& k);

}  // namespace pradelia
