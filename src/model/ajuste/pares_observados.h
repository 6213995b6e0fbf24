// Pairs of observed and simulated values: which season and simulation day
// each observation falls on (planned before anything runs, so that an
// observation outside its season refuses the run), then the simulated value
// read from the state of that season once it ran, and the fit statistics per
// variable (and per scenario in a sweep).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "model/ajuste/estadisticas_ajuste.h"
#include "model/ajuste/observaciones.h"
#include "model/escenarios/escenario_corredor.h"
#include "model/estado.h"

namespace pradelia {

struct ParObservado {
    std::uint64_t temporada = 0;  // season t of the run (scenario t / nAnios, year t % nAnios)
    std::uint64_t escenario = 0;  // 0-based
    std::size_t fila = 0;         // the observation, index in Observaciones::filas
    int anio = 0;                 // year the season starts
    int diaSim = 0;               // simulation day; 0 for a season result
    double simulado = std::numeric_limits<double>::quiet_NaN();  // NaN: its season did not run
};

struct PlanPares {
    std::vector<ParObservado> pares;  // sorted by temporada, then file order
    bool barrido = false;             // pairs belong to scenarios of a sweep

    // The pairs of season t (empty when it has none).
    std::span<ParObservado> deTemporada(std::uint64_t t);
};

// The seasons a set of observations is compared with: nEscenarios scenarios
// (1 for a single run), each in every year of anios (empty: one season on a
// weather table without years), with the run parameters of scenario k.
struct TemporadasObservadas {
    std::uint64_t nEscenarios = 1;
    std::span<const int> anios;
    std::function<ParametrosCorrida(std::uint64_t k)> parametros;
    bool barrido = false;  // the escenario column selects scenarios
};

// The seasons of a scenario set: its scenarios, its years, each scenario's
// run parameters.
TemporadasObservadas temporadasDelConjunto(const ConjuntoEscenarios& c, bool barrido);

// Plans the pairs. Returns "" or a message naming the file, line and field of
// an observation outside its season or repeated; observations of years the
// seasons do not include are left out and counted in ignoradas.
std::string planificarPares(const Observaciones& obs, const TemporadasObservadas& temporadas,
                            PlanPares& plan, std::size_t& ignoradas);

// Pairs whose season ran (a simulated value); the others were planned in a
// season the runner refused.
std::size_t paresSimulados(const PlanPares& plan);

// One line per observation whose season was refused: "FILE, línea L: su
// temporada (escenario K, año Y) fue rechazada (MOTIVO); la observación no se
// compara." motivo(t) gives the reason season t was refused. At most maximo
// lines, then one that counts the rest.
std::vector<std::string> avisosParesSinSimular(
    const PlanPares& plan, const Observaciones& obs,
    const std::function<std::string(std::uint64_t t)>& motivo, std::size_t maximo = 20);

// The simulated value of every pair of season t from its state.
void medirPares(std::span<ParObservado> pares, const Observaciones& obs, const EstadoCorrida& e,
                const ParametrosCorrida& p);

// Fills the pairs of every season the scenario runner runs.
class MedicionPares : public ObservadorTemporadas {
  public:
    MedicionPares(PlanPares& plan, const Observaciones& obs) : plan_(plan), obs_(obs) {}
    void temporadaCorrida(std::uint64_t t, const EstadoCorrida& e,
                          const ParametrosCorrida& p) override {
        medirPares(plan_.deTemporada(t), obs_, e, p);
    }

  private:
    PlanPares& plan_;
    const Observaciones& obs_;
};

// The fit of one variable of one scenario, over the pairs whose season ran.
struct AjusteVariable {
    std::uint64_t escenario = 0;  // 0-based
    std::size_t variable = 0;
    EstadisticasAjuste estadisticas;
};
std::vector<AjusteVariable> ajustePorVariable(const PlanPares& plan, const Observaciones& obs);

}  // namespace pradelia
