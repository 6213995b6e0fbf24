#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "model/cultivos/maiz.h"
#include "soporte/banco_modelo.h"

namespace pradelia {
namespace {

// Runs maize days 1..n with a constant mean temperature and water fraction.
void dias(prueba::BancoModelo& b, int n, float tmedia, float pau = 1) {
    for (int d = 1; d <= n; ++d) {
        b.e.tmax[d] = tmedia;
        b.e.tmin[d] = tmedia;
        b.e.pauCultivo[d] = pau;
        diaMaiz(b.c, d);
    }
}

struct CasoPerfil {
    float ttAcum;
    double hojas;
    double areaPlanta;  // cm2 per plant before senescence
};

class PerfilFoliar : public ::testing::TestWithParam<CasoPerfil> {};

TEST_P(PerfilFoliar, HojasExpandidasYAreaPorPlanta) {
    const auto caso = GetParam();
    prueba::BancoModelo b;
    b.e.diaSiembra = 1;
    b.e.ttAcum = caso.ttAcum;  // reached on earlier days; today adds nothing (8 deg C)
    dias(b, 1, 8);
    // The reference values are rounded to three significant figures.
    EXPECT_NEAR(b.e.maiz.hojasExpandidas, caso.hojas, 0.03);
    EXPECT_NEAR(b.e.maiz.areaFoliarPlanta, caso.areaPlanta, caso.areaPlanta * 0.001);
}

// Leaf areas by rank: 750 x exp(-0.0344 x^2 + 0.000731 x^3), x = n - 11.948.
double areaHoja(int n) {
    const double x = n - 11.948;
    return 750 * std::exp(-0.0344 * x * x + 0.000731 * x * x * x);
}
double areaHasta(int ultima) {
    double suma = 0;
    for (int n = 0; n <= ultima; ++n) suma += areaHoja(n);
    return suma;
}

INSTANTIATE_TEST_SUITE_P(Casos, PerfilFoliar,
                         ::testing::Values(CasoPerfil{87, 3.04, 46.7},
                                           CasoPerfil{400, 6.15, areaHasta(6)},
                                           CasoPerfil{800, 15.1, areaHasta(15)},
                                           CasoPerfil{900, 18.3, 6770}));

TEST(PerfilFoliar, AreasDeReferenciaPorRango) {
    prueba::BancoModelo b;
    b.e.diaSiembra = 1;
    b.e.ttAcum = 2000;
    dias(b, 1, 8);
    const int rango[] = {0, 3, 6, 9, 12, 15, 18};
    const double area[] = {1.59, 28.3, 190, 546, 750, 556, 250};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(b.e.maiz.areaHoja[rango[i]], area[i], area[i] * 0.01);
}

// Calibration and sensitivity runs change the profile's coefficients between
// seasons on one thread: each season's areas follow its own coefficients.
TEST(PerfilFoliar, SigueALosCoeficientesDeCadaTemporada) {
    const auto areas = [](double perfilA, float areaMayor) {
        prueba::BancoModelo b;
        b.p.coef.perfilAMaiz = perfilA;
        b.p.coef.areaHojaMayorMaiz = areaMayor;
        b.e.diaSiembra = 1;
        b.e.ttAcum = 2000;
        dias(b, 1, 8);
        return std::vector<float>(std::begin(b.e.maiz.areaHoja),
                                  std::begin(b.e.maiz.areaHoja) + 19);
    };
    const auto base = areas(0.0344, 750);
    const auto angosto = areas(0.05, 750);
    const auto chico = areas(0.0344, 500);
    EXPECT_EQ(areas(0.0344, 750), base);
    for (int n : {3, 9, 15}) {
        const double x = n - 11.948;
        EXPECT_NEAR(angosto[n], 750 * std::exp(-0.05 * x * x + 0.000731 * x * x * x),
                    0.01 * base[n]);
        EXPECT_FLOAT_EQ(chico[n], static_cast<float>(500 * (base[n] / 750.0)));
    }
}

// The expanded ranks are n = 0, 1, ... with n <= hojasExpandidas: a whole
// number of leaves expands its own rank, and 19 or more leaves every rank.
// The plant's area is their areas summed rank by rank in single precision;
// the ranks beyond keep no area.
TEST(PerfilFoliar, RangosExpandidosYSuAreaSumada) {
    struct Caso {
        float hojasMax;
        double hojasA;
        int rangos;
    };
    for (const Caso caso :
         {Caso{7, 2.5, 8}, Caso{7.99f, 2.5, 8}, Caso{19, 2.5, 20}, Caso{12, 0, 1}}) {
        prueba::BancoModelo b;
        b.p.coef.hojasMaxMaiz = caso.hojasMax;
        b.p.coef.hojasAMaiz = caso.hojasA;
        b.e.diaSiembra = 1;
        b.e.ttAcum = 2000;
        dias(b, 1, 8);
        const EstadoMaiz& m = b.e.maiz;
        float suma = 0;
        for (int n = 0; n < caso.rangos; ++n) {
            EXPECT_GT(m.areaHoja[n], 0) << caso.hojasMax << " rango " << n;
            suma = static_cast<double>(suma) + m.areaHoja[n];
        }
        for (int n = caso.rangos; n < 20; ++n) EXPECT_EQ(m.areaHoja[n], 0) << caso.hojasMax;
        EXPECT_EQ(m.areaFoliarPlanta, suma) << caso.hojasMax;
    }
}

// Day by day across the final number of leaves the count is a e^(b tt) in
// single precision, at most the final number; a day with less thermal time
// than the day it was reached counts again.
TEST(PerfilFoliar, HojasExpandidasDiaADiaHastaElFinal) {
    prueba::BancoModelo b;
    b.p.considerarFactorAgua = false;
    b.e.diaSiembra = 1;
    b.e.ttAcum = 700;
    const CoeficientesModelo& k = b.p.coef;
    const auto esperadas = [&](float tt) {
        const float hojas = k.hojasAMaiz * std::exp(k.hojasBMaiz * tt);
        return hojas > k.hojasMaxMaiz ? k.hojasMaxMaiz : hojas;
    };
    for (int d = 1; d <= 20; ++d) {
        b.e.tmax[d] = b.e.tmin[d] = 28;  // 20 deg C d a day
        diaMaiz(b.c, d);
        EXPECT_EQ(b.e.maiz.hojasExpandidas, esperadas(b.e.ttAcum)) << "día " << d;
    }
    EXPECT_EQ(b.e.maiz.hojasExpandidas, k.hojasMaxMaiz);
    b.e.ttAcum = 300;
    b.e.tmax[21] = b.e.tmin[21] = 8;
    diaMaiz(b.c, 21);
    EXPECT_EQ(b.e.maiz.hojasExpandidas, esperadas(300));
    EXPECT_LT(b.e.maiz.hojasExpandidas, k.hojasMaxMaiz);
}

TEST(Maiz, PrimerDiaDeCanopeoDaIafDe0033) {
    prueba::BancoModelo b;
    b.p.considerarFactorAgua = false;
    b.e.diaSiembra = 1;
    dias(b, 1, 8 + 87);  // 87 deg C d on the sowing day
    EXPECT_NEAR(b.e.maiz.iafPlanta[1], 46.7 * (1 - 0.00161 * std::exp(0.00328 * 87)), 0.1);
    EXPECT_NEAR(b.e.iafCultivo[1], 0.0033 * 10, 0.001);
    EXPECT_NEAR(b.e.fiparCultivo[1], 1 - std::exp(-(0.59 - 0.21 * 0.7) * b.e.iafCultivo[1]), 1e-6);
    EXPECT_FLOAT_EQ(b.e.coefExt, 0.443f);
}

TEST(Maiz, AntesDeLaSiembraSoloCuentaElTiempoTermicoDesdeElInicio) {
    prueba::BancoModelo b;
    b.e.diaSiembra = 4;
    dias(b, 3, 30);
    EXPECT_FLOAT_EQ(b.e.maiz.ttDesdeInicio, 66);
    EXPECT_EQ(b.e.ttAcum, 0);
    EXPECT_EQ(b.e.cultivoActivo, 0);
}

struct CasoFactorAgua {
    double pau, factor;
};

class FactorAguaMaiz : public ::testing::TestWithParam<CasoFactorAgua> {};

TEST_P(FactorAguaMaiz, Logistico) {
    EXPECT_NEAR(factorAguaMaiz(GetParam().pau, CoeficientesModelo{}), GetParam().factor, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Casos, FactorAguaMaiz,
                         ::testing::Values(CasoFactorAgua{0, 1 / 271.0},
                                           CasoFactorAgua{std::log(270) / 32.2, 0.5},
                                           CasoFactorAgua{0.25, 0.921},
                                           CasoFactorAgua{0.3, 0.983}));

TEST(Maiz, ElAguaFrenaElTiempoTermicoYLasRaices) {
    prueba::BancoModelo b;
    b.e.diaSiembra = 1;
    b.e.profRaices[0] = b.e.profRaices[5] = 50;
    dias(b, 6, 28, 0);  // 20 deg C d a day, no water
    EXPECT_NEAR(b.e.ttAcum, 6 * 20 / 271.0, 1e-4);
    EXPECT_NEAR(b.e.maiz.ttDesdeInicio, 120, 1e-4);
    // pau 0: the roots keep the 50 mm they start from.
    EXPECT_FLOAT_EQ(b.e.profRaices[6], 50);
}

TEST(Maiz, RaicesDesdeElDia6HastaSuMaximo) {
    prueba::BancoModelo b;
    b.p.considerarFactorAgua = false;
    b.e.diaSiembra = 1;
    b.e.profRaices[0] = b.e.profRaices[5] = 50;
    dias(b, 40, 28, 0.25f);
    EXPECT_FLOAT_EQ(b.e.profRaices[4], 0);  // not written before day 6
    EXPECT_FLOAT_EQ(b.e.profRaices[6], 50 + 0.18 * 20 * 10);
    EXPECT_FLOAT_EQ(b.e.profRaices[40], 1300);
}

TEST(Maiz, PlantaSenescidaNoTieneAreaNegativa) {
    prueba::BancoModelo b;
    b.e.diaSiembra = 1;
    b.e.ttAcum = 2000;
    b.e.maiz.ttDesdeInicio = 2000;  // past about 1961 deg C d everything has senesced
    b.p.considerarFactorAgua = false;
    for (int d : {100, 101}) {
        b.e.tmax[d] = b.e.tmin[d] = 8;
        diaMaiz(b.c, d);
        EXPECT_EQ(b.e.maiz.iafPlanta[d], 0);
        EXPECT_EQ(b.e.iafCultivo[d], 0);
    }
    EXPECT_EQ(b.e.fiparCultivo[100], 0);
    EXPECT_FLOAT_EQ(b.e.fiparCultivo[101], 0.4f);  // the floor after day 100
}

TEST(Senescencia, FraccionDeReferencia) {
    const double tt[] = {500, 1000, 1500, 1800};
    const double fraccion[] = {0.0083, 0.043, 0.221, 0.590};
    for (int i = 0; i < 4; ++i) {
        prueba::BancoModelo b;
        b.e.diaSiembra = 1;
        b.e.ttAcum = 2000;
        b.e.maiz.ttDesdeInicio = tt[i];
        dias(b, 1, 8);
        EXPECT_NEAR(b.e.maiz.fraccionSenescente, fraccion[i], fraccion[i] * 0.01);
    }
}

}  // namespace
}  // namespace pradelia
