// Tillage before the season: breaks the file patches into one-cell fragments
// dragged along the direction of work, by tool and patch density.
#pragma once

#include "model/corrida.h"

namespace pradelia {

void labrar(Corrida& c);

}  // namespace pradelia
