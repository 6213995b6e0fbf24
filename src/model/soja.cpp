// The soybean day. Reads the day's weather, the root-zone water fraction and
// the soybean panel's two day fields; writes the soybean state, the shared
// crop state (leaf area index, intercepted fraction, water factor, roots),
// the "sgr" and "Fin expansion Soja" log lines and the six soybean series.
#include "model/soja.h"

#include <cfloat>
#include <cmath>

#include "model/cultivo.h"
#include "model/tiempo_termico.h"

namespace pradelia {

namespace {
constexpr double kTbaseTt = 7.0;               // deg C, base of ttSoja
constexpr double kTtInicioNudos = 75.6 + 126;  // deg C d before nodes appear
constexpr double kTbaseNudos = 13.0;           // deg C, base of node appearance
constexpr double kTasaNudos = 0.018;           // nodes per deg C d
constexpr double kEur = 0.9;                   // g per MJ of intercepted radiation
// Leaf pool growth of a day: kFraccionReserva x (kReservaPorBiomasa x biomass).
constexpr double kFraccionReserva = 0.666;
constexpr double kReservaPorBiomasa = 0.00065;  // g of pool per g of biomass
constexpr float kReservaInicial = 4.0f;         // g m-2, written into entry 1 of the leaf pool
constexpr double kIncrementoIc = 0.01;          // harvest index gained per filling day
constexpr double kCostoBiomasa = 1.3;           // g of biomass per g of seed
constexpr double kCostoReserva = 0.5 * 0.065;   // g of leaf pool per g of seed
constexpr double kIafMinimoLlenado = 0.1;       // leaf area index floor during filling
constexpr double kTbaseRaices = 7.8;            // deg C
constexpr double kTasaRaices = 0.22;
constexpr double kRaicesMax = 1400;  // mm
// Node-rate water factor: 2 / (1 + e^(-kNudosAguaB (pau - kNudosAguaUmbral))) - 1.
constexpr int kNudosAguaB = 20;
constexpr double kNudosAguaUmbral = 0.05;  // root-zone water fraction where it is 0
// Plant leaf area (m2) of n nodes: kAreaA n + kAreaB + (e^(-kAreaC n) - 1) kAreaD.
constexpr double kAreaA = 0.02;  // m2 per node
constexpr double kAreaB = 0.0008;
constexpr double kAreaC = 0.16;  // per node
constexpr double kAreaD = 0.1;
constexpr int kDiaInicioRaices = 5;  // roots deepen on days after it
constexpr int kFinExpSinNudos = 1;   // end-of-expansion value logged on every soybean day

// A thermal time of the day above a base, 0 below it, stored in single
// precision like every named quantity (t, u and the roots' theta).
float positivo(double x) {
    return x < 0 ? 0.0f : static_cast<float>(x);
}

// Node-rate water factor of the root-zone fraction: 0 at 0.05, negative below.
double factorAguaSoja(double pau) {
    return 2 / (1 + std::exp(-kNudosAguaB * (pau - kNudosAguaUmbral))) - 1;
}

// Leaf area of a plant with the given node count, m2.
double areaFoliarPorNudos(double nudos) {
    return kAreaA * nudos + kAreaB + (std::exp(-kAreaC * nudos) - 1) * kAreaD;
}

// The day's seed growth, the harvest index already raised: the growth that
// brings seed / (seed + biomass) to indiceCosecha. It is kept between 0 and
// what the biomass can pay at 1.3 g per g of seed, so seed mass never
// shrinks and biomass is never spent that is not there; without this bound
// the payment feeds back into the target once the index passes about 0.435
// and the biomass swings into negative values.
float crecimientoGrano(double ic, double granoPrevio, double biomasa) {
    const double divisor = ic - 1;
    if (divisor == 0) return 0;
    const double sgr = ((1 - ic) * granoPrevio - ic * biomasa) / divisor;
    const double tope = biomasa / kCostoBiomasa;
    float pagable = static_cast<float>(sgr < tope ? sgr : tope);  // an overflow takes the bound
    // Rounded up to float, the bound could cost a hair more than the biomass.
    if (static_cast<double>(pagable) * kCostoBiomasa > biomasa)
        pagable = std::nextafter(pagable, -FLT_MAX);
    return pagable < 0 ? 0.0f : pagable;
}

// Leaf pool per unit of leaf area index on the day before filling; 0 when
// that day had no leaf area (filling set on or before sowing), so that the
// node model's leaf area index stays.
float reservaPorUnidadIaf(double reserva, double iaf) {
    if (iaf == 0) return 0;
    const double cociente = reserva / iaf;
    return std::fabs(cociente) <= FLT_MAX ? static_cast<float>(cociente) : 0.0f;
}

}  // namespace

void diaSoja(Corrida& c, int d) {
    using enum Serie;
    EstadoCorrida& e = c.e;
    EstadoSoja& s = e.soja;
    const int diaFinExp = c.p.diaFinExp;
    const int diaComLlen = c.p.diaComLlen;
    c.r.etiquetaCultivo = "Cultivo: Soja";

    s.reservaFoliar[1] = kReservaInicial;

    const double tmed = temperaturaMedia(e.tmax[d], e.tmin[d]);
    s.ttSoja = s.ttSoja + static_cast<float>(tiempoTermicoDiario(e.tmax[d], e.tmin[d], kTbaseTt));

    if (s.ttSoja >= kTtInicioNudos && d < diaFinExp) {
        s.tasaNudos = kTasaNudos * positivo(tmed - kTbaseNudos);
        if (c.p.considerarFactorAgua) {
            e.factorAguaCultivo[d] = factorAguaSoja(e.pauCultivo[d]);
            s.tasaNudos = static_cast<double>(s.tasaNudos) * e.factorAguaCultivo[d];
        }
        if (s.tasaNudos < 0) s.tasaNudos = 0;
        s.nudosSoja = static_cast<double>(s.nudosSoja) + s.tasaNudos;
    }

    s.areaFoliarPlantaSoja = areaFoliarPorNudos(s.nudosSoja);
    e.iafCultivo[d] = static_cast<double>(s.areaFoliarPlantaSoja) * c.p.densidad;

    // The canopy intercepts through the leaf area of the day before.
    interceptarPorSurcos(e, d, e.iafCultivo[d - 1], c.p.espaciamiento, kSurcosSoja);

    s.crecDiarioSoja = kEur * e.fiparCultivo[d] * e.rad[d];
    s.biomasaSoja = static_cast<double>(s.biomasaSoja) + s.crecDiarioSoja;

    s.reservaFoliar[d] =
        kFraccionReserva * (kReservaPorBiomasa * s.biomasaSoja) + s.reservaFoliar[d - 1];

    // The run refuses a filling day below 1, so entry diaComLlen - 1 exists.
    if (d >= diaComLlen) {
        s.reservaPorIaf =
            reservaPorUnidadIaf(s.reservaFoliar[diaComLlen - 1], e.iafCultivo[diaComLlen - 1]);
        s.indiceCosecha = s.indiceCosecha + kIncrementoIc;
        s.sgr = crecimientoGrano(s.indiceCosecha, s.granoSoja[d - 1], s.biomasaSoja);
        s.granoSoja[d] = static_cast<double>(s.granoSoja[d - 1]) + s.sgr;
        s.biomasaSoja = s.biomasaSoja - s.sgr * kCostoBiomasa;
        // During filling the pool only shrinks: this replaces the day's growth.
        s.reservaFoliar[d] = s.reservaFoliar[d - 1] - s.sgr * kCostoReserva;
        if (s.reservaPorIaf > 0)
            e.iafCultivo[d] = static_cast<double>(s.reservaFoliar[d]) / s.reservaPorIaf;
        if (e.iafCultivo[d] < kIafMinimoLlenado) e.iafCultivo[d] = kIafMinimoLlenado;
        c.r.registro.texto("sgr");
        c.r.registro.real(s.sgr);
    }

    // The test is on the panel's value, so it logs on every soybean day.
    if (diaFinExp == kFinExpSinNudos) c.r.registro.texto("Fin expansion Soja");

    if (d > kDiaInicioRaices)
        profundizarRaices(e, d, positivo(tmed - kTbaseRaices), kTasaRaices, kRaicesMax);

    s.nudosSojaDia[d] = s.nudosSoja;
    s.biomasaSojaDia[d] = s.biomasaSoja;
    c.punto(LineSeriesNudosSoja, d, s.nudosSoja);
    c.punto(LineSeriesBiomasaSoja, d, s.biomasaSoja);
    c.punto(LineSeriesGranoSoja, d, s.granoSoja[d]);
    c.punto(LineSeries57, d, s.biomasaSoja);
    c.punto(Series21, d, s.sgr);
    c.punto(Series22, d, s.indiceCosecha);
    c.punto(Series23, d, s.reservaFoliar[d]);
    c.punto(Series24, d, s.reservaPorIaf);
    c.punto(Series25, d, s.granoSoja[d]);
}

}  // namespace pradelia
