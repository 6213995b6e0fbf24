// Global sensitivity analysis on the unit cube: the sampling designs of the
// Sobol (Saltelli) and Morris methods and their estimators, as pure
// functions. A design is a row-major matrix of points in [0, 1]^k; the
// caller maps each coordinate to a factor's range, evaluates the points and
// hands the results back in the same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pradelia {

// An estimate and its bootstrap percentile interval (95 %).
struct IndiceConIntervalo {
    double valor = 0;
    double inferior = 0;
    double superior = 0;
};

// Resamples drawn for every bootstrap interval.
constexpr std::size_t kRemuestrasBootstrap = 1000;

// --- Sobol -------------------------------------------------------------------

// Points per base row of the Saltelli scheme: A, B and one A with column i
// taken from B for each factor i.
inline std::size_t filasPorBaseSobol(std::size_t nFactores) {
    return nFactores + 2;
}

// The Saltelli design for nBase base rows: rows j (k + 2) .. j (k + 2) + k + 1
// are A_j, B_j, AB_j^1 .. AB_j^k. A and B are the first and last k
// coordinates of a 2k-dimensional Sobol low-discrepancy sequence (its
// all-zero first point skipped).
std::vector<double> disenoSaltelli(std::size_t nFactores, std::size_t nBase);

struct IndicesSobol {
    std::vector<IndiceConIntervalo> primerOrden;  // S1 per factor
    std::vector<IndiceConIntervalo> total;        // ST per factor
    double varianza = 0;                          // V, of the results of A and B together
};

// The outputs are centred by m, the mean of f(A) and f(B):
//   S1_i = mean((f(B) - m) (f(AB_i) - f(A))) / V   (Saltelli et al. 2010, centred)
//   ST_i = mean((f(A) - f(AB_i))^2) / (2 V)         (Jansen 1999)
// y holds the result of every row of disenoSaltelli(nFactores, nBase), in
// its order. The intervals resample the base rows with a generator seeded
// with semilla. A result without variance gives indices 0.
IndicesSobol indicesSobol(std::span<const double> y, std::size_t nFactores, std::size_t nBase,
                          std::uint32_t semilla);

// --- Morris ------------------------------------------------------------------

// r trajectories of k + 1 points on the grid of p levels {0, 1/(p-1), .., 1}:
// each step moves one factor, in a random order, by Δ = p / (2 (p - 1)).
// The r trajectories are the most spread out of a larger set of random
// candidates (Campolongo, Cariboni and Saltelli 2007; chosen greedily).
std::vector<double> disenoMorris(std::size_t nFactores, std::size_t trayectorias, int niveles,
                                 std::uint32_t semilla);
// The same with each factor on its own grid: factor i on niveles[i] levels
// {0, 1/(p_i-1), .., 1}, moved by p_i / 2 levels (integer division). With
// every p_i equal it is the design above, draw for draw.
std::vector<double> disenoMorris(std::span<const int> niveles, std::size_t trayectorias,
                                 std::uint32_t semilla);

struct IndicesMorris {
    std::vector<double> mu;                      // mean elementary effect
    std::vector<IndiceConIntervalo> muEstrella;  // mean absolute elementary effect
    std::vector<double> sigma;                   // standard deviation of the effects (n - 1)
};

// The factor step s (1..k) of a trajectory moves, read from the design.
std::size_t factorDelPaso(std::span<const double> diseno, std::size_t nFactores,
                          std::size_t trayectoria, std::size_t paso);

// Elementary effects (y2 - y1) / Δ on the unit scale, Δ the step the
// design really takes (each factor on its own grid), y in design order.
// The interval of μ* resamples the trajectories.
IndicesMorris indicesMorris(std::span<const double> diseno, std::span<const double> y,
                            std::size_t nFactores, std::size_t trayectorias, std::uint32_t semilla);

}  // namespace pradelia
