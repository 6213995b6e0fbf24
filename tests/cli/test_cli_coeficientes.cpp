// The model's coefficients from the command line and from scenario files:
// --coef, --list-coefs, [coeficientes] and coef.NAME factors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/catalogos/catalogo_coeficientes.h"
#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;
namespace fs = std::filesystem;

class CliCoeficientes : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string enDir(const std::string& argumentos) const {
        // Every run also writes its log to log.txt, so tests can compare logs or check that none
        // was written.
        return "--dir '" + dir.ruta().string() + "' --seed 7 --log '" + (dir / "log.txt").string() +
               "' " + argumentos;
    }
    prueba::DirectorioTemporal dir;
};

TEST_F(CliCoeficientes, CambiarUnoCambiaLaTemporadaYLoDice) {
    // A baseline run with no coefficients gives the report and log that the later runs are
    // compared with.
    ASSERT_EQ(ejecutarCli(enDir("")).estado, 0);
    const std::string salida = dir.leer("salida1.htm");
    const std::string log = dir.leer("log.txt");

    // The default given by hand is no change at all.
    auto s = ejecutarCli(enDir("--coef eurGramon=3.7 --coef tbaseMaiz=8"));
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(dir.leer("salida1.htm"), salida);
    EXPECT_EQ(dir.leer("log.txt"), log);

    // Repeated, the last value of a name counts.
    s = ejecutarCli(enDir("--coef eurGramon=5 --coef eurGramon=2.5 --coef zonaGramon=600"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const std::string cambiada = dir.leer("salida1.htm");
    EXPECT_NE(cambiada, salida);
    EXPECT_NE(cambiada.find("<bR>Coeficiente eurGramon (g/MJ PAR): 2.5\n"
                            "<bR>Coeficiente zonaGramon (mm): 600\n"),
              std::string::npos);
    EXPECT_EQ(cambiada.find("Coeficiente eurGramon (g/MJ PAR): 5"), std::string::npos);
    // The log must start with these lines: the coefficient name and value pairs come after the
    // herram and denso pairs and before "Procesando iteraciones:".
    EXPECT_EQ(dir.leer("log.txt").rfind("herram\n1\ndenso\n1\ncoeficiente eurGramon\n2.5\n"
                                        "coeficiente zonaGramon\n600\nProcesando iteraciones:\n",
                                        0),
              0u);
}

TEST_F(CliCoeficientes, RechazosSinEscribirNada) {
    struct Caso {
        const char* argumentos;
        const char* mensaje;
    };
    // Covers a misspelled name with a suggestion, an out-of-range value, a fraction for an integer
    // coefficient, a missing name or value, a decimal comma, and nan. The last case shows that
    // every --coef is checked, even after a valid one.
    const Caso casos[] = {
        {"--coef eurGramn=3",
         "--coef: Coeficiente desconocido \"eurGramn\"; ¿quiso decir \"eurGramon\"?"},
        {"--coef eurGramon=9",
         "--coef: eurGramon debe ser de 0.5 a 8 (g/MJ PAR); 9 está fuera de rango"},
        {"--coef diasAntesSenescenciaGirasol=2.5", "debe ser entero"},
        {"--coef eurGramon", "\"eurGramon\" debe tener la forma NOMBRE=VALOR"},
        {"--coef =3", "\"=3\" debe tener la forma NOMBRE=VALOR"},
        {"--coef eurGramon=", "debe tener la forma NOMBRE=VALOR"},
        {"--coef eurGramon=3,5", "\"3,5\" no es un número válido para eurGramon"},
        {"--coef eurGramon=nan", "no es un número válido"},
        // A good coefficient does not let a bad one after it through.
        {"--coef eurGramon=3 --coef tbaseMaiz=99", "tbaseMaiz debe ser de 0 a 15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const auto s = ejecutarCli(enDir(c.argumentos));
        EXPECT_EQ(s.estado, 2);
        EXPECT_NE(s.error.find(c.mensaje), std::string::npos) << s.error;
        // The fixture never creates these files, so their absence shows a refused --coef stops
        // before the report or log is opened.
        EXPECT_FALSE(fs::exists(dir / "salida1.htm"));
        EXPECT_FALSE(fs::exists(dir / "log.txt"));
    }
}

TEST(CliListaCoeficientes, UnaLineaPorFilaDelCatalogo) {
    // --list-coefs needs no --dir or input files.
    const auto s = ejecutarCli("--list-coefs");
    ASSERT_EQ(s.estado, 0) << s.error;
    std::istringstream lineas(s.salida);
    std::string linea;
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        ASSERT_TRUE(std::getline(lineas, linea));
        std::vector<std::string> campos;
        std::istringstream partes(linea);
        for (std::string campo; std::getline(partes, campo, '\t');) campos.push_back(campo);
        ASSERT_EQ(campos.size(), 6u) << linea;
        EXPECT_EQ(campos[0], d.nombre);
        EXPECT_EQ(campos[1], d.proceso);
        EXPECT_EQ(campos[2], d.unidad);
        EXPECT_EQ(campos[4], textoRangoCoeficiente(d));
        EXPECT_EQ(campos[5].rfind(d.significado, 0), 0u);
    }
    // No lines may follow the catalog rows.
    EXPECT_FALSE(std::getline(lineas, linea));
    EXPECT_NE(s.salida.find("eurGramon\tgramón\tg/MJ PAR\t3.7\t0.5 a 8\t"), std::string::npos);
    EXPECT_NE(s.salida.find("costoReservaSoja\tsoja\tg/g\t0.0325\t"), std::string::npos);
}

// Scenario files: [coeficientes] sets the base, coef.NAME varies one, as a
// dotted key or quoted; each appears as a factor column of temporadas.csv.
class EscenariosCoeficientes : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    prueba::SalidaCli correr(const std::string& toml, const std::string& salida) {
        std::ofstream(dir / "e.toml") << "clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n" << toml;
        // Runs the escenarios subcommand, which writes temporadas.csv into the --salida directory.
        return ejecutarCli("escenarios '" + (dir / "e.toml").string() + "' --salida '" +
                           (dir / salida).string() + "'");
    }
    // The rows of temporadas.csv, header first.
    std::vector<std::string> filas(const std::string& salida) {
        std::istringstream texto(dir.leer(salida + "/temporadas.csv"));
        std::vector<std::string> resultado;
        for (std::string linea; std::getline(texto, linea);) resultado.push_back(linea);
        return resultado;
    }
    prueba::DirectorioTemporal dir;
};

TEST_F(EscenariosCoeficientes, BaseYFactores) {
    // The dotted key and the quoted key with a range should give the same file: desde 2.5, hasta
    // 3.7, paso 1.2 yields exactly 2.5 and 3.7.
    auto s = correr("[factores]\ncoef.eurGramon = [2.5, 3.7]\n", "punteada");
    ASSERT_EQ(s.estado, 0) << s.error;
    s = correr("[factores]\n\"coef.eurGramon\" = { desde = 2.5, hasta = 3.7, paso = 1.2 }\n",
               "citada");
    ASSERT_EQ(s.estado, 0) << s.error;
    s = correr("[coeficientes]\neurGramon = 2.5\n", "base");
    ASSERT_EQ(s.estado, 0) << s.error;
    s = correr("", "defecto");
    ASSERT_EQ(s.estado, 0) << s.error;

    const auto punteada = filas("punteada");
    // One header plus one row for each of the two factor values.
    ASSERT_EQ(punteada.size(), 3u);
    EXPECT_EQ(punteada, filas("citada"));
    EXPECT_EQ(punteada[0].rfind("escenario,coef.eurGramon,anio,", 0), 0u);
    EXPECT_EQ(punteada[1].rfind("1,2.5,", 0), 0u);
    EXPECT_EQ(punteada[2].rfind("2,3.7,", 0), 0u);
    // A season's results (between the factors and the seed, before the
    // warnings, none here) are those of the same values given as the base,
    // or left at the defaults.
    const auto resultados = [](const std::string& fila, int factores) {
        std::size_t desde = 0;
        for (int i = 0; i <= factores; ++i) desde = fila.find(',', desde) + 1;
        return fila.substr(desde, fila.rfind(',', fila.rfind(',') - 1) - desde);
    };
    const auto base = filas("base");
    const auto defecto = filas("defecto");
    ASSERT_EQ(base.size(), 2u);
    ASSERT_EQ(defecto.size(), 2u);
    EXPECT_EQ(resultados(punteada[1], 1), resultados(base[1], 0));
    EXPECT_EQ(resultados(punteada[2], 1), resultados(defecto[1], 0));
    EXPECT_NE(resultados(base[1], 0), resultados(defecto[1], 0));
}

TEST_F(EscenariosCoeficientes, RechazosConLugarYSugerencia) {
    struct Caso {
        const char* toml;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"[coeficientes]\neurGramn = 3\n",
         "e.toml:4:1: Coeficiente desconocido \"eurGramn\"; ¿quiso decir \"eurGramon\"?"},
        {"[coeficientes]\neurGramon = 30\n",
         "\"coef.eurGramon\" = 30 está fuera del rango de eurGramon: 0.5 a 8 g/MJ PAR."},
        {"[coeficientes]\neurGramon = \"3\"\n", "debe ser un número"},
        {"[factores]\ncoef.eurGramn = [3]\n",
         "Coeficiente desconocido \"eurGramn\"; ¿quiso decir \"eurGramon\"?"},
        {"[factores]\n\"coef.tbaseMaz\" = [3]\n", "¿quiso decir \"tbaseMaiz\"?"},
        {"[factores]\ncoef.eurGramon = [3, 9]\n", "fuera del rango"},
        {"[factores]\ncoef.diasAntesSenescenciaGirasol = [12.5]\n", "debe ser entero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.toml);
        const auto s = correr(c.toml, "nada");
        EXPECT_EQ(s.estado, 1);  // a mistake in an input file, as for a run parameter
        EXPECT_NE(s.error.find(c.mensaje), std::string::npos) << s.error;
        // A refused scenario file creates no output directory.
        EXPECT_FALSE(fs::exists(dir / "nada"));
    }
}

}  // namespace
}  // namespace pradelia
