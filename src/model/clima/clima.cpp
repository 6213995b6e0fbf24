#include "model/clima/clima.h"

#include "model/calendario.h"

namespace pradelia {

namespace {

void copiar(const RegistroClima& r, int d, EstadoCorrida& e) {
    e.diaJuliano[d] = r.dia;
    e.rad[d] = r.rad;
    e.tmax[d] = r.tmax;
    e.tmin[d] = r.tmin;
    e.pp[d] = r.pp;
}

}  // namespace

void extraerTemporada(const TablaClima& tabla, int diaIni, int diaFin, EstadoCorrida& e) {
    int d = 1;
    if (diaIni < diaFin) {
        for (int j = diaIni; j <= diaFin; ++j) copiar(tabla.dias[j], d++, e);
        return;
    }
    for (int j = diaIni; j <= kDiasAnio; ++j) copiar(tabla.dias[j], d++, e);
    for (int j = 1; j <= diaFin; ++j) copiar(tabla.dias[j], d++, e);
}

}  // namespace pradelia
