#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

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
                      CasoRegistro{1.5e-7, ',', "1,5E-7"}, CasoRegistro{1e16, '.', "1E+16"},
                      CasoRegistro{123456789012345.0, '.', "123456789012345"}));

TEST(FormatoReporte, ComoPorcentajeGDeC) {
    for (double v : {0.0, 70.0, 0.288314, 4.76977, 1e-5, 123456.0, 1234567.0, -0.5, 1.0 / 3,
                     static_cast<double>(0.1f), 3.0e-7}) {
        char esperado[64];
        std::snprintf(esperado, sizeof esperado, "%g", v);
        EXPECT_EQ(formatoReporte(v), esperado) << v;
    }
}

// The report's own formatter against the C library's %g: random single-precision
// values over every exponent (subnormals included), random doubles, and the
// halfway cases where rounding to six digits goes to the even neighbour.
TEST(FormatoReporte, IgualQueSnprintfEnValoresAlAzar) {
    std::mt19937_64 azar(20261212);
    const auto comparar = [](double v) {
        char esperado[64];
        std::snprintf(esperado, sizeof esperado, "%g", v);
        char escrito[kLargoReporte];
        const std::string texto(escrito, escribirReporte(escrito, v));
        ASSERT_EQ(texto, esperado) << std::hexfloat << v;
    };
    for (int i = 0; i < 300000; ++i) {
        const auto bits = static_cast<std::uint32_t>(azar());
        const float f = std::bit_cast<float>(bits);
        if (std::isfinite(f)) comparar(f);
    }
    for (int i = 0; i < 100000; ++i) {
        const double d = std::bit_cast<double>(azar());
        if (std::isfinite(d)) comparar(d);
    }
    // Values of the report's size: uniform over 10^-8 .. 10^8.
    std::uniform_real_distribution<double> exponente(-8, 8);
    for (int i = 0; i < 100000; ++i) comparar(static_cast<float>(std::pow(10.0, exponente(azar))));
    // Exact ties at the seventh digit, and values that round up to a new power of ten.
    for (double v : {1234565.0, 1234575.0, 0.1234565, 999999.5, 9999995.0, 0.000999999500, 99999.95,
                     0.5, 2.5e-5, 1e-4, 9.999995e-5, 1e6, 1e5, -0.0, 1e300, 4.9e-324,
                     2.2250738585072014e-308, 1.7976931348623157e308})
        comparar(v);
    for (std::uint32_t entero = 1000000; entero < 1100000; entero += 5) comparar(entero);
}

}  // namespace
}  // namespace pradelia
