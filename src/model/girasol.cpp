// The sunflower day. Reads the day's temperatures, the root-zone water
// fraction and eto; writes the sunflower state, the shared crop state (thermal
// time, emergence flag, water factor, leaf area index, intercepted fraction,
// roots) and three run-log lines a day. The run-start parameters and potential
// leaf areas are set by iniciarGirasol whatever the crop.
#include "model/girasol.h"

#include <cmath>

#include "model/constantes.h"
#include "model/cultivo.h"
#include "model/tiempo_termico.h"

namespace pradelia {

namespace {
// Run-start parameters.
constexpr float kParamEmergencia = 3.0f;  // stored parameter of the emergence thermal time
constexpr float kParamHojas1 = 309;       // stored parameters of the total leaf number
constexpr float kParamHojas2 = 2.99f;
// Thermal time to emergence, deg C d: kTtEmergA + kTtEmergB x kParamEmergencia.
constexpr int kTtEmergA = 66;
constexpr int kTtEmergB = 11;
// Total leaves: ((kParamHojas1 + kHojasA) + kHojasB x kParamHojas2) x kHojasEscala + kHojasC.
constexpr int kHojasA = 30;
constexpr int kHojasB = 30;
constexpr double kHojasEscala = 1.0 / 14;
constexpr int kHojasC = 2;
constexpr float kDensidadGirasol = 7;   // plants per m2, whatever the window's density
constexpr int kHojasBasales = 6;        // ranks 1..6 grow 25 cm2 per rank
constexpr int kAreaPorRangoBasal = 25;  // cm2
constexpr int kAreaPorRango = 74;       // cm2 per rank up to the largest leaf
constexpr int kAreaHoja6 = 150;         // cm2
constexpr double kCaidaPorRango = 117;  // cm2 per rank above the largest leaf

// The day.
constexpr double kTbase = 4.0;                 // deg C
constexpr int kEmergido = 99;                  // cultivoActivo once emerged
constexpr double kTtAparicionBasal = 39;       // deg C d between the first six leaves
constexpr double kTtAparicion6 = 234;          // deg C d, leaf 6
constexpr double kTtAparicion = 24;            // deg C d between later leaves
constexpr double kTtExpansion = 350;           // deg C d a leaf expands for
constexpr double kExpansionDiaria = 1.0 / 18;  // share of the potential area per day
constexpr double kIafAlto = 1.2;               // index above which senescence days are counted
constexpr int kDiasAntesSenescencia = 13;      // senescence starts once the count exceeds this
constexpr double kExtincion = 0.86;
constexpr double kTasaRaices = 0.2;
constexpr double kRaicesMax = 2300;  // mm
// Leaf expansion against the day's thermal time x (deg C d): 0 up to
// kTtExpMin, rising by kSubidaExp per deg C d to 1 at kTtExpPleno, falling by
// kBajadaExp per deg C d to 0 at kTtExpMax.
constexpr int kTtExpMin = 4;
constexpr int kTtExpPleno = 20;
constexpr int kTtExpMax = 40;
constexpr double kSubidaExp = 0.0625;
constexpr double kBajadaExp = 0.05;
// Water factor of leaf expansion: the demand is kDemandaPorEto x eto (mm); below
// kCocienteSinLimite of it the factor is kPendienteAgua x pau / demand.
constexpr double kDemandaPorEto = 0.1;
constexpr double kCocienteSinLimite = 0.94;
constexpr double kPendienteAgua = 1.06;
// Largest leaf (rank): kHojaMayorA x total leaves + kHojaMayorB.
constexpr double kHojaMayorA = 0.61;
constexpr double kHojaMayorB = 1.54;
// Daily senescence (leaf area index): kSenescA x lagged daily expansion (m2 per
// m2 once converted) - kSenescB.
constexpr double kSenescA = 0.4147;
constexpr double kSenescB = 0.0182;

// Leaf expansion factor of the day's thermal time x: 0 up to 4 deg C d, 1 at
// 20, back to 0 at 40 and above.
double factorTemperatura(double x) {
    if (x <= kTtExpMin) return 0;
    if (x <= kTtExpPleno) return (x - kTtExpMin) * kSubidaExp;
    if (x < kTtExpMax) return (kTtExpMax - x) * kBajadaExp;
    return 0;
}

// Water factor of leaf expansion from the root-zone fraction and eto. With no
// demand (eto <= 0) it is the limit as eto falls to 0: 1 with water left, 0
// without. The ratio q = pau / (eto x 0.1) is stored in single precision
// before it meets 0.94.
double factorAgua(double pau, double eto) {
    if (eto <= 0) return pau > 0 ? 1.0 : 0.0;
    const double demanda = eto * kDemandaPorEto;
    const float q = pau / demanda;
    return q < kCocienteSinLimite ? pau * kPendienteAgua / demanda : 1.0;
}

// Intercepted fraction of a canopy with leaf area index iaf > 0. a, b and k
// are stored in single precision; each formula is evaluated in double.
double fraccionInterceptada(double iaf) {
    const float a = 1 - std::exp(-kExtincion * iaf);
    const float b = 2 * static_cast<double>(a) / (1 + static_cast<double>(a));
    if (1 - b <= 0) return 1;  // a canopy so dense that nothing passes
    const float k = -std::log10(1 - static_cast<double>(b)) / iaf;
    return 1 - std::exp(-static_cast<double>(k) * iaf);
}

}  // namespace

void iniciarGirasol(EstadoCorrida& e) {
    EstadoGirasol& g = e.girasol;
    g.ttEmergGirasol = kTtEmergA + kTtEmergB * static_cast<double>(kParamEmergencia);
    g.hojasTotalesGirasol = ((static_cast<double>(kParamHojas1) + kHojasA) +
                             kHojasB * static_cast<double>(kParamHojas2)) *
                                kHojasEscala +
                            kHojasC;
    g.hojaMayorGirasol = kHojaMayorA * g.hojasTotalesGirasol + kHojaMayorB;
    g.areaHojaMayorGirasol =
        (static_cast<double>(g.hojaMayorGirasol) - kHojasBasales) * kAreaPorRango + kAreaHoja6;
    g.densidadGirasol = kDensidadGirasol;

    int n = 1;
    for (; n <= kHojasBasales; ++n) g.areaHojaPot[n] = kAreaPorRangoBasal * n;
    for (; n < kHojasGirasol && n <= g.hojaMayorGirasol; ++n)
        g.areaHojaPot[n] = (n - kHojasBasales) * kAreaPorRango + kAreaHoja6;
    for (; n < kHojasGirasol && n <= g.hojasTotalesGirasol; ++n)
        g.areaHojaPot[n] =
            g.areaHojaMayorGirasol - (n - static_cast<double>(g.hojaMayorGirasol)) * kCaidaPorRango;
}

void diaGirasol(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoGirasol& g = e.girasol;
    c.r.etiquetaCultivo = "Cultivo: Girasol";

    e.ttDiario[d] = tiempoTermicoDiario(e.tmax[d], e.tmin[d], kTbase);
    const double x = e.ttDiario[d];
    g.factorTempHoja = factorTemperatura(x);
    e.ttAcum = e.ttAcum + x;

    // At emergence the thermal time restarts from 0, once per run.
    if (e.ttAcum >= g.ttEmergGirasol && e.cultivoActivo == 0) {
        e.ttAcum = 0;
        e.cultivoActivo = kEmergido;
    }

    // Leaves appear on the thermal time counted so far, before emergence too.
    for (int n = 1; n <= kHojasBasales; ++n)
        if (n * kTtAparicionBasal < e.ttAcum) g.ttHoja[n] = g.ttHoja[n] + x;
    for (int n = kHojasBasales + 1; n < kHojasGirasol && n <= g.hojasTotalesGirasol; ++n)
        if ((n - kHojasBasales) * kTtAparicion + kTtAparicion6 < e.ttAcum)
            g.ttHoja[n] = g.ttHoja[n] + x;

    g.expFoliarDiaria = 0;
    for (int n = 1; n < kHojasGirasol && n <= g.hojasTotalesGirasol; ++n) {
        if (g.ttHoja[n] > 0 && g.ttHoja[n] < kTtExpansion) {
            g.expHoja[n] =
                static_cast<double>(g.areaHojaPot[n]) * g.factorTempHoja * kExpansionDiaria;
            g.expFoliarDiaria = static_cast<double>(g.expFoliarDiaria) + g.expHoja[n];
        }
    }

    if (c.p.considerarFactorAgua) {
        e.factorAguaCultivo[d] = factorAgua(e.pauCultivo[d], e.eto[d]);
        g.expFoliarDiaria = static_cast<double>(g.expFoliarDiaria) * e.factorAguaCultivo[d];
    }
    g.expFoliarDiariaDia[d] = g.expFoliarDiaria;

    const float iafPrevio =
        g.iafGirasol[d - 1] + static_cast<double>(g.expFoliarDiaria) * kCm2AM2 * g.densidadGirasol;
    g.iafGirasol[d] = iafPrevio;

    // Senescence lags: while the index stays high, the lost area follows the
    // expansion of the day before the first high day.
    if (iafPrevio > kIafAlto) ++g.diasIafAlto;
    if (g.diasIafAlto > kDiasAntesSenescencia)
        g.senescGirasol[d] =
            kSenescA * g.expFoliarDiariaDia[d - g.diasIafAlto] * kCm2AM2 * g.densidadGirasol -
            kSenescB;
    g.iafGirasol[d] = static_cast<double>(g.iafGirasol[d]) - g.senescGirasol[d];
    // A loss larger than the canopy leaves no canopy, never a negative one.
    if (g.iafGirasol[d] < 0) g.iafGirasol[d] = 0;

    if (g.iafGirasol[d] > 0) e.fiparCultivo[d] = fraccionInterceptada(g.iafGirasol[d]);
    e.iafCultivo[d] = g.iafGirasol[d];

    c.punto(Serie::LineSeriesIafGirasol, d, g.iafGirasol[d]);
    c.punto(Serie::LineSeriesSenescGirasol, d, g.senescGirasol[d]);

    c.r.registro.texto("LAI GIRASOL");
    c.r.registro.real(iafPrevio);
    c.r.registro.real(g.iafGirasol[d]);

    profundizarRaices(e, d, x, kTasaRaices, kRaicesMax);
}

}  // namespace pradelia
