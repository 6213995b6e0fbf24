#include <gtest/gtest.h>

#include <cstdio>

#include "io/formato_numeros.h"

namespace pradelia {
namespace {

struct CasoRegistro {
    double valor;
    char separador;
    const char* texto;
};

class FormatoRegistro : public ::testing::TestWithParam<CasoRegistro> {};

TEST_P(FormatoRegistro, QuinceDigitosSignificativos) {
    const auto c = GetParam();
    EXPECT_EQ(formatoRegistro(c.valor, c.separador), c.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormatoRegistro,
    ::testing::Values(CasoRegistro{static_cast<double>(0.1f), '.', "0.100000001490116"},
                      CasoRegistro{0.5, ',', "0,5"}, CasoRegistro{20, '.', "20"},
                      CasoRegistro{0, '.', "0"}, CasoRegistro{-3.25, '.', "-3.25"},
                      CasoRegistro{450.870361328125, '.', "450.870361328125"},
                      CasoRegistro{1234567, '.', "1234567"},
                      // Fixed notation down to 0.00001; below it, the exponent form.
                      CasoRegistro{0.00002, '.', "0.00002"}, CasoRegistro{0.000001, '.', "1E-6"},
                      CasoRegistro{1.5e-7, ',', "1,5E-7"},
                      CasoRegistro{1e16, '.', "1E+16"},
                      CasoRegistro{123456789012345.0, '.', "123456789012345"}));

TEST(FormatoReporte, ComoPorcentajeGDeC) {
    for (double v : {0.0, 70.0, 0.288314, 4.76977, 1e-5, 123456.0, 1234567.0, -0.5, 1.0 / 3,
                     static_cast<double>(0.1f), 3.0e-7}) {
        char esperado[64];
        std::snprintf(esperado, sizeof esperado, "%g", v);
        EXPECT_EQ(formatoReporte(v), esperado) << v;
    }
}

}  // namespace
}  // namespace pradelia
