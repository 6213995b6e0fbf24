// Extraterrestrial radiation: what reaches the top of the atmosphere over a
// day at a latitude (FAO-56, Allen et al. 1998, equations 21 to 25). No day
// at the ground gets more global radiation than this.
#pragma once

namespace pradelia {

// Solar constant, MJ m-2 min-1.
constexpr double kConstanteSolar = 0.0820;

// Ra, MJ m-2 d-1, of day of the year diaJuliano (1..366) at latitud degrees
// (south negative, -90..90). Zero through the polar night.
double radiacionExtraterrestre(double latitud, int diaJuliano);

}  // namespace pradelia
