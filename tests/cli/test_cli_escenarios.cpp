#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;
namespace fs = std::filesystem;

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> resultado;
    std::istringstream entrada(texto);
    for (std::string linea; std::getline(entrada, linea);) resultado.push_back(linea);
    return resultado;
}

// Fields of a CSV line; quotes kept, so that a quoted comma stays in its field.
std::vector<std::string> columnas(const std::string& linea) {
    std::vector<std::string> resultado(1);
    bool entreComillas = false;
    for (const char c : linea) {
        if (c == '"') entreComillas = !entreComillas;
        if (c == ',' && !entreComillas)
            resultado.emplace_back();
        else
            resultado.back().push_back(c);
    }
    return resultado;
}

// A run's table as rows of named fields.
struct Tabla {
    std::vector<std::string> cabecera;
    std::vector<std::vector<std::string>> filas;
    explicit Tabla(const std::string& texto) {
        auto ls = lineas(texto);
        if (ls.empty()) return;
        cabecera = columnas(ls[0]);
        for (std::size_t i = 1; i < ls.size(); ++i) filas.push_back(columnas(ls[i]));
    }
    const std::string& en(std::size_t fila, const std::string& nombre) const {
        const auto i = std::find(cabecera.begin(), cabecera.end(), nombre) - cabecera.begin();
        return filas.at(fila).at(static_cast<std::size_t>(i));
    }
};

class CliEscenarios : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string escenarios(const std::string& toml, const std::string& argumentos,
                           const std::string& nombre = "e.toml") {
        dir.escribir(nombre, toml);
        return "escenarios '" + (dir / nombre).string() + "' " + argumentos;
    }
    std::string salida(const std::string& sub) const {
        return "--salida '" + (dir / sub).string() + "'";
    }
    prueba::DirectorioTemporal dir;
};

const std::string kClimaPergamino = std::string(PRADELIA_EXAMPLES_DIR) + "/clima";

// 3 x 2 scenarios over 5 Pergamino years, each season crossing the year end.
const std::string kFactorial =
    "clima = \"" + kClimaPergamino + "\"\n" + R"(anios = { desde = 1981, hasta = 1985 }
suelo = "soil.dat"
semilla = 5

[parametros]
dia-ini = 250
dia-fin = 120

[factores]
fecha-siembra = [270, 290, 310]
cultivo = ["maiz", "soja"]
)";

// Each row of temporadas.csv is the plain single-season run of that scenario
// and year with the row's seed, to the last printed digit.
TEST_F(CliEscenarios, CadaFilaEsLaCorridaSueltaDeSuEscenarioYAnio) {
    const auto s = ejecutarCli(escenarios(kFactorial, salida("sal") + " --hilos 2"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Tabla t(dir.leer("sal/temporadas.csv"));
    ASSERT_EQ(t.filas.size(), 30u);
    const char* finales[] = {"supGramon", "biomasaAereaDia", "biomasaSubtDia", "crecAcumDia"};
    for (std::size_t i = 0; i < t.filas.size(); ++i) {
        EXPECT_EQ(t.en(i, "escenario"), std::to_string(i / 5 + 1));
        EXPECT_EQ(t.en(i, "anio"), std::to_string(1981 + i % 5));
        EXPECT_EQ(t.en(i, "estado"), "ok");
        const auto sola = ejecutarCli(
            "--dir '" + dir.ruta().string() + "' --clima '" + kClimaPergamino + "' --anio " +
            t.en(i, "anio") + " --dia-ini 250 --dia-fin 120 --fecha-siembra " +
            t.en(i, "fecha-siembra") + " --cultivo " + t.en(i, "cultivo") + " --seed " +
            t.en(i, "semilla") + " --csv '" + (dir / "s.csv").string() + "'");
        ASSERT_EQ(sola.estado, 0) << sola.error;
        const Tabla serie(dir.leer("s.csv"));
        const std::size_t ultimo = serie.filas.size() - 1;
        for (const char* nombre : finales)
            EXPECT_EQ(t.en(i, std::string(nombre) + "_final"), serie.en(ultimo, nombre))
                << i << " " << nombre;
    }
    EXPECT_EQ(t.en(0, "cultivo"), "maiz");
    EXPECT_EQ(t.en(5, "cultivo"), "soja");
    EXPECT_EQ(t.en(10, "fecha-siembra"), "290");
    EXPECT_NE(t.en(0, "supGramon_final"), t.en(1, "supGramon_final")) << "years differ";

    // The summary of scenario 4: five years, their median and extremes.
    const Tabla r(dir.leer("sal/resumen.csv"));
    ASSERT_EQ(r.filas.size(), 6u);
    EXPECT_EQ(r.en(3, "anios"), "5");
    std::vector<float> areas;
    for (std::size_t i = 15; i < 20; ++i) areas.push_back(std::stof(t.en(i, "supGramon_final")));
    std::sort(areas.begin(), areas.end());
    EXPECT_EQ(std::stof(r.en(3, "supGramon_final_p50")), areas[2]);
    EXPECT_EQ(std::stof(r.en(3, "supGramon_final_min")), areas[0]);
    EXPECT_EQ(std::stof(r.en(3, "supGramon_final_max")), areas[4]);
}

// A season the weather does not cover is refused in its row; the others run.
TEST_F(CliEscenarios, TemporadaSinClimaRechazadaSinDetenerLasDemas) {
    const std::string toml = "clima = \"" + kClimaPergamino + "\"\n" + R"(anios = [2006, 2007]
suelo = "soil.dat"
[parametros]
dia-ini = 250
dia-fin = 120
)";
    const auto s = ejecutarCli(escenarios(toml, salida("sal")));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Tabla t(dir.leer("sal/temporadas.csv"));
    ASSERT_EQ(t.filas.size(), 2u);
    EXPECT_EQ(t.en(0, "estado"), "ok");
    EXPECT_EQ(t.en(1, "estado").rfind("\"rechazada: ", 0), 0u) << t.en(1, "estado");
    EXPECT_EQ(t.en(1, "supGramon_final"), "");
    const Tabla r(dir.leer("sal/resumen.csv"));
    EXPECT_EQ(r.en(0, "anios"), "1");
    EXPECT_EQ(r.en(0, "rechazadas"), "1");
}

// Without "anios", every year the source spans gives its season: one with a
// missing value is listed as refused, as it is when the years are given.
TEST_F(CliEscenarios, SinAniosUnaTemporadaConUnFaltanteSeListaRechazada) {
    fs::create_directories(dir / "clima");
    for (const char* anio : {"85", "86", "87"})
        fs::copy_file(kClimaPergamino + "/CNPE" + anio + "01.WTH",
                      dir / "clima" / ("CNPE" + std::string(anio) + "01.WTH"));
    std::string texto = dir.leer("clima/CNPE8601.WTH");
    const std::string dia150 = "86150  12.1  12.4  -0.2   0.0";
    ASSERT_NE(texto.find(dia150), std::string::npos);
    texto.replace(texto.find(dia150), dia150.size(), "86150  12.1  12.4  -0.2 -99.0");
    dir.escribir("clima/CNPE8601.WTH", texto);
    for (const std::string anios : {"", "anios = [1985, 1986, 1987]\n"}) {
        SCOPED_TRACE(anios);
        const std::string toml = "clima = \"clima\"\n" + anios + R"(suelo = "soil.dat"
[parametros]
dia-ini = 100
dia-fin = 200
)";
        const auto s = ejecutarCli(escenarios(toml, salida("sal")));
        ASSERT_EQ(s.estado, 0) << s.error;
        const Tabla t(dir.leer("sal/temporadas.csv"));
        ASSERT_EQ(t.filas.size(), 3u);
        EXPECT_EQ(t.en(0, "estado"), "ok");
        EXPECT_EQ(t.en(1, "anio"), "1986");
        EXPECT_NE(t.en(1, "estado").find("falta la lluvia"), std::string::npos)
            << t.en(1, "estado");
        EXPECT_EQ(t.en(2, "estado"), "ok");
        const Tabla r(dir.leer("sal/resumen.csv"));
        EXPECT_EQ(r.en(0, "anios"), "2");
        EXPECT_EQ(r.en(0, "rechazadas"), "1");
    }
}

TEST_F(CliEscenarios, MismoResultadoConCualquierHiloYPorPartesUnidas) {
    const std::string toml = kFactorial + "densidad = { desde = 4, hasta = 10, paso = 1.5 }\n";
    ASSERT_EQ(ejecutarCli(escenarios(toml, salida("uno") + " --hilos 1")).estado, 0);
    const std::string temporadas = dir.leer("uno/temporadas.csv");
    const std::string resumen = dir.leer("uno/resumen.csv");
    ASSERT_EQ(lineas(temporadas).size(), 151u);
    ASSERT_EQ(ejecutarCli(escenarios(toml, salida("dos") + " --hilos 2")).estado, 0);
    EXPECT_EQ(dir.leer("dos/temporadas.csv"), temporadas);
    EXPECT_EQ(dir.leer("dos/resumen.csv"), resumen);

    std::string filasPartes, listaPartes;
    for (int k = 1; k <= 4; ++k) {
        const std::string nombre = "parte" + std::to_string(k);
        const auto s =
            ejecutarCli(escenarios(toml, salida(nombre) + " --parte " + std::to_string(k) + "/4"));
        ASSERT_EQ(s.estado, 0) << s.error;
        const auto ls = lineas(dir.leer(nombre + "/temporadas.csv"));
        EXPECT_EQ(ls[0], lineas(temporadas)[0]);
        for (std::size_t i = 1; i < ls.size(); ++i) filasPartes += ls[i] + "\n";
        listaPartes += " '" + (dir / nombre).string() + "'";
    }
    EXPECT_EQ(lineas(temporadas)[0] + "\n" + filasPartes, temporadas)
        << "the parts' rows are the whole run's";
    // Joined in any order, the parts give the whole run's tables.
    const auto u = ejecutarCli(escenarios(toml, salida("unidas") + " --unir" + listaPartes));
    ASSERT_EQ(u.estado, 0) << u.error;
    EXPECT_EQ(dir.leer("unidas/temporadas.csv"), temporadas);
    EXPECT_EQ(dir.leer("unidas/resumen.csv"), resumen);
    const auto falta = ejecutarCli(
        escenarios(toml, salida("falta") + " --unir '" + (dir / "parte2").string() + "'"));
    EXPECT_EQ(falta.estado, 1);
    EXPECT_NE(falta.error.find("Falta la temporada del escenario 1"), std::string::npos)
        << falta.error;
    EXPECT_FALSE(fs::exists(dir / "falta"));
}

// A season whose crop is never sown, or whose soybean fills no grain, used to
// read "ok" like any other. Its row lists its warnings, the same in a whole
// sweep and in joined parts.
TEST_F(CliEscenarios, CadaTemporadaListaSusAvisos) {
    const std::string toml = "clima = \"" + kClimaPergamino + "\"\n" + R"(anios = [1981, 1982]
suelo = "soil.dat"
[parametros]
dia-ini = 250
dia-fin = 120
dia-com-llen = 300
[factores]
fecha-siembra = [200, 270]
cultivo = ["maiz", "soja"]
)";
    const auto s = ejecutarCli(escenarios(toml, salida("entera") + " --hilos 2"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const std::string temporadas = dir.leer("entera/temporadas.csv");
    const Tabla t(temporadas);
    ASSERT_EQ(t.filas.size(), 8u);
    EXPECT_EQ(t.cabecera.back(), "avisos");
    const char* const noSiembra = "el cultivo no se siembra";
    const char* const sinGrano = "La temporada de soja terminó sin grano llenado";
    const char* const llenadoTarde = "cae después del último día simulado";
    const struct {
        std::size_t escenario;
        std::vector<const char*> avisos;  // in this order, one " | " between two
    } casos[] = {
        {0, {noSiembra}},
        {1, {noSiembra, sinGrano}},
        {2, {}},
        {3, {llenadoTarde, sinGrano}},
    };
    for (const auto& caso : casos)
        for (std::size_t fila = 2 * caso.escenario; fila < 2 * caso.escenario + 2; ++fila) {
            const std::string& avisos = t.en(fila, "avisos");
            EXPECT_EQ(t.en(fila, "estado"), "ok");
            EXPECT_EQ(avisos.empty(), caso.avisos.empty()) << avisos;
            std::size_t desde = 0;
            for (const char* aviso : caso.avisos) {
                const std::size_t en = avisos.find(aviso, desde);
                ASSERT_NE(en, std::string::npos) << fila << ": " << avisos;
                desde = en;
            }
            EXPECT_EQ(std::count(avisos.begin(), avisos.end(), '|'),
                      std::ptrdiff_t(caso.avisos.empty() ? 0 : caso.avisos.size() - 1))
                << avisos;
        }

    std::string partes;
    for (int k = 1; k <= 3; ++k) {
        const std::string nombre = "p" + std::to_string(k);
        ASSERT_EQ(
            ejecutarCli(escenarios(toml, salida(nombre) + " --parte " + std::to_string(k) + "/3"))
                .estado,
            0);
        partes += " '" + (dir / nombre).string() + "'";
    }
    const auto u = ejecutarCli(escenarios(toml, salida("unidas") + " --unir" + partes));
    ASSERT_EQ(u.estado, 0) << u.error;
    EXPECT_EQ(dir.leer("unidas/temporadas.csv"), temporadas);
}

// A part's table that is a FIFO used to block --unir forever in open(); a
// directory is no table either. The alarm turns a hang into a failed test.
TEST_F(CliEscenarios, UnaParteQueNoEsUnArchivoSeRechazaEnSeguida) {
    const struct {
        const char* tipo;
        const char* motivo;
    } casos[] = {{"fifo", "FIFO"}, {"directorio", "es un directorio"}};
    for (const auto& caso : casos) {
        const fs::path parte = dir / caso.tipo;
        fs::create_directory(parte);
        const fs::path tabla = parte / "temporadas.csv";
        if (std::string_view(caso.tipo) == "fifo")
            ASSERT_EQ(::mkfifo(tabla.c_str(), 0600), 0);
        else
            fs::create_directory(tabla);
        ::alarm(60);
        const auto s = ejecutarCli(
            escenarios(kFactorial, salida("unidas") + " --unir '" + parte.string() + "'"));
        ::alarm(0);
        EXPECT_EQ(s.estado, 1) << caso.tipo;
        EXPECT_NE(s.error.find(tabla.string() + ": "), std::string::npos) << s.error;
        EXPECT_NE(s.error.find(caso.motivo), std::string::npos) << s.error;
        EXPECT_FALSE(fs::exists(dir / "unidas"));
    }
}

TEST_F(CliEscenarios, EntradasMalasNoEscribenNada) {
    struct Caso {
        std::string toml;
        std::string argumentos;
        int estado;
        const char* mensaje;
    };
    const std::string base = "clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n";
    const Caso casos[] = {
        {base + "[factores]\ndensidad = []\n", "", 1,
         "e.toml:4:12: El factor \"densidad\" no tiene valores."},
        {base + "[factores]\ndensidad = { desde = 1, hasta = 2, paso = 0.3 }\n", "", 1,
         "no llega de 1 a 2"},
        {base + "[factores]\ndensidd = [3]\n", "", 1, "¿quiso decir \"densidad\"?"},
        {"clima = \"weather.dat\"\nsuelo = \"falta.dat\"\n", "", 1,
         "e.toml:2:9: No se pudo abrir el archivo"},
        {base + "[factores]\ndensidad = { desde = 0, hasta = 100, paso = 0.001 }\n"
                "espaciamiento = { desde = 1, hasta = 200, paso = 1 }\n",
         "", 2, "más de 10000000; llevarían unos"},
        {"clima = \"" + kClimaPergamino + "\"\nanios = [1960]\nsuelo = \"soil.dat\"\n", "", 1,
         "e.toml:2:9: DSSAT"},
        {kFactorial, "--parte 3/2", 2, "--parte"},
        {kFactorial, "--parte 0/2", 2, "--parte"},
        // Only digits: a job array with an unset task variable must not run
        // the whole sweep.
        {kFactorial, "--parte ''", 2, "--parte"},
        {kFactorial, "--parte ' 1/2'", 2, "--parte"},
        {kFactorial, "--parte '1/ 2'", 2, "--parte"},
        {kFactorial, "--parte +1/2", 2, "--parte"},
        {kFactorial, "--parte 1/+2", 2, "--parte"},
        {kFactorial, "--hilos 0", 2, "hilos"},
    };
    for (const auto& caso : casos) {
        const auto s = ejecutarCli(escenarios(caso.toml, salida("sal") + " " + caso.argumentos));
        EXPECT_EQ(s.estado, caso.estado) << caso.toml << caso.argumentos << "\n" << s.error;
        EXPECT_NE(s.error.find(caso.mensaje), std::string::npos) << s.error;
        EXPECT_FALSE(fs::exists(dir / "sal")) << caso.toml;
    }
}

// Ctrl-C, SIGTERM (a batch scheduler's limit) and SIGHUP stop a sweep alike:
// 128 + the signal, no temporary left, the previous tables as they were, and
// the rows done kept for --continuar, which then gives the whole run's
// tables. The signal is sent once rows have reached the disk (the table's
// temporary has grown past its first write).
TEST_F(CliEscenarios, UnaSenalDetieneSinRastroYContinuarTerminaLaCorrida) {
    const std::string toml = kFactorial + "densidad = { desde = 1, hasta = 100, paso = 0.1 }\n";
    ASSERT_EQ(ejecutarCli(escenarios(toml, salida("entera") + " --hilos 2")).estado, 0);
    fs::create_directory(dir / "sal");
    const std::string huerfano = ".pradelia-999999999-abcdef";  // no such process
    dir.escribir("sal/" + huerfano, "de una corrida matada");
    const struct {
        const char* senal;
        int estado;
    } casos[] = {{"INT", 130}, {"TERM", 143}, {"HUP", 129}};
    for (const auto& caso : casos) {
        dir.escribir("sal/temporadas.csv", "anterior");
        dir.escribir("sal/resumen.csv", "anterior");
        fs::remove(dir / "sal/temporadas.csv.parcial");
        const std::string orden =
            std::string("'") + PRADELIA_CLI_PATH + "' " + escenarios(toml, salida("sal")) +
            " --hilos 1 2>'" + (dir / "err").string() + "' & pid=$!; for i in $(seq 600); do " +
            "[ -n \"$(find '" + (dir / "sal").string() +
            "' -name '.pradelia-*' -size +1000k)\" ] && break; sleep 0.05; done; kill -" +
            caso.senal + " $pid; wait $pid; echo $? >'" + (dir / "estado").string() + "'";
        std::system(orden.c_str());
        EXPECT_EQ(dir.leer("estado"), std::to_string(caso.estado) + "\n") << dir.leer("err");
        EXPECT_NE(dir.leer("err").find("--continuar"), std::string::npos) << dir.leer("err");
        EXPECT_EQ(dir.leer("sal/temporadas.csv"), "anterior");
        EXPECT_EQ(dir.leer("sal/resumen.csv"), "anterior");
        std::vector<std::string> quedan;
        for (const auto& e : fs::directory_iterator(dir / "sal"))
            quedan.push_back(e.path().filename().string());
        std::sort(quedan.begin(), quedan.end());
        EXPECT_EQ(quedan, (std::vector<std::string>{"resumen.csv", "temporadas.csv",
                                                    "temporadas.csv.parcial",
                                                    "temporadas.csv.parcial.json"}))
            << caso.senal;
    }
    // Kept rows of another experiment are refused; this one's are taken on.
    std::string otraSemilla = toml;
    otraSemilla.replace(otraSemilla.find("semilla = 5"), 11, "semilla = 6");
    const auto otra =
        ejecutarCli(escenarios(otraSemilla, salida("sal") + " --continuar", "otra.toml"));
    EXPECT_EQ(otra.estado, 1);
    EXPECT_NE(otra.error.find("temporadas.csv.parcial: es de otro experimento"), std::string::npos)
        << otra.error;
    const auto sigue = ejecutarCli(escenarios(toml, salida("sal") + " --continuar"));
    ASSERT_EQ(sigue.estado, 0) << sigue.error;
    EXPECT_EQ(dir.leer("sal/temporadas.csv"), dir.leer("entera/temporadas.csv"));
    EXPECT_EQ(dir.leer("sal/resumen.csv"), dir.leer("entera/resumen.csv"));
    EXPECT_FALSE(fs::exists(dir / "sal/temporadas.csv.parcial"));
    EXPECT_FALSE(fs::exists(dir / ("sal/" + huerfano)));
}

// A huge sweep starts at once (no table of all its seasons, no check of all
// its scenarios first) and stops on a signal like any other.
TEST_F(CliEscenarios, BarridoEnormeEmpiezaEnSeguidaYSeDetiene) {
    const std::string toml = kFactorial +
                             "densidad = { desde = 0.5, hasta = 100, paso = 0.001 }\n"
                             "espaciamiento = { desde = 1, hasta = 100, paso = 1 }\n";
    // The address-space cap shows the sweep does not allocate per season up
    // front; AddressSanitizer reserves terabytes of shadow memory at start, so
    // its builds run without the cap.
#if defined(__SANITIZE_ADDRESS__)
    const std::string tope;
#else
    const std::string tope = "ulimit -v 4000000; ";
#endif
    const std::string orden = tope + "'" + PRADELIA_CLI_PATH + "' " +
                              escenarios(toml, salida("sal")) + " --forzar --hilos 1 2>'" +
                              (dir / "err").string() + "' & pid=$!; sleep 3; kill -TERM $pid; " +
                              "wait $pid; echo $? >'" + (dir / "estado").string() + "'";
    std::system(orden.c_str());
    EXPECT_EQ(dir.leer("estado"), "143\n") << dir.leer("err");
    EXPECT_NE(dir.leer("err").find("Cancelado (SIGTERM)"), std::string::npos) << dir.leer("err");
    EXPECT_FALSE(fs::exists(dir / "sal/temporadas.csv"));
}

// Every table has its schema sidecar: the columns in the table's order with
// their units, and the fingerprint that ties a part to its experiment.
TEST_F(CliEscenarios, CadaTablaConSuEsquema) {
    ASSERT_EQ(ejecutarCli(escenarios(kFactorial, salida("sal") + " --parte 2/3")).estado, 0);
    for (const std::string tabla : {"temporadas.csv", "resumen.csv"}) {
        const auto esquema = nlohmann::json::parse(dir.leer("sal/" + tabla + ".json"));
        const auto cabecera = columnas(lineas(dir.leer("sal/" + tabla))[0]);
        ASSERT_EQ(esquema["fields"].size(), cabecera.size()) << tabla;
        for (std::size_t i = 0; i < cabecera.size(); ++i) {
            const auto& campo = esquema["fields"][i];
            EXPECT_EQ(campo["name"], cabecera[i]);
            // Every column says its unit; one without a quantity says "-".
            ASSERT_TRUE(campo.contains("unit")) << campo;
            EXPECT_FALSE(campo["unit"].get<std::string>().empty()) << campo;
        }
        const auto& p = esquema["pradelia"];
        EXPECT_EQ(p["huella"].get<std::string>().size(), 64u);
        EXPECT_EQ(p["desde"], "10");
        EXPECT_EQ(p["hasta"], "20");
        EXPECT_NE(p["escenario"]["contenido"].get<std::string>().find("semilla = 5"),
                  std::string::npos);
        EXPECT_GE(p["entradas"].size(), 2u);
    }
    const auto t = nlohmann::json::parse(dir.leer("sal/temporadas.csv.json"));
    const auto& campos = t["fields"];
    const auto area = std::find_if(campos.begin(), campos.end(),
                                   [](const auto& c) { return c["name"] == "supGramon_final"; });
    ASSERT_NE(area, campos.end());
    EXPECT_EQ((*area)["unit"], "m²");
    EXPECT_EQ((*area)["type"], "number");
    EXPECT_EQ(campos[0]["unit"], "-") << "the scenario's number";
}

// Parts of another experiment used to be joined in silence: a copy of the
// scenario file with another seed or spacing, or weather with one rain value
// changed. Each part carries the fingerprint of what determines its rows.
TEST_F(CliEscenarios, UnirRechazaPartesDeOtroExperimento) {
    fs::copy(kClimaPergamino, dir / "clima");
    std::string toml = kFactorial;
    toml.replace(toml.find(kClimaPergamino), kClimaPergamino.size(), (dir / "clima").string());
    for (int k = 1; k <= 2; ++k)
        ASSERT_EQ(ejecutarCli(escenarios(toml, salida("p" + std::to_string(k)) + " --parte " +
                                                   std::to_string(k) + "/2"))
                      .estado,
                  0);
    const std::string partes =
        " --unir '" + (dir / "p1").string() + "' '" + (dir / "p2").string() + "'";
    std::string otraSemilla = toml, otroEspacio = toml;
    otraSemilla.replace(otraSemilla.find("semilla = 5"), 11, "semilla = 6");
    otroEspacio.replace(otroEspacio.find("[parametros]\n"), 13,
                        "[parametros]\nespaciamiento = 0.7\n");
    for (const std::string& otro : {otraSemilla, otroEspacio}) {
        const auto s = ejecutarCli(escenarios(otro, salida("u") + partes, "otro.toml"));
        EXPECT_EQ(s.estado, 1) << otro;
        EXPECT_NE(s.error.find((dir / "p1/temporadas.csv").string() + ": es de otro experimento"),
                  std::string::npos)
            << s.error;
        EXPECT_FALSE(fs::exists(dir / "u"));
    }
    // One rain value of 1981 changed in the weather the parts were run on.
    const std::string wth = dir.leer("clima/CNPE8101.WTH");
    std::string cambiado = wth;
    const auto dia = cambiado.find("81300 ");
    ASSERT_NE(dia, std::string::npos);
    cambiado[dia + 27] = cambiado[dia + 27] == '9' ? '8' : '9';
    dir.escribir("clima/CNPE8101.WTH", cambiado);
    const auto s = ejecutarCli(escenarios(toml, salida("u") + partes));
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.error.find("es de otro experimento"), std::string::npos) << s.error;
    dir.escribir("clima/CNPE8101.WTH", wth);
    ASSERT_EQ(ejecutarCli(escenarios(toml, salida("u") + partes)).estado, 0);
}

// A part's rows are checked as they are joined: non-finite results (which
// reached resumen.csv's statistics), a seed that is not the season's own, a
// row cut inside its seed. Each is refused naming the part and the line.
TEST_F(CliEscenarios, UnirRechazaFilasDaniadas) {
    ASSERT_EQ(ejecutarCli(escenarios(kFactorial, salida("p") + " --parte 1/1")).estado, 0);
    const std::string original = dir.leer("p/temporadas.csv");
    const auto ls = lineas(original);
    const auto conFila = [&](std::size_t i, const std::string& fila) {
        std::string texto;
        for (std::size_t j = 0; j < ls.size(); ++j) texto += (j == i ? fila : ls[j]) + "\n";
        return texto;
    };
    const auto cambiarCampo = [&](std::size_t i, std::size_t campo, const std::string& valor) {
        auto f = columnas(ls[i]);
        f[campo] = valor;
        std::string fila;
        for (std::size_t j = 0; j < f.size(); ++j) fila += (j ? "," : "") + f[j];
        return conFila(i, fila);
    };
    const std::size_t area = 5, semilla = columnas(ls[1]).size() - 2;
    const struct {
        std::string tabla;
        const char* linea;
        const char* motivo;
    } casos[] = {
        {cambiarCampo(3, area, "nan"), ":4: ", "no es un número finito"},
        {cambiarCampo(7, area, "inf"), ":8: ", "no es un número finito"},
        {cambiarCampo(2, semilla, columnas(ls[3])[semilla]), ":3: ", "la semilla"},
        {original.substr(0, original.size() - 3), ":31: ", "cortada"},
    };
    for (const auto& caso : casos) {
        dir.escribir("p/temporadas.csv", caso.tabla);
        const auto s = ejecutarCli(
            escenarios(kFactorial, salida("u") + " --unir '" + (dir / "p").string() + "'"));
        EXPECT_EQ(s.estado, 1) << caso.motivo;
        EXPECT_NE(s.error.find((dir / "p/temporadas.csv").string() + caso.linea), std::string::npos)
            << s.error;
        EXPECT_NE(s.error.find(caso.motivo), std::string::npos) << s.error;
        EXPECT_FALSE(fs::exists(dir / "u"));
    }
}

// An output folder that cannot take the tables is found before the first
// season of a sweep that would take hours (the time guard turns a late check
// into a failed test); a folder in a table's place keeps the other table as
// it was; a full disk's reason is told (a file-size limit fails writes as a
// full disk does).
TEST_F(CliEscenarios, SalidaInservibleSeVeAntesDeEmpezar) {
    const std::string enorme = kFactorial +
                               "densidad = { desde = 0.5, hasta = 100, paso = 0.001 }\n"
                               "espaciamiento = { desde = 1, hasta = 100, paso = 1 }\n";
    dir.escribir("archivo", "x");
    fs::create_directories(dir / "ocupada/resumen.csv");
    dir.escribir("ocupada/temporadas.csv", "anterior");
    const struct {
        std::string toml;
        std::string previo;  // shell commands before the run
        std::string salida;
        std::string motivo;
    } casos[] = {
        {enorme, "", (dir / "archivo/sal").string(), "archivo/sal"},
        {enorme, "", (dir / std::string(300, 'n')).string(), std::strerror(ENAMETOOLONG)},
        {enorme, "", (dir / "ocupada").string(), "resumen.csv"},
        {kFactorial, "trap '' XFSZ; ulimit -f 8; ", (dir / "llena").string(), std::strerror(EFBIG)},
    };
    for (const auto& caso : casos) {
        dir.escribir("e.toml", caso.toml);
        const std::string orden = caso.previo + "timeout 120 '" + PRADELIA_CLI_PATH +
                                  "' escenarios '" + (dir / "e.toml").string() + "' --salida '" +
                                  caso.salida + "' --forzar 2>'" + (dir / "err").string() +
                                  "' >/dev/null; echo $? >'" + (dir / "estado").string() + "'";
        std::system(orden.c_str());
        EXPECT_EQ(dir.leer("estado"), "1\n") << caso.salida << dir.leer("err");
        EXPECT_NE(dir.leer("err").find(caso.motivo), std::string::npos) << dir.leer("err");
    }
    EXPECT_EQ(dir.leer("ocupada/temporadas.csv"), "anterior");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ocupada"), {}), 2) << "no temporaries";
}

TEST_F(CliEscenarios, ListaDeResultadosConUnidades) {
    const auto s = ejecutarCli("escenarios --list-outputs");
    EXPECT_EQ(s.estado, 0);
    EXPECT_NE(s.salida.find("supGramon_final (m²): "), std::string::npos);
    EXPECT_NE(s.salida.find("pp_suma (mm): "), std::string::npos);
}

}  // namespace
}  // namespace pradelia
