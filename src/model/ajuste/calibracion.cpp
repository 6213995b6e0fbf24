/*
 * Fits parameter values by repeated NLopt local searches, each evaluation running every season.
 * Evaluador owns a copy of the scenario set: it writes the trial values into that copy, runs all
 * seasons, and scores the result with objetivoCalibracion. calibrar first evaluates the base
 * values and stops when they leave no pair. Otherwise it runs one search per starting point, and
 * the funcionObjetivo callback records each evaluation and the best point into the result and the
 * shared control. A forced_stop, thrown on a cancel request or when the scenario run fails, leaves
 * every search and marks the result cancelled.
 */
#include "model/ajuste/calibracion.h"

#include <algorithm>
#include <cmath>
#include <nlopt.hpp>
#include <random>

namespace pradelia {

namespace {

// An objective that cannot be computed (no pair ran, a value that is not a
// number) is a very bad fit, not a stop: the search steps away from it.
constexpr double kObjetivoInvalido = 1e10;

// conjunto_ and plan_ are copies that each evaluation overwrites, and temporadas_ is sized once
// and reused, so the object reflects only the last evaluation.
class Evaluador {
  public:
    Evaluador(const EntradasEscenarios& entradas, std::span<const Ajustable> ajustables,
              const Observaciones& obs, const PlanPares& plan, std::span<const double> pesos,
              unsigned hilos, ControlCalibracion& control)
        : entradas_(entradas),
          conjunto_(entradas.conjunto),
          ajustables_(ajustables),
          obs_(obs),
          plan_(plan),
          pesos_(pesos),
          hilos_(hilos),
          control_(control),
          temporadas_(entradas.conjunto.nTemporadas()) {}

    // Runs every season with the values x; plan_ keeps the simulated values.
    double evaluar(std::span<const double> x) {
        // Every adjustable is rewritten on each call, so no value from an earlier trial survives
        // in the copy.
        for (std::size_t i = 0; i < ajustables_.size(); ++i)
            ajustables_[i].aplicar(conjunto_, x[i]);
        // Reset to NaN so that pairs of a season that does not run stay NaN. objetivoCalibracion
        // then skips them, and rechazosConPares reports them.
        for (ParObservado& par : plan_.pares)
            par.simulado = std::numeric_limits<double>::quiet_NaN();
        const EntradasEscenarios entradas{conjunto_, entradas_.suelos, entradas_.coordenadas,
                                          entradas_.clima};
        MedicionPares medicion(plan_, obs_);
        const Tramo todo{0, temporadas_.size()};
        // A run that does not complete is treated as a stop of the whole calibration, not as a bad
        // fit.
        if (!correrEscenarios(entradas, todo, hilos_, temporadas_, control_.escenarios, &medicion))
            throw nlopt::forced_stop();
        const double j = objetivoCalibracion(plan_, obs_, pesos_);
        // An infinite objective, such as the one with no pairs, becomes 1e10, so NLopt always gets
        // a finite value.
        return std::isfinite(j) ? j : kObjetivoInvalido;
    }
    const PlanPares& pares() const { return plan_; }

    // Why each season with a pair left out by the last evaluation was refused.
    std::map<std::uint64_t, std::string> rechazosConPares() const {
        std::map<std::uint64_t, std::string> rechazos;
        for (const ParObservado& par : plan_.pares) {
            const Temporada& t = temporadas_[par.temporada];
            // Only seasons refused with a NaN pair are named. Several pairs in one season write
            // the same entry.
            if (std::isnan(par.simulado) && !t.ok())
                rechazos[par.temporada] =
                    entradas_.clima.mensajes[static_cast<std::size_t>(t.rechazo)];
        }
        return rechazos;
    }

  private:
    const EntradasEscenarios& entradas_;
    ConjuntoEscenarios conjunto_;  // the base with the values under trial
    std::span<const Ajustable> ajustables_;
    const Observaciones& obs_;
    PlanPares plan_;
    std::span<const double> pesos_;
    unsigned hilos_;
    ControlCalibracion& control_;
    std::vector<Temporada> temporadas_;
};

// Passed to NLopt as the callback's void pointer. arranque tags each trace entry with the 1-based
// search.
struct Busqueda {
    Evaluador& evaluador;
    ResultadoCalibracion& r;
    ControlCalibracion& control;
    unsigned arranque = 0;
};

double funcionObjetivo(const std::vector<double>& x, std::vector<double>& /*gradiente*/,
                       void* datos) {
    auto& b = *static_cast<Busqueda*>(datos);
    if (b.control.escenarios.cancelar.load()) throw nlopt::forced_stop();
    const double j = b.evaluador.evaluar(x);
    b.r.traza.push_back({b.arranque, j, x});
    // Strictly lower, so a tie keeps the earlier point.
    if (j < b.r.objetivoMejor) {
        b.r.objetivoMejor = j;
        b.r.mejor = x;
        b.control.mejor = j;
    }
    b.control.evaluaciones.fetch_add(1);
    return j;
}

}  // namespace

std::vector<std::vector<double>> hipercuboLatino(std::size_t n, std::span<const double> desde,
                                                 std::span<const double> hasta,
                                                 std::uint32_t semilla) {
    std::mt19937 azar(semilla);
    std::vector<std::vector<double>> puntos(n, std::vector<double>(desde.size()));
    std::vector<std::size_t> orden(n);
    for (std::size_t j = 0; j < desde.size(); ++j) {
        for (std::size_t k = 0; k < n; ++k) orden[k] = k;
        // Fisher–Yates with the raw generator, so that the draw is the same
        // whatever the standard library's distributions do.
        for (std::size_t k = n; k > 1; --k) std::swap(orden[k - 1], orden[azar() % k]);
        for (std::size_t k = 0; k < n; ++k) {
            // The slice plus an offset in [0, 1), over n. For n = 4, slice 2 with offset 0.5 gives
            // u = 0.625, so between 0 and 10 the point is at 6.25.
            const double u =
                (static_cast<double>(orden[k]) + azar() / 4294967296.0) / static_cast<double>(n);
            puntos[k][j] = desde[j] + u * (hasta[j] - desde[j]);
        }
    }
    return puntos;
}

double objetivoCalibracion(const PlanPares& plan, const Observaciones& obs,
                           std::span<const double> pesos) {
    const std::size_t nv = numVariablesObservables();
    // Scale of each variable: the spread of its observed values.
    std::vector<double> suma(nv), cuad(nv), abs(nv), n(nv);
    // The scales come from all observation rows, paired or not, so they do not change with which
    // seasons ran.
    for (const Observacion& o : obs.filas) {
        suma[o.variable] += o.valor;
        abs[o.variable] += std::fabs(o.valor);
        n[o.variable] += 1;
    }
    for (const Observacion& o : obs.filas) {
        const double media = suma[o.variable] / n[o.variable];
        cuad[o.variable] += (o.valor - media) * (o.valor - media);
    }
    std::vector<double> z2(nv), pares(nv);
    for (const ParObservado& par : plan.pares) {
        if (std::isnan(par.simulado)) continue;
        const Observacion& o = obs.filas[par.fila];
        const std::size_t v = o.variable;
        // For observed 2, 4 and 6 the mean is 4, cuad is 8 and s = √(8/2) = 2, so a simulated 5
        // against an observed 4 gives z = 0.5.
        double s = n[v] > 1 ? std::sqrt(cuad[v] / (n[v] - 1)) : 0;
        if (s <= 0) s = abs[v] / n[v];
        if (s <= 0) s = 1;
        const double z = (par.simulado - o.valor) / s;
        z2[v] += z * z;
        pares[v] += 1;
    }
    double total = 0, pesoTotal = 0;
    for (std::size_t v = 0; v < nv; ++v) {
        const double w = pesos.empty() ? 1 : pesos[v];
        // Variables with no weight or no pairs are skipped and also left out of pesoTotal, so they
        // do not dilute the mean.
        if (w <= 0 || pares[v] == 0) continue;
        total += w * z2[v] / pares[v];
        pesoTotal += w;
    }
    // For two variables of weight 1 with mean z² of 0.25 and 1, J = √(1.25/2) ≈ 0.79. The result
    // is infinity when nothing counts, which calibrar reads as "no pairs".
    return pesoTotal > 0 ? std::sqrt(total / pesoTotal) : std::numeric_limits<double>::infinity();
}

std::vector<std::string> avisosParesDescartados(const ResultadoCalibracion& r,
                                                const Observaciones& obs) {
    return avisosParesSinSimular(r.paresAntes, obs, [&](std::uint64_t t) {
        const auto it = r.rechazosAntes.find(t);
        return it == r.rechazosAntes.end() ? std::string() : it->second;
    });
}

std::string rechazoSinPares(const ResultadoCalibracion& r, const Observaciones& obs) {
    if (!r.sinPares) return {};
    // The count tells apart every season being refused from pairs left only in unweighted
    // variables.
    const std::size_t simulados = paresSimulados(r.paresAntes);
    return obs.archivo + ": " +
           (simulados == 0
                ? "ninguna observación tiene par simulado: todas caen en temporadas rechazadas"
                : "ninguna observación de una variable con peso tiene par simulado") +
           "; no hay nada que calibrar y no se escribió ningún archivo.";
}

ResultadoCalibracion calibrar(const EntradasEscenarios& entradas,
                              std::span<const Ajustable> ajustables, const Observaciones& obs,
                              const PlanPares& plan, const OpcionesCalibracion& o,
                              ControlCalibracion& control) {
    ResultadoCalibracion r;
    const std::size_t dim = ajustables.size();
    std::vector<double> desde(dim), hasta(dim);
    for (std::size_t i = 0; i < dim; ++i) {
        desde[i] = ajustables[i].desde;
        hasta[i] = ajustables[i].hasta;
        // The base value is clamped into the box, because the search starts from it within its
        // bounds.
        r.inicial.push_back(std::clamp(ajustables[i].inicial, desde[i], hasta[i]));
    }
    Evaluador evaluador(entradas, ajustables, obs, plan, o.pesos, o.hilos, control);
    r.objetivoMejor = std::numeric_limits<double>::infinity();
    // The base point comes first and then arranques − 1 hypercube points, so arranques of 0 or 1
    // gives the base point alone.
    std::vector<std::vector<double>> inicios{r.inicial};
    if (o.arranques > 1) {
        auto otros = hipercuboLatino(o.arranques - 1, desde, hasta, o.semilla);
        inicios.insert(inicios.end(), otros.begin(), otros.end());
    }
    nlopt::algorithm algoritmo =
        o.metodo == MetodoCalibracion::Bobyqa ? nlopt::LN_BOBYQA : nlopt::LN_NELDERMEAD;
    if (algoritmo == nlopt::LN_BOBYQA && dim < 2) {
        algoritmo = nlopt::LN_NELDERMEAD;
        r.nelderMeadEnUnaDimension = true;
    }
    Busqueda busqueda{evaluador, r, control};
    try {
        // This evaluation goes around funcionObjetivo, so it is not in the trace, not counted in
        // control, and does not set r.mejor.
        r.objetivoInicial = evaluador.evaluar(r.inicial);
        r.paresAntes = evaluador.pares();
        r.rechazosAntes = evaluador.rechazosConPares();
        // A search on the penalty alone would move at random and end
        // anywhere: without a pair there is nothing to fit.
        if (!std::isfinite(objetivoCalibracion(r.paresAntes, obs, o.pesos))) {
            r.sinPares = true;
            r.mejor = r.inicial;
            r.objetivoMejor = r.objetivoInicial;
            return r;
        }
        for (unsigned a = 0; a < inicios.size(); ++a) {
            busqueda.arranque = a + 1;
            control.arranque = a + 1;
            // Each starting point gets a fresh optimizer, with an evaluation cap that applies per
            // search and a first step of a tenth of each range; a range from 1 to 5 gives 0.4.
            nlopt::opt opt(algoritmo, static_cast<unsigned>(dim));
            opt.set_lower_bounds(desde);
            opt.set_upper_bounds(hasta);
            opt.set_min_objective(funcionObjetivo, &busqueda);
            opt.set_maxeval(static_cast<int>(o.evaluaciones));
            opt.set_xtol_rel(o.toleranciaRelativa);
            std::vector<double> paso(dim);
            for (std::size_t i = 0; i < dim; ++i) paso[i] = 0.1 * (hasta[i] - desde[i]);
            opt.set_initial_step(paso);
            std::vector<double> x = inicios[a];
            double j = 0;
            try {
                opt.optimize(x, j);
            } catch (const nlopt::forced_stop&) {
                // Rethrown to the outer catch, so a stop ends every search and not only this one.
                throw;
            } catch (const std::exception&) {
                // Round-off limits or a failed step end this search only; the
                // best point seen so far is kept.
            }
        }
        // Rerun at the best point so that paresDespues holds its simulated values rather than
        // those of the last trial.
        evaluador.evaluar(r.mejor);
        r.paresDespues = evaluador.pares();
    } catch (const nlopt::forced_stop&) {
        // A cancelled result keeps the best point found so far. paresDespues stays as constructed
        // when the stop comes before the final evaluation.
        r.cancelada = true;
    }
    return r;
}

}  // namespace pradelia
