/*
 * Gives the observable variables one numbering, daily outputs first and season results after, and
 * places an observation in a season of the run. ubicarObservacion first settles the season's
 * starting year from a fecha's calendar year. Then, only for a daily variable given with a day, it
 * converts the Julian day into a simulation day and checks that it lies within the season.
 */
#include "model/ajuste/observaciones.h"

#include "model/calendario.h"
#include "model/catalogos/catalogo_salidas.h"
#include "model/escenarios/escenario_resultados.h"

namespace pradelia {

namespace {

std::size_t numDiarias() {
    return catalogoSalidas().size();
}

}  // namespace

std::size_t numVariablesObservables() {
    return numDiarias() + kNumResultadosTemporada;
}

// An index at or past the daily count reads the season-result table shifted by that count, so v
// must be below numVariablesObservables().
std::string_view nombreVariable(std::size_t v) {
    return esVariableDiaria(v) ? std::string_view(catalogoSalidas()[v].nombre)
                               : resultadosTemporada()[v - numDiarias()].nombre;
}

std::string_view unidadVariable(std::size_t v) {
    return esVariableDiaria(v) ? std::string_view(catalogoSalidas()[v].unidad)
                               : resultadosTemporada()[v - numDiarias()].unidad;
}

bool esVariableDiaria(std::size_t v) {
    return v < numDiarias();
}

std::optional<std::size_t> buscarVariable(std::string_view nombre) {
    for (std::size_t v = 0; v < numVariablesObservables(); ++v)
        if (nombreVariable(v) == nombre) return v;
    return std::nullopt;
}

std::vector<std::string_view> nombresVariables() {
    std::vector<std::string_view> nombres;
    for (std::size_t v = 0; v < numVariablesObservables(); ++v)
        nombres.push_back(nombreVariable(v));
    return nombres;
}

UbicacionObservacion ubicarObservacion(const Observacion& o, const ParametrosCorrida& p) {
    UbicacionObservacion u;
    // Days diaIni..365 belong to the year the season starts; a season that
    // reaches past 365 takes its later days from the next year.
    const bool cruzaAnio = p.diaIni >= p.diaFin && p.diaIni > 1;
    u.anio = o.anio;
    if (o.anioFecha != 0) {
        // With diaIni 304 and diaFin 40, a fecha on day 20 of 2021 belongs to the season of 2020,
        // and an observation that already gave anio must agree with that.
        const int anioTemporada = cruzaAnio && o.dia < p.diaIni ? o.anioFecha - 1 : o.anioFecha;
        if (o.anio != 0 && o.anio != anioTemporada) {
            u.error = "la fecha cae en la temporada que empieza en " +
                      std::to_string(anioTemporada) + ", no en " + std::to_string(o.anio);
            return u;
        }
        u.anio = anioTemporada;
    }
    if (o.dia == 0 || !esVariableDiaria(o.variable)) return u;  // a season result has no day
    const int nDias = calcularNDias(p.diaIni, p.diaFin);
    // Same example: day 20 gives 365 − 304 + 1 + 20 = 82, inside the 101 days; day 200 gives 262
    // and is refused.
    const int d = o.dia >= p.diaIni ? o.dia - p.diaIni + 1 : kDiasAnio - p.diaIni + 1 + o.dia;
    if (d < 1 || d > nDias) {
        u.error = "el día " + std::to_string(o.dia) + " está fuera de la temporada (días " +
                  std::to_string(p.diaIni) + " a " + std::to_string(julianoDeDia(p.diaIni, nDias)) +
                  ")";
        return u;
    }
    u.dia = d;
    return u;
}

}  // namespace pradelia
