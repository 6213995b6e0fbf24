#include "model/clima/radiacion_extraterrestre.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pradelia {

double radiacionExtraterrestre(double latitud, int diaJuliano) {
    constexpr double kMinutosDia = 24 * 60;
    const double phi = latitud * std::numbers::pi / 180;
    const double angulo = 2 * std::numbers::pi * diaJuliano / 365;
    const double dr = 1 + 0.033 * std::cos(angulo);        // inverse relative distance (23)
    const double delta = 0.409 * std::sin(angulo - 1.39);  // solar declination, rad (24)
    // Sunset hour angle (25); at the poles the sun never sets or never rises.
    const double x = std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0);
    const double omega = std::acos(x);
    const double ra = kMinutosDia / std::numbers::pi * kConstanteSolar * dr *
                      (omega * std::sin(phi) * std::sin(delta) +
                       std::cos(phi) * std::cos(delta) * std::sin(omega));  // (21)
    return std::max(ra, 0.0);
}

}  // namespace pradelia
