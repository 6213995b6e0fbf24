// Calibration: the values of some run parameters (or model coefficients)
// that bring the simulated seasons closest to the observations. A bounded
// derivative-free local search of NLopt (BOBYQA or Nelder–Mead) runs from
// several starting points: the base values and a Latin hypercube drawn with a
// fixed seed. Each evaluation runs every season with the scenario runner, so
// the seasons of one evaluation run in parallel and the result does not depend
// on the number of threads.
//
// The objective is the weighted root mean square of standardized errors:
//   J = √( Σ_v w_v · mean_i ((P_i − O_i) / s_v)² / Σ_v w_v )
// over the variables v with weight w_v > 0, where s_v is the sample standard
// deviation of the observed values of v (their mean absolute value when they
// have none, 1 when that is 0 too), so that variables of different units and
// counts weigh as their weights say.
#pragma once

#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "model/ajuste/pares_observados.h"
#include "model/escenarios/escenario_corredor.h"

namespace pradelia {

struct Ajustable {
    std::string nombre;  // as the calibration file writes it
    double desde = 0, hasta = 0;
    double inicial = 0;  // the value of the base run
    std::function<void(ConjuntoEscenarios&, double)> aplicar;
};

enum class MetodoCalibracion { Bobyqa, NelderMead };

struct OpcionesCalibracion {
    MetodoCalibracion metodo = MetodoCalibracion::Bobyqa;
    unsigned arranques = 4;            // starting points: the base values, then a Latin hypercube
    unsigned evaluaciones = 200;       // most evaluations of one local search
    double toleranciaRelativa = 1e-4;  // of the values, to end a local search
    std::uint32_t semilla = 1;         // of the hypercube
    unsigned hilos = 1;
    std::vector<double> pesos;  // per observable variable; empty: 1 for every variable observed
};

// Shared with the caller while the search runs: progress, and a request to stop.
struct ControlCalibracion {
    ControlEscenarios escenarios;
    std::atomic<std::uint64_t> evaluaciones{0};
    std::atomic<unsigned> arranque{0};  // 1-based, the local search running
    std::atomic<double> mejor{std::numeric_limits<double>::infinity()};
};

struct EvaluacionCalibracion {
    unsigned arranque = 0;  // 1-based
    double objetivo = 0;
    std::vector<double> valores;
};

struct ResultadoCalibracion {
    std::vector<double> inicial, mejor;
    double objetivoInicial = 0, objetivoMejor = 0;
    std::vector<EvaluacionCalibracion> traza;  // every evaluation, in order
    PlanPares paresAntes, paresDespues;        // with the simulated values of both
    bool cancelada = false;
    bool nelderMeadEnUnaDimension = false;  // BOBYQA needs two values or more
    // The base values left no pair to fit (every observed season refused,
    // or none of a weighted variable): nothing was searched.
    bool sinPares = false;
    // Why each season with pairs was refused with the base values (index
    // in the seasons of the scenario file), for the pairs it left out.
    std::map<std::uint64_t, std::string> rechazosAntes;
};

// Starting points in the box [desde, hasta]: n points, one in each of n
// equal slices of every dimension, slices matched at random (fixed seed).
std::vector<std::vector<double>> hipercuboLatino(std::size_t n, std::span<const double> desde,
                                                 std::span<const double> hasta,
                                                 std::uint32_t semilla);

// The objective of pairs whose simulated values are filled (NaN pairs left out).
double objetivoCalibracion(const PlanPares& plan, const Observaciones& obs,
                           std::span<const double> pesos);

// The observations the base values left out, each named with the reason
// its season was refused.
std::vector<std::string> avisosParesDescartados(const ResultadoCalibracion& r,
                                                const Observaciones& obs);
// The refusal of a calibration without pairs (sinPares), naming the
// observations file; "" when there were pairs.
std::string rechazoSinPares(const ResultadoCalibracion& r, const Observaciones& obs);

// plan holds the pairs of every season of entradas (all seasons are run).
ResultadoCalibracion calibrar(const EntradasEscenarios& entradas,
                              std::span<const Ajustable> ajustables, const Observaciones& obs,
                              const PlanPares& plan, const OpcionesCalibracion& opciones,
                              ControlCalibracion& control);

}  // namespace pradelia
