#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/corrida.h"
#include "model/cultivos/girasol.h"
#include "soporte/banco_modelo.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

// A cleared run state with the sunflower's run-start tables, sown on day 1.
struct BancoGirasol : prueba::BancoModelo {
    EstadoGirasol& g = e.girasol;

    BancoGirasol() {
        p.cultivo = Cultivo::Girasol;
        e.diaSiembra = 1;
        iniciarGirasol(e, CoeficientesModelo{});
    }
    void dia(int d, float tmedia, float pau = 1, float eto = 5) {
        e.tmax[d] = tmedia;
        e.tmin[d] = tmedia;
        e.pauCultivo[d] = pau;
        e.eto[d] = eto;
        diaGirasol(c, d);
    }
};

TEST(GirasolParametros, AreasPotencialesPorRango) {
    BancoGirasol b;
    EXPECT_EQ(b.g.ttEmergGirasol, 99);
    EXPECT_NEAR(b.g.hojasTotalesGirasol, 32.62, 0.005);
    EXPECT_NEAR(b.g.hojaMayorGirasol, 21.44, 0.005);
    EXPECT_NEAR(b.g.areaHojaMayorGirasol, 1292.5, 0.1);
    EXPECT_EQ(b.g.densidadGirasol, 7);

    for (int n = 1; n <= 6; ++n) EXPECT_EQ(b.g.areaHojaPot[n], 25 * n) << "rank " << n;
    EXPECT_EQ(b.g.areaHojaPot[7], 224);
    EXPECT_EQ(b.g.areaHojaPot[8], 298);
    EXPECT_EQ(b.g.areaHojaPot[21], 1260);
    EXPECT_NEAR(b.g.areaHojaPot[22], 1227, 0.5);
    EXPECT_NEAR(b.g.areaHojaPot[32], 56.9, 0.05);
    for (int n = 23; n <= 32; ++n)
        EXPECT_NEAR(b.g.areaHojaPot[n] - b.g.areaHojaPot[n - 1], -117, 0.001) << "rank " << n;
    EXPECT_EQ(b.g.areaHojaPot[33], 0);

    double total = 0;
    for (int n = 1; n <= 32; ++n) total += b.g.areaHojaPot[n];
    EXPECT_NEAR(total * 0.0001, 1.87, 0.005);  // m2 per plant
}

struct CasoIntercepcion {
    float iaf;
    double fipar;  // rounded to three significant figures
};

class GirasolIntercepcion : public ::testing::TestWithParam<CasoIntercepcion> {};

// A day without expansion or senescence keeps the index of the day before.
TEST_P(GirasolIntercepcion, FraccionDelIafSolo) {
    const auto caso = GetParam();
    BancoGirasol b;
    b.p.espaciamiento = 200;  // no effect on sunflower
    b.g.iafGirasol[9] = caso.iaf;
    b.dia(10, 4);
    ASSERT_EQ(b.g.iafGirasol[10], caso.iaf);
    EXPECT_EQ(b.e.iafCultivo[10], caso.iaf);
    EXPECT_NEAR(b.e.fiparCultivo[10], caso.fipar, caso.fipar * 0.002);
    // The same fraction written as 1 - (1 - b)^(1 / ln 10).
    const double a = 1 - std::exp(-0.86 * caso.iaf);
    const double bb = 2 * a / (1 + a);
    EXPECT_NEAR(b.e.fiparCultivo[10], 1 - std::pow(1 - bb, 1 / std::log(10.0)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Referencias, GirasolIntercepcion,
                         ::testing::Values(CasoIntercepcion{0.1f, 0.0692},
                                           CasoIntercepcion{0.5f, 0.272},
                                           CasoIntercepcion{1, 0.435}, CasoIntercepcion{2, 0.635},
                                           CasoIntercepcion{3, 0.755}, CasoIntercepcion{5, 0.885}));

// The intercepted fraction with a, b and k each stored in single precision,
// or with the one named by dobleEn ('a', 'b' or 'k') carried in double.
float fraccionGirasol(float iaf, char dobleEn) {
    double a = 1 - std::exp(-0.86 * iaf);
    if (dobleEn != 'a') a = static_cast<float>(a);
    double b = 2 * a / (1 + a);
    if (dobleEn != 'b') b = static_cast<float>(b);
    double k = -std::log10(1 - b) / iaf;
    if (dobleEn != 'k') k = static_cast<float>(k);
    return static_cast<float>(1 - std::exp(-k * iaf));
}

struct CasoRedondeoIntercepcion {
    float iaf;
    char dobleEn;  // the one of a, b, k whose rounding this index brings out
};
void PrintTo(const CasoRedondeoIntercepcion& caso, std::ostream* os) {
    *os << "iaf " << caso.iaf << ", " << caso.dobleEn << " in double";
}

class GirasolIntercepcionSimple : public ::testing::TestWithParam<CasoRedondeoIntercepcion> {};

// Each index is chosen so that keeping its quantity in double would change the
// stored fraction.
TEST_P(GirasolIntercepcionSimple, ABYKSeGuardanEnPrecisionSimple) {
    const auto caso = GetParam();
    BancoGirasol b;
    b.g.iafGirasol[9] = caso.iaf;
    b.dia(10, 4);  // no expansion: the index of the day before stays
    ASSERT_EQ(b.g.iafGirasol[10], caso.iaf);
    EXPECT_EQ(b.e.fiparCultivo[10], fraccionGirasol(caso.iaf, ' '));
    EXPECT_NE(b.e.fiparCultivo[10], fraccionGirasol(caso.iaf, caso.dobleEn));
}

INSTANTIATE_TEST_SUITE_P(Casos, GirasolIntercepcionSimple,
                         ::testing::Values(CasoRedondeoIntercepcion{0.25f, 'a'},
                                           CasoRedondeoIntercepcion{0.53f, 'b'},
                                           CasoRedondeoIntercepcion{1.04f, 'k'}));

struct CasoTemperatura {
    float tmedia;
    double factor;
};

class GirasolFactorTemperatura : public ::testing::TestWithParam<CasoTemperatura> {};

// Leaf 3 is half way through its expansion, so the day adds 75 cm2 / 18 x factor.
TEST_P(GirasolFactorTemperatura, SubeDe8a24yBajaHasta44) {
    const auto caso = GetParam();
    BancoGirasol b;
    b.p.considerarFactorAgua = false;
    b.g.ttHoja[3] = 100;
    b.dia(1, caso.tmedia);
    EXPECT_NEAR(b.g.factorTempHoja, caso.factor, 1e-6);
    EXPECT_NEAR(b.g.expFoliarDiariaDia[1], 75 * caso.factor / 18, 1e-5);
    EXPECT_FLOAT_EQ(b.g.iafGirasol[1], b.g.expFoliarDiariaDia[1] * 0.0001 * 7);
}

INSTANTIATE_TEST_SUITE_P(Casos, GirasolFactorTemperatura,
                         ::testing::Values(CasoTemperatura{6, 0}, CasoTemperatura{8, 0},
                                           CasoTemperatura{16, 0.5}, CasoTemperatura{24, 1},
                                           CasoTemperatura{34, 0.5}, CasoTemperatura{44, 0},
                                           CasoTemperatura{48, 0}));

TEST(GirasolEmergencia, ReiniciaElTiempoTermicoUnaVezYLasHojas1y2Pausan) {
    BancoGirasol b;
    b.p.considerarFactorAgua = false;
    for (int d = 1; d <= 4; ++d) b.dia(d, 24);  // 20 deg C d a day
    EXPECT_EQ(b.e.cultivoActivo, 0);
    EXPECT_FLOAT_EQ(b.g.ttHoja[1], 60);  // above 39 on days 2, 3 and 4
    EXPECT_FLOAT_EQ(b.g.ttHoja[2], 20);  // above 78 on day 4
    EXPECT_NEAR(b.g.expFoliarDiariaDia[4], (25 + 50) / 18.0, 1e-5);

    b.dia(5, 24);  // 100 deg C d: emergence
    EXPECT_EQ(b.e.cultivoActivo, 99);
    EXPECT_EQ(b.e.ttAcum, 0);
    EXPECT_FLOAT_EQ(b.g.ttHoja[1], 60);
    EXPECT_FLOAT_EQ(b.g.ttHoja[2], 20);

    for (int d = 6; d <= 11; ++d) b.dia(d, 24);
    EXPECT_FLOAT_EQ(b.e.ttAcum, 120);             // passing 99 again restarts nothing
    EXPECT_FLOAT_EQ(b.g.ttHoja[1], 60 + 5 * 20);  // again above 39 from day 7
    EXPECT_FLOAT_EQ(b.g.ttHoja[2], 20 + 3 * 20);  // again above 78 from day 9
    EXPECT_FLOAT_EQ(b.g.ttHoja[3], 20);           // above 117 on day 11
    EXPECT_EQ(b.g.ttHoja[4], 0);
}

struct CasoFactorAgua {
    const char* nombre;
    bool agua;
    float pau;
    float eto;
    double factor;     // factorAguaCultivo of the day (0 when not computed)
    double reduccion;  // what the day's expansion is multiplied by
};
void PrintTo(const CasoFactorAgua& caso, std::ostream* os) {
    *os << caso.nombre;
}

class GirasolFactorAgua : public ::testing::TestWithParam<CasoFactorAgua> {};

TEST_P(GirasolFactorAgua, ReduceLaExpansionDelDia) {
    const auto caso = GetParam();
    BancoGirasol b;
    b.p.considerarFactorAgua = caso.agua;
    b.g.ttHoja[3] = 100;
    b.dia(1, 24, caso.pau, caso.eto);  // factor 1 for temperature: 75 / 18 cm2
    EXPECT_NEAR(b.e.factorAguaCultivo[1], caso.factor, 1e-6);
    EXPECT_NEAR(b.g.expFoliarDiariaDia[1], 75 / 18.0 * caso.reduccion, 1e-5);
    EXPECT_TRUE(std::isfinite(b.g.iafGirasol[1]));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GirasolFactorAgua,
    ::testing::Values(CasoFactorAgua{"SinEstres", true, 0.5f, 5, 1, 1},
                      CasoFactorAgua{"Proporcional", true, 0.3f, 5, 0.636, 0.636},
                      CasoFactorAgua{"PocaDemanda", true, 0.1f, 2, 0.53, 0.53},
                      CasoFactorAgua{"SinAguaUtil", true, 0, 5, 0, 0},
                      // No demand: the limit as eto falls to 0.
                      CasoFactorAgua{"EtoCeroConAgua", true, 0.3f, 0, 1, 1},
                      CasoFactorAgua{"EtoCeroSinAgua", true, 0, 0, 0, 0},
                      CasoFactorAgua{"EtoNegativaConAgua", true, 0.3f, -0.5f, 1, 1},
                      // Without the water option nothing is computed or reduced.
                      CasoFactorAgua{"SinOpcionAgua", false, 0, 5, 0, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The ratio q = pau / (eto x 0.1) is stored in single precision: 0.282 / 0.3
// is 0.94000002 in double but 0.93999999 once stored, so the factor stays
// proportional (0.9964) instead of 1.
TEST(GirasolFactorAgua, ElCocienteSeGuardaEnPrecisionSimple) {
    const float pau = 0.282f;
    const float eto = 3;
    const double cociente = pau / (eto * 0.1);
    ASSERT_GE(cociente, 0.94);
    ASSERT_LT(static_cast<float>(cociente), 0.94);
    BancoGirasol b;
    b.g.ttHoja[3] = 100;
    b.dia(1, 24, pau, eto);
    EXPECT_EQ(b.e.factorAguaCultivo[1], static_cast<float>(pau * 1.06 / (eto * 0.1)));
}

struct CasoSenescencia {
    const char* nombre;
    float iafPrevio;     // iafGirasol of day 29
    int diasPrevios;     // diasIafAlto before day 30
    float expRetrasada;  // expansion record of the lagged day 30 - diasIafAlto
    int dias;            // diasIafAlto after day 30
    double senescencia;  // senescGirasol[30]
    double iaf;          // iafGirasol[30]
};
void PrintTo(const CasoSenescencia& caso, std::ostream* os) {
    *os << caso.nombre;
}

class GirasolSenescencia : public ::testing::TestWithParam<CasoSenescencia> {};

// Day 30 is too cold to expand leaves, so the index before senescence is
// the index of day 29.
TEST_P(GirasolSenescencia, PierdeLaExpansionDelDiaRetrasado) {
    const auto caso = GetParam();
    BancoGirasol b;
    b.g.iafGirasol[29] = caso.iafPrevio;
    b.g.diasIafAlto = caso.diasPrevios;
    b.g.expFoliarDiariaDia[30 - caso.dias] = caso.expRetrasada;
    b.dia(30, 4);
    EXPECT_EQ(b.g.diasIafAlto, caso.dias);
    EXPECT_NEAR(b.g.senescGirasol[30], caso.senescencia, 1e-6);
    EXPECT_NEAR(b.g.iafGirasol[30], caso.iaf, 1e-6);
    EXPECT_EQ(b.e.iafCultivo[30], b.g.iafGirasol[30]);

    const auto& log = b.r.registro.entradas();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_STREQ(log[0].texto, "LAI GIRASOL");
    EXPECT_EQ(log[1].real, static_cast<double>(caso.iafPrevio));  // before senescence
    EXPECT_EQ(log[2].real, static_cast<double>(b.g.iafGirasol[30]));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GirasolSenescencia,
    ::testing::Values(
        CasoSenescencia{"TreceDiasAltos", 1.25f, 12, 100, 13, 0, 1.25},
        // 0.4147 x 100 cm2 x 0.0001 x 7 - 0.0182
        CasoSenescencia{"CatorceDiasAltos", 1.25f, 13, 100, 14, 0.0108290, 1.25 - 0.0108290},
        // At or below 1.2 the count stands and the lagged day moves on; a small
        // lagged expansion gives a negative loss that raises the index.
        CasoSenescencia{"IndiceBajoRetrasoQuieto", 1.0f, 20, 0, 20, -0.0182, 1.0182},
        // A loss larger than the canopy leaves an index of 0, never below.
        CasoSenescencia{"PerdidaMayorQueElCanopeo", 0.01f, 20, 1000, 20, 0.272090, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(GirasolSenescencia, SinCanopeoNoHayIntercepcionYElDiaSiguienteParteDe0) {
    BancoGirasol b;
    b.p.considerarFactorAgua = false;
    b.g.iafGirasol[29] = 0.01f;
    b.g.diasIafAlto = 20;
    b.g.expFoliarDiariaDia[10] = 1000;
    b.g.ttHoja[3] = 100;
    b.dia(30, 4);
    EXPECT_EQ(b.g.iafGirasol[30], 0);
    EXPECT_EQ(b.e.fiparCultivo[30], 0);
    b.dia(31, 24);  // 75 / 18 cm2 a plant; lagged day 11 expanded nothing
    EXPECT_NEAR(b.g.iafGirasol[31], 75 / 18.0 * 0.0007 + 0.0182, 1e-6);
}

struct CasoRaices {
    int dia;
    float previa;  // profRaices of the day before
    float tmedia;
    float pau;
    double profundidad;
};

class GirasolRaices : public ::testing::TestWithParam<CasoRaices> {};

TEST_P(GirasolRaices, ProfundizanCadaDiaConElTiempoTermico) {
    const auto caso = GetParam();
    BancoGirasol b;
    b.e.diaSiembra = caso.dia;
    b.e.profRaices[caso.dia - 1] = caso.previa;
    b.dia(caso.dia, caso.tmedia, caso.pau);
    EXPECT_NEAR(b.e.profRaices[caso.dia], caso.profundidad, 1e-4);
    EXPECT_GE(b.e.profRaices[caso.dia - 1], 50);
}

INSTANTIATE_TEST_SUITE_P(Casos, GirasolRaices,
                         ::testing::Values(CasoRaices{1, 0, 14, 1, 70},     // 50 + 0.2 x 10 x 10
                                           CasoRaices{3, 0, 14, 0.1f, 58},  // x 4 x 0.1
                                           CasoRaices{4, 300, 2, 1, 300},   // base 4 deg C
                                           CasoRaices{20, 2290, 14, 1, 2300}));

// Sunflower seasons on the example inputs.
class GirasolTemporada : public ::testing::Test {
  protected:
    static std::unique_ptr<ResultadoCorrida> correr(const ParametrosCorrida& p,
                                                    const TablaClima& clima) {
        auto r = std::make_unique<ResultadoCorrida>();
        ejecutarCorrida(p, {clima, *ejemplos().suelo, *ejemplos().coordenadas}, 1, *r);
        return r;
    }
    static ParametrosCorrida girasol() {
        ParametrosCorrida p;
        p.cultivo = Cultivo::Girasol;
        return p;
    }

    static const prueba::EntradasEjemplo& ejemplos() { return prueba::ejemplos(); }
};

TEST_F(GirasolTemporada, TresLineasPorDiaYSinEfectoDeDensidadNiEspaciamiento) {
    const auto r = correr(girasol(), *ejemplos().clima);
    const EstadoCorrida& e = *r->estado;
    EXPECT_EQ(r->etiquetaCultivo, "Cultivo: Girasol");
    EXPECT_EQ(e.cultivoActivo, 99);
    EXPECT_GT(e.iafCultivo[e.nDias], 1);

    int lineas = 0;
    const auto& log = r->registro.entradas();
    for (std::size_t i = 0; i + 2 < log.size(); ++i) {
        if (log[i].tipo != EntradaRegistro::Tipo::Texto || std::strcmp(log[i].texto, "LAI GIRASOL"))
            continue;
        ++lineas;
        EXPECT_EQ(log[i + 1].tipo, EntradaRegistro::Tipo::Real);
        EXPECT_EQ(log[i + 2].tipo, EntradaRegistro::Tipo::Real);
    }
    EXPECT_EQ(lineas, e.nDias);

    ParametrosCorrida otra = girasol();
    otra.densidad = 3;
    otra.espaciamiento = 35;
    const auto r2 = correr(otra, *ejemplos().clima);
    for (int d = 0; d <= e.nDias; ++d) {
        EXPECT_EQ(r2->estado->iafCultivo[d], e.iafCultivo[d]) << "day " << d;
        EXPECT_EQ(r2->estado->fiparCultivo[d], e.fiparCultivo[d]) << "day " << d;
    }
}

// A long season with a stretch of days without radiation (eto 0) and a dry
// spell: every crop value stays finite and the index never goes below 0.
TEST_F(GirasolTemporada, DiasSinRadiacionYSequiaSinValoresIndefinidos) {
    auto clima = std::make_unique<TablaClima>(*ejemplos().clima);
    for (int k = 1; k <= kRegistrosClima; ++k) {
        if (k >= 330 || k <= 20) clima->dias[k].rad = 0;
        if (k >= 300 || k <= 120) clima->dias[k].pp = 0;
    }
    ParametrosCorrida p = girasol();
    p.diaIni = 300;
    p.diaFin = 150;
    const auto r = correr(p, *clima);
    const EstadoCorrida& e = *r->estado;
    int diasSinEto = 0;
    for (int d = 1; d <= e.nDias; ++d) {
        if (e.eto[d] <= 0) ++diasSinEto;
        ASSERT_TRUE(std::isfinite(e.factorAguaCultivo[d]) && std::isfinite(e.iafCultivo[d]) &&
                    std::isfinite(e.fiparCultivo[d]) && std::isfinite(e.profRaices[d]))
            << "day " << d;
        EXPECT_GE(e.girasol.iafGirasol[d], 0) << "day " << d;
        EXPECT_LE(e.factorAguaCultivo[d], 1) << "day " << d;
    }
    EXPECT_GT(diasSinEto, 0);
    for (const auto& entrada : r->registro.entradas()) {
        if (entrada.tipo == EntradaRegistro::Tipo::Real) {
            ASSERT_TRUE(std::isfinite(entrada.real));
        }
    }
}

TEST_F(GirasolTemporada, LasAreasPotencialesSeFijanAunqueElCultivoSeaMaiz) {
    const auto r = correr(ParametrosCorrida{}, *ejemplos().clima);
    EXPECT_EQ(r->estado->girasol.areaHojaPot[7], 224);
    EXPECT_EQ(r->estado->girasol.ttEmergGirasol, 99);
}

}  // namespace
}  // namespace pradelia
