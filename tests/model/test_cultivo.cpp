#include <gtest/gtest.h>

#include "model/cultivos/cultivo.h"
#include "soporte/banco_modelo.h"

namespace pradelia {
namespace {

struct CasoAvance {
    const char* nombre;
    float theta;   // root thermal time of the day, deg C d
    double r;      // the crop's rate
    float previa;  // profRaices of the day before, mm
    float pau;
};
void PrintTo(const CasoAvance& caso, std::ostream* os) {
    *os << caso.nombre;
}

class AvanceRaices : public ::testing::TestWithParam<CasoAvance> {};

// The day's advance g = r x theta x 10 is stored in single precision before
// it deepens the roots; each case is chosen so that an advance kept in double
// would give another stored depth.
TEST_P(AvanceRaices, SeGuardaEnPrecisionSimple) {
    const auto caso = GetParam();
    prueba::BancoModelo b;
    constexpr int kDia = 10;
    b.e.profRaices[kDia - 1] = caso.previa;
    b.e.pauCultivo[kDia] = caso.pau;
    profundizarRaices(b.e, kDia, caso.theta, caso.r, 3000, CoeficientesModelo{});

    const auto profundidad = [&](double g) {
        return static_cast<float>(caso.pau >= 0.25 ? caso.previa + g
                                                   : caso.previa + g * 4 * caso.pau);
    };
    const double g = caso.r * caso.theta * 10;
    EXPECT_EQ(b.e.profRaices[kDia], profundidad(static_cast<float>(g)));
    EXPECT_NE(b.e.profRaices[kDia], profundidad(g));
}

// At the sunflower's rate 0.2 the advance is within a double's last place of
// 2 x theta, a single-precision value, so no depth tells the two apart.
INSTANTIATE_TEST_SUITE_P(Casos, AvanceRaices,
                         ::testing::Values(CasoAvance{"MaizSinEstres", 3.1f, 0.18, 50, 1},
                                           CasoAvance{"MaizConEstres", 1.9f, 0.18, 73.4f, 0.1f},
                                           CasoAvance{"SojaSinEstres", 7.9f, 0.22, 50, 1},
                                           CasoAvance{"SojaConEstres", 4.9f, 0.22, 73.4f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace pradelia
