// The line pradelia-cli prints after a season: final patch area, shoot and
// rhizome biomass, the crop's peak leaf area index and the season's rain,
// the same figures the window shows under its charts.
#pragma once

#include <string>

#include "model/estado.h"

namespace pradelia {

std::string resumenTemporada(const EstadoCorrida& e);

}  // namespace pradelia
