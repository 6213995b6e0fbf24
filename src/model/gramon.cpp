#include "model/gramon.h"

#include <cmath>

#include "model/constantes.h"
#include "model/tiempo_termico.h"

namespace pradelia {

namespace {
constexpr double kCobertura = 0.489;           // share of the disc covered by the patch
constexpr double kCoberturaPorPi = 1.5362424;  // 0.489 x 3.1416, as written
constexpr double kVerde = 0.0968;              // share of the disc that intercepts light
constexpr double kPar = 0.5;                   // PAR share of global radiation
constexpr double kTbase = 13;                  // deg C, no growth below
constexpr double kTplena = 20.5;               // deg C, full efficiency from here
constexpr double kEurMax = 3.7;                // g per MJ of intercepted PAR
constexpr double kAerea = 0.88;                // shoot share of growth
constexpr double kSubt = 0.12;                 // rhizome share of growth
constexpr double kExpPorGramo = 1.33;          // cm of expansion per g of growth
constexpr double kCrecTope = 1.66;             // g, growth above which the expansion is capped
constexpr float kExpTope = 2.2078f;            // cm, 1.33 x 1.66 stored in single precision
constexpr double kParLimite = 4.75;            // MJ m-2, light limit threshold
constexpr double kAguaA = 3.11;
constexpr double kAguaB = 62.58;
constexpr double kTramoEur = 7.5;  // deg C from kTbase to kTplena, over which efficiency rises
// Light-limited expansion (cm): kLuzA x PAR under the crop (MJ m-2) + kLuzB.
constexpr double kLuzA = 0.1637;
constexpr double kLuzB = 0.2274;
}  // namespace

double factorAguaGramon(double pauGramon, double eto) {
    if (!(eto > 0)) return pauGramon > 0 ? 1.0 : 1 / (1 + std::exp(kAguaA));
    return 1 / (1 + std::exp(kAguaA - kAguaB * pauGramon / eto));
}

void iniciarGramon(Corrida& c) {
    EstadoGramon& g = c.e.gramon;
    if (c.p.sinGrilla) {
        const double radio = c.p.radioInicial;
        g.supGramon[0] = radio * radio * kPi * kCm2AM2;
        g.supDiscoInicial = g.supGramon[0] * kM2ACm2 / kCobertura;
        g.radioInicialEf = std::sqrt(g.supDiscoInicial / kPi);
        g.radioAcumDia[0] = g.radioInicialEf;
        g.radioAcum = g.radioInicialEf;
    }
    g.biomasaAerea = c.p.biomasaAereaInicial;
    g.biomasaSubt = c.p.biomasaSubtInicial;
    g.crecAcum = static_cast<double>(c.p.biomasaAereaInicial) + c.p.biomasaSubtInicial;
}

void crecerGramon(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoGramon& g = e.gramon;
    if (d < c.p.inicioGramon) return;

    const double radioPrevio = g.radioAcumDia[d - 1];
    g.supVerde[d] = radioPrevio * radioPrevio * kPi * kVerde * kCm2AM2;
    const double luzLibre = 1 - static_cast<double>(e.fiparCultivo[d]);
    g.radGramon[d] = luzLibre * e.rad[d] * kPar * g.supVerde[d];
    g.tMedia = temperaturaMedia(e.tmax[d], e.tmin[d]);
    if (g.tMedia >= kTplena)
        g.eur = kEurMax;
    else if (g.tMedia >= kTbase)
        g.eur = (g.tMedia - kTbase) / kTramoEur * kEurMax;
    else
        g.eur = 0;
    g.crecDiario[d] = static_cast<double>(g.radGramon[d]) * g.eur;

    const double crec = g.crecDiario[d];
    g.crecAcum = g.crecAcum + crec;
    g.biomasaAerea = g.biomasaAerea + kAerea * crec;
    g.biomasaSubt = g.biomasaSubt + kSubt * crec;
    g.biomasaAereaDia[d] = g.biomasaAerea;
    g.biomasaSubtDia[d] = g.biomasaSubt;

    g.expPotencial = crec > kCrecTope ? kExpTope : static_cast<float>(kExpPorGramo * crec);
    g.parBajoCultivo[d] = luzLibre * e.rad[d] * kPar;
    const double limiteLuz = kLuzA * g.parBajoCultivo[d] + kLuzB;
    if (g.parBajoCultivo[d] < kParLimite && limiteLuz < g.expPotencial) g.expPotencial = limiteLuz;

    g.factorAguaGramon[d] =
        c.p.considerarFactorAgua ? factorAguaGramon(e.pauGramon[d], e.eto[d]) : 1.0;
    g.expDiaria[d] = static_cast<double>(g.expPotencial) * g.factorAguaGramon[d];
    g.expCeldas[d] = g.expDiaria[d] * (1 / static_cast<double>(c.p.escala));

    g.radioAcum = g.radioAcum + (c.p.sinGrilla ? g.expDiaria[d] : g.expCeldas[d]);
    g.radioAcumDia[d] = g.radioAcum;
    if (c.p.sinGrilla) {
        const double radio = g.radioAcumDia[d];
        g.supGramon[d] = radio * radio * kCoberturaPorPi * kCm2AM2;
    }
}

void finDiaGramon(EstadoCorrida& e, int d) {
    e.gramon.crecAcumDia[d] = e.gramon.crecAcum;
}

}  // namespace pradelia
