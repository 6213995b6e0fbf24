#include <gtest/gtest.h>

#include <cmath>

#include "model/suelo/evapotranspiracion.h"
#include "soporte/banco_modelo.h"

namespace pradelia {
namespace {

struct CasoEto {
    float tmax, tmin, rad, iafPrevio;
    double eto;
};

class Eto : public ::testing::TestWithParam<CasoEto> {};

TEST_P(Eto, DelTiempoYDelCanopeoDelDiaAnterior) {
    const auto caso = GetParam();
    prueba::BancoModelo b;
    b.e.tmax[2] = caso.tmax;
    b.e.tmin[2] = caso.tmin;
    b.e.rad[2] = caso.rad;
    b.e.iafCultivo[1] = caso.iafPrevio;
    b.e.iafCultivo[2] = 9;  // the day's own leaf area is not read
    calcularEto(b.e, 2, CoeficientesModelo{});
    EXPECT_NEAR(b.e.eto[2], caso.eto, 1e-4 * std::max(1.0, caso.eto));
}

// Equilibrium factor without canopy: 0.00488 - 0.00437 x 0.13.
constexpr double kSinCanopeo = 0.00488 - 0.00437 * 0.13;
// Albedo at leaf area index 4: 0.23 - 0.10 x exp(-3).
const double kAlbedo4 = 0.23 - 0.10 * std::exp(-3.0);

INSTANTIATE_TEST_SUITE_P(
    Casos, Eto,
    ::testing::Values(
        // A mild day on bare soil: tempDiurna 23.6, equilibrium 4.54 mm, eto 4.99 mm.
        CasoEto{30, 14, 20, 0, kSinCanopeo * 20 * 52.6 * 1.1},
        // A dense canopy raises the albedo.
        CasoEto{30, 14, 20, 4, (0.00488 - 0.00437 * kAlbedo4) * 20 * 52.6 * 1.1},
        // 35 deg C is still mild; 36 takes 1.15.
        CasoEto{35, 15, 20, 0, kSinCanopeo * 20 * (21 + 6 + 29) * 1.1},
        CasoEto{36, 15, 20, 0, kSinCanopeo * 20 * (21.6 + 6 + 29) * 1.15},
        // 5 deg C already takes the cold factor 0.01 x exp(4.5).
        CasoEto{5, -5, 10, 0, kSinCanopeo * 10 * (3 - 2 + 29) * 0.01 * std::exp(4.5)},
        // No radiation, no demand.
        CasoEto{30, 14, 0, 2, 0}));

TEST(Eto, DiaTempladoSinCanopeoDaCasiCincoMilimetros) {
    prueba::BancoModelo b;
    b.e.tmax[1] = 30;
    b.e.tmin[1] = 14;
    b.e.rad[1] = 20;
    calcularEto(b.e, 1, CoeficientesModelo{});
    EXPECT_NEAR(b.e.eto[1], 4.99, 0.005);
}

}  // namespace
}  // namespace pradelia
