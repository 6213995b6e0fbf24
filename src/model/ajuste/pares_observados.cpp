/*
 * Turns observations into pairs before any season runs, then fills their simulated values as
 * seasons finish and groups them for statistics. planificarPares walks every scenario and every
 * observation, places each in its season and numbers that season as scenario × years + year index.
 * The sorted plan lets deTemporada hand MedicionPares the slice of one finished season, which
 * medirPares fills in place. Pairs left at NaN belong to refused seasons: paresSimulados counts
 * the others, avisosParesSinSimular reports them and ajustePorVariable skips them.
 */
#include "model/ajuste/pares_observados.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "model/catalogos/catalogo_salidas.h"
#include "model/escenarios/escenario_resultados.h"

namespace pradelia {

std::span<ParObservado> PlanPares::deTemporada(std::uint64_t t) {
    const auto menor = [](const ParObservado& p, std::uint64_t t) { return p.temporada < t; };
    // lower_bound needs pares sorted by temporada, which the stable_sort at the end of
    // planificarPares provides.
    const auto desde = std::lower_bound(pares.begin(), pares.end(), t, menor);
    auto hasta = desde;
    while (hasta != pares.end() && hasta->temporada == t) ++hasta;
    return {desde, hasta};
}

TemporadasObservadas temporadasDelConjunto(const ConjuntoEscenarios& c, bool barrido) {
    TemporadasObservadas t;
    t.nEscenarios = c.nEscenarios();
    t.anios = c.anios;
    t.barrido = barrido;
    // The lambda keeps a reference to c, so c must outlive the returned value and every call of
    // parametros.
    t.parametros = [&c](std::uint64_t k) {
        ParametrosCorrida p;
        std::size_t suelo = 0;
        aplicarEscenario(c, k, p, suelo);
        return p;
    };
    return t;
}

std::string planificarPares(const Observaciones& obs, const TemporadasObservadas& ts,
                            PlanPares& plan, std::size_t& ignoradas) {
    plan = {};
    plan.barrido = ts.barrido;
    ignoradas = 0;
    // Without years each scenario has one season, so temporada equals the scenario index.
    const std::uint64_t nAnios = ts.anios.empty() ? 1 : ts.anios.size();
    // (scenario, year, day, variable) -> line, for observations that land on one pair
    std::map<std::tuple<std::uint64_t, int, int, std::size_t>, int> vistas;
    int anioUnico = 0, lineaAnioUnico = 0;
    for (std::uint64_t k = 0; k < ts.nEscenarios; ++k) {
        const ParametrosCorrida p = ts.parametros(k);
        for (std::size_t i = 0; i < obs.filas.size(); ++i) {
            const Observacion& o = obs.filas[i];
            const auto lugar = [&](std::string_view campo) {
                return obs.archivo + ", línea " + std::to_string(o.linea) + ", " +
                       std::string(campo) + ": ";
            };
            if (ts.barrido && o.escenario && *o.escenario > ts.nEscenarios)
                return lugar("escenario") + "el escenario " + std::to_string(*o.escenario) +
                       " no existe (hay " + std::to_string(ts.nEscenarios) + ").";
            // An observation without escenario, or any observation when barrido is false, is
            // paired with every scenario.
            if (ts.barrido && o.escenario && *o.escenario != k + 1) continue;
            const UbicacionObservacion u = ubicarObservacion(o, p);
            if (!u.error.empty()) return lugar(o.anioFecha ? "fecha" : "dia") + u.error + ".";
            std::uint64_t anio = 0;
            if (ts.anios.empty()) {
                // A weather table without years: the observations must be of one season.
                if (anioUnico == 0) {
                    anioUnico = u.anio;
                    lineaAnioUnico = o.linea;
                } else if (u.anio != anioUnico) {
                    return lugar("anio") + "es de la temporada de " + std::to_string(u.anio) +
                           " y la línea " + std::to_string(lineaAnioUnico) + " de la de " +
                           std::to_string(anioUnico) +
                           "; un clima sin años (weather.dat) es una sola temporada: elija el "
                           "año con --clima y --anio.";
                }
            } else {
                const auto it = std::find(ts.anios.begin(), ts.anios.end(), u.anio);
                if (it == ts.anios.end()) {
                    // Counted once: in the first scenario for an observation shared by all
                    // scenarios, or in the one scenario an observation names.
                    if (k == 0 || (ts.barrido && o.escenario)) ++ignoradas;
                    continue;
                }
                anio = static_cast<std::uint64_t>(it - ts.anios.begin());
            }
            // The key includes the scenario, so the same observation in several scenarios is not a
            // repeat; two lines on the same season, day and variable are.
            const auto [vista, nueva] =
                vistas.emplace(std::make_tuple(k, u.anio, u.dia, o.variable), o.linea);
            if (!nueva)
                return lugar("variable") + "repite la medición de \"" +
                       std::string(nombreVariable(o.variable)) + "\" de la línea " +
                       std::to_string(vista->second) + " (la misma temporada y día).";
            ParObservado par;
            // E.g. scenario k 2 with three years and the year at index 1 gives temporada 7.
            par.temporada = k * nAnios + anio;
            par.escenario = k;
            par.fila = i;
            par.anio = u.anio;
            par.diaSim = u.dia;
            plan.pares.push_back(par);
        }
    }
    // Pairs were pushed scenario by scenario in file order, and the stable sort keeps file order
    // among the pairs of one season.
    std::stable_sort(
        plan.pares.begin(), plan.pares.end(),
        [](const ParObservado& a, const ParObservado& b) { return a.temporada < b.temporada; });
    return {};
}

namespace {

// A simulated value as pares.csv writes it (the shortest text of the
// single-precision value), so that statistics recomputed from that table
// agree with ajuste.csv to the last digit.
double comoSeEscribe(float valor) {
    char texto[32];
    // to_chars of a float gives its shortest round-trip text, and reading that text as double
    // yields the decimal the table shows rather than the float's exact binary value.
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    double x = valor;
    std::from_chars(texto, fin, x);
    return x;
}

}  // namespace

std::size_t paresSimulados(const PlanPares& plan) {
    return static_cast<std::size_t>(
        std::count_if(plan.pares.begin(), plan.pares.end(),
                      [](const ParObservado& par) { return !std::isnan(par.simulado); }));
}

std::vector<std::string> avisosParesSinSimular(
    const PlanPares& plan, const Observaciones& obs,
    const std::function<std::string(std::uint64_t t)>& motivo, std::size_t maximo) {
    std::vector<std::string> avisos;
    std::size_t resto = 0;
    for (const ParObservado& par : plan.pares) {
        if (!std::isnan(par.simulado)) continue;
        // Once maximo lines are written, the rest are only counted; with maximo 0 every pair goes
        // into the closing count.
        if (avisos.size() == maximo) {
            ++resto;
            continue;
        }
        const Observacion& o = obs.filas[par.fila];
        std::string porque = motivo(par.temporada);
        // The reason's own final period is dropped because the reason is wrapped in parentheses
        // inside a sentence.
        if (porque.ends_with('.')) porque.pop_back();
        const std::string cual =
            (plan.barrido ? "escenario " + std::to_string(par.escenario + 1) + ", " : "") + "año " +
            std::to_string(par.anio);
        avisos.push_back(obs.archivo + ", línea " + std::to_string(o.linea) + ": su temporada (" +
                         cual + ") fue rechazada (" + porque + "); la observación no se compara.");
    }
    if (resto)
        avisos.push_back(obs.archivo + ": " + std::to_string(resto) +
                         " observaciones más caen en temporadas rechazadas y no se comparan.");
    return avisos;
}

void medirPares(std::span<ParObservado> pares, const Observaciones& obs, const EstadoCorrida& e,
                const ParametrosCorrida& p) {
    const std::size_t nDiarias = catalogoSalidas().size();
    for (ParObservado& par : pares) {
        const std::size_t v = obs.filas[par.fila].variable;
        // Daily variables are read on the pair's simulation day; season results are measured on
        // the whole state with the run parameters.
        par.simulado =
            comoSeEscribe(v < nDiarias ? catalogoSalidas()[v].valor(e, par.diaSim)
                                       : resultadosTemporada()[v - nDiarias].medir(e, p));
    }
}

std::vector<AjusteVariable> ajustePorVariable(const PlanPares& plan, const Observaciones& obs) {
    // Scenario, then variable in catalogue order.
    std::map<std::pair<std::uint64_t, std::size_t>,
             std::pair<std::vector<double>, std::vector<double>>>
        grupos;
    for (const ParObservado& par : plan.pares) {
        // operator[] creates the group before the NaN check, so a variable whose pairs all fell in
        // refused seasons still gets an entry with n 0 and empty statistics.
        auto& [o, s] = grupos[{par.escenario, obs.filas[par.fila].variable}];
        if (std::isnan(par.simulado)) continue;
        o.push_back(obs.filas[par.fila].valor);
        s.push_back(par.simulado);
    }
    std::vector<AjusteVariable> ajustes;
    // The map yields groups by scenario, then by variable index, which is catalogue order.
    for (const auto& [clave, valores] : grupos)
        ajustes.push_back(
            {clave.first, clave.second, calcularAjuste(valores.first, valores.second)});
    return ajustes;
}

}  // namespace pradelia
