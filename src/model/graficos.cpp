#include "model/graficos.h"

#include "model/tiempo_termico.h"

namespace pradelia {

namespace {

// Water above the lower limit of layers desde..hasta, mm.
double aguaSobreLl(const EstadoCorrida& e, int d, int desde, int hasta) {
    double suma = 0;
    for (int i = desde; i <= hasta; ++i)
        suma += (static_cast<double>(e.hv[i][d]) - e.suelo.ll[i]) * e.suelo.espesorCapa[i];
    return suma;
}

}  // namespace

void puntosAgua(Corrida& c, int d) {
    using enum Serie;
    const EstadoCorrida& e = c.e;
    const auto& s = e.suelo;
    if (e.aguaDisp[d] > 0)
        c.punto(LineSeries44, d, 10 * static_cast<double>(e.aguaUtil[d]) / e.aguaDisp[d]);
    c.punto(LineSeries47, d, e.tpCultivo[d]);
    c.punto(LineSeries45, d, 0);
    c.punto(LineSeries32, d, e.aguaDisp[d]);
    c.punto(LineSeries34, d, e.aguaUtil[d]);
    c.punto(AreaSeries3, d, e.aguaDispGramon[d]);
    c.punto(AreaSeries4, d, e.aguaUtilGramon[d]);
    c.punto(LineSeries1, d, e.hv[1][d]);
    c.punto(Series9, d, e.hv[1][d]);
    c.punto(Series16, d, s.ul[1]);
    c.punto(Series17, d, s.ll[1]);
    c.punto(LineSeries2, d, e.hv[2][d]);
    c.punto(AreaSeries1, d, e.hv[2][d]);
    c.punto(Series18, d, s.ul[2]);
    c.punto(Series19, d, s.ll[2]);
    c.punto(AreaSeries5, d, e.hv[3][d]);
    c.punto(LineSeries31, d, s.ul[3]);
    c.punto(LineSeries55, d, s.ll[3]);
    c.punto(LineSeries8, d, e.pp[d]);
    c.punto(AreaSeries2, d, e.pp[d]);
    c.punto(LineSeries22, d, e.pp[d]);
    c.punto(LineSeries15, d, e.evapSuelo[d]);
    c.punto(LineSeries30, d, e.tpCultivo[d]);
    c.punto(LineSeries43, d, e.tpCultivo[d]);
    c.punto(LineSeries20, d, e.tpCultivo[d]);
    c.punto(Series20, d, e.eto[d]);
    c.punto(LineSeries23, d, e.eto[d]);
    c.punto(LineSeries21, d, e.evapSuelo[d]);
    c.punto(LineSeries6, d, static_cast<double>(e.hv[1][d]) * s.espesorCapa[1]);
    c.punto(LineSeries8, d, e.pp[d]);
}

void puntosCultivo(Corrida& c, int d) {
    using enum Serie;
    const EstadoCorrida& e = c.e;
    c.punto(LineSeries35, d, e.fiparCultivo[d]);
    c.punto(LineSeries37, d, e.fiparCultivo[d]);
    c.punto(LineSeries41, d, e.fiparCultivo[d]);
    c.punto(LineSeries36, d, e.iafCultivo[d]);
    c.punto(Series27, d, e.iafCultivo[d]);
    c.punto(LineSeries61, d, e.profRaices[d]);
    c.punto(LineSeries62, d, e.aguaUtil[d - 1]);
    c.punto(LineSeries63, d, e.aguaDisp[d - 1]);
}

void puntosDia(Corrida& c, int d) {
    using enum Serie;
    EstadoCorrida& e = c.e;
    const EstadoGramon& g = e.gramon;
    e.diaGrafico = d;
    const double dg = e.diaGrafico;
    c.punto(LineSeries73, d, g.supGramon[d]);
    c.punto(Series15, d, e.iafCultivo[d]);
    c.punto(Series2, dg, e.rad[d]);
    c.punto(Series3, dg, temperaturaMedia(e.tmax[d], e.tmin[d]));
    c.punto(Series4, dg, e.tmin[d]);
    c.punto(Series5, dg, e.grilla.pctEmergencia[d]);
    c.punto(Series8, dg, g.factorAguaGramon[d]);
    c.punto(LineSeries3, dg, aguaSobreLl(e, d, 3, 3));
    c.punto(LineSeries4, dg, aguaSobreLl(e, d, 1, 3));
    c.punto(LineSeries5, dg, aguaSobreLl(e, d, 2, 3));
    c.punto(Series14, d, g.radGramon[d]);
    c.punto(Series11, dg, g.crecDiario[d]);
    c.punto(Series12, dg, g.radioAcumDia[d]);
    c.punto(LineSeries11, d, g.expDiaria[d]);
    c.punto(LineSeries14, d, g.crecDiario[d]);
    c.punto(LineSeries16, d, g.radGramon[d]);
    c.punto(LineSeries33, d, static_cast<double>(g.supGramon[d]) * 10000);
    c.punto(LineSeries48, d, g.radioAcum);
    c.punto(LineSeries56, d, g.crecAcum);
}

}  // namespace pradelia
