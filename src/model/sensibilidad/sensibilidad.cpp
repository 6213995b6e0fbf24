/*
 * Builds the Sobol (Saltelli) and Morris sampling designs and turns the caller's results for them
 * into sensitivity indices. disenoSaltelli lays out A, B and one AB row per factor for each base
 * point. indicesSobol reads the results by that same row layout, estimates over all base rows,
 * then re-estimates on resampled base rows for the intervals. disenoMorris draws random
 * trajectories and, for small counts, keeps the most spread-out ones. indicesMorris finds the
 * factor each step moved with factorDelPaso and averages the elementary effects. Every random draw
 * goes through entero from a caller-seeded mt19937, so one seed always gives the same design and
 * intervals.
 */
#include "model/sensibilidad/sensibilidad.h"

#include <algorithm>
#include <boost/random/sobol.hpp>
#include <cmath>
#include <numeric>
#include <random>

#include "model/escenarios/escenario_resultados.h"

namespace pradelia {

namespace {

// Tail of each side of the bootstrap interval (95 %).
constexpr double kColaIntervalo = 0.025;
// Random candidates per chosen Morris trajectory, and the most candidates
// looked at (the choice compares every pair).
constexpr std::size_t kCandidatosPorTrayectoria = 4;
constexpr std::size_t kMaxCandidatos = 300;

// An integer in [0, n) from one draw, the same on every standard library
// (the std distributions are not).
std::size_t entero(std::mt19937& azar, std::size_t n) {
    // The 32-bit draw times n has its top 32 bits kept, which scales [0, 2^32) onto [0, n): with n
    // = 4, a draw of 2^31 gives 2.
    return static_cast<std::size_t>((static_cast<std::uint64_t>(azar()) * n) >> 32);
}

IndiceConIntervalo conIntervalo(double valor, std::vector<double>& remuestras) {
    // The resamples are sorted in place, reordering the caller's vector, before both tails are
    // read.
    std::sort(remuestras.begin(), remuestras.end());
    return {valor, percentil(remuestras, kColaIntervalo),
            percentil(remuestras, 1 - kColaIntervalo)};
}

// S1 and ST of every factor over the base rows in filas, into s1 and st.
void estimarSobol(std::span<const double> y, std::size_t k, std::span<const std::size_t> filas,
                  std::vector<double>& s1, std::vector<double>& st, double& varianza) {
    // In each block of k + 2 rows, j·porBase is A_j, the next row is B_j and +2+i is AB_j^i. A
    // base row drawn twice by the bootstrap counts twice.
    const std::size_t porBase = filasPorBaseSobol(k);
    const double n = static_cast<double>(filas.size());
    double suma = 0, sumaCuadrados = 0;
    for (const std::size_t j : filas) {
        suma += y[j * porBase] + y[j * porBase + 1];
    }
    const double media = suma / (2 * n);
    for (const std::size_t j : filas) {
        const double a = y[j * porBase] - media, b = y[j * porBase + 1] - media;
        sumaCuadrados += a * a + b * b;
    }
    varianza = sumaCuadrados / (2 * n);
    s1.assign(k, 0);
    st.assign(k, 0);
    // This also catches NaN, as with an empty filas (0 / 0), so those cases leave every index at
    // 0.
    if (!(varianza > 0)) return;
    for (const std::size_t j : filas) {
        const double a = y[j * porBase] - media, b = y[j * porBase + 1] - media;
        for (std::size_t i = 0; i < k; ++i) {
            const double ab = y[j * porBase + 2 + i] - media;
            // Worked case, k = 1, one base row with results A 1, B 3, AB 3: media 2, a −1, b 1, ab
            // 1, varianza 1, so S1 = 1·(1 − (−1)) / 1 = 2 and ST = (−1 − 1)² / 2 = 2.
            s1[i] += b * (ab - a);
            st[i] += (a - ab) * (a - ab);
        }
    }
    for (std::size_t i = 0; i < k; ++i) {
        s1[i] /= n * varianza;
        st[i] /= 2 * n * varianza;
    }
}

// The elementary effects of trajectory t: efectos[i] for the factor moved.
void efectosTrayectoria(std::span<const double> x, std::span<const double> y, std::size_t k,
                        std::size_t t, std::span<double> efectos) {
    for (std::size_t paso = 1; paso <= k; ++paso) {
        const std::size_t i = factorDelPaso(x, k, t, paso);
        const std::size_t fila = t * (k + 1) + paso;
        // delta keeps its sign, so a step down divides by a negative delta. An effect's sign
        // therefore follows the slope of the result, not the direction of the step.
        const double delta = x[fila * k + i] - x[(fila - 1) * k + i];
        efectos[i] = (y[fila] - y[fila - 1]) / delta;
    }
}

// One random trajectory, k + 1 rows of k values: factor i on the grid of its
// own niveles[i] levels, moved by half of them.
void trayectoriaAlAzar(std::span<const int> niveles, std::mt19937& azar, std::span<double> filas) {
    const std::size_t k = niveles.size();
    std::vector<std::size_t> nivel(k), orden(k);
    for (std::size_t i = 0; i < k; ++i)
        nivel[i] = entero(azar, static_cast<std::size_t>(niveles[i]));
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    // A Fisher–Yates shuffle through entero gives the order the factors move in, so the order is
    // the same on every standard library.
    for (std::size_t i = k; i > 1; --i) std::swap(orden[i - 1], orden[entero(azar, i)]);
    const auto escribir = [&](std::size_t fila) {
        for (std::size_t i = 0; i < k; ++i)
            filas[fila * k + i] =
                static_cast<double>(nivel[i]) / static_cast<double>(niveles[i] - 1);
    };
    escribir(0);
    for (std::size_t paso = 0; paso < k; ++paso) {
        const std::size_t i = orden[paso];
        const auto p = static_cast<std::size_t>(niveles[i]);
        const std::size_t salto = p / 2;  // Δ in levels
        // The factor goes up p/2 levels if that stays at or below p − 1, otherwise down. With p =
        // 4, level 1 goes to 3 and level 2 goes to 0. With p = 5, level 3 goes to 1.
        nivel[i] = nivel[i] + salto <= p - 1 ? nivel[i] + salto : nivel[i] - salto;
        escribir(paso + 1);
    }
}

// Sum of the distances between every point of one trajectory and every
// point of the other.
double distanciaTrayectorias(std::span<const double> a, std::span<const double> b, std::size_t k) {
    double total = 0;
    // The loop covers all (k + 1)² point pairs, adding their Euclidean distances.
    for (std::size_t i = 0; i <= k; ++i)
        for (std::size_t j = 0; j <= k; ++j) {
            double d2 = 0;
            for (std::size_t f = 0; f < k; ++f) {
                const double d = a[i * k + f] - b[j * k + f];
                d2 += d * d;
            }
            total += std::sqrt(d2);
        }
    return total;
}

}  // namespace

std::vector<double> disenoSaltelli(std::size_t nFactores, std::size_t nBase) {
    const std::size_t k = nFactores;
    std::vector<double> x(nBase * filasPorBaseSobol(k) * k);
    // Each point has 2k coordinates: the first k feed A and the last k feed B.
    boost::random::sobol secuencia(2 * k);
    std::vector<double> punto(2 * k);
    const auto siguiente = [&] {
        // 53 bits of the 64-bit integer: a double in [0, 1).
        for (double& v : punto) v = static_cast<double>(secuencia() >> 11) * 0x1p-53;
    };
    siguiente();  // the first point is all zeros
    for (std::size_t j = 0; j < nBase; ++j) {
        siguiente();
        double* base = &x[j * filasPorBaseSobol(k) * k];
        for (std::size_t i = 0; i < k; ++i) {
            base[i] = punto[i];          // A
            base[k + i] = punto[k + i];  // B
            // AB^m takes column m from B and every other column from A. With k = 2, AB^1 = (B1,
            // A2) and AB^2 = (A1, B2).
            for (std::size_t m = 0; m < k; ++m) base[(2 + m) * k + i] = punto[m == i ? k + i : i];
        }
    }
    return x;
}

IndicesSobol indicesSobol(std::span<const double> y, std::size_t nFactores, std::size_t nBase,
                          std::uint32_t semilla) {
    IndicesSobol r;
    std::vector<std::size_t> filas(nBase);
    std::iota(filas.begin(), filas.end(), std::size_t{0});
    std::vector<double> s1, st;
    // The point estimate uses each base row exactly once, in order.
    estimarSobol(y, nFactores, filas, s1, st, r.varianza);
    std::mt19937 azar(semilla);
    std::vector<std::vector<double>> remuestrasS1(nFactores), remuestrasSt(nFactores);
    std::vector<double> bs1, bst;
    double varianza = 0;
    for (std::size_t b = 0; b < kRemuestrasBootstrap; ++b) {
        // The base rows are redrawn with replacement. filas is reused, so after the first pass it
        // no longer holds 0..nBase−1.
        for (auto& fila : filas) fila = entero(azar, nBase);
        estimarSobol(y, nFactores, filas, bs1, bst, varianza);
        for (std::size_t i = 0; i < nFactores; ++i) {
            remuestrasS1[i].push_back(bs1[i]);
            remuestrasSt[i].push_back(bst[i]);
        }
    }
    for (std::size_t i = 0; i < nFactores; ++i) {
        r.primerOrden.push_back(conIntervalo(s1[i], remuestrasS1[i]));
        r.total.push_back(conIntervalo(st[i], remuestrasSt[i]));
    }
    return r;
}

std::vector<double> disenoMorris(std::size_t nFactores, std::size_t trayectorias, int niveles,
                                 std::uint32_t semilla) {
    const std::vector<int> todos(nFactores, niveles);
    return disenoMorris(todos, trayectorias, semilla);
}

std::vector<double> disenoMorris(std::span<const int> niveles, std::size_t trayectorias,
                                 std::uint32_t semilla) {
    const std::size_t k = niveles.size();
    const std::size_t filasTrayectoria = (k + 1) * k;
    // Below 300 trajectories, four candidates are drawn per trajectory, capped at 300. So 10 gives
    // 40, and 75 or more gives 300. At 300 or more, no extra candidates are drawn.
    const std::size_t nCandidatos =
        trayectorias >= kMaxCandidatos
            ? trayectorias
            : std::min(kMaxCandidatos, trayectorias * kCandidatosPorTrayectoria);
    std::mt19937 azar(semilla);
    std::vector<double> candidatos(nCandidatos * filasTrayectoria);
    for (std::size_t m = 0; m < nCandidatos; ++m)
        trayectoriaAlAzar(niveles, azar,
                          std::span(candidatos).subspan(m * filasTrayectoria, filasTrayectoria));
    // When no choice is left, the candidates are returned as drawn. This covers 300 or more
    // trajectories, and also 0, which gives an empty design.
    if (nCandidatos == trayectorias) return candidatos;

    const auto trayectoria = [&](std::size_t m) {
        return std::span<const double>(candidatos).subspan(m * filasTrayectoria, filasTrayectoria);
    };
    // The matrix is symmetric and holds squared summed distances, with a zero diagonal. It has
    // nCandidatos² entries, at most 90 000.
    std::vector<double> d2(nCandidatos * nCandidatos, 0);
    for (std::size_t a = 0; a < nCandidatos; ++a)
        for (std::size_t b = a + 1; b < nCandidatos; ++b) {
            const double d = distanciaTrayectorias(trayectoria(a), trayectoria(b), k);
            d2[a * nCandidatos + b] = d2[b * nCandidatos + a] = d * d;
        }
    // Greedy: start from the farthest pair, then add the candidate farthest
    // (sum of squared distances) from those already chosen.
    std::vector<std::size_t> elegidas;
    std::vector<bool> usada(nCandidatos, false);
    std::vector<double> suma(nCandidatos, 0);
    const auto elegir = [&](std::size_t m) {
        elegidas.push_back(m);
        usada[m] = true;
        for (std::size_t c = 0; c < nCandidatos; ++c) suma[c] += d2[m * nCandidatos + c];
    };
    const auto lejano = std::max_element(d2.begin(), d2.end()) - d2.begin();
    // Only one end of the farthest pair is chosen here. Its row alone then fills suma, so the next
    // pick is the other end, ties aside.
    elegir(static_cast<std::size_t>(lejano) / nCandidatos);
    while (elegidas.size() < trayectorias) {
        std::size_t mejor = nCandidatos;
        for (std::size_t c = 0; c < nCandidatos; ++c)
            if (!usada[c] && (mejor == nCandidatos || suma[c] > suma[mejor])) mejor = c;
        elegir(mejor);
    }
    std::vector<double> x;
    x.reserve(trayectorias * filasTrayectoria);
    for (const std::size_t m : elegidas) {
        const auto t = trayectoria(m);
        x.insert(x.end(), t.begin(), t.end());
    }
    return x;
}

std::size_t factorDelPaso(std::span<const double> diseno, std::size_t nFactores,
                          std::size_t trayectoria, std::size_t paso) {
    const std::size_t fila = trayectoria * (nFactores + 1) + paso;
    for (std::size_t i = 0; i < nFactores; ++i)
        if (diseno[fila * nFactores + i] != diseno[(fila - 1) * nFactores + i]) return i;
    return 0;  // not reached: every step moves one factor
}

IndicesMorris indicesMorris(std::span<const double> diseno, std::span<const double> y,
                            std::size_t nFactores, std::size_t trayectorias,
                            std::uint32_t semilla) {
    const std::size_t k = nFactores, r = trayectorias;
    std::vector<double> efectos(r * k);
    for (std::size_t t = 0; t < r; ++t)
        efectosTrayectoria(diseno, y, k, t, std::span(efectos).subspan(t * k, k));
    IndicesMorris m;
    const auto muEstrellaDe = [&](std::span<const std::size_t> ts, std::size_t i) {
        double s = 0;
        for (const std::size_t t : ts) s += std::fabs(efectos[t * k + i]);
        return s / static_cast<double>(ts.size());
    };
    std::vector<std::size_t> todas(r);
    std::iota(todas.begin(), todas.end(), std::size_t{0});
    std::mt19937 azar(semilla);
    std::vector<std::vector<double>> remuestras(k);
    std::vector<std::size_t> ts(r);
    for (std::size_t b = 0; b < kRemuestrasBootstrap; ++b) {
        // Trajectories are redrawn with replacement, and μ* of each redraw becomes one resample.
        for (auto& t : ts) t = entero(azar, r);
        for (std::size_t i = 0; i < k; ++i) remuestras[i].push_back(muEstrellaDe(ts, i));
    }
    for (std::size_t i = 0; i < k; ++i) {
        double suma = 0;
        // μ keeps the signs, so opposite effects can cancel. μ* below uses absolute values and
        // cannot cancel.
        for (std::size_t t = 0; t < r; ++t) suma += efectos[t * k + i];
        const double mu = suma / static_cast<double>(r);
        double cuadrados = 0;
        for (std::size_t t = 0; t < r; ++t)
            cuadrados += (efectos[t * k + i] - mu) * (efectos[t * k + i] - mu);
        m.mu.push_back(mu);
        // With a single trajectory there is no spread to divide by r − 1, so sigma is 0.
        m.sigma.push_back(r > 1 ? std::sqrt(cuadrados / static_cast<double>(r - 1)) : 0);
        m.muEstrella.push_back(conIntervalo(muEstrellaDe(todas, i), remuestras[i]));
    }
    return m;
}

}  // namespace pradelia
