/*
 * Tests the scenario file reader: analizarEscenarios takes TOML text as if read from a fixed path,
 * joins relative paths to that file's directory, and returns either an ArchivoEscenarios or an
 * error starting with the path, line and column. Top-level keys give weather, years, soil and
 * seed, [parametros] sets the base scenario, and [factores] holds lists or desde/hasta/paso ranges
 * whose value counts multiply into the scenario count. Further tests cover misspellings with
 * suggestions, range and duplicate checks, refusal of non-ASCII characters outside strings and
 * comments, crop names in any spelling, and prepararEscenarios naming the place of a referenced
 * file that fails.
 */
#include <gtest/gtest.h>

#include <array>

#include "io/claves_ascii.h"
#include "io/lector_escenarios.h"
#include "io/preparacion_escenarios.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

namespace fs = std::filesystem;

// The path is never opened; it only anchors relative paths ("clima" becomes /datos/clima) and
// begins every error message.
const fs::path kArchivo = "/datos/escenarios.toml";

LecturaEscenarios analizar(const std::string& texto) {
    return analizarEscenarios(texto, kArchivo);
}

TEST(LectorEscenarios, ArchivoCompleto) {
    const auto l = analizar(R"(
clima = "clima"
anios = { desde = 1970, hasta = 1974 }
suelo = "../soil.dat"
semilla = 42

[parametros]
dia-ini = 250
cultivo = "soja"
grilla = true
espaciamiento = 52.5

[factores]
fecha-siembra = [280, 300, 320]
densidad = { desde = 5, hasta = 6, paso = 0.1 }
cultivo = ["maiz", "girasol"]
suelo = ["/otro/suelo.dat"]
)");
    ASSERT_TRUE(l.archivo) << l.error;
    const ArchivoEscenarios& a = *l.archivo;
    const ConjuntoEscenarios& c = a.conjunto;
    EXPECT_EQ(a.clima, "/datos/clima");
    // The years range expands from desde to hasta inclusive.
    EXPECT_EQ(c.anios, (std::vector<int>{1970, 1971, 1972, 1973, 1974}));
    EXPECT_EQ(c.semilla, 42u);
    EXPECT_EQ(c.base.diaIni, 250);
    EXPECT_EQ(c.base.cultivo, Cultivo::Soja);
    // grilla = true is stored inverted, as sinGrilla false.
    EXPECT_FALSE(c.base.sinGrilla);
    EXPECT_EQ(c.base.espaciamiento, 52.5f);
    ASSERT_EQ(a.suelos.size(), 2u);
    // A relative soil path is joined to the file's directory as written, keeping the "..".
    EXPECT_EQ(a.suelos[0], "/datos/../soil.dat");
    EXPECT_EQ(a.suelos[1], "/otro/suelo.dat");
    EXPECT_EQ(a.lugarSuelos[1].linea, 17);

    // Factors in the order of the file, not by name.
    ASSERT_EQ(c.factores.size(), 4u);
    EXPECT_EQ(c.factores[0].nombre, "fecha-siembra");
    EXPECT_EQ(c.factores[1].nombre, "densidad");
    EXPECT_EQ(c.factores[2].clase, ClaseFactor::Cultivo);
    EXPECT_EQ(c.factores[3].clase, ClaseFactor::Suelo);
    // Index 0 of suelos is the top-level soil, so the one factor soil is index 1.
    EXPECT_EQ(c.factores[3].valores[0].numero, 1) << "index of the soil file";
    const auto& densidades = c.factores[1].valores;
    ASSERT_EQ(densidades.size(), 11u) << "5 to 6 by 0.1, both ends";
    EXPECT_EQ(densidades[3].texto, "5.3") << "no binary noise in the tables";
    EXPECT_EQ(densidades.back().numero, 6);
    EXPECT_EQ(c.factores[2].valores[1].numero, static_cast<double>(Cultivo::Girasol));
    // 3 sowing dates × 11 densities × 2 crops × 1 soil gives 66 scenarios.
    EXPECT_EQ(c.nEscenarios(), 3u * 11 * 2 * 1);
}

TEST(LectorEscenarios, ErroresConArchivoLineaYColumna) {
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    const std::string cabeza = "clima = \"w.dat\"\nsuelo = \"s.dat\"\n";
    const Caso casos[] = {
        {"semila = 3\n", ":3:1: Nombre desconocido \"semila\"; ¿quiso decir \"semilla\"?"},
        {"[factores]\ndensidd = [1]\n",
         ":4:1: Parámetro desconocido \"densidd\"; ¿quiso decir \"densidad\"?"},
        {"[parametros]\nFecha-Siembra = 300\n", "¿quiso decir \"fecha-siembra\"?"},
        {"[factores]\ndensidad = []\n", ":4:12: El factor \"densidad\" no tiene valores."},
        {"[factores]\ndensidad = { desde = 5, hasta = 10, paso = 2 }\n",
         ":4:44: El paso 2 no llega de 5 a 10 (5 + 2 × 2 = 9)."},
        {"[factores]\ndensidad = { desde = 5, hasta = 1, paso = 2 }\n",
         "\"hasta\" (1) es menor que \"desde\" (5)"},
        {"[factores]\ndensidad = { desde = 5, hasta = 10, paso = 0 }\n",
         "\"paso\" debe ser mayor que 0."},
        // A step far past the span reaches nothing beyond "desde".
        {"[factores]\ndensidad = { desde = 5, hasta = 10, paso = 5e9 }\n",
         "El paso 5e+09 no llega de 5 a 10"},
        {"[factores]\ndensidad = { desde = 5, hasta = 10, paso = 100 }\n",
         "El paso 100 no llega de 5 a 10"},
        {"[factores]\ndensidad = { desde = 5, hasta = 10, paso = inf }\n",
         "\"paso\" debe ser un número finito"},
        // The soybean days are checked where a scenario reads them.
        {"[parametros]\ncultivo = \"soja\"\ndia-fin-exp = 0\n", ":5:15: \"dia-fin-exp\" = 0"},
        {"[factores]\ncultivo = [\"maiz\", \"soja\"]\ndia-com-llen = [90, 400]\n",
         ":5:21: \"dia-com-llen\" = 400"},
        {"[factores]\ndensidad = { desde = 5, paso = 1 }\n", "necesita \"hasta\""},
        {"[factores]\ndensidad = [7, 150]\n",
         ":4:16: \"densidad\" = 150 está fuera del rango de Densidad (Pl/m2): 0 a 100 plantas/m²."},
        {"[factores]\nfecha-siembra = [300.5]\n", "debe ser entero, no 300.5"},
        {"[factores]\ncultivo = [\"soya\"]\n",
         "Cultivo desconocido \"soya\"; ¿quiso decir \"soja\"?"},
        // A decimal comma splits a value in two: refused, naming the value
        // repeated and the period.
        {"[factores]\ndensidad = [5, 7,5]\n",
         ":4:12: El factor \"densidad\" repite el valor 5. Si es un número con coma decimal "
         "(7,5), TOML lo lee como dos valores: escríbalo con punto (7.5)."},
        {"[factores]\nfecha-siembra = [300, 310, 300, 310]\n", "repite los valores 300, 310."},
        {"[factores]\ncultivo = [\"maiz\", \"Maíz\"]\n",
         "El factor \"cultivo\" repite el valor maiz."},
        {"[factores]\ngrilla = { desde = 0, hasta = 1, paso = 1 }\n",
         "debe ser una lista de valores."},
        {"[parametros]\nespaciamiento = -3\n", "fuera del rango"},
        {"[parametros]\ndensidad = \"7\"\n", "\"densidad\" debe ser un número."},
        {"[parametros]\nsuelo = \"x\"\n", "Parámetro desconocido \"suelo\""},
        {"anios = []\n", "La lista de años está vacía."},
        {"anios = [1990, 1990]\n", "El año 1990 está repetido."},
        {"anios = { desde = 1990, hasta = 1980 }\n", "es anterior a \"desde\""},
        {"semilla = -1\n", "\"semilla\" debe ser un entero"},
        {"densidad = [1,\n", ":3:"},  // TOML syntax: the parser's own message and place
    };
    for (const auto& caso : casos) {
        const auto l = analizar(cabeza + caso.texto);
        EXPECT_FALSE(l.archivo) << caso.texto;
        // rfind from position 0 checks that the error starts with the file path and a colon.
        EXPECT_EQ(l.error.rfind(kArchivo.string() + ":", 0), 0u) << l.error;
        EXPECT_NE(l.error.find(caso.esperado), std::string::npos) << caso.texto << "\n" << l.error;
    }
    // Without clima or without suelo the file is refused, naming the missing key.
    EXPECT_NE(analizar("suelo = \"s\"\n").error.find("Falta \"clima\""), std::string::npos);
    EXPECT_NE(analizar("clima = \"c\"\n").error.find("Falta \"suelo\""), std::string::npos);
    // A path that does not exist is reported as not opened, with the path.
    EXPECT_NE(
        leerEscenarios("/no/existe.toml").error.find("No se pudo abrir el archivo /no/existe.toml"),
        std::string::npos);
}

// A name with an accent used to reach undefined behaviour inside the TOML
// parser; it is refused before parsing, naming its place. Accents inside
// strings and comments stay allowed.
TEST(LectorEscenarios, AcentosSoloEnCadenasYComentarios) {
    const std::string cabeza = "clima = \"w.dat\"\nsuelo = \"s.dat\"\n";
    const struct {
        const char* texto;
        const char* lugar;
    } rechazados[] = {
        {"año = 1\n", ":3:2: "},
        {"[parámetros]\n", ":3:5: "},
        {"semilla = 3 ñ\n", ":3:13: "},
        {"'a' = 'á' \u00a0\n", ":3:11: "},
        {"x = \"\"\"\ná\"\n\"\"\" é\n", ":5:5: "},
        // A quote inside a bare value does not open a string: the parser
        // scans on to the next blank.
        {"x = 1\"año\n", ":3:8: "},
        {"x = 1=\"ñ\"\n", ":3:8: "},
        // After a backslash in a multi-line string the parser tests the next
        // character, and the first one past a line-ending backslash, as blanks.
        {"x = \"\"\"\\ñ\"\"\"\n", ":3:9: "},
        {"x = \"\"\"a\\\n  ñ\"\"\"\n", ":4:3: "},
    };
    for (const auto& caso : rechazados) {
        const auto l = analizar(cabeza + caso.texto);
        EXPECT_FALSE(l.archivo) << caso.texto;
        EXPECT_NE(l.error.find(kArchivo.string() + caso.lugar + "un carácter no ASCII"),
                  std::string::npos)
            << caso.texto << "\n"
            << l.error;
    }
    // Accents in comments, basic strings and a multi-line literal string pass the full parse.
    const auto bien = analizar(
        "# años y más\nclima = \"clima/años\" # ñ\nsuelo = '''\nsuelo \"ñ\".dat'''\n"
        "[factores]\ncultivo = [\"maiz\"] # maíz\n");
    EXPECT_TRUE(bien.archivo) << bien.error;
    // Shapes whose strings and comments may hold any character.
    const char* admitidos[] = {
        "\xEF\xBB\xBF# años\nx = 1\n",
        "x = { nombre = \"año\", 'clé' = [ \"ñ\", \"é\" ] }\n",
        "a.\"b ñ\" . c = 1 # ñ\n[ \"tabla ñ\" . x ]\n[[lista]] # ñ\n",
        "x = \"\"\"a\"\"\"\" # ñ\ny = '''b''''' # ñ\nz = \"\"\"\\\n   a\"\"\" # ñ\n",
        "x = [\n  [1, 2], # ñ\n  'ñ',\n]\n",
    };
    // noAsciiFueraDeCadenas is called directly and must find nothing in shapes such as inline
    // tables with quoted keys, dotted and quoted table headers, array-of-tables headers,
    // multi-line strings closed by extra quotes or continued after a backslash, and nested arrays
    // carrying comments.
    for (const char* texto : admitidos) EXPECT_FALSE(noAsciiFueraDeCadenas(texto)) << texto;
}

// Crop names in any case and with or without accent, as a person writes them.
TEST(LectorEscenarios, CultivoEnCualquierFormaDeEscribirlo) {
    const struct {
        const char* nombre;
        Cultivo cultivo;
    } casos[] = {{"maiz", Cultivo::Maiz},      {"Maíz", Cultivo::Maiz},
                 {"MAÍZ", Cultivo::Maiz},      {"MAIZ", Cultivo::Maiz},
                 {"Soja", Cultivo::Soja},      {"girasol", Cultivo::Girasol},
                 {"GIRASOL", Cultivo::Girasol}};
    for (const auto& c : casos) {
        // The same spelling is given both as the base crop and as the only value of the crop
        // factor.
        const auto l =
            analizar("clima = \"c\"\nsuelo = \"s\"\n[parametros]\ncultivo = \"" +
                     std::string(c.nombre) + "\"\n[factores]\ncultivo = [\"" + c.nombre + "\"]\n");
        ASSERT_TRUE(l.archivo) << c.nombre << ": " << l.error;
        EXPECT_EQ(l.archivo->conjunto.base.cultivo, c.cultivo) << c.nombre;
        const auto& valor = l.archivo->conjunto.factores[0].valores[0];
        EXPECT_EQ(valor.numero, static_cast<double>(c.cultivo)) << c.nombre;
        // The tables write the crop's own name, whatever the file said.
        EXPECT_EQ(valor.texto,
                  std::string(std::array{"maiz", "soja",
                                         "girasol"}[static_cast<std::size_t>(valor.numero)]));
    }
}

TEST(LectorEscenarios, RangoDecimalQueLlegaAlFinal) {
    // 0.1 is not exact in binary: 0.3 / 0.1 is 2.9999999999999996.
    const auto l = analizar(
        "clima = \"c\"\nsuelo = \"s\"\n[factores]\nescala = { desde = 0.1, hasta = 0.4, paso = 0.1 "
        "}\n");
    ASSERT_TRUE(l.archivo) << l.error;
    const auto& v = l.archivo->conjunto.factores[0].valores;
    // All four values 0.1 to 0.4 are expected, so rounding does not lose the last step, and the
    // third value's text is "0.3".
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[2].texto, "0.3");
}

// Where no scenario reads the soybean days (another crop, or no crop model),
// any number is taken for them, as in the window.
TEST(LectorEscenarios, DiasDeLaSojaSinUsoNoSeVerifican) {
    const std::string cabeza = "clima = \"w.dat\"\nsuelo = \"s.dat\"\n";
    // dia-fin-exp 0 with no crop given, dia-com-llen 400 under a soybean base with sin-cultivo,
    // and 400 among factor crops that exclude soybean.
    for (const char* texto : {
             "[parametros]\ndia-fin-exp = 0\n",
             "[parametros]\ncultivo = \"soja\"\nsin-cultivo = true\ndia-com-llen = 400\n",
             "[factores]\ncultivo = [\"maiz\", \"girasol\"]\ndia-com-llen = [90, 400]\n",
         }) {
        const auto l = analizar(cabeza + texto);
        EXPECT_TRUE(l.archivo) << texto << l.error;
    }
}

TEST(PreparacionEscenarios, ArchivosQueFallanNombranElLugar) {
    prueba::DirectorioTemporal dir;
    // The example data supplies the weather.dat and soil.dat the cases name.
    dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
    // A soil file that preparation refuses, named in the first case.
    dir.escribir("malo.dat", "1\n2\n3\n4\n5\n6\n20 | 0.1 0.2 0.3\n");
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    const Caso casos[] = {
        {"clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n[factores]\nsuelo = [\"soil.dat\", "
         "\"malo.dat\"]\n",
         ":4:22: malo.dat: "},
        {"clima = \"falta.dat\"\nsuelo = \"soil.dat\"\n", ":1:9: No se pudo abrir el archivo"},
        {"clima = \"weather.dat\"\nanios = [1990]\nsuelo = \"soil.dat\"\n",
         ":2:9: weather.dat tiene un solo año sin fecha"},
        {"clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n[factores]\ngrilla = [false, true]\n",
         "el modo grilla necesita \"coordenadas\""},
    };
    // Every case parses; the failure comes from prepararEscenarios reading the files named, and
    // still points at the key's value: "clima = " is 8 characters, so column 9 is the opening
    // quote.
    for (const auto& caso : casos) {
        // The same e.toml is rewritten for each case.
        const fs::path archivo = dir.escribir("e.toml", caso.texto);
        auto l = leerEscenarios(archivo);
        ASSERT_TRUE(l.archivo) << l.error;
        EscenariosPreparados p;
        // The parsed file is moved into preparation, and the returned string is the error,
        // expected to start with the TOML path.
        const std::string error = prepararEscenarios(std::move(*l.archivo), p);
        EXPECT_EQ(error.rfind(archivo.string() + ":", 0), 0u) << error;
        EXPECT_NE(error.find(caso.esperado), std::string::npos) << caso.texto << "\n" << error;
    }
}

}  // namespace
}  // namespace pradelia
