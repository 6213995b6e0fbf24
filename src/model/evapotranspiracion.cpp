#include "model/evapotranspiracion.h"

#include <cmath>

namespace pradelia {

namespace {
constexpr double kAlbedoSuelo = 0.13;    // bare soil
constexpr double kAlbedoCanopeo = 0.23;  // full canopy
constexpr double kTmaxCalida = 35;       // deg C, above it the hot-day factor
constexpr double kTmaxFria = 5;          // deg C, at or below it the cold-day factor
constexpr double kFactorTemplado = 1.1;
}  // namespace

void calcularEto(EstadoCorrida& e, int d) {
    const double tmax = e.tmax[d];
    const float tempDiurna = 0.6 * tmax + 0.4 * e.tmin[d];  // deg C
    const float albedoSuelo = kAlbedoSuelo;
    const double iaf = e.iafCultivo[d - 1];
    const float albedo =
        iaf > 0 ? kAlbedoCanopeo - (kAlbedoCanopeo - albedoSuelo) * std::exp(-0.75 * iaf)
                : albedoSuelo;
    const float evapEquilibrio =
        (0.00488 - 0.00437 * albedo) * e.rad[d] * (static_cast<double>(tempDiurna) + 29);  // mm
    double factor;
    if (tmax > kTmaxCalida)
        factor = (tmax - kTmaxCalida) * 0.05 + kFactorTemplado;
    else if (tmax <= kTmaxFria)
        factor = 0.01 * std::exp(0.18 * (tmax + 20));
    else
        factor = kFactorTemplado;
    e.eto[d] = evapEquilibrio * factor;
}

}  // namespace pradelia
