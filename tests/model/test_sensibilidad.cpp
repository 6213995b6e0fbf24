#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "model/sensibilidad/estudio_sensibilidad.h"
#include "model/sensibilidad/sensibilidad.h"

namespace pradelia {
namespace {

constexpr double kPi = std::numbers::pi;

// Evaluates f on every row of a design of k columns.
template <class F>
std::vector<double> evaluar(const std::vector<double>& x, std::size_t k, F f) {
    std::vector<double> y;
    for (std::size_t fila = 0; fila * k < x.size(); ++fila)
        y.push_back(f(std::span<const double>(x).subspan(fila * k, k)));
    return y;
}

// Ishigami with a = 7, b = 0.1 on [-π, π]^3; its indices are known in closed
// form. With N = 8192 base rows of the Sobol sequence the estimates fall
// within 0.02 of them, and each 95 % interval holds the true value.
TEST(Sobol, IshigamiDaLosIndicesConocidos) {
    constexpr std::size_t k = 3, n = 8192;
    const auto x = disenoSaltelli(k, n);
    const auto y = evaluar(x, k, [](std::span<const double> u) {
        const double x1 = -kPi + 2 * kPi * u[0], x2 = -kPi + 2 * kPi * u[1],
                     x3 = -kPi + 2 * kPi * u[2];
        return std::sin(x1) + 7 * std::sin(x2) * std::sin(x2) +
               0.1 * std::pow(x3, 4) * std::sin(x1);
    });
    const auto s = indicesSobol(y, k, n, 1);
    const double s1[] = {0.3139, 0.4424, 0.0};
    const double st[] = {0.5576, 0.4424, 0.2437};
    for (std::size_t i = 0; i < k; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.primerOrden[i].valor, s1[i], 0.02);
        EXPECT_NEAR(s.total[i].valor, st[i], 0.02);
        EXPECT_LE(s.primerOrden[i].inferior, s1[i]);
        EXPECT_GE(s.primerOrden[i].superior, s1[i]);
        EXPECT_LE(s.total[i].inferior, st[i]);
        EXPECT_GE(s.total[i].superior, st[i]);
        EXPECT_LT(s.total[i].superior - s.total[i].inferior, 0.1);
    }
}

// Sobol's G function: V_i = 1 / (3 (1 + a_i)^2), S1_i = V_i / V and
// ST_i = V_i Π_{j≠i} (1 + V_j) / V. N = 4096; tolerance 0.02.
TEST(Sobol, FuncionGDaLosIndicesConocidos) {
    const std::vector<double> a = {0, 1, 4.5, 9, 99, 99};
    const std::size_t k = a.size(), n = 4096;
    std::vector<double> vi;
    double producto = 1;
    for (const double ai : a) {
        vi.push_back(1 / (3 * (1 + ai) * (1 + ai)));
        producto *= 1 + vi.back();
    }
    const double v = producto - 1;
    const auto x = disenoSaltelli(k, n);
    const auto y = evaluar(x, k, [&](std::span<const double> u) {
        double g = 1;
        for (std::size_t i = 0; i < k; ++i) g *= (std::fabs(4 * u[i] - 2) + a[i]) / (1 + a[i]);
        return g;
    });
    const auto s = indicesSobol(y, k, n, 7);
    for (std::size_t i = 0; i < k; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.primerOrden[i].valor, vi[i] / v, 0.02);
        EXPECT_NEAR(s.total[i].valor, vi[i] * producto / (1 + vi[i]) / v, 0.02);
    }
}

TEST(Sobol, ResultadoConstanteDaIndicesCeroYMismaSemillaMismosIntervalos) {
    const auto x = disenoSaltelli(2, 64);
    const std::vector<double> y(x.size() / 2, 3.5);
    const auto s = indicesSobol(y, 2, 64, 1);
    for (const auto& i : s.primerOrden) EXPECT_EQ(i.valor, 0);
    for (const auto& i : s.total) EXPECT_EQ(i.valor, 0);

    const auto z = evaluar(x, 2, [](std::span<const double> u) { return u[0] + u[1] * u[1]; });
    const auto s1 = indicesSobol(z, 2, 64, 5), s2 = indicesSobol(z, 2, 64, 5);
    EXPECT_EQ(s1.primerOrden[1].inferior, s2.primerOrden[1].inferior);
    EXPECT_EQ(s1.total[0].superior, s2.total[0].superior);
}

// Every trajectory starts on the grid of p levels and moves each factor
// exactly once, by Δ = (p / 2) / (p - 1), staying in [0, 1].
TEST(Morris, TrayectoriasMuevenCadaFactorUnaVezEnLaGrilla) {
    for (const int p : {2, 4, 5, 8}) {
        SCOPED_TRACE(p);
        constexpr std::size_t k = 5, r = 12;
        const auto x = disenoMorris(k, r, p, 3);
        ASSERT_EQ(x.size(), r * (k + 1) * k);
        const double delta = static_cast<double>(p / 2) / (p - 1);
        for (std::size_t t = 0; t < r; ++t) {
            std::set<std::size_t> movidos;
            for (std::size_t paso = 1; paso <= k; ++paso) {
                const std::size_t fila = t * (k + 1) + paso;
                std::size_t cambios = 0;
                for (std::size_t i = 0; i < k; ++i) {
                    const double antes = x[(fila - 1) * k + i], ahora = x[fila * k + i];
                    EXPECT_GE(ahora, 0);
                    EXPECT_LE(ahora, 1);
                    EXPECT_NEAR(std::round(ahora * (p - 1)), ahora * (p - 1), 1e-12);
                    if (antes == ahora) continue;
                    ++cambios;
                    EXPECT_NEAR(std::fabs(ahora - antes), delta, 1e-12);
                    EXPECT_EQ(factorDelPaso(x, k, t, paso), i);
                }
                EXPECT_EQ(cambios, 1u);
                movidos.insert(factorDelPaso(x, k, t, paso));
            }
            EXPECT_EQ(movidos.size(), k);
        }
    }
}

// On a linear function every elementary effect is its coefficient: μ* ranks
// the factors by |c|, μ keeps the sign, σ is 0 and so is μ*'s interval.
TEST(Morris, FuncionLinealOrdenaPorCoeficientesConSigmaCero) {
    const std::vector<double> c = {5, -3, 1, 0.5, 0};
    const std::size_t k = c.size(), r = 20;
    const auto x = disenoMorris(k, r, 4, 11);
    const auto y = evaluar(x, k, [&](std::span<const double> u) {
        double s = 2;
        for (std::size_t i = 0; i < k; ++i) s += c[i] * u[i];
        return s;
    });
    const auto m = indicesMorris(x, y, k, r, 1);
    for (std::size_t i = 0; i < k; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m.mu[i], c[i], 1e-9);
        EXPECT_NEAR(m.muEstrella[i].valor, std::fabs(c[i]), 1e-9);
        EXPECT_NEAR(m.sigma[i], 0, 1e-9);
        EXPECT_NEAR(m.muEstrella[i].inferior, std::fabs(c[i]), 1e-9);
        EXPECT_NEAR(m.muEstrella[i].superior, std::fabs(c[i]), 1e-9);
    }
}

// A product x1 x2 has effects that depend on the other factor: σ > 0 for
// both, and a factor left out of the function gets μ* = 0.
TEST(Morris, InteraccionDaSigmaPositiva) {
    constexpr std::size_t k = 3, r = 30;
    const auto x = disenoMorris(k, r, 4, 2);
    const auto y = evaluar(x, k, [](std::span<const double> u) { return u[0] * u[1]; });
    const auto m = indicesMorris(x, y, k, r, 1);
    EXPECT_GT(m.sigma[0], 0.1);
    EXPECT_GT(m.sigma[1], 0.1);
    EXPECT_EQ(m.muEstrella[2].valor, 0);
}

// A list factor takes its values as its levels, whatever the study's niveles:
// densidad = [5, 7, 9] beside a range factor on 4 levels visits only 5, 7
// and 9, and on a response linear in
// the density every effect is the same (the step the design really takes),
// so σ is 0 and μ* is the response's change over the list, 4.
TEST(Morris, FactorDeListaUsaSusValoresComoNiveles) {
    EstudioSensibilidad e;
    e.metodo = MetodoSensibilidad::Morris;
    e.niveles = 4;
    e.muestras = 40;
    e.semilla = 5;
    FactorSensibilidad densidad;
    densidad.nombre = "densidad";
    densidad.valores = {5, 7, 9};
    FactorSensibilidad rango;
    rango.nombre = "escala";
    rango.desde = 5;
    rango.hasta = 15;
    e.factores = {densidad, rango};
    EXPECT_EQ(nivelesMorris(e), (std::vector<int>{3, 4}));
    const auto x = disenoUnitario(e);
    const PuntosEscenarios puntos = puntosDeEstudio(e, x);
    const std::size_t k = 2, n = e.nPuntos();
    std::vector<double> y(n);
    std::map<double, std::size_t> visitas;
    for (std::size_t punto = 0; punto < n; ++punto) {
        const double d = puntos.valores[punto * k];
        ++visitas[d];
        y[punto] = d + 0.1 * puntos.valores[punto * k + 1];
    }
    ASSERT_EQ(visitas.size(), 3u);
    EXPECT_EQ(visitas.begin()->first, 5);
    EXPECT_EQ(visitas.rbegin()->first, 9);
    const auto m = indicesMorris(x, y, k, e.muestras, 1);
    EXPECT_NEAR(m.muEstrella[0].valor, 4, 1e-9);
    EXPECT_NEAR(m.sigma[0], 0, 1e-9);
    EXPECT_NEAR(m.muEstrella[1].valor, 1, 1e-9);
    EXPECT_NEAR(m.sigma[1], 0, 1e-9);
}

}  // namespace
}  // namespace pradelia
