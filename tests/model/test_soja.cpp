#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/corrida.h"
#include "model/cultivos/soja.h"
#include "soporte/banco_modelo.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

// A cleared run state for soybean days, sown on day 1, with a water-rich root
// zone unless a case says otherwise.
struct BancoSoja : prueba::BancoModelo {
    EstadoSoja& s = e.soja;

    BancoSoja() {
        p.cultivo = Cultivo::Soja;
        e.diaSiembra = 1;
    }
    void dia(int d, float tmedia, float rad = 0, float pau = 1) {
        e.tmax[d] = tmedia;
        e.tmin[d] = tmedia;
        e.rad[d] = rad;
        e.pauCultivo[d] = pau;
        diaSoja(c, d);
    }
};

struct CasoArea {
    float nudos;
    double areaPlanta;  // m2 per plant, rounded to three significant figures
};

class SojaAreaFoliar : public ::testing::TestWithParam<CasoArea> {};

TEST_P(SojaAreaFoliar, AreaPorPlantaEIafDeLosNudos) {
    const auto caso = GetParam();
    BancoSoja b;
    b.s.nudosSoja = caso.nudos;
    b.dia(1, 5);  // too cold for thermal time: the node count stays
    EXPECT_NEAR(b.s.areaFoliarPlantaSoja, caso.areaPlanta, 0.0005);
    EXPECT_FLOAT_EQ(b.e.iafCultivo[1], b.s.areaFoliarPlantaSoja * 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Referencias, SojaAreaFoliar,
                         ::testing::Values(CasoArea{0, 0.0008}, CasoArea{5, 0.0457},
                                           CasoArea{10, 0.121}, CasoArea{15, 0.210},
                                           CasoArea{20, 0.305}));

struct CasoFactorAgua {
    float pau;
    double factor;  // rounded to three decimals
};

class SojaFactorAgua : public ::testing::TestWithParam<CasoFactorAgua> {};

// 23 deg C is 10 deg C above the node base: 0.18 nodes a day before water.
TEST_P(SojaFactorAgua, ReduceLaTasaDeNudosYNuncaLaVuelveNegativa) {
    const auto caso = GetParam();
    BancoSoja b;
    b.s.ttSoja = 300;
    b.dia(2, 23, 0, caso.pau);
    EXPECT_NEAR(b.e.factorAguaCultivo[2], caso.factor, 0.0005);
    const double tasa = 0.018 * 10 * static_cast<double>(b.e.factorAguaCultivo[2]);
    EXPECT_NEAR(b.s.nudosSoja, tasa > 0 ? tasa : 0.0, 1e-6);
    EXPECT_GE(b.s.tasaNudos, 0);
}

INSTANTIATE_TEST_SUITE_P(Referencias, SojaFactorAgua,
                         ::testing::Values(CasoFactorAgua{0, -0.462}, CasoFactorAgua{0.02, -0.291},
                                           CasoFactorAgua{0.05, 0}, CasoFactorAgua{0.1, 0.462},
                                           CasoFactorAgua{0.2, 0.905}, CasoFactorAgua{0.3, 0.987}));

struct CasoNudos {
    const char* nombre;
    float ttPrevio;  // ttSoja before the day
    int dia;
    int diaFinExp;
    bool agua;
    float pau;
    float tmedia;
    double nudos;   // node count after the day
    double factor;  // factorAguaCultivo of the day
};
void PrintTo(const CasoNudos& caso, std::ostream* os) {
    *os << caso.nombre;
}

class SojaNudos : public ::testing::TestWithParam<CasoNudos> {};

TEST_P(SojaNudos, AparecenSoloConTiempoTermicoAntesDelFinDeExpansion) {
    const auto caso = GetParam();
    BancoSoja b;
    b.p.considerarFactorAgua = caso.agua;
    b.p.diaFinExp = caso.diaFinExp;
    b.s.ttSoja = caso.ttPrevio;
    b.dia(caso.dia, caso.tmedia, 0, caso.pau);
    EXPECT_NEAR(b.s.nudosSoja, caso.nudos, 1e-6);
    EXPECT_NEAR(b.e.factorAguaCultivo[caso.dia], caso.factor, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SojaNudos,
    ::testing::Values(
        // 23 deg C adds 16 deg C d: 185.5 falls short of 201.6, 185.6 reaches it.
        CasoNudos{"AntesDelUmbral", 185.5f, 2, 98, false, 1, 23, 0, 0},
        CasoNudos{"EnElUmbral", 185.6f, 2, 98, false, 1, 23, 0.18, 0},
        CasoNudos{"DiaAnteriorAlFinDeExpansion", 300, 97, 98, false, 1, 23, 0.18, 0},
        CasoNudos{"DiaDelFinDeExpansion", 300, 98, 98, false, 1, 23, 0, 0},
        CasoNudos{"FinDeExpansionEnUno", 300, 2, 1, false, 1, 23, 0, 0},
        CasoNudos{"BajoLaBaseDeNudos", 300, 2, 98, false, 1, 12, 0, 0},
        // Without the water option a dry root zone does not slow the nodes.
        CasoNudos{"SinFactorAgua", 300, 2, 98, false, 0, 23, 0.18, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(SojaIntercepcion, UsaElIafDelDiaAnteriorYElPisoTrasElDia100) {
    BancoSoja b;
    b.dia(1, 20, 20);
    // No leaf area the day before sowing: nothing intercepted, no growth.
    EXPECT_FLOAT_EQ(b.e.iafCultivo[1], 0.0008f * 7);
    EXPECT_EQ(b.e.fiparCultivo[1], 0);
    EXPECT_EQ(b.s.biomasaSoja, 0);
    EXPECT_NEAR(b.e.coefExt, 0.416, 1e-6);

    b.dia(2, 20, 20);
    const double fipar = 1 - std::exp(-0.416 * 0.0056);
    EXPECT_NEAR(b.e.fiparCultivo[2], fipar, 1e-7);
    EXPECT_NEAR(b.s.crecDiarioSoja, 0.9 * fipar * 20, 1e-6);
    EXPECT_FLOAT_EQ(b.s.biomasaSoja, b.s.crecDiarioSoja);

    // A first soybean day after day 100 takes the floor of 0.2.
    BancoSoja tarde;
    tarde.e.diaSiembra = 101;
    tarde.dia(101, 20, 20);
    EXPECT_FLOAT_EQ(tarde.e.fiparCultivo[101], 0.2f);
    EXPECT_NEAR(tarde.s.biomasaSoja, 0.9 * 0.2 * 20, 1e-5);
}

TEST(SojaReservaFoliar, LaEntradaUnoValeCuatroDesdeElSegundoDiaDeSoja) {
    BancoSoja b;  // sown on day 1
    b.dia(1, 20, 20);
    EXPECT_EQ(b.s.reservaFoliar[1], 0);     // built on entry 0, over the 4.0 of the day
    EXPECT_EQ(b.s.reservaFoliarDia[1], 0);  // what the chart shows for day 1
    b.dia(2, 20, 20);
    EXPECT_EQ(b.s.reservaFoliar[1], 4.0f);
    EXPECT_FLOAT_EQ(b.s.reservaFoliar[2], 4 + 0.666 * (0.00065 * b.s.biomasaSoja));

    BancoSoja tardia;  // sown on day 3: the pool starts from 0
    tardia.e.diaSiembra = 3;
    tardia.dia(3, 20, 20);
    tardia.dia(4, 20, 20);
    EXPECT_EQ(tardia.s.reservaFoliar[1], 4.0f);
    EXPECT_FLOAT_EQ(tardia.s.reservaFoliar[4], 0.666 * (0.00065 * tardia.s.biomasaSoja));
}

// Day 50 of a crop whose filling started on day 40, with leaf area index 2
// and leaf pool 3 on day 39.
struct BancoLlenado : BancoSoja {
    static constexpr int kDia = 50;
    BancoLlenado(float icPrevio, float biomasa, float granoPrevio, float reservaPrevia) {
        p.diaComLlen = 40;
        e.iafCultivo[39] = 2;
        s.reservaFoliar[39] = 3;
        e.iafCultivo[kDia - 1] = 1;
        s.nudosSoja = 20;
        s.ttSoja = 2000;
        s.indiceCosecha = icPrevio;
        s.biomasaSoja = biomasa;
        s.granoSoja[kDia - 1] = granoPrevio;
        s.reservaFoliar[kDia - 1] = reservaPrevia;
    }
    // Biomass after the day's growth, before the seeds are paid.
    double biomasaCrecida() const {
        return static_cast<double>(s.biomasaSoja) + 1.3 * static_cast<double>(s.sgr);
    }
};

TEST(SojaLlenado, ElGranoLlevaElIndiceDeCosechaYLaReservaFijaElIaf) {
    BancoLlenado b(0.2f, 300, 10, 4);
    b.dia(BancoLlenado::kDia, 20, 20);
    const double ic = 0.21;
    EXPECT_NEAR(b.s.indiceCosecha, ic, 1e-6);
    EXPECT_FLOAT_EQ(b.s.reservaPorIaf, 1.5f);
    const double biomasa = 300 + 0.9 * (1 - std::exp(-0.416)) * 20;
    const double grano = ic * biomasa / (1 - ic);
    EXPECT_NEAR(b.s.granoSoja[50], grano, 1e-3);
    EXPECT_NEAR(b.s.sgr, grano - 10, 1e-3);
    EXPECT_NEAR(b.s.biomasaSoja, biomasa - 1.3 * (grano - 10), 1e-3);
    // The pool only shrinks, and the leaf area index follows it.
    const double reserva = 4 - (grano - 10) * 0.0325;
    EXPECT_NEAR(b.s.reservaFoliar[50], reserva, 1e-5);
    EXPECT_NEAR(b.e.iafCultivo[50], reserva / 1.5, 1e-5);

    const auto& log = b.r.registro.entradas();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_STREQ(log[0].texto, "sgr");
    EXPECT_EQ(log[1].tipo, EntradaRegistro::Tipo::Real);
    EXPECT_EQ(log[1].real, static_cast<double>(b.s.sgr));
}

TEST(SojaLlenado, ElIafNoBajaDe01) {
    BancoLlenado b(0.2f, 300, 10, 2.2f);  // the seeds take about 2.29 of the pool
    b.dia(BancoLlenado::kDia, 20, 20);
    EXPECT_LT(b.s.reservaFoliar[50], 0.15);
    EXPECT_FLOAT_EQ(b.e.iafCultivo[50], 0.1f);
}

struct CasoAcotado {
    const char* nombre;
    float icPrevio;
    float biomasa;  // before the day (the day adds about 6.2 g m-2)
    float granoPrevio;
    double sgr;  // expected: < 0 stands for "all the biomass can pay"
};
void PrintTo(const CasoAcotado& caso, std::ostream* os) {
    *os << caso.nombre;
}

class SojaLlenadoAcotado : public ::testing::TestWithParam<CasoAcotado> {};

// The day's seed growth stays between 0 and the grown biomass / 1.3: seed mass
// never shrinks and biomass never goes below 0.
TEST_P(SojaLlenadoAcotado, ElGranoNoMenguaNiSePagaConBiomasaInexistente) {
    const auto caso = GetParam();
    BancoLlenado b(caso.icPrevio, caso.biomasa, caso.granoPrevio, 4);
    b.dia(BancoLlenado::kDia, 20, 20);
    const double biomasa = b.biomasaCrecida();
    if (caso.sgr < 0) {
        EXPECT_NEAR(b.s.sgr, biomasa / 1.3, 1e-4);
        EXPECT_GE(b.s.biomasaSoja, 0);
        EXPECT_LT(b.s.biomasaSoja, 1e-4);
    } else {
        EXPECT_EQ(b.s.sgr, caso.sgr);
    }
    EXPECT_GE(b.s.granoSoja[50], caso.granoPrevio);
    EXPECT_FLOAT_EQ(b.s.granoSoja[50], caso.granoPrevio + b.s.sgr);
    EXPECT_TRUE(std::isfinite(b.e.iafCultivo[50]));
    EXPECT_GE(b.e.iafCultivo[50], 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SojaLlenadoAcotado,
    ::testing::Values(
        // Index 0.6: the target 1.5 x biomass is more than the biomass can pay.
        CasoAcotado{"IndiceAlto", 0.59f, 100, 0, -1},
        // Small biomass under a large seed target.
        CasoAcotado{"PocaBiomasa", 0.7f, 0.5f, 1, -1},
        // Index 1.05, past the hundredth filling day: the formula turns negative.
        CasoAcotado{"IndicePasadoDeUno", 1.04f, 100, 300, 0},
        // 0.99f + 0.01 rounds to exactly 1: the divisor is 0.
        CasoAcotado{"DivisorCero", 0.99f, 100, 300, 0},
        // A biomass already below 0 pays for nothing.
        CasoAcotado{"BiomasaNegativa", 0.3f, -50, 10, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoSinIaf {
    int diaSiembra;
    int diaComLlen;
};

class SojaReservaPorIafCero : public ::testing::TestWithParam<CasoSinIaf> {};

// Filling set on or before sowing: no leaf area the day before it, so the
// pool per unit of index is 0 and the node model's index stays, raised to 0.1.
TEST_P(SojaReservaPorIafCero, ElIafQuedaElDeLosNudosConSuPiso) {
    const auto caso = GetParam();
    BancoSoja b;
    b.e.diaSiembra = caso.diaSiembra;
    b.p.diaComLlen = caso.diaComLlen;
    for (int d = caso.diaSiembra; d < caso.diaSiembra + 10; ++d) {
        b.dia(d, 20, 20);
        EXPECT_EQ(b.s.reservaPorIaf, 0) << "day " << d;
        EXPECT_FLOAT_EQ(b.e.iafCultivo[d], 0.1f) << "day " << d;
    }
    for (int d = caso.diaSiembra; d < caso.diaSiembra + 10; ++d) {
        EXPECT_EQ(b.s.reservaPorIafDia[d], 0) << "day " << d;
        EXPECT_TRUE(std::isfinite(b.s.sgrDia[d])) << "day " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, SojaReservaPorIafCero,
                         ::testing::Values(CasoSinIaf{1, 1}, CasoSinIaf{5, 3}, CasoSinIaf{5, 5}));

TEST(SojaRegistro, FinDeExpansionEnUnoSeAnotaCadaDiaTrasLasLineasDeLlenado) {
    BancoSoja b;
    b.p.diaFinExp = 1;
    b.p.diaComLlen = 2;
    for (int d = 1; d <= 3; ++d) b.dia(d, 20, 20);
    const auto& log = b.r.registro.entradas();
    const char* esperado[] = {"Fin expansion Soja", "sgr", nullptr,
                              "Fin expansion Soja", "sgr", nullptr,
                              "Fin expansion Soja"};
    ASSERT_EQ(log.size(), std::size(esperado));
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (esperado[i]) {
            EXPECT_STREQ(log[i].texto, esperado[i]) << "entry " << i;
        } else {
            EXPECT_EQ(log[i].tipo, EntradaRegistro::Tipo::Real) << "entry " << i;
        }
    }
}

struct CasoRaices {
    int dia;
    float tmedia;
    float pau;
    double profundidad;  // profRaices of the day, mm
};

class SojaRaices : public ::testing::TestWithParam<CasoRaices> {};

TEST_P(SojaRaices, ProfundizanDesdeElDia6SobreLaBaseDe78) {
    const auto caso = GetParam();
    BancoSoja b;
    b.dia(caso.dia, caso.tmedia, 0, caso.pau);
    EXPECT_NEAR(b.e.profRaices[caso.dia], caso.profundidad, 1e-4);
    if (caso.dia > 5) {
        EXPECT_EQ(b.e.profRaices[caso.dia - 1], 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, SojaRaices,
                         ::testing::Values(CasoRaices{5, 17.8f, 1, 0},        // not yet
                                           CasoRaices{6, 17.8f, 1, 72},       // 50 + 0.22 x 10 x 10
                                           CasoRaices{6, 17.8f, 0.1f, 58.8},  // x 4 x 0.1
                                           CasoRaices{6, 5, 1, 50}));         // below 7.8 deg C

struct CasoTiempoTermico {
    const char* nombre;
    float ttPrevio;  // ttSoja before the day
    float tmax;
    float tmin;
    // Which of t, u and the roots' theta this day's temperatures bring out:
    // kept in double, they would change what is stored.
    bool distingueT, distingueU, distingueTheta;
};
void PrintTo(const CasoTiempoTermico& caso, std::ostream* os) {
    *os << caso.nombre;
}

class SojaTiempoTermico : public ::testing::TestWithParam<CasoTiempoTermico> {};

// The mean of two temperatures can need one bit more than single precision
// holds; t, u and theta are each rounded once, before they are used.
TEST_P(SojaTiempoTermico, TUYThetaSeGuardanEnPrecisionSimple) {
    const auto caso = GetParam();
    BancoSoja b;
    b.p.considerarFactorAgua = false;
    b.s.ttSoja = caso.ttPrevio;
    constexpr int kDia = 6;
    b.e.tmax[kDia] = caso.tmax;
    b.e.tmin[kDia] = caso.tmin;
    b.e.pauCultivo[kDia] = 1;
    diaSoja(b.c, kDia);

    const double tmed = (static_cast<double>(caso.tmax) + caso.tmin) * 0.5;
    const auto ttSoja = [&](double t) { return static_cast<float>(caso.ttPrevio + t); };
    const auto tasa = [](double u) { return static_cast<float>(0.018 * u); };
    const auto raices = [](double theta) {
        return static_cast<float>(50 + static_cast<double>(static_cast<float>(0.22 * theta * 10)));
    };
    const double t = tmed - 7.0, u = tmed - 13.0, theta = tmed - 7.8;  // all above 0 here

    EXPECT_EQ(b.s.ttSoja, ttSoja(static_cast<float>(t)));
    if (caso.distingueT) {
        EXPECT_NE(b.s.ttSoja, ttSoja(t));
    }
    if (b.s.ttSoja >= 201.6) {
        EXPECT_EQ(b.s.tasaNudos, tasa(static_cast<float>(u)));
        EXPECT_EQ(b.s.nudosSoja, b.s.tasaNudos);
    }
    if (caso.distingueU) {
        EXPECT_NE(b.s.tasaNudos, tasa(u));
    }
    EXPECT_EQ(b.e.profRaices[kDia], raices(static_cast<float>(theta)));
    if (caso.distingueTheta) {
        EXPECT_NE(b.e.profRaices[kDia], raices(theta));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SojaTiempoTermico,
    ::testing::Values(CasoTiempoTermico{"DesdeLaSiembra", 0.8f, 32.4f, 10.2f, true, false, true},
                      CasoTiempoTermico{"ConNudos", 300, 26.7f, 3.3f, false, true, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Soybean seasons on the example inputs.
class SojaTemporada : public ::testing::Test {
  protected:
    static std::unique_ptr<ResultadoCorrida> correr(const ParametrosCorrida& p) {
        auto r = std::make_unique<ResultadoCorrida>();
        ejecutarCorrida(p, ejemplos().entradas(), 1, *r);
        return r;
    }
    static ParametrosCorrida soja() {
        ParametrosCorrida p;
        p.cultivo = Cultivo::Soja;
        return p;
    }

    static const prueba::EntradasEjemplo& ejemplos() { return prueba::ejemplos(); }
};

// A long season whose filling runs past the hundredth filling day: the six
// series start at sowing, the seed mass only grows, the biomass never goes
// below 0 and the leaf area index stays in the range of a canopy.
TEST_F(SojaTemporada, LlenadoLargoEstableYSeriesDesdeLaSiembra) {
    ParametrosCorrida p = soja();
    p.diaIni = 300;
    p.diaFin = 150;
    p.diaComLlen = 90;
    const auto r = correr(p);
    const EstadoCorrida& e = *r->estado;
    ASSERT_EQ(e.nDias, 215);
    ASSERT_EQ(e.diaSiembra, 5);
    EXPECT_EQ(r->etiquetaCultivo, "Cultivo: Soja");

    const Serie series[] = {Serie::LineSeries57, Serie::Series21, Serie::Series22,
                            Serie::Series23,     Serie::Series24, Serie::Series25};
    for (Serie serie : series) {
        const auto& puntos = r->puntos(serie);
        ASSERT_EQ(puntos.size(), 211u);
        for (std::size_t i = 0; i < puntos.size(); ++i) {
            EXPECT_EQ(puntos[i].x, 5 + static_cast<double>(i));
            ASSERT_TRUE(std::isfinite(puntos[i].y));
        }
    }
    const auto& biomasa = r->puntos(Serie::LineSeries57);
    const auto& sgr = r->puntos(Serie::Series21);
    const auto& reservaPorIaf = r->puntos(Serie::Series24);
    const auto& grano = r->puntos(Serie::Series25);
    const float esperadaPorIaf = e.soja.reservaFoliar[89] / e.iafCultivo[89];
    for (std::size_t i = 0; i < grano.size(); ++i) {
        const int d = static_cast<int>(grano[i].x);
        EXPECT_GE(biomasa[i].y, 0) << "day " << d;
        EXPECT_GE(sgr[i].y, 0) << "day " << d;
        EXPECT_EQ(grano[i].y, e.soja.granoSoja[d]);
        if (i > 0) {
            EXPECT_GE(grano[i].y, grano[i - 1].y) << "day " << d;
        }
        if (d >= 90) {
            EXPECT_EQ(reservaPorIaf[i].y, esperadaPorIaf) << "day " << d;
            EXPECT_GE(e.iafCultivo[d], 0.1f) << "day " << d;
            EXPECT_LE(e.iafCultivo[d], e.iafCultivo[89]) << "day " << d;
        } else {
            EXPECT_EQ(sgr[i].y, 0) << "day " << d;
        }
    }
    EXPECT_GT(e.soja.granoSoja[e.nDias], 0);
    for (int d = 0; d <= e.nDias; ++d) {
        ASSERT_TRUE(std::isfinite(e.iafCultivo[d]) && std::isfinite(e.fiparCultivo[d]) &&
                    std::isfinite(e.soja.reservaFoliar[d]))
            << "day " << d;
    }

    // 126 filling days give 126 "sgr" lines.
    int lineasSgr = 0;
    for (const auto& entrada : r->registro.entradas())
        if (entrada.tipo == EntradaRegistro::Tipo::Texto && std::strcmp(entrada.texto, "sgr") == 0)
            ++lineasSgr;
    EXPECT_EQ(lineasSgr, 215 - 90 + 1);
}

// The default season ends before day 112: no filling, no seed, and with
// the water option off the roots keep their 50 mm.
TEST_F(SojaTemporada, TemporadaPorDefectoSinLlenadoYSinAguaSinRaices) {
    ParametrosCorrida p = soja();
    p.considerarFactorAgua = false;
    const auto r = correr(p);
    const EstadoCorrida& e = *r->estado;
    EXPECT_EQ(e.soja.indiceCosecha, 0);
    EXPECT_EQ(e.soja.granoSoja[e.nDias], 0);
    EXPECT_GT(e.soja.nudosSoja, 0);
    for (int d = 0; d <= e.nDias; ++d) {
        EXPECT_EQ(e.factorAguaCultivo[d], 0) << "day " << d;
        if (d >= 5) {
            EXPECT_EQ(e.profRaices[d], 50) << "day " << d;
        }
    }
}

}  // namespace
}  // namespace pradelia
