#include <gtest/gtest.h>

#include "model/clima/tiempo_termico.h"

namespace pradelia {
namespace {

struct CasoTiempoTermico {
    const char* nombre;
    float tmax, tmin;  // deg C
    double tbase;      // deg C
    double esperado;   // deg C d
};
void PrintTo(const CasoTiempoTermico& caso, std::ostream* os) {
    *os << caso.nombre;
}

class TiempoTermico : public ::testing::TestWithParam<CasoTiempoTermico> {};

TEST_P(TiempoTermico, MediaSobreLaBaseSinNegativos) {
    const auto caso = GetParam();
    EXPECT_EQ(tiempoTermicoDiario(caso.tmax, caso.tmin, caso.tbase), caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TiempoTermico,
    ::testing::Values(CasoTiempoTermico{"sobre_la_base", 30, 14, 8, 14},
                      CasoTiempoTermico{"media_igual_a_la_base", 12, 4, 8, 0},
                      CasoTiempoTermico{"media_bajo_la_base_da_cero", 10, 4, 8, 0},
                      CasoTiempoTermico{"helada", -3, -9, 4, 0},
                      CasoTiempoTermico{"media_con_medio_grado", 25, 10, 7, 10.5},
                      // 2^24 + 1 does not fit a float: the sum has to be done
                      // in double for the half degree to survive.
                      CasoTiempoTermico{"suma_en_doble_precision", 16777216.0f, 1.0f, 0,
                                        8388608.5}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace pradelia
