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

void extraerTemporada(const TablaClima& tabla, int diaIni, int diaFin,
                      const ModificacionClima& modificacion, EstadoCorrida& e) {
    int d = 1;
    if (diaIni < diaFin) {
        for (int j = diaIni; j <= diaFin; ++j) copiar(tabla.dias[j], d++, e);
    } else {
        for (int j = diaIni; j <= kDiasAnio; ++j) copiar(tabla.dias[j], d++, e);
        for (int j = 1; j <= diaFin; ++j) copiar(tabla.dias[j], d++, e);
    }
    if (modificacion.nula()) return;
    // Entries 1..nDias are the simulated days; entry nDias + 1, diaFin, ends
    // the season and is never simulated: it stays as read.
    const int nDias = d - 2;
    for (int k = 1; k <= nDias; ++k)
        copiar(
            modificarDia({e.diaJuliano[k], e.rad[k], e.tmax[k], e.tmin[k], e.pp[k]}, modificacion),
            k, e);
}

}  // namespace pradelia
