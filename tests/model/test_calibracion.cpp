/*
 * Tests the calibration search and its Latin hypercube sampler. The twin experiment prepares three
 * example seasons and runs the model with two coefficients moved to known values. It turns the
 * simulated values of the planned pairs into noisy observations and asks calibrar to recover those
 * values. A second search with one thread must repeat the first. The sampler test checks one point
 * per strip and that a seed repeats its points.
 */
#include <gtest/gtest.h>

#include <random>

#include "io/lector_calibracion.h"
#include "io/preparacion_escenarios.h"
#include "model/ajuste/calibracion.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

// Three Pergamino seasons of default maize.
std::unique_ptr<EscenariosPreparados> temporadasPergamino(const prueba::DirectorioTemporal& dir) {
    const std::string ejemplos = PRADELIA_EXAMPLES_DIR;
    dir.escribir("e.toml", "clima = \"" + ejemplos + "/clima\"\nanios = [1981, 1983, 1985]\n" +
                               "suelo = \"" + ejemplos + "/soil.dat\"\n");
    LecturaEscenarios lectura = leerEscenarios(dir / "e.toml");
    // These are EXPECT rather than ASSERT because fatal assertions can only be used in functions
    // returning void. On failure the helper still returns, and the caller's later checks fail.
    EXPECT_TRUE(lectura.archivo) << lectura.error;
    auto preparados = std::make_unique<EscenariosPreparados>();
    EXPECT_EQ(prepararEscenarios(std::move(*lectura.archivo), *preparados), "");
    return preparados;
}

std::vector<Ajustable> ajustables(const ConjuntoEscenarios& c) {
    ArchivoCalibracion a;
    // Each entry gives a coefficient name with its lower and upper search bound. The known values
    // 4.4 and 0.21 used below lie inside these ranges.
    a.ajustar = {{"coef.eurGramon", 1.5, 7, {}}, {"coef.luzAGramon", 0.05, 0.5, {}}};
    std::vector<Ajustable> lista;
    EXPECT_EQ(prepararAjustables(a, c, lista), "");
    return lista;
}

// Twin experiment: observations made by the model itself with known values
// of two coefficients (the weed's radiation use efficiency and the light term
// of its radial expansion, not at their defaults 3.7 and 0.1637), with 5 % of
// fixed-seed noise, are fitted back from the defaults to within 5 % of the
// known values, and every variable's fit improves.
TEST(Calibracion, ExperimentoGemeloRecuperaLosValoresConocidos) {
    prueba::DirectorioTemporal dir;
    const auto preparados = temporadasPergamino(dir);
    const ConjuntoEscenarios& c = preparados->archivo.conjunto;
    const std::vector<Ajustable> lista = ajustables(c);
    const double verdad[] = {4.4, 0.21};

    // Patch area and shoot biomass five times a season, each season.
    Observaciones obs;
    obs.archivo = "gemelo";
    int linea = 1;
    for (const int anio : c.anios)
        for (const int dia : {320, 345, 5, 25, 39})
            for (const char* variable : {"supGramon", "biomasaAereaDia"}) {
                Observacion o;
                o.linea = ++linea;
                o.anio = anio;
                o.dia = dia;
                o.variable = *buscarVariable(variable);
                obs.filas.push_back(o);
            }
    TemporadasObservadas ts;
    ts.anios = c.anios;
    ts.parametros = [&c](std::uint64_t) { return c.base; };
    PlanPares plan;
    std::size_t ignoradas = 0;
    ASSERT_EQ(planificarPares(obs, ts, plan, ignoradas), "");
    // 3 seasons × 5 days × 2 variables = 30 pairs. Days 5, 25 and 39 carry the season's year, as
    // January and February days of a season that crosses the year.
    ASSERT_EQ(plan.pares.size(), 30u);

    ConjuntoEscenarios gemelo = c;
    // Only the copy gets the known values; c keeps the defaults the search starts from.
    for (std::size_t i = 0; i < lista.size(); ++i) lista[i].aplicar(gemelo, verdad[i]);
    PlanPares medidos = plan;
    // Running with the measurement fills the simulado field of each pair in medidos, leaving plan
    // as it was for the search.
    MedicionPares medicion(medidos, obs);
    std::vector<Temporada> temporadas(gemelo.nTemporadas());
    ControlEscenarios control;
    ASSERT_TRUE(
        correrEscenarios({gemelo, preparados->suelos, *preparados->coordenadas, preparados->clima},
                         {0, temporadas.size()}, 2, temporadas, control, &medicion));
    std::mt19937 azar(7);
    // fila indexes obs.filas. azar()/2^32 lies in [0, 1), so the factor lies in [0.95, 1.05); a
    // draw of 2^31 leaves the value unchanged.
    for (const ParObservado& par : medidos.pares)
        obs.filas[par.fila].valor = par.simulado * (1 + 0.05 * (azar() / 4294967296.0 - 0.5) * 2);

    OpcionesCalibracion opciones;
    opciones.arranques = 3;
    opciones.evaluaciones = 120;
    opciones.hilos = 2;
    ControlCalibracion controlCal;
    const ResultadoCalibracion r =
        calibrar(preparados->entradas(), lista, obs, plan, opciones, controlCal);
    ASSERT_FALSE(r.cancelada);
    for (std::size_t i = 0; i < lista.size(); ++i)
        EXPECT_NEAR(r.mejor[i], verdad[i], 0.05 * verdad[i]) << lista[i].nombre;
    // The search must at least halve the objective from its initial value.
    EXPECT_LT(r.objetivoMejor, 0.5 * r.objetivoInicial);
    const auto antes = ajustePorVariable(r.paresAntes, obs);
    const auto despues = ajustePorVariable(r.paresDespues, obs);
    // One fit per observed variable: patch area and shoot biomass.
    ASSERT_EQ(antes.size(), 2u);
    for (std::size_t v = 0; v < antes.size(); ++v) {
        EXPECT_LT(*despues[v].estadisticas.rmse, *antes[v].estadisticas.rmse);
        EXPECT_GT(*despues[v].estadisticas.d, *antes[v].estadisticas.d);
    }

    // The same seed gives the same search, whatever the number of threads.
    opciones.hilos = 1;
    ControlCalibracion otroControl;
    const ResultadoCalibracion otra =
        calibrar(preparados->entradas(), lista, obs, plan, opciones, otroControl);
    // Equal trace length, best point and last trace values show that the thread count changes
    // neither the order of evaluations nor their results.
    ASSERT_EQ(otra.traza.size(), r.traza.size());
    EXPECT_EQ(otra.mejor, r.mejor);
    EXPECT_EQ(otra.traza.back().valores, r.traza.back().valores);
}

TEST(Calibracion, HipercuboLatinoUnPuntoPorFranjaEnCadaDimension) {
    const double desde[] = {0, 10}, hasta[] = {1, 20};
    const auto puntos = hipercuboLatino(5, desde, hasta, 3);
    ASSERT_EQ(puntos.size(), 5u);
    for (std::size_t j = 0; j < 2; ++j) {
        std::vector<int> franjas(5);
        for (const auto& p : puntos) {
            const double u = (p[j] - desde[j]) / (hasta[j] - desde[j]);
            ASSERT_GE(u, 0);
            ASSERT_LT(u, 1);
            // u × 5 picks the strip. For example, 13 in 10..20 gives u = 0.3 and strip 1. Each of
            // the five strips must hold exactly one point.
            ++franjas[static_cast<std::size_t>(u * 5)];
        }
        EXPECT_EQ(franjas, std::vector<int>(5, 1));
    }
    // The same seed gives the same points; another seed gives other points.
    EXPECT_EQ(puntos, hipercuboLatino(5, desde, hasta, 3));
    EXPECT_NE(puntos, hipercuboLatino(5, desde, hasta, 4));
}

}  // namespace
}  // namespace pradelia
