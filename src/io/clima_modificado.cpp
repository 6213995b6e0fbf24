#include "io/clima_modificado.h"

#include "io/serie_clima.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

std::string nombreDia(int anio, int diaAnio) {
    if (anio == 0) return "el día juliano " + std::to_string(diaAnio);
    return "el " + textoFecha(anio, diaAnio) + " (día " + std::to_string(diaAnio) + " de " +
           std::to_string(anio) + ")";
}

}  // namespace

std::string modificarTemporada(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                               TablaClima& tabla) {
    if (m.nula()) return {};
    const bool cruza = !(diaIni < diaFin);
    const int nDias = cruza ? kDiasAnio - diaIni + 1 + diaFin : diaFin - diaIni + 1;
    for (int paso = 0; paso < nDias; ++paso) {
        const int k = (diaIni - 1 + paso) % kDiasAnio + 1;
        RegistroClima& r = tabla.dias[k];
        r = modificarDia(r, m);
        const float valores[4] = {r.rad, r.tmax, r.tmin, r.pp};
        for (int campo = 0; campo < 4; ++campo)
            if (std::string error = fueraDeRango(campo, valores[campo]); !error.empty())
                return "Clima modificado (" + textoModificacion(m) + "): " +
                       nombreDia(anio == 0 ? 0 : (cruza && k < diaIni ? anio + 1 : anio), k) +
                       ", " + error + ".";
    }
    return {};
}

}  // namespace pradelia
