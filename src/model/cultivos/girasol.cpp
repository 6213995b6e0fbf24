// The sunflower day. Reads the day's temperatures, the root-zone water
// fraction and eto; writes the sunflower state, the shared crop state (thermal
// time, emergence flag, water factor, leaf area index, intercepted fraction,
// roots) and three run-log lines a day. The run-start parameters and potential
// leaf areas are set by iniciarGirasol whatever the crop.
#include "model/cultivos/girasol.h"

#include <cmath>

#include "model/clima/tiempo_termico.h"
#include "model/constantes.h"
#include "model/cultivos/cultivo.h"

namespace pradelia {

namespace {
constexpr int kHojasBasales = 6;  // ranks 1..6 grow areaPorRangoBasalGirasol per rank
constexpr int kEmergido = 99;     // cultivoActivo once emerged

// Leaf expansion factor of the day's thermal time x: 0 up to 4 deg C d, 1 at
// 20, back to 0 at 40 and above (the defaults).
double factorTemperatura(double x, const CoeficientesModelo& k) {
    if (x <= k.ttExpMinGirasol) return 0;
    if (x <= k.ttExpPlenoGirasol) return (x - k.ttExpMinGirasol) * k.subidaExpGirasol;
    if (x < k.ttExpMaxGirasol) return (k.ttExpMaxGirasol - x) * k.bajadaExpGirasol;
    return 0;
}

// Water factor of leaf expansion from the root-zone fraction and eto. With no
// demand (eto <= 0) it is the limit as eto falls to 0: 1 with water left, 0
// without. The ratio q = pau / (eto x 0.1) is stored in single precision
// before it meets 0.94 (the defaults).
double factorAgua(double pau, double eto, const CoeficientesModelo& k) {
    if (eto <= 0) return pau > 0 ? 1.0 : 0.0;
    const double demanda = eto * k.demandaPorEtoGirasol;
    const float q = pau / demanda;
    return q < k.cocienteSinLimiteGirasol ? pau * k.pendienteAguaGirasol / demanda : 1.0;
}

// Intercepted fraction of a canopy with leaf area index iaf > 0. a, b and k
// are stored in single precision; each formula is evaluated in double.
double fraccionInterceptada(double iaf, double extincion) {
    const float a = 1 - std::exp(-extincion * iaf);
    const float b = 2 * static_cast<double>(a) / (1 + static_cast<double>(a));
    if (1 - b <= 0) return 1;  // a canopy so dense that nothing passes
    const float k = -std::log10(1 - static_cast<double>(b)) / iaf;
    return 1 - std::exp(-static_cast<double>(k) * iaf);
}

}  // namespace

void iniciarGirasol(EstadoCorrida& e, const CoeficientesModelo& k) {
    EstadoGirasol& g = e.girasol;
    // Thermal time to emergence, deg C d, and total leaves from the stored parameters.
    g.ttEmergGirasol =
        k.ttEmergAGirasol + k.ttEmergBGirasol * static_cast<double>(k.paramEmergenciaGirasol);
    g.hojasTotalesGirasol = ((static_cast<double>(k.paramHojas1Girasol) + k.hojasAGirasol) +
                             k.hojasBGirasol * static_cast<double>(k.paramHojas2Girasol)) *
                                k.hojasEscalaGirasol +
                            k.hojasCGirasol;
    g.hojaMayorGirasol = k.hojaMayorAGirasol * g.hojasTotalesGirasol + k.hojaMayorBGirasol;
    g.areaHojaMayorGirasol =
        (static_cast<double>(g.hojaMayorGirasol) - kHojasBasales) * k.areaPorRangoGirasol +
        k.areaHoja6Girasol;
    g.densidadGirasol = k.densidadGirasol;

    int n = 1;
    for (; n <= kHojasBasales; ++n) g.areaHojaPot[n] = k.areaPorRangoBasalGirasol * n;
    for (; n < kHojasGirasol && n <= g.hojaMayorGirasol; ++n)
        g.areaHojaPot[n] = (n - kHojasBasales) * k.areaPorRangoGirasol + k.areaHoja6Girasol;
    for (; n < kHojasGirasol && n <= g.hojasTotalesGirasol; ++n)
        g.areaHojaPot[n] = g.areaHojaMayorGirasol -
                           (n - static_cast<double>(g.hojaMayorGirasol)) * k.caidaPorRangoGirasol;
}

double factorTranspiracionGirasol(double, const CoeficientesModelo&) {
    return 1;
}

void diaGirasol(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoGirasol& g = e.girasol;
    const CoeficientesModelo& k = c.p.coef;

    e.ttDiario[d] = tiempoTermicoDiario(e.tmax[d], e.tmin[d], k.tbaseGirasol);
    const double x = e.ttDiario[d];
    g.factorTempHoja = factorTemperatura(x, k);
    e.ttAcum = e.ttAcum + x;

    // At emergence the thermal time restarts from 0, once per run.
    if (e.ttAcum >= g.ttEmergGirasol && e.cultivoActivo == 0) {
        e.ttAcum = 0;
        e.cultivoActivo = kEmergido;
    }

    // Leaves appear on the thermal time counted so far, before emergence too.
    for (int n = 1; n <= kHojasBasales; ++n)
        if (n * k.ttAparicionBasalGirasol < e.ttAcum) g.ttHoja[n] = g.ttHoja[n] + x;
    for (int n = kHojasBasales + 1; n < kHojasGirasol && n <= g.hojasTotalesGirasol; ++n)
        if ((n - kHojasBasales) * k.ttAparicionGirasol + k.ttAparicion6Girasol < e.ttAcum)
            g.ttHoja[n] = g.ttHoja[n] + x;

    g.expFoliarDiaria = 0;
    for (int n = 1; n < kHojasGirasol && n <= g.hojasTotalesGirasol; ++n) {
        if (g.ttHoja[n] > 0 && g.ttHoja[n] < k.ttExpansionGirasol) {
            g.expHoja[n] =
                static_cast<double>(g.areaHojaPot[n]) * g.factorTempHoja * k.expansionDiariaGirasol;
            g.expFoliarDiaria = static_cast<double>(g.expFoliarDiaria) + g.expHoja[n];
        }
    }

    if (c.p.considerarFactorAgua) {
        e.factorAguaCultivo[d] = factorAgua(e.pauCultivo[d], e.eto[d], k);
        g.expFoliarDiaria = static_cast<double>(g.expFoliarDiaria) * e.factorAguaCultivo[d];
    }
    g.expFoliarDiariaDia[d] = g.expFoliarDiaria;

    const float iafPrevio =
        g.iafGirasol[d - 1] + static_cast<double>(g.expFoliarDiaria) * kCm2AM2 * g.densidadGirasol;
    g.iafGirasol[d] = iafPrevio;

    // Senescence lags: while the index stays high, the lost area follows the
    // expansion of the day before the first high day.
    if (iafPrevio > k.iafAltoGirasol) ++g.diasIafAlto;
    if (g.diasIafAlto > k.diasAntesSenescenciaGirasol)
        g.senescGirasol[d] = k.senescAGirasol * g.expFoliarDiariaDia[d - g.diasIafAlto] * kCm2AM2 *
                                 g.densidadGirasol -
                             k.senescBGirasol;
    g.iafGirasol[d] = static_cast<double>(g.iafGirasol[d]) - g.senescGirasol[d];
    // A loss larger than the canopy leaves no canopy, never a negative one.
    if (g.iafGirasol[d] < 0) g.iafGirasol[d] = 0;

    if (g.iafGirasol[d] > 0)
        e.fiparCultivo[d] = fraccionInterceptada(g.iafGirasol[d], k.extincionGirasol);
    e.iafCultivo[d] = g.iafGirasol[d];

    c.registro.texto("LAI GIRASOL");
    c.registro.real(iafPrevio);
    c.registro.real(g.iafGirasol[d]);

    profundizarRaices(e, d, x, k.tasaRaicesGirasol, k.raicesMaxGirasol, k);
}

}  // namespace pradelia
