// Weather modifications (--delta-tmax, --delta-tmin, --mult-lluvia,
// --mult-radiacion): what the run reads, what it says about them, what it
// refuses, and the same parameters as scenario factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;

const std::string kEjemplos = PRADELIA_EXAMPLES_DIR;
const std::string kPergamino = kEjemplos + "/clima";

// A weather.dat record: day, radiation, tmax, tmin, rain.
std::vector<double> registro(const std::string& weatherDat, int dia) {
    std::istringstream entrada(weatherDat);
    std::string linea;
    for (int i = 0; i < 5; ++i) std::getline(entrada, linea);
    for (int k = 1; k <= dia && std::getline(entrada, linea); ++k) {
    }
    std::istringstream campos(linea);
    std::vector<double> valores(5);
    for (double& v : valores) campos >> v;
    return valores;
}

// The text of record dia as the file holds it (the line after the header).
std::string registroTexto(const std::string& weatherDat, int dia) {
    std::istringstream entrada(weatherDat);
    std::string linea;
    for (int i = 0; i < 5 + dia; ++i) std::getline(entrada, linea);
    return linea;
}

// Fields of a CSV line; a quoted field keeps its commas.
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

struct Tabla {
    std::vector<std::string> cabecera;
    std::vector<std::vector<std::string>> filas;
    explicit Tabla(const std::string& texto) {
        std::istringstream entrada(texto);
        std::string linea;
        if (std::getline(entrada, linea)) cabecera = columnas(linea);
        while (std::getline(entrada, linea)) filas.push_back(columnas(linea));
    }
    const std::string& en(std::size_t fila, const std::string& nombre) const {
        const auto i = std::find(cabecera.begin(), cabecera.end(), nombre) - cabecera.begin();
        return filas.at(fila).at(static_cast<std::size_t>(i));
    }
};

class CliClimaModificado : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string enDir(const std::string& argumentos) const {
        return "--dir '" + dir.ruta().string() + "' --seed 7 " + argumentos;
    }
    std::string ruta(const std::string& nombre) const {
        return "'" + (dir / nombre).string() + "'";
    }
    prueba::DirectorioTemporal dir;
};

// The modified run is the run on the modified weather (as --exportar-clima
// writes it), with one more line at the foot of the report and of the log;
// days the season does not simulate are left as read, diaFin among them.
TEST_F(CliClimaModificado, LaCorridaLeeElClimaModificadoYLoDiceAlPie) {
    const std::string cambios = "--delta-tmax 2 --delta-tmin -1.5 --mult-lluvia 0.8 ";
    const auto modificada = ejecutarCli(enDir(cambios + "--log " + ruta("mod.log")));
    ASSERT_EQ(modificada.estado, 0) << modificada.error;
    const std::string reporte = dir.leer("salida1.htm");

    const std::string original = dir.leer("weather.dat");
    const auto exportado = ejecutarCli(enDir(cambios + "--exportar-clima " + ruta("w.dat")));
    ASSERT_EQ(exportado.estado, 0) << exportado.error;
    const std::string modificado = dir.leer("w.dat");
    // Day 304 opens the season, day 39 is its last, day 40 ends it without
    // being simulated, day 200 is outside it.
    for (const int dia : {304, 39, 40, 200}) {
        SCOPED_TRACE(dia);
        const auto antes = registro(original, dia);
        const auto despues = registro(modificado, dia);
        const bool enTemporada = dia != 200 && dia != 40;
        EXPECT_NEAR(despues[1], antes[1], 1e-5);
        EXPECT_NEAR(despues[2], antes[2] + (enTemporada ? 2 : 0), 1e-4);
        EXPECT_NEAR(despues[3], antes[3] - (enTemporada ? 1.5 : 0), 1e-4);
        EXPECT_NEAR(despues[4], antes[4] * (enTemporada ? 0.8 : 1), 1e-4);
    }
    EXPECT_NE(modificado.find("clima modificado: temperatura máxima +2 °C, temperatura mínima "
                              "-1.5 °C, lluvia × 0.8"),
              std::string::npos);

    std::filesystem::copy_file(dir / "w.dat", dir / "weather.dat",
                               std::filesystem::copy_options::overwrite_existing);
    const auto plana = ejecutarCli(enDir("--log " + ruta("plano.log")));
    ASSERT_EQ(plana.estado, 0) << plana.error;
    EXPECT_EQ(reporte, dir.leer("salida1.htm") +
                           "<bR>Clima modificado: temperatura m\xE1xima +2 \xB0"
                           "C, temperatura m\xEDnima -1.5 \xB0"
                           "C, lluvia \xD7 0.8\n");
    EXPECT_EQ(dir.leer("mod.log"), dir.leer("plano.log") +
                                       "Clima modificado: temperatura máxima +2 °C, temperatura "
                                       "mínima -1.5 °C, lluvia × 0.8\n");
}

// Stating the defaults is no modification: report and log keep every byte.
TEST_F(CliClimaModificado, LosValoresPorDefectoNoCambianNingunByte) {
    const std::string clima = "--clima '" + kPergamino + "' --anio 1985 ";
    for (const std::string& fuente : {std::string(), clima}) {
        const auto plana = ejecutarCli(enDir(fuente + "--log " + ruta("plano.log")));
        ASSERT_EQ(plana.estado, 0) << plana.error;
        const std::string reporte = dir.leer("salida1.htm");
        const auto nula = ejecutarCli(enDir(fuente +
                                            "--delta-tmax 0 --delta-tmin -0 --mult-lluvia 1 "
                                            "--mult-radiacion 1.0 --log " +
                                            ruta("nula.log")));
        ASSERT_EQ(nula.estado, 0) << nula.error;
        EXPECT_EQ(dir.leer("salida1.htm"), reporte);
        EXPECT_EQ(dir.leer("nula.log"), dir.leer("plano.log"));
    }
}

// A modified day outside the weather ranges refuses the run naming the day,
// as a file value would be; values outside the parameters' ranges are
// refused before anything is read. Nothing is written.
TEST_F(CliClimaModificado, FueraDeRangoSeRechazaNombrandoElDia) {
    // Day 310 of this weather.dat rains 150 mm: times 7 is over 1000 mm.
    std::string weather = dir.leer("weather.dat");
    const std::string dia310 = "310  23.0  29.3  14.0   0.0";
    ASSERT_NE(weather.find(dia310), std::string::npos);
    weather.replace(weather.find(dia310), dia310.size(), "310  23.0  29.3  14.0 150.0");
    dir.escribir("weather.dat", weather);
    dir.escribir("salida1.htm", "anterior");
    struct Caso {
        std::string argumentos;
        int estado;
        std::vector<std::string> mensaje;
    };
    const Caso casos[] = {
        {"--mult-lluvia 7", 1, {"día juliano 310", "lluvia: 1050", "de 0 a 1000 mm"}},
        // Pergamino's radiation doubled: the first day of the 1985/86 season
        // over 50 MJ/m² is the first of January, in the season's second year.
        {"--clima '" + kPergamino + "' --anio 1985 --mult-radiacion 2",
         1,
         {"Clima modificado (radiación × 2): el 01/01/1986 (día 1 de 1986), radiación: 57.2 "
          "está fuera del rango de 0 a 50 MJ/m²."}},
        {"--mult-lluvia -0.1", 2, {"--mult-lluvia", "0 a 10"}},
        {"--delta-tmin 10.5", 2, {"--delta-tmin", "-10 a 10 (°C)"}},
        {"--mult-radiacion 2.5", 2, {"--mult-radiacion", "0 a 2"}},
        {"--delta-tmax x", 2, {"--delta-tmax", "\"x\""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const auto s = ejecutarCli(enDir(c.argumentos + " --log " + ruta("r.log")));
        EXPECT_EQ(s.estado, c.estado) << s.error;
        for (const auto& parte : c.mensaje)
            EXPECT_NE(s.error.find(parte), std::string::npos) << s.error;
        EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
        EXPECT_FALSE(std::filesystem::exists(dir / "r.log"));
    }
}

// Each simulated day is changed once and only the simulated days are
// checked: a whole-year season (dia-ini = dia-fin) changes its first day once,
// in the run, in --exportar-clima and in a sweep, and a season whose closing
// day (never simulated) would leave the ranges runs.
TEST_F(CliClimaModificado, CadaDiaSimuladoSeModificaUnaVez) {
    // Day 313 too bright to be doubled, the days before it not.
    std::string weather = dir.leer("weather.dat");
    const std::string dia313 = registroTexto(weather, 313);
    dir.escribir("weather.dat", weather.replace(weather.find(dia313), dia313.size(),
                                                "313  45.0  25.0  12.0   0.0"));
    const std::string original = dir.leer("weather.dat");
    for (int dia = 303; dia < 313; ++dia) ASSERT_LE(registro(original, dia)[1] * 1.2, 50) << dia;

    const std::string anio = "--dia-ini 200 --dia-fin 200 --delta-tmax 2 --mult-radiacion 0.5 ";
    auto s = ejecutarCli(enDir(anio + "--exportar-clima " + ruta("w.dat")));
    ASSERT_EQ(s.estado, 0) << s.error;
    const auto antes = registro(original, 200), despues = registro(dir.leer("w.dat"), 200);
    EXPECT_NEAR(despues[1], antes[1] * 0.5, 1e-4);
    EXPECT_NEAR(despues[2], antes[2] + 2, 1e-4);
    s = ejecutarCli(enDir(anio + "--csv " + ruta("m.csv")));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Tabla modificada(dir.leer("m.csv"));
    ASSERT_EQ(modificada.filas.size(), 365u);
    // The run on the exported weather, unmodified, is the modified run.
    std::filesystem::copy_file(dir / "w.dat", dir / "weather.dat",
                               std::filesystem::copy_options::overwrite_existing);
    s = ejecutarCli(enDir("--dia-ini 200 --dia-fin 200 --csv " + ruta("p.csv")));
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(dir.leer("m.csv"), dir.leer("p.csv"));
    const Tabla plana(dir.leer("p.csv"));
    dir.escribir("weather.dat", original);

    dir.escribir("e.toml", R"(clima = "weather.dat"
suelo = "soil.dat"
semilla = 7
[parametros]
dia-ini = 200
dia-fin = 200
mult-radiacion = 0.5
[factores]
delta-tmax = [0, 2]
)");
    s = ejecutarCli("escenarios " + ruta("e.toml") + " --salida " + ruta("sal"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Tabla barrido(dir.leer("sal/temporadas.csv"));
    ASSERT_EQ(barrido.filas.size(), 2u);
    EXPECT_EQ(barrido.en(1, "supGramon_final"), plana.en(plana.filas.size() - 1, "supGramon"));

    // Days 303..312 are simulated, 313 ends the season.
    const std::string corta = "--dia-ini 303 --dia-fin 313 --fecha-siembra 304 ";
    for (const std::string& salida : {"--exportar-clima " + ruta("c.dat"), std::string()}) {
        s = ejecutarCli(enDir(corta + "--mult-radiacion 1.2 " + salida));
        EXPECT_EQ(s.estado, 0) << s.error;
    }
    EXPECT_NEAR(registro(dir.leer("c.dat"), 313)[1], 45, 1e-4);
    EXPECT_NEAR(registro(dir.leer("c.dat"), 312)[1], registro(original, 312)[1] * 1.2, 1e-4);
    dir.escribir("e.toml", R"(clima = "weather.dat"
suelo = "soil.dat"
[parametros]
dia-ini = 303
dia-fin = 313
fecha-siembra = 304
[factores]
mult-radiacion = [1, 1.2]
)");
    s = ejecutarCli("escenarios " + ruta("e.toml") + " --salida " + ruta("corta"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Tabla cortas(dir.leer("corta/temporadas.csv"));
    ASSERT_EQ(cortas.filas.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(cortas.en(i, "estado"), "ok") << i;
}

// As scenario factors: a column each in temporadas.csv; a season whose
// modified weather leaves the ranges is refused in its row and the others
// run; every row is the single run with the same options.
TEST_F(CliClimaModificado, ComoFactoresDeEscenarios) {
    dir.escribir("e.toml", "clima = \"" + kPergamino + "\"\n" + R"(anios = [1981, 1982]
suelo = "soil.dat"
semilla = 3
[parametros]
dia-ini = 250
dia-fin = 120
delta-tmax = 1.5
[factores]
mult-lluvia = [1, 0.5]
mult-radiacion = [1, 2]
)");
    const auto s = ejecutarCli("escenarios " + ruta("e.toml") + " --salida " + ruta("sal"));
    ASSERT_EQ(s.estado, 0) << s.error;
    const Tabla t(dir.leer("sal/temporadas.csv"));
    ASSERT_EQ(t.filas.size(), 8u);
    for (std::size_t i = 0; i < t.filas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.en(i, "mult-lluvia"), i < 4 ? "1" : "0.5");
        EXPECT_EQ(t.en(i, "mult-radiacion"), i % 4 < 2 ? "1" : "2");
        if (i % 4 >= 2) {
            EXPECT_EQ(t.en(i, "estado").rfind("\"rechazada: Clima modificado (", 0), 0u)
                << t.en(i, "estado");
            EXPECT_NE(t.en(i, "estado").find("radiación:"), std::string::npos);
            continue;
        }
        ASSERT_EQ(t.en(i, "estado"), "ok");
        const auto sola = ejecutarCli(
            "--dir '" + dir.ruta().string() + "' --clima '" + kPergamino + "' --anio " +
            t.en(i, "anio") + " --dia-ini 250 --dia-fin 120 --delta-tmax 1.5 --mult-lluvia " +
            t.en(i, "mult-lluvia") + " --seed " + t.en(i, "semilla") + " --csv " + ruta("s.csv"));
        ASSERT_EQ(sola.estado, 0) << sola.error;
        const Tabla serie(dir.leer("s.csv"));
        EXPECT_EQ(t.en(i, "supGramon_final"), serie.en(serie.filas.size() - 1, "supGramon"));
    }
    // Half the rain, year by year.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(std::stod(t.en(i + 4, "pp_suma")), 0.5 * std::stod(t.en(i, "pp_suma")),
                    1e-3 * std::stod(t.en(i, "pp_suma")));
}

}  // namespace
}  // namespace pradelia
