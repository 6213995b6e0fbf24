/*
 * Checks the patch growth submodel day by day on a test bench. Each test sets run parameters in
 * b.p, calls iniciarGramon to seed the state, and fills one day's inputs with dia. It then runs
 * crecerGramon for that day and reads the per-day arrays in b.e.gramon. Order matters:
 * iniciarGramon comes first, and in multi-day runs finDiaGramon closes each day before the next
 * one grows. Parameterized suites cover efficiency by mean temperature, the expansion cap and its
 * light limit, and the water factor curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/gramon/gramon.h"
#include "soporte/banco_modelo.h"

namespace pradelia {
namespace {

// Sets up day d's inputs of the patch.
void dia(prueba::BancoModelo& b, int d, float rad, float fipar, float tmedia, float pau = 1,
         float eto = 5) {
    b.e.rad[d] = rad;
    b.e.fiparCultivo[d] = fipar;
    // Setting tmax and tmin to the same value makes the day's mean temperature exactly tmedia.
    b.e.tmax[d] = b.e.tmin[d] = tmedia;
    b.e.pauGramon[d] = pau;
    b.e.eto[d] = eto;
}

TEST(Gramon, DiaDeEjemploEnModoDisco) {
    prueba::BancoModelo b;
    b.p.inicioGramon = 1;
    iniciarGramon(b.c);
    // 20 / sqrt(0.489) = 20 / 0.6993 ≈ 28.60 cm is the starting disc radius on day 0.
    EXPECT_NEAR(b.e.gramon.radioAcumDia[0], 20 / std::sqrt(0.489), 1e-3);
    EXPECT_NEAR(b.e.gramon.crecAcum, 70, 1e-6);
    dia(b, 1, 20, 0.3f, 25);
    b.p.considerarFactorAgua = false;
    crecerGramon(b.c, 1);
    const EstadoGramon& g = b.e.gramon;
    EXPECT_NEAR(g.supVerde[1], 0.0249, 0.0001);
    EXPECT_NEAR(g.radGramon[1], 0.174, 0.001);
    EXPECT_NEAR(g.crecDiario[1], 0.644, 0.001);
    EXPECT_NEAR(g.expDiaria[1], 0.857, 0.001);
    // 28.60 cm from day 0 plus the day's expansion of 0.857 cm gives about 29.46 cm.
    EXPECT_NEAR(g.radioAcum, 29.5, 0.05);
    EXPECT_NEAR(g.supGramon[1], 0.133, 0.001);
    EXPECT_NEAR(g.biomasaAereaDia[1], 50.6, 0.05);
    EXPECT_NEAR(g.biomasaSubtDia[1], 20.1, 0.05);
    EXPECT_FLOAT_EQ(g.factorAguaGramon[1], 1);
    // At the bench's settings the expansion in cells is the expansion in cm divided by 10.
    EXPECT_NEAR(g.expCeldas[1], g.expDiaria[1] / 10, 1e-6);
}

TEST(Gramon, ElPrimerDiaDeCrecimientoPorDefectoPartedeRadioCero) {
    prueba::BancoModelo b;  // inicioGramon 10
    iniciarGramon(b.c);
    for (int d = 1; d <= 10; ++d) {
        dia(b, d, 20, 0, 25);
        crecerGramon(b.c, d);
        finDiaGramon(b.e, d);
    }
    const EstadoGramon& g = b.e.gramon;
    EXPECT_EQ(g.supVerde[9], 0);
    // Growth starts on day 10, the bench's default start day, and adds nothing on that day.
    EXPECT_EQ(g.crecDiario[10], 0);
    EXPECT_FLOAT_EQ(g.crecAcumDia[9], 70);
    EXPECT_FLOAT_EQ(g.radioAcumDia[10], g.radioInicialEf);
    // This is pi times 20 squared times 1e-4, about 0.1257.
    EXPECT_NEAR(g.supGramon[10], 20 * 20 * 3.1416e-4, 1e-6);
}

TEST(Gramon, InicioFraccionarioEmpiezaAlDiaSiguiente) {
    prueba::BancoModelo b;
    // A fractional start day keeps day 10 at radius 0, so growth begins on day 11.
    b.p.inicioGramon = 10.5f;
    iniciarGramon(b.c);
    for (int d = 1; d <= 11; ++d) {
        dia(b, d, 20, 0, 25);
        crecerGramon(b.c, d);
    }
    EXPECT_EQ(b.e.gramon.radioAcumDia[10], 0);
    EXPECT_GT(b.e.gramon.radioAcumDia[11], 0);
}

struct CasoEur {
    float tmedia;
    double eur;
};

class Eficiencia : public ::testing::TestWithParam<CasoEur> {};

TEST_P(Eficiencia, SegunLaTemperaturaMedia) {
    prueba::BancoModelo b;
    b.p.inicioGramon = 1;
    iniciarGramon(b.c);
    dia(b, 1, 20, 0, GetParam().tmedia);
    crecerGramon(b.c, 1);
    EXPECT_NEAR(b.e.gramon.eur, GetParam().eur, 0.01);
}

// Efficiency is 0 below 13 °C and rises linearly to a plateau of 3.7 at 20.5 °C. At 17 °C it is
// (17 - 13) / 7.5 × 3.7 ≈ 1.97.
INSTANTIATE_TEST_SUITE_P(Casos, Eficiencia,
                         ::testing::Values(CasoEur{12.99f, 0}, CasoEur{13, 0}, CasoEur{17, 1.97},
                                           CasoEur{20.5f, 3.7}, CasoEur{35, 3.7}));

// Expansion of a day from its growth and PAR under the crop (rad x 0.5 with
// no crop), water factor 1.
struct CasoExpansion {
    float radioPrevio;  // cm
    float rad;          // MJ m-2
    double expansion;   // cm
};

class Expansion : public ::testing::TestWithParam<CasoExpansion> {};

TEST_P(Expansion, TopeYLimitePorLuz) {
    const auto caso = GetParam();
    prueba::BancoModelo b;
    b.p.inicioGramon = 1;
    b.p.considerarFactorAgua = false;
    iniciarGramon(b.c);
    b.e.gramon.radioAcumDia[0] = caso.radioPrevio;
    dia(b, 1, caso.rad, 0, 25);
    crecerGramon(b.c, 1);
    EXPECT_NEAR(b.e.gramon.expDiaria[1], caso.expansion, 1e-4);
}

// Radius giving exactly g grams of growth at 20 MJ m-2 and full efficiency.
float radioPara(double gramos, double rad) {
    // Solves growth = 3.7 × rad × 0.5 × pi × 0.0968 × r² × 1e-4 for r, so a case can target an
    // exact growth in grams.
    return std::sqrt(gramos / (3.7 * rad * 0.5 * 3.1416 * 0.0968 * 0.0001));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Expansion,
    ::testing::Values(CasoExpansion{radioPara(1.66, 20), 20, 1.33 * 1.66},
                      CasoExpansion{radioPara(1.67, 20), 20, 2.2078},
                      // PAR 4.0 under the crop limits the expansion to 0.882 cm.
                      CasoExpansion{radioPara(1.67, 8), 8, 0.1637 * 4 + 0.2274},
                      // PAR of exactly 4.75 applies no limit.
                      CasoExpansion{radioPara(0.5, 9.5), 9.5, 1.33 * 0.5}));

struct CasoAgua {
    double pau, eto, factor;
};

class FactorAgua : public ::testing::TestWithParam<CasoAgua> {};

TEST_P(FactorAgua, LogisticoYSuLimiteSinEto) {
    const auto c = GetParam();
    EXPECT_NEAR(factorAguaGramon(c.pau, c.eto, CoeficientesModelo{}), c.factor, 1e-3);
}

// pau 0.0497 is the curve's midpoint, giving 0.5. When eto is zero or negative, pau 0.3 gives 1,
// but pau 0 gives 1 / (1 + e^3.11) ≈ 0.043.
INSTANTIATE_TEST_SUITE_P(Casos, FactorAgua,
                         ::testing::Values(CasoAgua{0.0497, 1, 0.5}, CasoAgua{0.02, 1, 0.135},
                                           CasoAgua{0.1, 1, 0.959}, CasoAgua{0.3, 0, 1},
                                           CasoAgua{0, 0, 1 / (1 + std::exp(3.11))},
                                           CasoAgua{0.3, -0.5, 1}));

TEST(Gramon, DiaSinRadiacionNiEtoNoDaNaN) {
    prueba::BancoModelo b;
    b.p.inicioGramon = 1;
    iniciarGramon(b.c);
    // Zero radiation, pau and eto together check that the water factor and expansion stay finite.
    dia(b, 1, 0, 0, 25, 0, 0);
    crecerGramon(b.c, 1);
    EXPECT_NEAR(b.e.gramon.factorAguaGramon[1], 1 / (1 + std::exp(3.11)), 1e-6);
    EXPECT_EQ(b.e.gramon.expDiaria[1], 0);
}

TEST(Gramon, CultivoQueInterceptaTodoDetieneElCrecimiento) {
    prueba::BancoModelo b;
    b.p.inicioGramon = 1;
    iniciarGramon(b.c);
    // With fipar 1 the crop intercepts all the light, so no PAR reaches the patch.
    dia(b, 1, 20, 1, 25);
    crecerGramon(b.c, 1);
    EXPECT_EQ(b.e.gramon.crecDiario[1], 0);
    EXPECT_EQ(b.e.gramon.expDiaria[1], 0);
}

TEST(Gramon, ModoGrillaCuentaEnCeldasDesdeCero) {
    prueba::BancoModelo b;
    // In grid mode radioAcum starts at 0, and the area is left for the grid to fill.
    b.p.sinGrilla = false;
    b.p.inicioGramon = 1;
    iniciarGramon(b.c);
    EXPECT_EQ(b.e.gramon.radioAcum, 0);
    dia(b, 1, 20, 0, 25);
    crecerGramon(b.c, 1);
    EXPECT_EQ(b.e.gramon.supVerde[1], 0);
    EXPECT_EQ(b.e.gramon.radioAcum, 0);
    EXPECT_EQ(b.e.gramon.supGramon[1], 0);  // set by the grid at the end of the day
}

}  // namespace
}  // namespace pradelia
