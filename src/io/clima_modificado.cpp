/*
 * Checks the run's weather modifications over the simulated days of a season, and can also apply
 * them. recorrerTemporada walks those days in order and stops at the first value out of range.
 * revisarModificacion gives it a callback that does nothing, while modificarTemporada gives it one
 * that writes each modified day back. extremosTemporada and dentroDeLosRangos give a quicker yes
 * or no from the season's modified minima and maxima.
 */
#include "io/clima_modificado.h"

#include <algorithm>

#include "io/serie_clima.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

std::string nombreDia(int anio, int diaAnio) {
    // Year 0 marks weather.dat, which has no calendar, so the day is named by its Julian number
    // alone.
    if (anio == 0) return "el día juliano " + std::to_string(diaAnio);
    return "el " + textoFecha(anio, diaAnio) + " (día " + std::to_string(diaAnio) + " de " +
           std::to_string(anio) + ")";
}

// Walks the simulated days in the season's order, handing each one's
// Julian day and modified record to alDia; stops at the first day out of
// range and returns its refusal.
template <class AlDia>
std::string recorrerTemporada(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                              const TablaClima& tabla, AlDia alDia) {
    const int nDias = calcularNDias(diaIni, diaFin);
    for (int paso = 0; paso < nDias; ++paso) {
        // The day number wraps past the end of the year: when diaIni - 1 + paso reaches kDiasAnio,
        // k goes back to 1.
        const int k = (diaIni - 1 + paso) % kDiasAnio + 1;
        const RegistroClima r = modificarDia(tabla.dias[k], m);
        // alDia runs before the range check, so modificarTemporada has already written the refused
        // day when it returns.
        alDia(k, r);
        const float valores[4] = {r.rad, r.tmax, r.tmin, r.pp};
        // A day below diaIni has wrapped into the next calendar year, which is why its date uses
        // anio + 1.
        for (int campo = 0; campo < 4; ++campo)
            if (!dentroDeRango(campo, valores[campo]))
                return "Clima modificado (" + textoModificacion(m) +
                       "): " + nombreDia(anio == 0 ? 0 : (k < diaIni ? anio + 1 : anio), k) + ", " +
                       fueraDeRango(campo, valores[campo]) + ".";
    }
    return {};
}

}  // namespace

ExtremosTemporada extremosTemporada(int diaIni, int diaFin, const TablaClima& tabla) {
    // Both extremes start from diaIni's record, which the loop visits first, so no sentinel value
    // is needed.
    ExtremosTemporada e{tabla.dias[diaIni], tabla.dias[diaIni]};
    const int nDias = calcularNDias(diaIni, diaFin);
    for (int paso = 0; paso < nDias; ++paso) {
        const RegistroClima& r = tabla.dias[(diaIni - 1 + paso) % kDiasAnio + 1];
        e.minimo = {0, std::min(e.minimo.rad, r.rad), std::min(e.minimo.tmax, r.tmax),
                    std::min(e.minimo.tmin, r.tmin), std::min(e.minimo.pp, r.pp)};
        e.maximo = {0, std::max(e.maximo.rad, r.rad), std::max(e.maximo.tmax, r.tmax),
                    std::max(e.maximo.tmin, r.tmin), std::max(e.maximo.pp, r.pp)};
    }
    return e;
}

bool dentroDeLosRangos(const ModificacionClima& m, const ExtremosTemporada& extremos) {
    for (const RegistroClima& r :
         {modificarDia(extremos.minimo, m), modificarDia(extremos.maximo, m)})
        if (!dentroDeRango(0, r.rad) || !dentroDeRango(1, r.tmax) || !dentroDeRango(2, r.tmin) ||
            !dentroDeRango(3, r.pp))
            return false;
    return true;
}

std::string revisarModificacion(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                                const TablaClima& tabla) {
    if (m.nula()) return {};
    return recorrerTemporada(m, anio, diaIni, diaFin, tabla, [](int, const RegistroClima&) {});
}

std::string modificarTemporada(const ModificacionClima& m, int anio, int diaIni, int diaFin,
                               TablaClima& tabla) {
    if (m.nula()) return {};
    return recorrerTemporada(m, anio, diaIni, diaFin, tabla,
                             [&](int k, const RegistroClima& r) { tabla.dias[k] = r; });
}

}  // namespace pradelia
