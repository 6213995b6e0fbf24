#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/ajuste/estadisticas_ajuste.h"
#include "model/ajuste/pares_observados.h"

namespace pradelia {
namespace {

struct CasoAjuste {
    const char* nombre;
    std::vector<double> observados, simulados;
    // n, means, bias, MAE, RMSE, RMSE %, R², NSE, d; NAN: must be empty
    std::size_t n;
    double mediaObs, mediaSim, sesgo, mae, rmse, rmsePct, r2, nse, d;
};

// Worked by hand. O = 2 4 6 8, P = 3 5 5 9: errors 1 1 -1 1, Ō = 5, P̄ = 5.5,
// Σ(O-Ō)² = 20, Σ(P-P̄)² = 19, Σ(O-Ō)(P-P̄) = 18, Σ(|P-Ō|+|O-Ō|)² = 25+1+1+49 = 76.
const CasoAjuste kCasos[] = {
    {"cuatro pares",
     {2, 4, 6, 8},
     {3, 5, 5, 9},
     4,
     5,
     5.5,
     0.5,
     1,
     1,
     20,
     324.0 / 380,
     0.8,
     72.0 / 76},
    {"un par: sin r2, nse ni d", {3}, {5}, 1, 3, 5, 2, 2, 2, 200.0 / 3, NAN, NAN, NAN},
    {"observados sin varianza",
     {4, 4, 4},
     {3, 4, 6},
     3,
     4,
     13.0 / 3,
     1.0 / 3,
     1,
     std::sqrt(5.0 / 3),
     100 * std::sqrt(5.0 / 3) / 4,
     NAN,
     NAN,
     NAN},
    // Ō = 0: no relative RMSE; simulated without variance: no R².
    {"media observada cero", {-1, 1}, {0, 0}, 2, 0, 0, 0, 1, 1, NAN, NAN, 0, 0},
    {"ajuste perfecto", {1, 2, 3}, {1, 2, 3}, 3, 2, 2, 0, 0, 0, 0, 1, 1, 1},
    {"sin pares", {}, {}, 0, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN, NAN},
};

TEST(EstadisticasAjuste, TablaCalculadaAMano) {
    for (const CasoAjuste& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const EstadisticasAjuste s = calcularAjuste(c.observados, c.simulados);
        EXPECT_EQ(s.n, c.n);
        const std::pair<const std::optional<double>&, double> esperados[] = {
            {s.mediaObservada, c.mediaObs},
            {s.mediaSimulada, c.mediaSim},
            {s.sesgo, c.sesgo},
            {s.mae, c.mae},
            {s.rmse, c.rmse},
            {s.rmsePct, c.rmsePct},
            {s.r2, c.r2},
            {s.nse, c.nse},
            {s.d, c.d}};
        for (std::size_t i = 0; i < std::size(esperados); ++i) {
            const auto& [valor, esperado] = esperados[i];
            if (std::isnan(esperado)) {
                EXPECT_FALSE(valor.has_value()) << "estadístico " << i;
            } else {
                ASSERT_TRUE(valor.has_value()) << "estadístico " << i;
                EXPECT_NEAR(*valor, esperado, 1e-12) << "estadístico " << i;
            }
        }
    }
}

Observacion diaria(int linea, int anio, int anioFecha, int dia) {
    Observacion o;
    o.linea = linea;
    o.anio = anio;
    o.anioFecha = anioFecha;
    o.dia = dia;
    o.variable = *buscarVariable("supGramon");
    return o;
}

// A season from day 304 to day 40 of the next year: a date in January
// belongs to the season of the year before, day 40 is no longer simulated.
TEST(ParesObservados, UbicacionEnLaTemporadaQueCruzaElAnio) {
    ParametrosCorrida p;  // 304 -> 40
    struct Caso {
        Observacion o;
        int anio, dia;  // dia 0: refused
    } casos[] = {
        {diaria(2, 1985, 0, 304), 1985, 1},  {diaria(3, 1985, 0, 365), 1985, 62},
        {diaria(4, 1985, 0, 39), 1985, 101}, {diaria(5, 0, 1986, 10), 1985, 72},  // 1986-01-10
        {diaria(6, 0, 1985, 320), 1985, 17},                                      // 1985-11-16
        {diaria(7, 1985, 0, 40), 0, 0},      {diaria(8, 1985, 0, 200), 0, 0},
        {diaria(9, 1986, 1986, 10), 0, 0},  // anio says 1986, the date is of the 1985 season
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o.linea);
        const UbicacionObservacion u = ubicarObservacion(c.o, p);
        if (c.dia == 0) {
            EXPECT_FALSE(u.error.empty());
        } else {
            EXPECT_EQ(u.error, "");
            EXPECT_EQ(u.anio, c.anio);
            EXPECT_EQ(u.dia, c.dia);
        }
    }
}

TEST(ParesObservados, PlanRechazaRepetidasYAniosMezcladosSinClimaConAnios) {
    ParametrosCorrida p;
    Observaciones obs;
    obs.archivo = "obs.csv";
    // The same day written once with anio + dia and once as a date.
    obs.filas = {diaria(2, 1985, 0, 10), diaria(3, 0, 1986, 10)};
    PlanPares plan;
    std::size_t ignoradas = 0;
    TemporadasObservadas ts;
    const int anios[] = {1984, 1985};
    ts.anios = anios;
    ts.parametros = [&](std::uint64_t) { return p; };
    EXPECT_EQ(planificarPares(obs, ts, plan, ignoradas),
              "obs.csv, línea 3, variable: repite la medición de \"supGramon\" de la línea 2 "
              "(la misma temporada y día).");

    obs.filas = {diaria(2, 1985, 0, 10), diaria(3, 1986, 0, 10), diaria(4, 1984, 0, 320)};
    EXPECT_EQ(planificarPares(obs, ts, plan, ignoradas), "");
    EXPECT_EQ(ignoradas, 1u);  // 1986 is not among the seasons
    ASSERT_EQ(plan.pares.size(), 2u);
    EXPECT_EQ(plan.pares[0].temporada, 0u);  // sorted by season: 1984 first
    EXPECT_EQ(plan.pares[0].fila, 2u);
    EXPECT_EQ(plan.pares[1].temporada, 1u);

    ts.anios = {};  // weather.dat: one season without a year
    const std::string error = planificarPares(obs, ts, plan, ignoradas);
    EXPECT_NE(error.find("obs.csv, línea 3, anio:"), std::string::npos) << error;
}

}  // namespace
}  // namespace pradelia
