#include <gtest/gtest.h>

#include <cmath>

#include "model/suelo/balance_hidrico.h"
#include "soporte/banco_modelo.h"

namespace pradelia {
namespace {

// Rain of the day against the rooms of the three layers (mm).
struct CasoLluvia {
    float lluvia;
    float hv1, hv2, hv3;  // previous day's contents
    float esperado1, esperado2, esperado3;
};

class Lluvia : public ::testing::TestWithParam<CasoLluvia> {};

TEST_P(Lluvia, LlenaDesdeArribaYPierdeElExceso) {
    const auto caso = GetParam();
    prueba::BancoModelo b;
    b.e.pp[1] = caso.lluvia;
    b.e.hv[1][0] = caso.hv1;
    b.e.hv[2][0] = caso.hv2;
    b.e.hv[3][0] = caso.hv3;
    balanceHidrico(b.c, 1);  // eto 0 and no leaves: no transpiration, no evaporation
    EXPECT_NEAR(b.e.hv[1][1], caso.esperado1, 1e-6);
    EXPECT_NEAR(b.e.hv[2][1], caso.esperado2, 1e-6);
    EXPECT_NEAR(b.e.hv[3][1], caso.esperado3, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Lluvia,
    ::testing::Values(
        // No rain: the contents carry over.
        CasoLluvia{0, 0.2f, 0.25f, 0.15f, 0.2f, 0.25f, 0.15f},
        // 10 mm on 4 mm of room in layer 1 and 30 mm in layer 2.
        CasoLluvia{10, 0.28f, 0.15f, 0.2f, 0.3f, 0.15f + 6 / 200.0f, 0.2f},
        // Exactly the rooms of layers 1 and 2: both full, layer 3 gets nothing.
        CasoLluvia{30, 0.25f, 0.2f, 0.2f, 0.3f, 0.3f, 0.2f},
        // More than all three rooms: all full, the rest is lost.
        CasoLluvia{500, 0.2f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f},
        // A layer above its upper limit gives up its excess with the rain.
        CasoLluvia{10, 0.35f, 0.2f, 0.2f, 0.3f, 0.2f + 20 / 200.0f, 0.2f}));

struct CasoFactor {
    Cultivo cultivo;
    double pau, factor;
};

class FactorTranspiracion : public ::testing::TestWithParam<CasoFactor> {};

TEST_P(FactorTranspiracion, SegunElCultivo) {
    const auto caso = GetParam();
    EXPECT_NEAR(factorTranspiracion(caso.cultivo, caso.pau, CoeficientesModelo{}), caso.factor,
                1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FactorTranspiracion,
    ::testing::Values(CasoFactor{Cultivo::Maiz, 0, 0.1}, CasoFactor{Cultivo::Maiz, 0.1, 0.339},
                      CasoFactor{Cultivo::Maiz, 0.2, 0.703}, CasoFactor{Cultivo::Maiz, 0.25, 0.836},
                      CasoFactor{Cultivo::Maiz, 0.5, 0.996}, CasoFactor{Cultivo::Soja, 0, 0},
                      CasoFactor{Cultivo::Soja, 0.1, 0.604}, CasoFactor{Cultivo::Soja, 0.2, 0.885},
                      CasoFactor{Cultivo::Soja, 0.5, 0.998}, CasoFactor{Cultivo::Girasol, 0, 1}));

TEST(Transpiracion, SeTomaDeArribaHaciaAbajoSinPisoEnLaCapa3) {
    prueba::BancoModelo b;
    b.e.hv[1][0] = 0.12f;  // 4 mm above the lower limit
    b.e.hv[2][0] = 0.11f;  // 2 mm
    b.e.hv[3][0] = 0.1f;   // at its lower limit
    b.e.iafCultivo[0] = 20;  // the canopy takes the whole demand
    b.e.eto[1] = 10;
    b.e.pauCultivo[0] = 1;
    b.p.cultivo = Cultivo::Girasol;  // factor 1
    balanceHidrico(b.c, 1);
    EXPECT_NEAR(b.e.tpCultivo[1], 10 * (1 - std::exp(-10.0)), 1e-4);
    EXPECT_FLOAT_EQ(b.e.hv[1][1], 0.1f);
    EXPECT_FLOAT_EQ(b.e.hv[2][1], 0.1f);
    // Layer 3 gives the rest, below its lower limit.
    EXPECT_NEAR(b.e.hv[3][1], 0.1 - (b.e.tpCultivo[1] - 6) / 1600, 1e-6);
}

TEST(EvaporacionSuelo, DosEtapasConPotencialConstante) {
    prueba::BancoModelo b;
    b.e.hv[1][0] = 0.3f;
    b.e.suelo.ll[1] = 0;  // layer 1 never reaches its floor here
    // A potential of 3 mm after the first 0.7: eto 3 / 0.7 with no canopy.
    const double esperadoDia[] = {0, 3, 3, 3, 2.84, 3, 1.7155, 1.1114};
    for (int d = 1; d <= 7; ++d) {
        b.e.eto[d] = static_cast<float>(3 / 0.7);
        balanceHidrico(b.c, d);
        EXPECT_NEAR(b.e.evapSuelo[d], 0.7 * esperadoDia[d], 2e-3) << "day " << d;
    }
    EXPECT_EQ(b.r.consola, "cambio: 0.24--\n");
    EXPECT_EQ(b.e.enEtapa2, 1);
}

TEST(EvaporacionSuelo, UnaLluviaGrandeVuelveAEtapa1) {
    prueba::BancoModelo b;
    b.e.suelo.ll[1] = 0;
    for (int d = 1; d <= 5; ++d) {
        b.e.eto[d] = static_cast<float>(3 / 0.7);
        balanceHidrico(b.c, d);
    }
    ASSERT_EQ(b.e.enEtapa2, 1);
    b.e.eto[6] = static_cast<float>(3 / 0.7);
    b.e.pp[6] = 50;
    balanceHidrico(b.c, 6);
    EXPECT_EQ(b.e.enEtapa2, 0);
    EXPECT_NEAR(b.e.evapSuelo[6], 2.1, 1e-5);
    EXPECT_FLOAT_EQ(b.e.evapAcum2, 0);
}

TEST(EvaporacionSuelo, ElPisoDeLaCapa1NoReduceLaEvaporacion) {
    prueba::BancoModelo b;
    b.e.hv[1][0] = 0.1005f;  // 0.1 mm above the lower limit
    b.e.eto[1] = 4;
    balanceHidrico(b.c, 1);
    EXPECT_FLOAT_EQ(b.e.hv[1][1], 0.1f);
    EXPECT_NEAR(b.e.evapSuelo[1], 0.49 * 4, 1e-5);
}

struct CasoRaices {
    float profundidad;  // mm, previous day's root depth
    double aguaUtil;    // mm
};

class ZonaRadical : public ::testing::TestWithParam<CasoRaices> {};

TEST_P(ZonaRadical, SumaPorCapasDe200mm) {
    const auto caso = GetParam();
    prueba::BancoModelo b;
    b.e.hv[1][0] = 0.2f;
    b.e.hv[2][0] = 0.15f;
    b.e.hv[3][0] = 0.25f;
    b.e.profRaices[0] = caso.profundidad;
    balanceHidrico(b.c, 1);
    EXPECT_NEAR(b.e.aguaUtil[1], caso.aguaUtil, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Casos, ZonaRadical,
                         ::testing::Values(CasoRaices{50, 0.1 * 50}, CasoRaices{200, 0.1 * 200},
                                           CasoRaices{400, 0.1 * 200 + 0.05 * 200},
                                           CasoRaices{600, 0.1 * 200 + 0.05 * 200 + 0.15 * 200}));

TEST(ZonaRadical, SinRaicesNoHayFraccionNiDivisionPorCero) {
    prueba::BancoModelo b;
    b.e.profRaices[0] = 0;
    balanceHidrico(b.c, 1);
    EXPECT_EQ(b.e.aguaDisp[1], 0);
    EXPECT_EQ(b.e.pauCultivo[1], 0);
    EXPECT_NEAR(b.e.pauGramon[1], 1, 1e-6);
}

TEST(ZonaRadical, CuatrocientosMilimetrosSinCapacidadDanPauGramonCero) {
    prueba::BancoModelo b;
    for (int i = 1; i <= 2; ++i) b.e.suelo.ul[i] = b.e.suelo.ll[i] = b.e.hv[i][0] = 0.2f;
    balanceHidrico(b.c, 1);
    EXPECT_EQ(b.e.aguaDispGramon[1], 0);
    EXPECT_EQ(b.e.pauGramon[1], 0);
}

}  // namespace
}  // namespace pradelia
