/*
 * Computes eto[d] as equilibrium evaporation times a temperature factor. The daytime temperature
 * weights tmax and tmin, and the albedo moves from bare soil toward the canopy value as the
 * previous day's leaf area grows. The factor rises linearly above k.tmaxCalida, follows an
 * exponential at or below k.tmaxFria, and is k.factorTemplado in between.
 */
#include "model/suelo/evapotranspiracion.h"

#include <cmath>

namespace pradelia {

void calcularEto(EstadoCorrida& e, int d, const CoeficientesModelo& k) {
    const double tmax = e.tmax[d];
    const float tempDiurna = k.pesoTmax * tmax + k.pesoTmin * e.tmin[d];  // deg C
    const float albedoSuelo = k.albedoSuelo;
    // Reads index d - 1, so d must be at least 1.
    const double iaf = e.iafCultivo[d - 1];
    // The canopy's albedo is approached as e^(-k iaf).
    const float albedo = iaf > 0 ? k.albedoCanopeo - (k.albedoCanopeo - albedoSuelo) *
                                                         std::exp(-k.extincionAlbedo * iaf)
                                 : albedoSuelo;
    // tempDiurna, albedo and evapEquilibrio are floats, so eto carries single-precision rounding
    // from them.
    const float evapEquilibrio = (k.equilA - k.equilB * albedo) * e.rad[d] *
                                 (static_cast<double>(tempDiurna) + k.equilT);  // mm
    double factor;
    // A tmax exactly at tmaxCalida gets factorTemplado, while one exactly at tmaxFria takes the
    // cold branch.
    if (tmax > k.tmaxCalida)
        factor = (tmax - k.tmaxCalida) * k.pendienteCalida + k.factorTemplado;
    else if (tmax <= k.tmaxFria)
        factor = k.friaA * std::exp(k.friaB * (tmax + k.friaT));
    else
        factor = k.factorTemplado;
    e.eto[d] = evapEquilibrio * factor;
}

}  // namespace pradelia
