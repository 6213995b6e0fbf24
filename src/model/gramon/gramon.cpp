#include "model/gramon/gramon.h"

#include <cmath>

#include "model/clima/tiempo_termico.h"
#include "model/constantes.h"

namespace pradelia {

double factorAguaGramon(double pauGramon, double eto, const CoeficientesModelo& k) {
    if (!(eto > 0)) return pauGramon > 0 ? 1.0 : 1 / (1 + std::exp(k.aguaAGramon));
    return 1 / (1 + std::exp(k.aguaAGramon - k.aguaBGramon * pauGramon / eto));
}

void iniciarGramon(Corrida& c) {
    EstadoGramon& g = c.e.gramon;
    const CoeficientesModelo& k = c.p.coef;
    if (c.p.sinGrilla) {
        const double radio = c.p.radioInicial;
        g.supGramon[0] = radio * radio * kPi * kCm2AM2;
        g.supDiscoInicial = g.supGramon[0] * kM2ACm2 / k.coberturaGramon;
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
    const CoeficientesModelo& k = c.p.coef;
    if (d < c.p.inicioGramon) return;

    const double radioPrevio = g.radioAcumDia[d - 1];
    g.supVerde[d] = radioPrevio * radioPrevio * kPi * k.verdeGramon * kCm2AM2;
    const double luzLibre = 1 - static_cast<double>(e.fiparCultivo[d]);
    g.radGramon[d] = luzLibre * e.rad[d] * k.fraccionPar * g.supVerde[d];
    g.tMedia = temperaturaMedia(e.tmax[d], e.tmin[d]);
    // Efficiency rises linearly from the base temperature to the full one.
    if (g.tMedia >= k.tplenaGramon)
        g.eur = k.eurGramon;
    else if (g.tMedia >= k.tbaseGramon)
        g.eur = (g.tMedia - k.tbaseGramon) / (k.tplenaGramon - k.tbaseGramon) * k.eurGramon;
    else
        g.eur = 0;
    g.crecDiario[d] = static_cast<double>(g.radGramon[d]) * g.eur;

    const double crec = g.crecDiario[d];
    g.crecAcum = g.crecAcum + crec;
    g.biomasaAerea = g.biomasaAerea + k.aereaGramon * crec;
    g.biomasaSubt = g.biomasaSubt + k.subtGramon * crec;
    g.biomasaAereaDia[d] = g.biomasaAerea;
    g.biomasaSubtDia[d] = g.biomasaSubt;

    // Above the growth cap the expansion is the cap's, stored in single precision.
    g.expPotencial = crec > k.crecTopeGramon
                         ? static_cast<float>(k.expansionPorGramo * k.crecTopeGramon)
                         : static_cast<float>(k.expansionPorGramo * crec);
    g.parBajoCultivo[d] = luzLibre * e.rad[d] * k.fraccionPar;
    // Light-limited expansion (cm): a x PAR under the crop (MJ m-2) + b.
    const double limiteLuz = k.luzAGramon * g.parBajoCultivo[d] + k.luzBGramon;
    if (g.parBajoCultivo[d] < k.parLimiteGramon && limiteLuz < g.expPotencial)
        g.expPotencial = limiteLuz;

    g.factorAguaGramon[d] =
        c.p.considerarFactorAgua ? factorAguaGramon(e.pauGramon[d], e.eto[d], k) : 1.0;
    g.expDiaria[d] = static_cast<double>(g.expPotencial) * g.factorAguaGramon[d];
    g.expCeldas[d] = g.expDiaria[d] * (1 / static_cast<double>(c.p.escala));

    g.radioAcum = g.radioAcum + (c.p.sinGrilla ? g.expDiaria[d] : g.expCeldas[d]);
    g.radioAcumDia[d] = g.radioAcum;
    if (c.p.sinGrilla) {
        const double radio = g.radioAcumDia[d];
        g.supGramon[d] = radio * radio * (k.coberturaGramon * kPi) * kCm2AM2;
    }
}

void finDiaGramon(EstadoCorrida& e, int d) {
    e.gramon.crecAcumDia[d] = e.gramon.crecAcum;
    e.gramon.radioAcumFinDia[d] = e.gramon.radioAcum;
}

}  // namespace pradelia
