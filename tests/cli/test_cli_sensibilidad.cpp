/*
 * Tests of the sensitivity subcommand, each run as a separate program through ejecutarCli. Each
 * test writes a study in TOML to a fresh temporary folder through the fixture's correr, runs it
 * into a subfolder, and reads back indices.csv, muestras.csv and their .json sidecars. They check
 * that results do not depend on the thread count or on splitting the study into parts joined with
 * --unir. They check that parts from another design, other weather or a truncated file are
 * refused, and that a refused run creates no output folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;
namespace fs = std::filesystem;

// The absolute path to the examples' weather folder, so the study text works wherever s.toml is
// written; UnirRechazaPartesDeOtroClimaOCortadas swaps it for a copy it can edit.
const std::string kClima = std::string(PRADELIA_EXAMPLES_DIR) + "/clima";

// Three Pergamino years; a small Sobol study of a coefficient, the sowing
// date and a list of densities.
std::string estudio(const std::string& metodo, const std::string& muestras,
                    const std::string& semilla = "3") {
    return "clima = \"" + kClima + "\"\n" +
           "anios = { desde = 1981, hasta = 1983 }\nsuelo = \"soil.dat\"\n"
           "[parametros]\ndia-ini = 250\ndia-fin = 120\n"
           "[sensibilidad]\nmetodo = \"" +
           metodo + "\"\nmuestras = " + muestras + "\nsemilla = " + semilla +
           "\nresultados = [\"supGramon_final\", \"pp_suma\"]\n"
           "[sensibilidad.factores]\nfecha-siembra = { desde = 270, hasta = 320 }\n"
           "coef.eurGramon = { desde = 2, hasta = 5 }\ndensidad = [5, 7, 9]\n";
}

// Every test starts from its own temporary folder holding a copy of the examples, so soil.dat and
// weather.dat are found by relative name.
class CliSensibilidad : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    // Each call overwrites s.toml, so a call runs whatever text it was last given; mas is appended
    // unquoted, so paths in it must carry their own quotes.
    prueba::SalidaCli correr(const std::string& toml, const std::string& sub,
                             const std::string& mas = "") {
        dir.escribir("s.toml", toml);
        return ejecutarCli("sensibilidad '" + (dir / "s.toml").string() + "' --salida '" +
                           (dir / sub).string() + "' " + mas);
    }
    prueba::DirectorioTemporal dir;
};

// The same file and seed give the same bytes for any thread count, and for
// parts joined with --unir.
TEST_F(CliSensibilidad, SobolIgualConCualquierHiloYPorPartes) {
    const std::string toml = estudio("sobol", "16");
    const auto uno = correr(toml, "uno", "--hilos 1");
    ASSERT_EQ(uno.estado, 0) << uno.error;
    EXPECT_NE(uno.salida.find("supGramon_final: suma de S1 = "), std::string::npos) << uno.salida;
    const auto tres = correr(toml, "tres", "--hilos 3");
    ASSERT_EQ(tres.estado, 0) << tres.error;
    // parte[0] is the part's digit, so the parts go to p1, p2 and p3. A part writes its samples
    // but no indices.csv; the indices are only computed when the parts are joined.
    for (const auto& parte : {"1/3", "2/3", "3/3"}) {
        const auto p = correr(toml, std::string("p") + parte[0], std::string("--parte ") + parte);
        ASSERT_EQ(p.estado, 0) << p.error;
        EXPECT_FALSE(fs::exists(dir / (std::string("p") + parte[0]) / "indices.csv"));
    }
    // The parts are given out of order (1, 3, 2), yet the result must match the single run byte
    // for byte, so the join does not depend on the order of its arguments.
    const auto unido = correr(toml, "unido",
                              "--unir '" + (dir / "p1").string() + "' '" + (dir / "p3").string() +
                                  "' '" + (dir / "p2").string() + "'");
    ASSERT_EQ(unido.estado, 0) << unido.error;
    const std::string indices = dir.leer("uno/indices.csv");
    const std::string muestras = dir.leer("uno/muestras.csv");
    EXPECT_EQ(dir.leer("tres/indices.csv"), indices);
    EXPECT_EQ(dir.leer("tres/muestras.csv"), muestras);
    EXPECT_EQ(dir.leer("unido/indices.csv"), indices);
    EXPECT_EQ(dir.leer("unido/muestras.csv"), muestras);

    EXPECT_EQ(indices.substr(0, indices.find('\n')),
              "metodo,resultado,factor,indice,anio,valor,inferior,superior");
    EXPECT_NE(indices.find("\nsobol,supGramon_final,coef.eurGramon,S1,todos,"), std::string::npos);
    EXPECT_NE(indices.find("\nsobol,pp_suma,densidad,ST,todos,"), std::string::npos);
    EXPECT_NE(indices.find("\nsobol,pp_suma,,suma_S1,todos,"), std::string::npos);
    // 16 base rows of 5 points, 3 years each, and a header.
    EXPECT_EQ(std::count(muestras.begin(), muestras.end(), '\n'), 16 * 5 * 3 + 1);
    EXPECT_EQ(muestras.substr(0, muestras.find('\n')),
              "punto,grupo,paso,anio,fecha-siembra,coef.eurGramon,densidad,supGramon_final,"
              "pp_suma");
    // With three factors each base row gives 5 points; point 5 of group 1 is the step of densidad,
    // the last factor listed.
    EXPECT_NE(muestras.find("\n1,1,A,1981,"), std::string::npos);
    EXPECT_NE(muestras.find("\n5,1,densidad,1983,"), std::string::npos);

    // Each table's sidecar names its columns in order, each with its unit.
    for (const std::string tabla : {"unido/indices.csv", "unido/muestras.csv", "p2/muestras.csv"}) {
        SCOPED_TRACE(tabla);
        const std::string texto = dir.leer(tabla);
        const auto esquema = nlohmann::json::parse(dir.leer(tabla + ".json"));
        std::string nombres;
        // The sidecar's field names, joined with commas, must reproduce the CSV header exactly, so
        // a column added to one and not the other fails here.
        for (const auto& campo : esquema["fields"]) {
            nombres += (nombres.empty() ? "" : ",") + campo["name"].get<std::string>();
            ASSERT_TRUE(campo.contains("unit")) << campo;
            EXPECT_FALSE(campo["unit"].get<std::string>().empty()) << campo;
        }
        EXPECT_EQ(nombres, texto.substr(0, texto.find('\n')));
        // The fingerprint string has 64 characters; the refusal of parts from another study below
        // depends on it.
        EXPECT_EQ(esquema["pradelia"]["huella"].get<std::string>().size(), 64u);
    }
    // Field positions follow the header: punto 0, grupo 1, paso 2, anio 3, fecha-siembra 4,
    // coef.eurGramon 5, densidad 6, supGramon_final 7; in indices.csv, valor is field 5.
    const auto campos = nlohmann::json::parse(dir.leer("uno/muestras.csv.json"))["fields"];
    EXPECT_EQ(campos[4]["unit"], "día juliano") << "fecha-siembra";
    EXPECT_EQ(campos[7]["unit"], "m²") << "supGramon_final";
    EXPECT_EQ(nlohmann::json::parse(dir.leer("uno/indices.csv.json"))["fields"][5]["unit"],
              "según el índice")
        << "valor";

    // A part of another design (here another range) does not join: its
    // sidecar's fingerprint is another study's.
    std::string otroRango = toml;
    // Only the first match changes, the upper bound of fecha-siembra ("hasta = 1983" does not
    // match), so the design differs while every other line stays the same.
    otroRango.replace(otroRango.find("hasta = 320"), 11, "hasta = 330");
    const auto otra = correr(otroRango, "otra", "--parte 1/3");
    ASSERT_EQ(otra.estado, 0) << otra.error;
    const auto mezcla = correr(toml, "mezcla",
                               "--unir '" + (dir / "otra").string() + "' '" +
                                   (dir / "p2").string() + "' '" + (dir / "p3").string() + "'");
    EXPECT_EQ(mezcla.estado, 1);
    EXPECT_NE(mezcla.error.find((dir / "otra/muestras.csv").string() + ": es de otro experimento"),
              std::string::npos)
        << mezcla.error;
    EXPECT_FALSE(fs::exists(dir / "mezcla"));
    // Without p3 some points of the design are absent, and the join must name the missing point
    // instead of computing indices from an incomplete sample.
    const auto falta = correr(
        toml, "falta", "--unir '" + (dir / "p1").string() + "' '" + (dir / "p2").string() + "'");
    EXPECT_EQ(falta.estado, 1);
    EXPECT_NE(falta.error.find("Falta el punto"), std::string::npos) << falta.error;
    EXPECT_FALSE(fs::exists(dir / "falta"));
}

// Parts run on other weather used to join in silence (their design rows
// match), and a part cut inside its last number joined with that number
// shortened. Both are refused, and nothing is written.
TEST_F(CliSensibilidad, UnirRechazaPartesDeOtroClimaOCortadas) {
    // The weather is copied into the temporary folder and the study pointed at the copy, so a
    // weather file can be edited without touching the examples.
    fs::copy(kClima, dir / "clima");
    std::string toml = estudio("sobol", "8");
    toml.replace(toml.find(kClima), kClima.size(), (dir / "clima").string());
    // An ASSERT inside this lambda only returns from the lambda; the failure is still recorded,
    // but the test body goes on.
    const auto parte = [&](const std::string& k) {
        const auto p = correr(toml, "p" + k, "--parte " + k + "/2");
        ASSERT_EQ(p.estado, 0) << p.error;
    };
    const std::string partes = " '" + (dir / "p1").string() + "' '" + (dir / "p2").string() + "'";
    parte("1");
    parte("2");
    // The untouched parts join, so the failures below come from the edits alone.
    ASSERT_EQ(correr(toml, "bien", "--unir" + partes).estado, 0);

    const std::string muestras = dir.leer("p2/muestras.csv");
    dir.escribir("p2/muestras.csv", muestras.substr(0, muestras.size() - 3));
    auto s = correr(toml, "cortada", "--unir" + partes);
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.error.find("muestras.csv:" +
                           std::to_string(std::count(muestras.begin(), muestras.end(), '\n')) +
                           ": la fila está cortada"),
              std::string::npos)
        << s.error;
    EXPECT_FALSE(fs::exists(dir / "cortada"));

    // One rain value of 1981 changed after part 1 ran.
    std::string wth = dir.leer("clima/CNPE8101.WTH");
    const auto dia = wth.find("81300 ");
    ASSERT_NE(dia, std::string::npos);
    // Toggles a single digit between 9 and 8 in the record found, so the weather file differs by
    // exactly one byte.
    wth[dia + 27] = wth[dia + 27] == '9' ? '8' : '9';
    dir.escribir("clima/CNPE8101.WTH", wth);
    // Only part 2 is rerun on the edited weather; p1 still comes from the earlier weather, and the
    // join must detect the difference.
    parte("2");
    s = correr(toml, "otra", "--unir" + partes);
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.error.find("es de otro experimento"), std::string::npos) << s.error;
    EXPECT_FALSE(fs::exists(dir / "otra"));
}

TEST_F(CliSensibilidad, MorrisPorAnioDaCadaAnioYLaDispersion) {
    std::string toml = estudio("morris", "{ trayectorias = 4, niveles = 4 }");
    // Replacing zero characters inserts the line just before semilla, inside the [sensibilidad]
    // table, asking for results per year; the top-level anios range is left as it was.
    toml.replace(toml.find("semilla"), 0, "anios = \"por-anio\"\n");
    const auto r = correr(toml, "m");
    ASSERT_EQ(r.estado, 0) << r.error;
    const std::string indices = dir.leer("m/indices.csv");
    // Each of the three years gets its own rows, plus an entre-anios row summarising the spread
    // across them.
    for (const auto& anio : {"1981", "1982", "1983", "entre-anios"}) {
        SCOPED_TRACE(anio);
        EXPECT_NE(indices.find(std::string("\nmorris,supGramon_final,densidad,mu_estrella,") +
                               anio + ","),
                  std::string::npos);
        EXPECT_NE(indices.find(std::string("\nmorris,pp_suma,coef.eurGramon,sigma,") + anio + ","),
                  std::string::npos);
    }
    // Rain does not depend on any factor: every effect on it is 0.
    EXPECT_NE(indices.find("\nmorris,pp_suma,fecha-siembra,mu_estrella,1981,0,0,0\n"),
              std::string::npos)
        << indices;
}

// A study whose factors modify the weather has a season window per point:
// 16,384 of them here, each season modifying its own days as it reads them.
// Every point gets its own rain: the season's rain is the multiplier times
// the rain as read, so the rain's factor explains all of its variance.
TEST_F(CliSensibilidad, FactoresDelClimaConUnaVentanaPorPunto) {
    // One season in weather.dat (days 304 to 340) and two weather factors: with 2 factors each
    // base row gives 4 points, so 4096 samples give 4096 × 4 = 16,384 rows.
    const std::string toml =
        "clima = \"weather.dat\"\nsuelo = \"soil.dat\"\n"
        "[parametros]\ndia-ini = 304\ndia-fin = 340\n"
        "[sensibilidad]\nmetodo = \"sobol\"\nmuestras = 4096\n"
        "resultados = [\"pp_suma\"]\n"
        "[sensibilidad.factores]\nmult-lluvia = { desde = 0.5, hasta = 1.5 }\n"
        "mult-radiacion = { desde = 0.5, hasta = 1 }\n";
    const auto s = correr(toml, "clima", "--hilos 2");
    ASSERT_EQ(s.estado, 0) << s.error;
    std::istringstream muestras(dir.leer("clima/muestras.csv"));
    std::string linea;
    std::getline(muestras, linea);
    const std::string columnas = ",mult-lluvia,mult-radiacion,pp_suma";
    // The last three columns are fixed, so each row is parsed from the right.
    ASSERT_EQ(linea.substr(linea.size() - columnas.size()), columnas);
    std::size_t filas = 0;
    std::set<std::string> ventanas;
    while (std::getline(muestras, linea)) {
        ++filas;
        // The last three commas delimit pp_suma, mult-radiacion and mult-lluvia; the text between
        // the third comma from the right and the last one is the point's multiplier pair.
        const std::size_t pp = linea.rfind(',');
        const std::size_t rad = linea.rfind(',', pp - 1);
        const std::size_t lluvia = linea.rfind(',', rad - 1);
        const std::string mult = linea.substr(lluvia + 1, rad - lluvia - 1);
        ventanas.insert(linea.substr(lluvia + 1, pp - lluvia - 1));
        // The rain of 304..339 in weather.dat, 212.8 mm, times the multiplier.
        EXPECT_NEAR(std::stod(linea.substr(pp + 1)), 212.8 * std::stod(mult), 1e-3) << linea;
    }
    EXPECT_EQ(filas, 4096u * 4);
    // More than 8192 distinct multiplier pairs among the 16,384 rows show that the weather is not
    // shared by a few windows.
    EXPECT_GT(ventanas.size(), 8192u);
    const std::string indices = dir.leer("clima/indices.csv");
    for (const std::string indice : {"S1", "ST"}) {
        // If rain is the multiplier times a fixed total, mult-lluvia explains all the variance of
        // pp_suma, so both S1 and ST must be within 0.05 of 1.
        const std::string fila = "\nsobol,pp_suma,mult-lluvia," + indice + ",todos,";
        const std::size_t lugar = indices.find(fila);
        ASSERT_NE(lugar, std::string::npos) << indices;
        EXPECT_NEAR(std::stod(indices.substr(lugar + fila.size())), 1, 0.05) << indice;
    }
}

TEST_F(CliSensibilidad, EstudioDemasiadoGrandeOArchivoMaloNoEscribeNada) {
    // 1,000,000 samples × 5 points = 5,000,000 points; × 3 years = 15,000,000 seasons. That is
    // refused with status 2 before anything runs, pointing at the muestras value and suggesting
    // --forzar.
    const auto grande = correr(estudio("sobol", "1000000"), "g", "--hilos 2");
    EXPECT_EQ(grande.estado, 2);
    EXPECT_NE(grande.error.find("s.toml:9:12: 5000000 puntos por 3 años son 15000000 temporadas"),
              std::string::npos)
        << grande.error;
    EXPECT_NE(grande.error.find("con 2 hilos. Use --forzar"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "g"));

    std::string malo = estudio("sobol", "16");
    malo.replace(malo.find("desde = 2,"), 10, "desde = 0,");
    const auto m = correr(malo, "m");
    EXPECT_EQ(m.estado, 1);
    EXPECT_NE(m.error.find("s.toml:14:28: \"coef.eurGramon\" = 0 está fuera del rango"),
              std::string::npos)
        << m.error;
    EXPECT_FALSE(fs::exists(dir / "m"));
}

}  // namespace
}  // namespace pradelia
