/*
 * Checks the season calendar: how many days a season from diaIni to diaFin simulates, which season
 * day a sowing date falls on, and the Julian day of a season day when the season crosses the new
 * year.
 */
#include <gtest/gtest.h>

#include "model/calendario.h"

namespace pradelia {
namespace {

struct CasoCalendario {
    int diaIni, diaFin, fechaSiembra;
    int nDias, diaSiembra;
};

class Calendario : public ::testing::TestWithParam<CasoCalendario> {};

TEST_P(Calendario, DiasYSiembra) {
    const auto c = GetParam();
    EXPECT_EQ(calcularNDias(c.diaIni, c.diaFin), c.nDias);
    EXPECT_EQ(calcularDiaSiembra(c.diaIni, c.fechaSiembra), c.diaSiembra);
}

// Worked: 304 to 40 gives 62 days up to 365 plus 39 in the new year, 101. Sowing on 300 falls on
// 300 - 304 + 365 = 361, and on 10 at 71. Equal ends mean a whole year.
INSTANTIATE_TEST_SUITE_P(Temporadas, Calendario,
                         ::testing::Values(CasoCalendario{304, 40, 305, 101, 1},
                                           CasoCalendario{100, 200, 150, 100, 50},
                                           CasoCalendario{200, 200, 200, 365, 365},
                                           CasoCalendario{304, 40, 300, 101, 361},
                                           CasoCalendario{304, 40, 10, 101, 71}));

TEST(Calendario, JulianoCruzaElFinDeAnio) {
    EXPECT_EQ(julianoDeDia(304, 1), 304);
    EXPECT_EQ(julianoDeDia(304, 62), 365);
    EXPECT_EQ(julianoDeDia(304, 63), 1);
    EXPECT_EQ(julianoDeDia(304, 101), 39);
}

}  // namespace
}  // namespace pradelia
