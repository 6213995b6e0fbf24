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
    const int nDias = calcularNDias(diaIni, diaFin);
    const bool modificada = !modificacion.nula();
    // Entry d is Julian day diaIni + d - 1, after 365 day 1; entry nDias + 1
    // is diaFin, kept as read (it ends the season and is never simulated).
    for (int d = 1; d <= nDias + 1; ++d) {
        const RegistroClima& r = tabla.dias[(diaIni + d - 2) % kDiasAnio + 1];
        copiar(modificada && d <= nDias ? modificarDia(r, modificacion) : r, d, e);
    }
}

}  // namespace pradelia
