// The soybean day. Reads the day's weather, the root-zone water fraction and
// the soybean panel's two day fields; writes the soybean state, the shared
// crop state (leaf area index, intercepted fraction, water factor, roots),
// the "sgr" and "Fin expansion Soja" log lines and the day-end values the
// soybean charts show.
#include "model/cultivos/soja.h"

#include <cfloat>
#include <cmath>

#include "model/clima/tiempo_termico.h"
#include "model/cultivos/cultivo.h"

namespace pradelia {

namespace {
constexpr int kDiaInicioRaices = 5;  // roots deepen on days after it
constexpr int kFinExpSinNudos = 1;   // end-of-expansion value logged on every soybean day

// A thermal time of the day above a base, 0 below it, stored in single
// precision like every named quantity (t, u and the roots' theta).
float positivo(double x) {
    return x < 0 ? 0.0f : static_cast<float>(x);
}

// Node-rate water factor of the root-zone fraction: 0 at 0.05, negative below.
double factorAguaSoja(double pau, const CoeficientesModelo& k) {
    return 2 / (1 + std::exp(-k.nudosAguaBSoja * (pau - k.nudosAguaUmbralSoja))) - 1;
}

// Leaf area of a plant with the given node count, m2.
double areaFoliarPorNudos(double nudos, const CoeficientesModelo& k) {
    return k.areaASoja * nudos + k.areaBSoja + (std::exp(-k.areaCSoja * nudos) - 1) * k.areaDSoja;
}

// The day's seed growth, the harvest index already raised: the growth that
// brings seed / (seed + biomass) to indiceCosecha. It is kept between 0 and
// what the biomass can pay at costo (1.3) g per g of seed, so seed mass never
// shrinks and biomass is never spent that is not there; without this bound
// the payment feeds back into the target once the index passes about 0.435
// and the biomass swings into negative values.
float crecimientoGrano(double ic, double granoPrevio, double biomasa, double costo) {
    const double divisor = ic - 1;
    if (divisor == 0) return 0;
    const double sgr = ((1 - ic) * granoPrevio - ic * biomasa) / divisor;
    const double tope = biomasa / costo;
    float pagable = static_cast<float>(sgr < tope ? sgr : tope);  // an overflow takes the bound
    // Rounded up to float, the bound could cost a hair more than the biomass.
    if (static_cast<double>(pagable) * costo > biomasa) pagable = std::nextafter(pagable, -FLT_MAX);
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

double factorTranspiracionSoja(double pau, const CoeficientesModelo& k) {
    return 2 / (1 + std::exp(-k.transpSojaB * pau)) - 1;
}

void diaSoja(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoSoja& s = e.soja;
    const CoeficientesModelo& k = c.p.coef;
    const int diaFinExp = c.p.diaFinExp;
    const int diaComLlen = c.p.diaComLlen;

    s.reservaFoliar[1] = k.reservaInicialSoja;

    const double tmed = temperaturaMedia(e.tmax[d], e.tmin[d]);
    s.ttSoja =
        s.ttSoja + static_cast<float>(tiempoTermicoDiario(e.tmax[d], e.tmin[d], k.tbaseSoja));

    if (s.ttSoja >= k.ttInicioNudosSoja && d < diaFinExp) {
        s.tasaNudos = k.tasaNudosSoja * positivo(tmed - k.tbaseNudosSoja);
        if (c.p.considerarFactorAgua) {
            e.factorAguaCultivo[d] = factorAguaSoja(e.pauCultivo[d], k);
            s.tasaNudos = static_cast<double>(s.tasaNudos) * e.factorAguaCultivo[d];
        }
        if (s.tasaNudos < 0) s.tasaNudos = 0;
        s.nudosSoja = static_cast<double>(s.nudosSoja) + s.tasaNudos;
    }

    s.areaFoliarPlantaSoja = areaFoliarPorNudos(s.nudosSoja, k);
    e.iafCultivo[d] = static_cast<double>(s.areaFoliarPlantaSoja) * c.p.densidad;

    // The canopy intercepts through the leaf area of the day before.
    interceptarPorSurcos(e, d, e.iafCultivo[d - 1], c.p.espaciamiento, surcosSoja(k),
                         k.diaPisoIntercepcion);

    s.crecDiarioSoja = k.eurSoja * e.fiparCultivo[d] * e.rad[d];
    s.biomasaSoja = static_cast<double>(s.biomasaSoja) + s.crecDiarioSoja;

    s.reservaFoliar[d] =
        k.fraccionReservaSoja * (k.reservaPorBiomasaSoja * s.biomasaSoja) + s.reservaFoliar[d - 1];

    // The run refuses a filling day below 1, so entry diaComLlen - 1 exists.
    if (d >= diaComLlen) {
        s.reservaPorIaf =
            reservaPorUnidadIaf(s.reservaFoliar[diaComLlen - 1], e.iafCultivo[diaComLlen - 1]);
        s.indiceCosecha = s.indiceCosecha + k.incrementoIcSoja;
        s.sgr = crecimientoGrano(s.indiceCosecha, s.granoSoja[d - 1], s.biomasaSoja,
                                 k.costoBiomasaSoja);
        s.granoSoja[d] = static_cast<double>(s.granoSoja[d - 1]) + s.sgr;
        s.biomasaSoja = s.biomasaSoja - s.sgr * k.costoBiomasaSoja;
        // During filling the pool only shrinks: this replaces the day's growth.
        s.reservaFoliar[d] = s.reservaFoliar[d - 1] - s.sgr * k.costoReservaSoja;
        if (s.reservaPorIaf > 0)
            e.iafCultivo[d] = static_cast<double>(s.reservaFoliar[d]) / s.reservaPorIaf;
        if (e.iafCultivo[d] < k.iafMinimoLlenadoSoja) e.iafCultivo[d] = k.iafMinimoLlenadoSoja;
        c.registro.texto("sgr");
        c.registro.real(s.sgr);
    }

    // The test is on the panel's value, so it logs on every soybean day.
    if (diaFinExp == kFinExpSinNudos) c.registro.texto("Fin expansion Soja");

    if (d > kDiaInicioRaices)
        profundizarRaices(e, d, positivo(tmed - k.tbaseRaicesSoja), k.tasaRaicesSoja,
                          k.raicesMaxSoja, k);

    s.nudosSojaDia[d] = s.nudosSoja;
    s.biomasaSojaDia[d] = s.biomasaSoja;
    s.sgrDia[d] = s.sgr;
    s.indiceCosechaDia[d] = s.indiceCosecha;
    s.reservaPorIafDia[d] = s.reservaPorIaf;
    s.reservaFoliarDia[d] = s.reservaFoliar[d];
}

}  // namespace pradelia
