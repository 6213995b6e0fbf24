// A set of scenarios: base run parameters, factors with their values, and
// the weather years. Every combination of factor values is a scenario (the
// first factor varies slowest); every scenario runs once per year, and season
// t (0-based) is scenario t / nAnios in year t % nAnios.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/catalogos/escenario_parametros.h"
#include "model/parametros.h"

namespace pradelia {

enum class ClaseFactor { Parametro, Cultivo, Suelo };

struct ValorFactor {
    double numero = 0;  // parameter value; crop as its Cultivo; soil as its index in the soils
    std::string texto;  // as written in the tables
};

struct Factor {
    std::string nombre;  // command-line option without the dashes, "cultivo" or "suelo"
    ClaseFactor clase = ClaseFactor::Parametro;
    const ParametroEscenario* parametro = nullptr;  // ClaseFactor::Parametro only
    std::vector<ValorFactor> valores;
};

// Points given one by one instead of the combinations of the factors (the
// design of a sensitivity study): scenario k sets parametros[f] to
// valores[k * parametros.size() + f].
struct PuntosEscenarios {
    std::vector<const ParametroEscenario*> parametros;
    std::vector<double> valores;
    bool vacio() const { return parametros.empty(); }
};

struct ConjuntoEscenarios {
    ParametrosCorrida base;
    std::size_t sueloBase = 0;  // index of the base soil
    std::vector<Factor> factores;
    std::vector<int> anios;  // empty: one season per scenario on a one-year weather table
    std::uint32_t semilla = 1;
    PuntosEscenarios puntos;  // when not empty, the scenarios instead of the factors
    // Seeds by year only, so that every point meets the same draws in a year
    // (common random numbers: the differences between points are the
    // factors' doing, not the draws').
    bool semillaPorAnio = false;

    std::uint64_t nEscenarios() const;
    std::uint64_t nAniosPorEscenario() const { return anios.empty() ? 1 : anios.size(); }
    // Saturates at UINT64_MAX.
    std::uint64_t nTemporadas() const;
};

// Index of factor f's value in scenario k (0-based).
std::size_t indiceValor(const ConjuntoEscenarios& c, std::uint64_t k, std::size_t f);

// The run parameters and soil index of scenario k (0-based).
void aplicarEscenario(const ConjuntoEscenarios& c, std::uint64_t k, ParametrosCorrida& p,
                      std::size_t& suelo);

// The pseudo-random seed of season t (0-based): a mix of the base seed and
// the season's number, so that a season draws the same whatever the order.
std::uint32_t semillaTemporada(std::uint32_t base, std::uint64_t t);

// Seasons [desde, hasta) of the K-th (1-based) of N contiguous slices.
struct Tramo {
    std::uint64_t desde = 0;
    std::uint64_t hasta = 0;
    std::uint64_t tamanio() const { return hasta - desde; }
};
Tramo tramoDeParte(std::uint64_t nTemporadas, std::uint64_t parte, std::uint64_t partes);

}  // namespace pradelia
