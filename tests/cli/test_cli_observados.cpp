/*
 * Checks how observed values are paired with simulated ones and summarised in three settings:
 * single runs with --observados, the calibrar subcommand, and escenarios sweeps. Each test writes
 * an observations CSV, and where needed TOML scenario and calibration files, into a fresh copy of
 * the examples. It runs the program, then reads the produced tables back through the small Csv
 * parser and their .json sidecars through nlohmann::json. esquemaNombraLasColumnas checks that a
 * sidecar names the table's columns in order with the expected units. sha256Archivo recomputes the
 * fingerprints the sidecars record. Failing cases must leave no output behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "io/huella.h"
#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;
namespace fs = std::filesystem;

// A CSV table as rows of fields (no quoted commas in these tables).
struct Csv {
    // Fields of the first line read; filas holds every later line.
    std::vector<std::string> cabecera;
    std::vector<std::vector<std::string>> filas;
    explicit Csv(const std::string& texto) {
        std::istringstream entrada(texto);
        // The first line fills cabecera while it is still empty, and every later line appends a
        // row.
        for (std::string linea; std::getline(entrada, linea);) {
            // Starting with one empty field means a line with no comma is one field, and a,,b
            // gives three fields with an empty middle one.
            std::vector<std::string> campos(1);
            for (const char c : linea) {
                if (c == ',')
                    campos.emplace_back();
                else
                    campos.back().push_back(c);
            }
            (cabecera.empty() ? cabecera : filas.emplace_back()) = campos;
        }
    }
    // An unknown column name gives an index equal to the header size. at() then throws
    // std::out_of_range, as it also does for a row past the end.
    const std::string& en(std::size_t fila, const std::string& nombre) const {
        const auto i = std::find(cabecera.begin(), cabecera.end(), nombre) - cabecera.begin();
        return filas.at(fila).at(static_cast<std::size_t>(i));
    }
};

// A table's sidecar names its columns in order, with a unit where one
// applies to the whole column.
void esquemaNombraLasColumnas(const prueba::DirectorioTemporal& dir, const std::string& tabla) {
    // The sidecar is the table name with .json appended. Its fields array must have exactly one
    // entry per header column.
    const Csv t(dir.leer(tabla));
    const auto esquema = nlohmann::json::parse(dir.leer(tabla + ".json"));
    ASSERT_EQ(esquema["fields"].size(), t.cabecera.size()) << tabla;
    for (std::size_t i = 0; i < t.cabecera.size(); ++i) {
        EXPECT_EQ(esquema["fields"][i]["name"], t.cabecera[i]) << tabla;
        // rmse_pct has the fixed unit %. rmse, simulado and mejor hold values whose unit depends
        // on the row, so their unit text must begin with según.
        if (t.cabecera[i] == "rmse_pct") {
            EXPECT_EQ(esquema["fields"][i]["unit"], "%");
        }
        // A value in its row's unit never reads as a number without one.
        if (t.cabecera[i] == "rmse" || t.cabecera[i] == "simulado" || t.cabecera[i] == "mejor") {
            EXPECT_THAT(esquema["fields"][i]["unit"].get<std::string>(),
                        ::testing::StartsWith("según"));
        }
    }
}

class CliObservados : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    // Every command built here points --dir at the copied examples and fixes the seed at 1.
    std::string enDir(const std::string& argumentos) const {
        return "--dir '" + dir.ruta().string() + "' --seed 1 " + argumentos;
    }
    prueba::DirectorioTemporal dir;
};

// weather.dat has no years: the observations of one season pair by day. Each
// simulated value is the --csv series of that day, and the season result the
// last day of its series.
TEST_F(CliObservados, ParesSonLaSerieDelDiaYAjusteSaleDeEllos) {
    // Five observations: three supGramon days (day 20 is after the year end), one iafCultivo day,
    // and a supGramon_final with no day. Only the first row fills the de column.
    dir.escribir("obs.csv",
                 "anio,dia,variable,valor,de\n"
                 "1985,320,supGramon,0.2,0.05\n"
                 "1985,350,supGramon,0.5,\n"
                 "1985,20,supGramon,1.5,\n"
                 "1985,350,iafCultivo,2,\n"
                 "1985,,supGramon_final,2.5,\n");
    const auto s = ejecutarCli(enDir("--observados '" + (dir / "obs.csv").string() + "' --csv '" +
                                     (dir / "s.csv").string() + "'"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Csv serie(dir.leer("s.csv"));
    const Csv pares(dir.leer("pares.csv"));
    ASSERT_EQ(pares.cabecera, (std::vector<std::string>{"anio", "dia", "variable", "observado",
                                                        "simulado", "diferencia"}));
    ASSERT_EQ(pares.filas.size(), 5u);
    // Returns the series row whose diaJuliano equals dia, or the row count when none does; that
    // count makes serie.en throw through at().
    const auto filaDelDia = [&](const std::string& dia) {
        for (std::size_t i = 0; i < serie.filas.size(); ++i)
            if (serie.en(i, "diaJuliano") == dia) return i;
        return serie.filas.size();
    };
    // The first four pairs carry a day: each simulado must equal, as text, the series cell of that
    // day and variable.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(pares.en(i, "simulado"),
                  serie.en(filaDelDia(pares.en(i, "dia")), pares.en(i, "variable")))
            << i;
    EXPECT_EQ(pares.en(4, "dia"), "");
    // The season result pairs with the supGramon value in the last row of the series.
    EXPECT_EQ(pares.en(4, "simulado"), serie.en(serie.filas.size() - 1, "supGramon"));

    const Csv ajuste(dir.leer("ajuste.csv"));
    ASSERT_EQ(ajuste.filas.size(), 3u);                 // supGramon, iafCultivo, supGramon_final
    EXPECT_EQ(ajuste.en(0, "variable"), "iafCultivo");  // catalogue order
    EXPECT_EQ(ajuste.en(1, "variable"), "supGramon");
    // n and media_obs come from the three supGramon values: (0.2 + 0.5 + 1.5) / 3 = 0.7333…,
    // printed at full double precision.
    EXPECT_EQ(ajuste.en(1, "n"), "3");
    EXPECT_EQ(ajuste.en(1, "unidad"), "m²");
    EXPECT_EQ(ajuste.en(1, "media_obs"), "0.7333333333333334");
    // One pair: the statistics that need two are empty, never NaN.
    EXPECT_EQ(ajuste.en(0, "n"), "1");
    EXPECT_EQ(ajuste.en(0, "r2"), "");
    EXPECT_EQ(ajuste.en(0, "nse"), "");
    EXPECT_EQ(ajuste.en(0, "d"), "");
    // No statistic anywhere in the table may print as nan.
    EXPECT_EQ(dir.leer("ajuste.csv").find("nan"), std::string::npos);
    for (const char* tabla : {"ajuste.csv", "pares.csv"}) esquemaNombraLasColumnas(dir, tabla);
    const auto esquema = nlohmann::json::parse(dir.leer("pares.csv.json"));
    // The last input listed in the sidecar is the observations file, by its full path.
    EXPECT_EQ(esquema["pradelia"]["entradas"].back()["archivo"], (dir / "obs.csv").string());
}

// A bad observation refuses the run before anything is written.
TEST_F(CliObservados, ObservacionMalaNoEscribeNada) {
    const struct {
        std::string texto, mensaje;
    } casos[] = {
        {"anio,dia,variable,valor\n1985,200,supGramon,1\n",
         "obs.csv, línea 2, dia: el día 200 está fuera de la temporada (días 304 a 39)."},
        {"anio,dia,variable,valor\n1985,320,radio,1\n",
         "obs.csv, línea 2, variable: desconocida \"radio\"; ¿quiso decir"},
        {"anio,dia,variable,valor\n1985,320,supGramon,1\n1986,320,supGramon,1\n",
         "obs.csv, línea 3, anio: es de la temporada de 1986 y la línea 2 de la de 1985"},
    };
    // Each case rewrites obs.csv in the same directory. A failing case writes nothing, so the
    // absence of the three outputs speaks for this case alone.
    for (const auto& c : casos) {
        dir.escribir("obs.csv", c.texto);
        const auto s = ejecutarCli(enDir("--observados '" + (dir / "obs.csv").string() + "'"));
        EXPECT_EQ(s.estado, 1);
        EXPECT_NE(s.error.find(c.mensaje), std::string::npos) << s.error;
        for (const char* archivo : {"salida1.htm", "ajuste.csv", "pares.csv"})
            EXPECT_FALSE(fs::exists(dir / archivo)) << archivo;
    }
}

// The command as a user gives it: the tables land in --salida; a mistake in
// the calibration file names its place and writes nothing.
TEST_F(CliObservados, CalibrarEscribeSusTablasOErrorConLugar) {
    // The scenario file names only weather and soil; the calibration file points to it and asks
    // for two starts.
    dir.escribir("e.toml", "clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n");
    dir.escribir("obs.csv",
                 "anio,dia,variable,valor\n"
                 "1986,320,supGramon,0.5\n1986,350,supGramon,2.1\n1986,30,supGramon,3.2\n");
    // A valid fit of radio-inicial between 5 and 60; the bad cases below change or add to it.
    const std::string base = "[ajustar]\nradio-inicial = { desde = 5, hasta = 60 }\n";
    const auto correr = [&](const std::string& toml) {
        dir.escribir("c.toml", "escenarios = \"e.toml\"\narranques = 2\n" + toml);
        return ejecutarCli("calibrar '" + (dir / "c.toml").string() + "' --observados '" +
                           (dir / "obs.csv").string() + "' --salida '" + (dir / "cal").string() +
                           "' --hilos 2");
    };
    const struct {
        std::string toml, mensaje;
    } malos[] = {
        {"metodo = \"bobyka\"\n" + base,
         "c.toml:3:10: Método desconocido \"bobyka\"; ¿quiso decir \"bobyqa\"?"},
        {"[ajustar]\nradio-inicia = { desde = 5, hasta = 60 }\n",
         "c.toml:4:1: Nombre a ajustar desconocido \"radio-inicia\"; ¿quiso decir "
         "\"radio-inicial\"?"},
        {"[ajustar]\nradio-inicial = { desde = 5, hasta = 2000 }\n",
         "c.toml:4:1: los límites de \"radio-inicial\" deben caer en su rango"},
        {base + "[variables]\nsupGramn = 1\n", "c.toml:6:1: Variable desconocido \"supGramn\""},
    };
    // Every bad file fails with status 1 before the cal output directory exists.
    for (const auto& m : malos) {
        const auto s = correr(m.toml);
        EXPECT_EQ(s.estado, 1);
        EXPECT_NE(s.error.find(m.mensaje), std::string::npos) << s.error;
        EXPECT_FALSE(fs::exists(dir / "cal"));
    }
    // A good run prints the change of radio-inicial from its start value of 20 and writes one
    // calibration row. Its before and after fit rows must show a lower rmse after.
    const auto s = correr(base);
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_NE(s.salida.find("radio-inicial: 20 -> "), std::string::npos) << s.salida;
    const Csv cal(dir.leer("cal/calibracion.csv"));
    ASSERT_EQ(cal.filas.size(), 1u);
    EXPECT_EQ(cal.en(0, "nombre"), "radio-inicial");
    EXPECT_EQ(cal.en(0, "inicial"), "20");
    const Csv ajuste(dir.leer("cal/ajuste.csv"));
    ASSERT_EQ(ajuste.filas.size(), 2u);
    EXPECT_EQ(ajuste.en(0, "momento"), "antes");
    EXPECT_EQ(ajuste.en(1, "momento"), "despues");
    EXPECT_LT(std::stod(ajuste.en(1, "rmse")), std::stod(ajuste.en(0, "rmse")));
    const std::string toml = dir.leer("cal/coeficientes.toml");
    // The coefficients file repeats the best value under [parametros], exactly as calibracion.csv
    // prints it.
    EXPECT_NE(toml.find("[parametros]\nradio-inicial = " + cal.en(0, "mejor") + "\n"),
              std::string::npos);
    for (const char* tabla : {"calibracion.csv", "ajuste.csv", "pares.csv", "traza.csv"})
        esquemaNombraLasColumnas(dir, std::string("cal/") + tabla);
    // Column 3 of the trace is the fitted parameter, with unit cm.
    const auto traza = nlohmann::json::parse(dir.leer("cal/traza.csv.json"));
    EXPECT_EQ(traza["fields"][3]["name"], "radio-inicial");
    EXPECT_EQ(traza["fields"][3]["unit"], "cm");
}

// Every file a fit ran on is named in its tables' sidecars with its SHA-256:
// the weather and soil as well as the observations (and, for a calibration,
// its scenario file), so that a change of soil shows in the sidecar.
TEST_F(CliObservados, LasTablasDelAjusteNombranCadaArchivoLeido) {
    dir.escribir("obs.csv",
                 "anio,dia,variable,valor\n"
                 "1986,320,supGramon,0.5\n1986,350,supGramon,2.1\n1986,30,supGramon,3.2\n");
    dir.escribir("e.toml", "clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n");
    dir.escribir("c.toml",
                 "escenarios = \"e.toml\"\narranques = 1\n"
                 "[ajustar]\nradio-inicial = { desde = 5, hasta = 60 }\n");
    // The file names a sidecar lists, each with its fingerprint checked.
    const auto nombrados = [&](const std::string& sidecar) {
        std::set<std::string> nombres;
        const auto esquema = nlohmann::json::parse(dir.leer(sidecar));
        for (const auto& entrada : esquema["pradelia"]["entradas"]) {
            const fs::path archivo = entrada["archivo"].get<std::string>();
            std::string error;
            // Each file is hashed again from its recorded path and must match the recorded sha256;
            // the error text is not checked.
            EXPECT_EQ(entrada["sha256"], sha256Archivo(archivo, error)) << archivo;
            nombres.insert(archivo.filename().string());
        }
        return nombres;
    };
    // A single run's sidecars must name at least these three files, so includes is used. The
    // calibration sidecars must name exactly these plus e.toml.
    const std::set<std::string> corrida = {"weather.dat", "soil.dat", "obs.csv"};
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // The second time on another soil: the sidecars follow it.
        if (vez == 1) dir.escribir("soil.dat", dir.leer("soil.dat") + "\n");
        auto s = ejecutarCli(enDir("--observados '" + (dir / "obs.csv").string() + "'"));
        ASSERT_EQ(s.estado, 0) << s.error;
        for (const char* tabla : {"ajuste.csv.json", "pares.csv.json"})
            EXPECT_TRUE(std::ranges::includes(nombrados(tabla), corrida)) << tabla;
        s = ejecutarCli("calibrar '" + (dir / "c.toml").string() + "' --observados '" +
                        (dir / "obs.csv").string() + "' --salida '" + (dir / "cal").string() +
                        "' --hilos 2");
        ASSERT_EQ(s.estado, 0) << s.error;
        for (const char* tabla : {"calibracion.csv.json", "ajuste.csv.json", "traza.csv.json"})
            EXPECT_EQ(nombrados(std::string("cal/") + tabla),
                      (std::set<std::string>{"e.toml", "weather.dat", "soil.dat", "obs.csv"}))
                << tabla;
    }
}

const std::string kClimaPergamino = std::string(PRADELIA_EXAMPLES_DIR) + "/clima";

// Two sowing dates over two Pergamino years, each season crossing the year end.
const std::string kBarrido = "clima = \"" + kClimaPergamino + "\"\n" + R"(anios = [1982, 1983]
suelo = "soil.dat"
semilla = 7

[parametros]
dia-ini = 250
dia-fin = 120

[factores]
fecha-siembra = [280, 310]
)";

// In a sweep each observation is paired with the season of its scenario
// (the escenario or sitio column; every scenario without one) and year: the
// simulated value is that season's own, as its single run gives it, and the
// tables are the same whatever the number of threads.
TEST_F(CliObservados, BarridoEmparejaCadaEscenarioYAnioConSuTemporada) {
    // Two sowing dates over two years: two scenarios, each run in 1982 and in 1983.
    dir.escribir("e.toml", kBarrido);
    dir.escribir("obs.csv",
                 "anio,dia,variable,valor,sitio\n"
                 "1982,330,supGramon,0.4,2\n"
                 "1983,15,supGramon,1.1,1\n"
                 "1982,,supGramon_final,2,2\n"
                 "1983,20,iafCultivo,1.5,\n"
                 "1990,20,iafCultivo,1.5,1\n");  // a year the sweep does not run
    const auto barrer = [&](const std::string& salida, int hilos) {
        return ejecutarCli("escenarios '" + (dir / "e.toml").string() + "' --observados '" +
                           (dir / "obs.csv").string() + "' --salida '" + (dir / salida).string() +
                           "' --hilos " + std::to_string(hilos));
    };
    const auto s = barrer("uno", 1);
    ASSERT_EQ(s.estado, 0) << s.error;
    // The 1990 observation only draws a warning, and the run still succeeds.
    EXPECT_NE(s.error.find("1 observaciones de años que el archivo de escenarios no corre"),
              std::string::npos)
        << s.error;
    // The same sweep with two threads must write byte-identical ajuste and pares tables.
    ASSERT_EQ(barrer("dos", 2).estado, 0);
    for (const char* tabla : {"ajuste.csv", "pares.csv"}) {
        EXPECT_EQ(dir.leer(std::string("dos/") + tabla), dir.leer(std::string("uno/") + tabla));
        esquemaNombraLasColumnas(dir, std::string("uno/") + tabla);
    }

    const Csv temporadas(dir.leer("uno/temporadas.csv"));
    const Csv pares(dir.leer("uno/pares.csv"));
    // Sorted by season: scenario 1 (1983), scenario 1 (1983, no sitio), then
    // scenario 2 (1982 twice, 1983 with no sitio).
    ASSERT_EQ(pares.filas.size(), 5u);
    for (std::size_t i = 0; i < pares.filas.size(); ++i) {
        const std::size_t escenario = std::stoul(pares.en(i, "escenario"));
        // temporadas.csv holds two rows per scenario, 1982 then 1983. Scenario 2 in 1983, for
        // example, is row (2 − 1) × 2 + 1 = 3.
        const std::size_t fila = (escenario - 1) * 2 + (pares.en(i, "anio") == "1983");
        ASSERT_EQ(temporadas.en(fila, "anio"), pares.en(i, "anio"));
        // A season result is compared with temporadas.csv; day values are checked by running that
        // season alone.
        if (pares.en(i, "variable") == "supGramon_final") {
            EXPECT_EQ(pares.en(i, "simulado"), temporadas.en(fila, "supGramon_final"));
            continue;
        }
        // Reruns one season with the sowing date and seed that temporadas.csv lists for it, plus
        // the sweep's weather, dia-ini and dia-fin, and writes its daily series.
        const auto sola = ejecutarCli(
            "--dir '" + dir.ruta().string() + "' --clima '" + kClimaPergamino + "' --anio " +
            pares.en(i, "anio") + " --dia-ini 250 --dia-fin 120 --fecha-siembra " +
            temporadas.en(fila, "fecha-siembra") + " --seed " + temporadas.en(fila, "semilla") +
            " --csv '" + (dir / "s.csv").string() + "'");
        ASSERT_EQ(sola.estado, 0) << sola.error;
        const Csv serie(dir.leer("s.csv"));
        bool visto = false;
        for (std::size_t d = 0; d < serie.filas.size(); ++d)
            if (serie.en(d, "diaJuliano") == pares.en(i, "dia")) {
                EXPECT_EQ(pares.en(i, "simulado"), serie.en(d, pares.en(i, "variable"))) << i;
                visto = true;
            }
        // The observed day must be found in the single run's series.
        EXPECT_TRUE(visto) << i;
    }
    const Csv ajuste(dir.leer("uno/ajuste.csv"));
    ASSERT_EQ(ajuste.filas.size(), 5u);  // scenario 1: iafCultivo, supGramon; 2: those and
                                         // supGramon_final
    EXPECT_EQ(ajuste.en(1, "escenario"), "1");
    EXPECT_EQ(ajuste.en(1, "variable"), "supGramon");
    EXPECT_EQ(ajuste.en(1, "n"), "1");
    EXPECT_EQ(ajuste.en(4, "escenario"), "2");
    EXPECT_EQ(ajuste.en(4, "variable"), "supGramon_final");
}

// A bad observation, or a sweep that cannot measure every season, stops
// before anything is written.
TEST_F(CliObservados, BarridoConObservacionMalaNoEscribeNada) {
    dir.escribir("e.toml", kBarrido);
    const struct {
        std::string obs, opciones, mensaje;
        int estado;
    } casos[] = {
        {"anio,dia,variable,valor,escenario\n1982,330,supGramon,1,3\n", "",
         "obs.csv, línea 2, escenario: el escenario 3 no existe (hay 2).", 1},
        {"anio,dia,variable,valor\n1982,200,supGramon,1\n", "", "obs.csv, línea 2, dia:", 1},
        {"anio,dia,variable,valor\n1990,330,supGramon,1\n", "",
         "ninguna observación cae en las temporadas", 1},
        {"anio,dia,variable,valor\n1982,330,supGramon,1\n", " --parte 1/2",
         "--observados no va con --parte", 2},
    };
    // The --parte case is refused as an option with status 2, the others as data errors with
    // status 1; no case may create sal.
    for (const auto& c : casos) {
        dir.escribir("obs.csv", c.obs);
        const auto s = ejecutarCli("escenarios '" + (dir / "e.toml").string() + "' --observados '" +
                                   (dir / "obs.csv").string() + "' --salida '" +
                                   (dir / "sal").string() + "'" + c.opciones);
        EXPECT_EQ(s.estado, c.estado) << c.mensaje;
        EXPECT_NE(s.error.find(c.mensaje), std::string::npos) << s.error;
        EXPECT_FALSE(fs::exists(dir / "sal")) << c.mensaje;
    }
}

}  // namespace
}  // namespace pradelia
