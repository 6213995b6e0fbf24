/*
 * Runs the command-line program through ejecutarCli on a fresh temporary copy of the example
 * inputs, then checks its exit status, standard output and error, and the files it writes. The
 * fixture copies the examples in SetUp, and enDir points every run at that copy with --dir. filas
 * counts the data rows of the HTML report. Successful runs must exit with 0, refused arguments
 * with 2 and write no report, out-of-range values with 2 and leave an earlier report untouched,
 * and a missing input file with 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;
namespace fs = std::filesystem;

class Cli : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string enDir(const std::string& argumentos) const {
        // The path is wrapped in single quotes so that a directory name with spaces stays one
        // argument once the string is split.
        return "--dir '" + dir.ruta().string() + "' " + argumentos;
    }
    int filas(const std::string& archivo = "salida1.htm") const {
        const std::string texto = dir.leer(archivo);
        int n = 0;
        // Each data row and the heading row start with "<tr><td><b>". Advancing pos by one after a
        // match makes the next search begin past that match.
        for (std::size_t pos = 0; (pos = texto.find("<tr><td><b>", pos)) != std::string::npos;
             ++pos)
            ++n;
        // A report with 102 such rows gives 101. A file with no such row, or an empty one, gives
        // -1.
        return n - 1;  // the heading row
    }
    prueba::DirectorioTemporal dir;
};

TEST_F(Cli, TemporadaPorDefectoConRegistroYCsv) {
    const auto s = ejecutarCli(enDir("--log '" + (dir / "log.txt").string() + "' --csv '" +
                                     (dir / "series.csv").string() + "'"));
    ASSERT_EQ(s.estado, 0) << s.error;
    // The default season, with no season options given, gives 101 daily rows.
    EXPECT_EQ(filas(), 101);
    EXPECT_NE(s.salida.find("Superficie final del manchón: "), std::string::npos);
    EXPECT_NE(s.salida.find("Escrito: " + (dir / "salida1.htm").string() + ", " +
                            (dir / "log.txt").string() + ", " + (dir / "series.csv").string() +
                            ", " + (dir / "series.csv.json").string() + "\n"),
              std::string::npos)
        << s.salida;
    const std::string log = dir.leer("log.txt");
    // rfind with position 0 can only match at the start, so comparing its result with 0 checks for
    // a prefix.
    EXPECT_EQ(log.rfind("herram\n1\ndenso\n1\nProcesando iteraciones:\nF-siembra\n", 0), 0u);
    EXPECT_NE(log.find("Superficie Cubierta (m2): \n0\nCrecimiento Gramón (g)\n"),
              std::string::npos);
    const std::string csv = dir.leer("series.csv");
    EXPECT_EQ(csv.rfind("dia,diaJuliano,tmax,", 0), 0u);
    // 102 line ends: the heading line plus the same 101 days that filas() counts in the HTML
    // report.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 102);

    // Its sidecar names every column in order, each with its unit, and the
    // files the run read.
    const auto esquema = nlohmann::json::parse(dir.leer("series.csv.json"));
    // The sidecar's field names, joined with commas, must equal the CSV's first line, so both the
    // column order and the column count must match.
    const std::string cabecera = csv.substr(0, csv.find('\n'));
    std::string nombres;
    for (const auto& campo : esquema["fields"]) {
        nombres += (nombres.empty() ? "" : ",") + campo["name"].get<std::string>();
        ASSERT_TRUE(campo.contains("unit")) << campo;
        EXPECT_FALSE(campo["unit"].get<std::string>().empty()) << campo;
    }
    EXPECT_EQ(nombres, cabecera);
    const auto& campos = esquema["fields"];
    // Index 1 is the second column, diaJuliano, per the heading checked above.
    EXPECT_EQ(campos[1]["unit"], "día juliano");
    EXPECT_EQ(std::find_if(campos.begin(), campos.end(),
                           [](const auto& c) { return c["name"] == "supGramon"; })
                  ->at("unit"),
              "m²");
    std::string leidos;
    for (const auto& entrada : esquema["pradelia"]["entradas"])
        leidos += entrada["archivo"].get<std::string>() + "\n";
    EXPECT_NE(leidos.find((dir / "weather.dat").string()), std::string::npos) << leidos;
    EXPECT_NE(leidos.find((dir / "soil.dat").string()), std::string::npos) << leidos;

    // Standard output gets the table alone, and no sidecar is made for it.
    const auto aSalida = ejecutarCli(enDir("--csv -"));
    ASSERT_EQ(aSalida.estado, 0) << aSalida.error;
    EXPECT_EQ(aSalida.salida.rfind("dia,diaJuliano,", 0), 0u);
    // Looks for the sidecar both in the working copy and in the test process's own current
    // directory.
    EXPECT_FALSE(fs::exists(dir / "-.json") || fs::exists("-.json"));
}

TEST_F(Cli, OpcionesDeLaTemporada) {
    struct Caso {
        const char* argumentos;
        int filas;
    };
    const Caso casos[] = {
        {"--dia-ini 100 --dia-fin 200 --fecha-siembra 120", 100},
        {"--dia-ini 200.9 --dia-fin 200 --fecha-siembra 201", 365},  // truncated toward zero
        {"--sin-agua --sin-cultivo --radio-inicial 0", 101},
        {"--densidad 9.5 --espaciamiento 52.5 --inicio-gramon 1 --biomasa-aerea 10 --biomasa-subt "
         "5",
         101},
    };
    for (const auto& caso : casos) {
        const auto s = ejecutarCli(enDir(caso.argumentos));
        ASSERT_EQ(s.estado, 0) << caso.argumentos << "\n" << s.error;
        EXPECT_EQ(filas(), caso.filas) << caso.argumentos;
    }
    // Each run overwrites salida1.htm, so this checks the report of the last case, which set a
    // density of 9.5.
    EXPECT_NE(dir.leer("salida1.htm").find("<bR>Densidad Cultivo (Pl/m2):9.5\n"),
              std::string::npos);
}

TEST_F(Cli, ArgumentosInvalidosSalenCon2SinEscribir) {
    const char* casos[] = {
        "--dia-ini 0",         "--dia-fin 366",   "--fecha-siembra abc",
        "--densidad 7,5",      "--escala 0",      "--escala -3",
        "--herram 3",          "--denso 0",       "--cultivo trigo",
        "--no-existe",         "--dia-ini 1e300", "--cultivo soja --dia-com-llen 0",
        "--radio-inicial 1e39"};
    for (const char* caso : casos) {
        const auto s = ejecutarCli(enDir(caso));
        EXPECT_EQ(s.estado, 2) << caso;
        EXPECT_FALSE(s.error.empty()) << caso;
        // Nothing earlier in this test produces a report, so the file existing here can only mean
        // a refused run wrote one.
        EXPECT_FALSE(std::filesystem::exists(dir / "salida1.htm")) << caso;
    }
    // A non-numeric density must also name the field's label in the error.
    const auto s = ejecutarCli(enDir("--densidad abc"));
    EXPECT_NE(s.error.find("Densidad (Pl/m2):"), std::string::npos);
}

// Values that are impossible or make a formula meaningless are refused before
// anything is read or written: the previous report stays byte for byte.
TEST_F(Cli, ValoresFueraDeRangoSalenCon2YDejanElReporteAnterior) {
    struct Caso {
        const char* argumentos;
        const char* etiqueta;
    };
    const Caso casos[] = {
        {"--densidad -3", "Densidad (Pl/m2):"},
        {"--densidad 1e9", "Densidad (Pl/m2):"},
        {"--espaciamiento 0", "Espaciamiento (cm):"},
        {"--espaciamiento 282", "Espaciamiento (cm):"},
        {"--espaciamiento 8997", "Espaciamiento (cm):"},
        {"--biomasa-aerea -50", "Biomasa Aérea (g)"},
        {"--biomasa-subt 3e38", "Biomasa Subterránea (g)"},
        {"--radio-inicial -5", "Radio Inicial (cm)"},
        {"--radio-inicial 7.3e18", "Radio Inicial (cm)"},
        {"--grilla --escala 7.5e20", "Escala"},
        {"--inicio-gramon 400", "Inicio Simulación Gramón (días):"},
    };
    // A successful run first creates a report. A marker is then appended and the file rewritten in
    // binary mode, so the later byte-for-byte comparisons can tell whether any refused run touched
    // it.
    ASSERT_EQ(ejecutarCli(enDir("--seed 1")).estado, 0);
    const std::string anterior = dir.leer("salida1.htm") + "<!-- anterior -->\n";
    {
        std::ofstream f(dir / "salida1.htm", std::ios::binary);
        f << anterior;
    }
    for (const auto& caso : casos) {
        const auto s = ejecutarCli(enDir(caso.argumentos));
        EXPECT_EQ(s.estado, 2) << caso.argumentos;
        EXPECT_NE(s.error.find(caso.etiqueta), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(" debe ser "), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(" está fuera de rango."), std::string::npos) << s.error;
        // Standard output stays empty because the refusal happens before the soil file is read.
        EXPECT_EQ(s.salida, "") << caso.argumentos;  // nothing read: no soil echo
        EXPECT_EQ(dir.leer("salida1.htm"), anterior) << caso.argumentos;
    }
}

// Values that leave part of the run inert run with a warning.
TEST_F(Cli, ValoresQueDejanInerteParteDeLaCorridaAvisan) {
    // Each of these values still runs the full default 101-day season, and writes a line starting
    // with "aviso: " to standard error.
    const char* casos[] = {"--fecha-siembra 200", "--inicio-gramon 150", "--densidad 0"};
    for (const char* caso : casos) {
        const auto s = ejecutarCli(enDir(caso));
        EXPECT_EQ(s.estado, 0) << caso << "\n" << s.error;
        EXPECT_NE(s.error.find("aviso: "), std::string::npos) << caso;
        EXPECT_EQ(filas(), 101) << caso;
    }
}

TEST_F(Cli, ArchivoDeEntradaFaltanteSaleCon1) {
    // Without the weather file the run must fail with status 1 and write no report.
    std::filesystem::remove(dir / "weather.dat");
    const auto s = ejecutarCli(enDir(""));
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.error.find("No se pudo abrir el archivo weather.dat"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "salida1.htm"));
}

TEST_F(Cli, AyudaListaLasOpciones) {
    // --help is given without --dir, so it needs no working directory.
    const auto s = ejecutarCli("--help");
    EXPECT_EQ(s.estado, 0);
    for (const char* opcion :
         {"--dir", "--dia-ini", "--cultivo", "--sin-agua", "--grilla", "--herram", "--log", "--csv",
          "--seed", "--images", "--dia-com-llen"})
        EXPECT_NE(s.salida.find(opcion), std::string::npos) << opcion;
}

}  // namespace
}  // namespace pradelia
