/*
 * Exercises leerClima on weather files written to a temporary directory: five header lines, then
 * records of day, radiation, maximum temperature, minimum temperature and rain, separated by
 * blanks. Each test builds the text, reads it through leer, and checks the returned Lectura's
 * ok(), error text and warnings together with the table it filled. The cases cover placement by
 * file order, records split across lines, truncated or unreadable records, decimal commas, seasons
 * the file does not cover, physical ranges, a minimum above the maximum, and missing, empty or
 * long-header files.
 */
#include <gtest/gtest.h>

#include <memory>

#include "io/lector_clima.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

const std::string kEncabezado = "a\nb\nc\nd\ne\n";

// One record per day from desde to hasta inclusive, with fixed radiation 20.5, maximum 30 and rain
// 1.25e1 (12.5), and a minimum of k mod 10 plus .5, e.g. 1365 gives 5.5. The minimum never passes
// 9.5, so these records stay under the maximum and raise no warning.
std::string registros(int desde, int hasta) {
    std::string texto;
    for (int k = desde; k <= hasta; ++k)
        texto += std::to_string(k) + " 20.5 30 " + std::to_string(k % 10) + ".5 1.25e1\n";
    return texto;
}

// Its name hides pradelia::Lectura inside this namespace, so the result field names the outer type
// explicitly.
struct Lectura {
    std::unique_ptr<TablaClima> tabla = std::make_unique<TablaClima>();
    pradelia::Lectura resultado;
};

// The default season runs from day 304 to day 40, so it crosses the end of the year.
Lectura leer(const std::string& contenido, int diaIni = 304, int diaFin = 40) {
    prueba::DirectorioTemporal dir;
    Lectura l;
    l.resultado = leerClima(dir.escribir("weather.dat", contenido), *l.tabla, diaIni, diaFin);
    return l;
}

TEST(LectorClima, AnioCompletoPorOrdenDeRegistro) {
    auto l = leer(kEncabezado + registros(1001, 1365));
    ASSERT_TRUE(l.resultado.ok());
    EXPECT_TRUE(l.resultado.avisos.empty());
    EXPECT_EQ(l.tabla->nRegistros, 365);
    EXPECT_EQ(l.tabla->dias[1].dia, 1001);  // placed by order, the label is carried along
    EXPECT_FLOAT_EQ(l.tabla->dias[1].rad, 20.5f);
    // 1365 mod 10 is 5, so the last slot's minimum is 5.5, and its rain written as 1.25e1 reads as
    // 12.5.
    EXPECT_FLOAT_EQ(l.tabla->dias[365].tmin, 5.5f);
    EXPECT_FLOAT_EQ(l.tabla->dias[365].pp, 12.5f);
}

// The first record is spread over three lines ("1 20", " 30", "10 0"), so fields are taken across
// line breaks; the second ends at end of file without a newline and is still stored, radiation 21
// in slot 2.
TEST(LectorClima, RegistroPartidoEnVariasLineasYUltimoSinFinDeLinea) {
    auto l = leer(kEncabezado + "1 20\n 30\n10 0\n2 21 31 11 0", 1, 2);
    ASSERT_TRUE(l.resultado.ok());
    EXPECT_EQ(l.tabla->nRegistros, 2);
    EXPECT_FLOAT_EQ(l.tabla->dias[2].rad, 21);
}

TEST(LectorClima, UltimoRegistroIncompletoSeDescarta) {
    // "4 20 30" lacks two fields; it is dropped with a warning, and the season 1 to 3 is still
    // covered, so the read succeeds.
    auto l = leer(kEncabezado + registros(1, 3) + "4 20 30", 1, 3);
    ASSERT_TRUE(l.resultado.ok());
    EXPECT_EQ(l.tabla->nRegistros, 3);
    EXPECT_FALSE(l.resultado.avisos.empty());
}

TEST(LectorClima, UnCampoQueNoSeLeeCortaLaLecturaConAviso) {
    // The day "3.5" does not read, so reading stops there with a warning: slot 3 stays zero and
    // records 4 to 6 are never placed, yet the season 1 to 2 is complete.
    auto l = leer(kEncabezado + registros(1, 2) + "3.5 20 30 10 0\n" + registros(4, 6), 1, 2);
    ASSERT_TRUE(l.resultado.ok());
    EXPECT_EQ(l.tabla->nRegistros, 2);
    EXPECT_EQ(l.tabla->dias[3].dia, 0);
    ASSERT_FALSE(l.resultado.avisos.empty());
}

// A decimal comma anywhere, even past the season's days, is a file written
// for another locale: refused with the line and the value written with a
// period, not read as a short table.
TEST(LectorClima, ComaDecimalSeRechazaPidiendoElPunto) {
    const struct {
        const char* registro;
        const char* valor;
        const char* conPunto;
    } casos[] = {{"7 20,5 30 10 0", "\"20,5\"", "(20.5)"},
                 {"7 20.5 30 10 1,25e1", "\"1,25e1\"", "(1.25e1)"}};
    for (const auto& c : casos) {
        auto l = leer(kEncabezado + registros(1, 6) + c.registro + "\n" + registros(8, 365));
        EXPECT_FALSE(l.resultado.ok()) << c.registro;
        EXPECT_NE(l.resultado.error.find("weather.dat, línea 12: " + std::string(c.valor)),
                  std::string::npos)
            << l.resultado.error;
        EXPECT_NE(l.resultado.error.find("con punto " + std::string(c.conPunto)), std::string::npos)
            << l.resultado.error;
        EXPECT_EQ(l.tabla->nRegistros, 0);
    }
}

TEST(LectorClima, UnaTemporadaSinRegistroParaAlgunoDeSusDiasSeRechaza) {
    struct Caso {
        const char* que;
        std::string texto;
        int diaIni, diaFin;
        std::vector<std::string> esperado;  // empty: accepted
    };
    const Caso casos[] = {
        {"cruza el año, faltan noviembre y diciembre",
         kEncabezado + registros(1, 200),
         304,
         40,
         {"weather.dat", "día juliano 304", "200 registros"}},
        {"cruza el año, falta el 31 de diciembre",
         kEncabezado + registros(1, 364),
         304,
         40,
         {"día juliano 365", "364 registros"}},
        {"termina antes de lo que falta", kEncabezado + registros(1, 200), 100, 200, {}},
        {"termina después", kEncabezado + registros(1, 200), 100, 201, {"día juliano 201"}},
        {"empieza después", kEncabezado + registros(1, 200), 250, 260, {"día juliano 250"}},
        {"registro ilegible en la temporada",
         kEncabezado + registros(1, 99) + "100 20 3o 5 0\n",
         50,
         150,
         {"día juliano 100", "línea 105"}},
        {"registro partido en dos líneas que no se lee: la línea donde empieza",
         kEncabezado + registros(1, 99) + "100 20\n30 5.5x 0\n",
         1,
         100,
         {"línea 105"}},
        {"registro ilegible después de la temporada",
         kEncabezado + registros(1, 99) + "100 x\n",
         1,
         99,
         {}},
    };
    for (const Caso& c : casos) {
        // Labels any failure inside the loop with the case description.
        SCOPED_TRACE(c.que);
        const auto l = leer(c.texto, c.diaIni, c.diaFin);
        if (c.esperado.empty()) {
            EXPECT_TRUE(l.resultado.ok()) << l.resultado.error;
            continue;
        }
        EXPECT_FALSE(l.resultado.ok());
        for (const auto& parte : c.esperado)
            EXPECT_NE(l.resultado.error.find(parte), std::string::npos) << l.resultado.error;
    }
}

TEST(LectorClima, MasDe365RegistrosSeIgnoranConAviso) {
    // The five records past 365 are dropped with a single warning, not one per extra record.
    auto l = leer(kEncabezado + registros(1, 370));
    ASSERT_TRUE(l.resultado.ok());
    EXPECT_EQ(l.tabla->nRegistros, 365);
    EXPECT_EQ(l.resultado.avisos.size(), 1u);
}

// A value outside its physical range is refused naming the line and the
// field; the limits themselves are valid weather.
TEST(LectorClima, ValoresFueraDeRangoSeRechazanNombrandoLineaYCampo) {
    const struct {
        const char* registro;  // the third record, line 8
        const char* campo;
    } casos[] = {
        {"3 50.5 30 10 0", "radiación"},
        {"3 -1 30 10 0", "radiación"},
        {"3 20 4.7e20 10 0", "temperatura máxima"},
        {"3 20 30 -61 0", "temperatura mínima"},
        {"3 20 30 10 1000.5", "lluvia"},
        {"3 20 30 10 -0.1", "lluvia"},
    };
    for (const auto& caso : casos) {
        auto l = leer(kEncabezado + registros(1, 2) + caso.registro + "\n" + registros(4, 365));
        ASSERT_FALSE(l.resultado.ok()) << caso.registro;
        EXPECT_NE(l.resultado.error.find("weather.dat, línea 8, " + std::string(caso.campo)),
                  std::string::npos)
            << l.resultado.error;
        EXPECT_EQ(l.tabla->nRegistros, 0);
    }
    // Radiation 0 and 50, temperatures -60 and 60, rain 0 and 1000 are all accepted, so each bound
    // is inclusive.
    auto limites = leer(kEncabezado + "1 0 60 -60 0\n2 50 -60 -60 1000\n" + registros(3, 365));
    EXPECT_TRUE(limites.resultado.ok()) << limites.resultado.error;
}

TEST(LectorClima, MinimaSobreLaMaximaSoloAvisa) {
    auto l =
        leer(kEncabezado + registros(1, 9) + "10 20 5 8 0\n11 20 5 9 0\n" + registros(12, 365));
    ASSERT_TRUE(l.resultado.ok()) << l.resultado.error;
    EXPECT_FLOAT_EQ(l.tabla->dias[10].tmin, 8);
    ASSERT_EQ(l.resultado.avisos.size(), 1u);
    EXPECT_NE(l.resultado.avisos[0].find("2 registros"), std::string::npos)
        << l.resultado.avisos[0];
    EXPECT_NE(l.resultado.avisos[0].find("línea 15"), std::string::npos) << l.resultado.avisos[0];
}

TEST(LectorClima, ArchivoFaltanteVacioOConEncabezadoLargoEsError) {
    prueba::DirectorioTemporal dir;
    auto tabla = std::make_unique<TablaClima>();
    // Called with only the path and the table, on a file never written.
    const auto faltante = leerClima(dir / "weather.dat", *tabla);
    EXPECT_NE(faltante.error.find("No se pudo abrir el archivo weather.dat"), std::string::npos);
    EXPECT_FALSE(leer(kEncabezado).resultado.ok());
    EXPECT_FALSE(leer("").resultado.ok());
    const std::string largo(256, 'x');
    // A 256-character first line is refused naming the file; below, 255 x's replacing "a" keep
    // five header lines and are accepted, so the limit lies between them.
    auto conLargo = leer(largo + "\n" + kEncabezado + registros(1, 365));
    EXPECT_FALSE(conLargo.resultado.ok());
    EXPECT_NE(conLargo.resultado.error.find("weather.dat"), std::string::npos);
    // 255 characters are still a header line.
    EXPECT_TRUE(leer(std::string(255, 'x') + "\nb\nc\nd\ne\n" + registros(1, 365)).resultado.ok());
}

}  // namespace
}  // namespace pradelia
