#include "model/evapotranspiracion.h"

#include <cmath>

namespace pradelia {

namespace {
constexpr double kAlbedoSuelo = 0.13;    // bare soil
constexpr double kAlbedoCanopeo = 0.23;  // full canopy
constexpr double kTmaxCalida = 35;       // deg C, above it the hot-day factor
constexpr double kTmaxFria = 5;          // deg C, at or below it the cold-day factor
constexpr double kFactorTemplado = 1.1;
// Daytime temperature: kPesoTmax x tmax + kPesoTmin x tmin.
constexpr double kPesoTmax = 0.6;
constexpr double kPesoTmin = 0.4;
constexpr double kExtincionAlbedo = 0.75;  // canopy albedo approaches with e^(-k iaf)
// Equilibrium evaporation, mm: (kEquilA - kEquilB x albedo) x rad x (tempDiurna + kEquilT).
constexpr double kEquilA = 0.00488;
constexpr double kEquilB = 0.00437;
constexpr int kEquilT = 29;                // deg C
constexpr double kPendienteCalida = 0.05;  // factor gained per deg C above kTmaxCalida
// Cold-day factor: kFriaA e^(kFriaB (tmax + kFriaT)).
constexpr double kFriaA = 0.01;
constexpr double kFriaB = 0.18;  // per deg C
constexpr int kFriaT = 20;       // deg C
}  // namespace

void calcularEto(EstadoCorrida& e, int d) {
    const double tmax = e.tmax[d];
    const float tempDiurna = kPesoTmax * tmax + kPesoTmin * e.tmin[d];  // deg C
    const float albedoSuelo = kAlbedoSuelo;
    const double iaf = e.iafCultivo[d - 1];
    const float albedo = iaf > 0 ? kAlbedoCanopeo - (kAlbedoCanopeo - albedoSuelo) *
                                                        std::exp(-kExtincionAlbedo * iaf)
                                 : albedoSuelo;
    const float evapEquilibrio = (kEquilA - kEquilB * albedo) * e.rad[d] *
                                 (static_cast<double>(tempDiurna) + kEquilT);  // mm
    double factor;
    if (tmax > kTmaxCalida)
        factor = (tmax - kTmaxCalida) * kPendienteCalida + kFactorTemplado;
    else if (tmax <= kTmaxFria)
        factor = kFriaA * std::exp(kFriaB * (tmax + kFriaT));
    else
        factor = kFactorTemplado;
    e.eto[d] = evapEquilibrio * factor;
}

}  // namespace pradelia
