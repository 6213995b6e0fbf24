// A sensitivity study of the model: which factors (run parameters or
// coefficients, each over a range or a list of values) move which season
// results, by the Morris or the Sobol method. Builds the design in the
// factors' own units, and turns the results of its evaluations into tidy
// rows of indices. Evaluation k of the design is its point k / nAnios in
// year k % nAnios, as the scenario runner numbers seasons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_corredor.h"
#include "model/escenarios/escenario_resultados.h"
#include "model/sensibilidad/sensibilidad.h"

namespace pradelia {

enum class MetodoSensibilidad { Morris, Sobol };

struct FactorSensibilidad {
    std::string nombre;  // as in scenario files: "fecha-siembra", "coef.eurGramon"
    const ParametroEscenario* parametro = nullptr;
    double desde = 0, hasta = 0;  // uniform range, when valores is empty
    std::vector<double> valores;  // discrete values, equally likely

    // The factor's value at u in [0, 1]: uniform over [desde, hasta] (over
    // its integers for an integer parameter), or one of the values.
    double valor(double u) const;
};

struct EstudioSensibilidad {
    MetodoSensibilidad metodo = MetodoSensibilidad::Sobol;
    std::vector<FactorSensibilidad> factores;
    std::vector<std::size_t> resultados;  // indices into resultadosTemporada()
    std::size_t muestras = 0;             // Sobol: base rows N; Morris: trajectories r
    int niveles = 4;                      // Morris: grid levels p of the range factors
    std::uint32_t semilla = 1;            // design and bootstrap
    bool porAnio = false;                 // false: the index of the mean over the years

    std::size_t nPuntos() const;
};

// Morris: the levels of each factor's grid. A list's values are its levels,
// one level per value in the list's order, so that every value is visited
// alike and the step between two of them is the step the effect divides by;
// a range takes the study's niveles.
std::vector<int> nivelesMorris(const EstudioSensibilidad& e);

// The design on the unit cube (row-major, one row per point).
std::vector<double> disenoUnitario(const EstudioSensibilidad& e);

// The points in the factors' units, ready for the scenario runner.
PuntosEscenarios puntosDeEstudio(const EstudioSensibilidad& e, const std::vector<double>& unitario);

// The results of the evaluations: valores[(r * nPuntos + punto) * nAnios + anio]
// for the r-th result of the study.
struct ResultadosSensibilidad {
    std::size_t nPuntos = 0, nAnios = 0;
    std::vector<float> valores;
};

// Makes the scenario set c run the study: its points are the design in the
// factors' units, one season per point and year, every point meeting the
// same draws in a year. Returns the design on the unit cube.
std::vector<double> disponerEstudio(const EstudioSensibilidad& e, ConjuntoEscenarios& c);

// Results of every point of the study over the years of c, all zero.
ResultadosSensibilidad resultadosVacios(const EstudioSensibilidad& e, const ConjuntoEscenarios& c);

// Runs points [desde, hasta) of the study whose design is entradas.conjunto's
// points, a batch at a time (only a batch's seasons are held whole), keeping
// the study's results in r. Returns "" when done, kCorridaCancelada when
// stopped, or why a season could not run.
inline constexpr std::string_view kCorridaCancelada = "cancelada";
std::string correrEstudio(const EntradasEscenarios& entradas, const EstudioSensibilidad& e,
                          std::size_t desde, std::size_t hasta, unsigned hilos,
                          ResultadosSensibilidad& r, ControlEscenarios& control);

// One row of indices.csv.
struct FilaIndice {
    std::string metodo, resultado, factor, indice, anio;
    double valor = 0;
    bool conIntervalo = false;
    double inferior = 0, superior = 0;
};

// Sobol: S1 and ST with intervals and the sum of the S1 ("suma_S1", the
// share of the variance the factors explain alone). Morris: mu, mu_estrella
// with its interval, sigma. anio is "todos" for the mean over the years;
// year by year, each year's indices, then "entre-anios": their mean, with
// the 10th and 90th percentiles across the years as lower and upper.
std::vector<FilaIndice> calcularIndices(const EstudioSensibilidad& e,
                                        const std::vector<double>& unitario,
                                        const ResultadosSensibilidad& r,
                                        const std::vector<int>& anios);

}  // namespace pradelia
