// What the study commands (escenarios, sensibilidad, calibrar) share: the
// observations a refused season leaves out, the output folder taken before
// the work, the tables of an earlier run, and the stop on a signal.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;
using prueba::ejecutarCliConSenalPendiente;
namespace fs = std::filesystem;

const std::string kClima = std::string(PRADELIA_EXAMPLES_DIR) + "/clima";

// Two Pergamino seasons; the second crosses into a year without weather and
// is refused by the runner.
const std::string kDosTemporadas = "clima = \"" + kClima + "\"\n" + R"(anios = [2006, 2007]
suelo = "soil.dat"
[parametros]
dia-ini = 250
dia-fin = 120
)";

// A small Sobol study of two years.
const std::string kEstudio = "clima = \"" + kClima + "\"\n" + R"(anios = [1981, 1982]
suelo = "soil.dat"
[parametros]
dia-ini = 250
dia-fin = 120
[sensibilidad]
metodo = "sobol"
muestras = 8
resultados = ["supGramon_final"]
[sensibilidad.factores]
fecha-siembra = { desde = 270, hasta = 320 }
coef.eurGramon = { desde = 2, hasta = 5 }
)";

std::vector<std::string> nombres(const fs::path& carpeta) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(carpeta)) n.push_back(e.path().filename());
    std::sort(n.begin(), n.end());
    return n;
}

class CliEstudios : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string ruta(const std::string& nombre) const {
        return "'" + (dir / nombre).string() + "'";
    }
    prueba::SalidaCli barrer(const std::string& mas) {
        return ejecutarCli("escenarios " + ruta("e.toml") + " " + mas);
    }
    prueba::SalidaCli calibrar(const std::string& salida) {
        return ejecutarCli("calibrar " + ruta("c.toml") + " --observados " + ruta("obs.csv") +
                           " --salida " + ruta(salida) + " --hilos 2");
    }
    prueba::SalidaCli estudiar(const std::string& salida, const std::string& mas = "") {
        return ejecutarCli("sensibilidad " + ruta("s.toml") + " --salida " + ruta(salida) + " " +
                           mas);
    }
    prueba::DirectorioTemporal dir;
};

// An observation of a refused season has no pair: it is named with the
// season's reason, and left out of the count; without any pair left the fit
// is refused and nothing is written, by a sweep and by a calibration.
TEST_F(CliEstudios, ObservacionesDeTemporadasRechazadasSeNombranYNoCuentan) {
    dir.escribir("e.toml", kDosTemporadas);
    dir.escribir("obs.csv",
                 "anio,dia,variable,valor\n"
                 "2006,330,supGramon,0.4\n"
                 "2007,330,supGramon,0.5\n"
                 "2007,340,supGramon,0.6\n");
    const auto s = barrer("--observados " + ruta("obs.csv") + " --salida " + ruta("sal"));
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_NE(s.salida.find("Ajuste de 1 pares observado-simulado"), std::string::npos) << s.salida;
    for (const char* linea : {"línea 3", "línea 4"})
        EXPECT_NE(s.error.find(std::string("obs.csv, ") + linea +
                               ": su temporada (escenario 1, año 2007) fue rechazada ("),
                  std::string::npos)
            << s.error;
    const std::string pares = dir.leer("sal/pares.csv");
    EXPECT_EQ(std::count(pares.begin(), pares.end(), '\n'), 2) << pares;

    // Only observations of the refused season: no fit, nothing written.
    dir.escribir("obs.csv", "anio,dia,variable,valor\n2007,330,supGramon,0.5\n");
    const auto sinPares = barrer("--observados " + ruta("obs.csv") + " --salida " + ruta("nada"));
    EXPECT_EQ(sinPares.estado, 1);
    EXPECT_NE(sinPares.error.find("ninguna observación tiene par simulado"), std::string::npos)
        << sinPares.error;
    EXPECT_NE(sinPares.error.find("línea 2: su temporada"), std::string::npos) << sinPares.error;
    EXPECT_FALSE(fs::exists(dir / "nada"));

    dir.escribir("c.toml",
                 "escenarios = \"e.toml\"\narranques = 2\n[ajustar]\n"
                 "\"coef.eurGramon\" = { desde = 2, hasta = 6 }\n");
    const auto cal = calibrar("cal");
    EXPECT_EQ(cal.estado, 1) << cal.error;
    EXPECT_NE(cal.error.find("ninguna observación tiene par simulado"), std::string::npos)
        << cal.error;
    EXPECT_NE(cal.error.find("obs.csv, línea 2: su temporada (año 2007) fue rechazada ("),
              std::string::npos)
        << cal.error;
    EXPECT_FALSE(fs::exists(dir / "cal"));
}

// A scenario file without factors has one scenario: a row of scenario 2
// is refused by calibrar as a sweep refuses it, not pooled with scenario 1.
TEST_F(CliEstudios, CalibrarSinFactoresRechazaFilasDeOtroEscenario) {
    dir.escribir("e.toml", kDosTemporadas);
    dir.escribir("obs.csv",
                 "anio,dia,variable,valor,escenario\n"
                 "2006,330,supGramon,0.4,1\n"
                 "2006,340,supGramon,0.9,2\n");
    dir.escribir("c.toml",
                 "escenarios = \"e.toml\"\n[ajustar]\n\"coef.eurGramon\" = { desde = 2, hasta = 6 "
                 "}\n");
    const std::string mensaje = "obs.csv, línea 3, escenario: el escenario 2 no existe (hay 1).";
    const auto cal = calibrar("cal");
    EXPECT_EQ(cal.estado, 1);
    EXPECT_NE(cal.error.find(mensaje), std::string::npos) << cal.error;
    EXPECT_FALSE(fs::exists(dir / "cal"));
    const auto barrido = barrer("--observados " + ruta("obs.csv") + " --salida " + ruta("sal"));
    EXPECT_EQ(barrido.estado, 1);
    EXPECT_NE(barrido.error.find(mensaje), std::string::npos) << barrido.error;
}

// A part with a result that is not a finite number would turn every index
// into 0 or nan: --unir refuses it, naming the file, line and result.
TEST_F(CliEstudios, UnirRechazaResultadosNoFinitos) {
    dir.escribir("s.toml", kEstudio);
    for (const char* parte : {"1", "2"})
        ASSERT_EQ(estudiar(std::string("p") + parte, std::string("--parte ") + parte + "/2").estado,
                  0);
    const std::string buena = dir.leer("p2/muestras.csv");
    const std::size_t finFila = buena.find('\n', buena.find('\n') + 1);
    const std::size_t coma = buena.rfind(',', finFila);
    for (const std::string malo : {"nan", "inf", "-inf", "NaN"}) {
        SCOPED_TRACE(malo);
        std::string texto = buena;
        texto.replace(coma + 1, finFila - coma - 1, malo);
        dir.escribir("p2/muestras.csv", texto);
        const auto s = estudiar("unido", "--unir " + ruta("p1") + " " + ruta("p2"));
        EXPECT_EQ(s.estado, 1);
        EXPECT_NE(s.error.find("p2/muestras.csv:2: supGramon_final: \"" + malo +
                               "\" no es un número finito."),
                  std::string::npos)
            << s.error;
        EXPECT_FALSE(fs::exists(dir / "unido"));
    }
}

// A run owns its folder's set of tables: those of an earlier run that it
// does not write are removed, each named; a killed run's temporaries go too.
TEST_F(CliEstudios, TablasDeUnaCorridaAnteriorSeQuitanYSeNombran) {
    dir.escribir("e.toml", kDosTemporadas);
    dir.escribir("obs.csv", "anio,dia,variable,valor\n2006,330,supGramon,0.4\n");
    ASSERT_EQ(barrer("--observados " + ruta("obs.csv") + " --salida " + ruta("sal")).estado, 0);
    ASSERT_TRUE(fs::exists(dir / "sal/pares.csv"));
    const auto sinObs = barrer("--salida " + ruta("sal"));
    ASSERT_EQ(sinObs.estado, 0) << sinObs.error;
    EXPECT_EQ(nombres(dir / "sal"),
              (std::vector<std::string>{"resumen.csv", "resumen.csv.json", "temporadas.csv",
                                        "temporadas.csv.json"}));
    for (const char* tabla : {"ajuste.csv", "ajuste.csv.json", "pares.csv", "pares.csv.json"})
        EXPECT_NE(sinObs.error.find((dir / "sal" / tabla).string()), std::string::npos)
            << sinObs.error;

    dir.escribir("s.toml", kEstudio);
    ASSERT_EQ(estudiar("est").estado, 0);
    const std::string huerfano = ".pradelia-999999999-abcdef";  // no such process
    dir.escribir("est/" + huerfano, "de un estudio matado");
    const auto parte = estudiar("est", "--parte 1/2");
    ASSERT_EQ(parte.estado, 0) << parte.error;
    EXPECT_EQ(nombres(dir / "est"),
              (std::vector<std::string>{"muestras.csv", "muestras.csv.json"}));
    EXPECT_NE(parte.error.find((dir / "est/indices.csv").string()), std::string::npos)
        << parte.error;
}

// The output folder is taken and tried before the work: a table's place
// that cannot be written is found before a study whose season fails, and a
// folder another run holds refuses a calibration before its search. A
// signal stops --unir before it writes.
TEST_F(CliEstudios, SalidaSeVeAntesDeCorrerYUnirSeDetiene) {
    std::string conTemporadaRechazada = kEstudio;
    conTemporadaRechazada.replace(conTemporadaRechazada.find("[1981, 1982]"), 12, "[2006, 2007]");
    dir.escribir("s.toml", conTemporadaRechazada);
    fs::create_directories(dir / "est/indices.csv");
    const auto est = estudiar("est");
    EXPECT_EQ(est.estado, 1) << est.error;
    EXPECT_NE(est.error.find("indices.csv (" + (dir / "est/indices.csv").string() +
                             "): en su lugar hay un directorio"),
              std::string::npos)
        << est.error;
    EXPECT_EQ(est.error.find("no pudo correr"), std::string::npos) << est.error;

    dir.escribir("e.toml", kDosTemporadas);
    dir.escribir("obs.csv", "anio,dia,variable,valor\n2006,330,supGramon,0.4\n");
    dir.escribir("c.toml",
                 "escenarios = \"e.toml\"\n[ajustar]\n\"coef.eurGramon\" = { desde = 2, hasta = 6 "
                 "}\n");
    fs::create_directories(dir / "cal");
    // flock(1) holds the folder as another run of ours would.
    const std::string orden = "flock " + ruta("cal") + " '" + PRADELIA_CLI_PATH + "' calibrar " +
                              ruta("c.toml") + " --observados " + ruta("obs.csv") + " --salida " +
                              ruta("cal") + " 2>" + ruta("err") + "; echo $? >" + ruta("estado");
    std::system(orden.c_str());
    EXPECT_EQ(dir.leer("estado"), "1\n") << dir.leer("err");
    EXPECT_NE(dir.leer("err").find("Otra corrida de Pradelia está escribiendo en"),
              std::string::npos)
        << dir.leer("err");
    EXPECT_TRUE(fs::is_empty(dir / "cal"));

    dir.escribir("s.toml", kEstudio);
    for (const char* parte : {"1", "2"})
        ASSERT_EQ(estudiar(std::string("p") + parte, std::string("--parte ") + parte + "/2").estado,
                  0);
    const auto unir = ejecutarCliConSenalPendiente(
        {"sensibilidad", (dir / "s.toml").string(), "--salida", (dir / "unido").string(), "--unir",
         (dir / "p1").string(), (dir / "p2").string()},
        SIGTERM);
    EXPECT_EQ(unir.estado, 143) << unir.error;
    EXPECT_NE(unir.error.find("Cancelado (SIGTERM)"), std::string::npos) << unir.error;
    EXPECT_FALSE(fs::exists(dir / "unido"));
}

// A sweep with observations cannot be continued (the fit needs every season
// in one run): stopped, it keeps no rows and does not suggest --continuar.
TEST_F(CliEstudios, BarridoConObservadosDetenidoNoSugiereContinuar) {
    dir.escribir("e.toml",
                 "clima = \"" + kClima + "\"\n" + R"(anios = { desde = 1981, hasta = 1985 }
suelo = "soil.dat"
[parametros]
dia-ini = 250
dia-fin = 120
[factores]
densidad = { desde = 1, hasta = 100, paso = 0.02 }
)");
    dir.escribir("obs.csv", "anio,dia,variable,valor\n1982,330,supGramon,0.4\n");
    const std::string orden =
        std::string("'") + PRADELIA_CLI_PATH + "' escenarios " + ruta("e.toml") + " --observados " +
        ruta("obs.csv") + " --salida " + ruta("sal") + " --hilos 1 2>" + ruta("err") +
        " & pid=$!; for i in $(seq 600); do [ -n \"$(find " + ruta("sal") +
        " -name '.pradelia-*' -size +1000k 2>/dev/null)\" ] && break; sleep 0.05; done; kill "
        "-TERM $pid; wait $pid; echo $? >" +
        ruta("estado");
    std::system(orden.c_str());
    EXPECT_EQ(dir.leer("estado"), "143\n") << dir.leer("err");
    EXPECT_NE(dir.leer("err").find("Cancelado (SIGTERM)"), std::string::npos) << dir.leer("err");
    EXPECT_EQ(dir.leer("err").find("--continuar"), std::string::npos) << dir.leer("err");
    EXPECT_FALSE(fs::exists(dir / "sal/temporadas.csv.parcial"));
    EXPECT_FALSE(fs::exists(dir / "sal/temporadas.csv"));
}

}  // namespace
}  // namespace pradelia
