// Emergence of the tillage fragments: dormant at the start, they emerge in up
// to twenty steps along a cumulative curve of thermal time above 8 deg C.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

void iniciarEmergencia(EstadoCorrida& e);
void pasoEmergencia(Corrida& c, int d);

}  // namespace pradelia
