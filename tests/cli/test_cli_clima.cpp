/*
 * Tests the --clima option, which picks the weather source (a DSSAT folder or a NASA POWER CSV)
 * and, with --anio, the year the season starts. Each test copies the example inputs into a
 * temporary directory and runs the CLI there with seed 7. Results are checked by comparing
 * salida1.htm or the log with a plain run on weather.dat. Exporting with --exportar-clima writes
 * that weather.dat, so a source run can be matched byte for byte against a plain run on its
 * export. Refusals use status 2 for bad arguments and 1 for bad input data, and leave an existing
 * salida1.htm untouched.
 */
#include <gtest/gtest.h>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;

const std::string kEjemplos = PRADELIA_EXAMPLES_DIR;
const std::string kPergamino = "'" + kEjemplos + "/clima'";
const std::string kPower = "'" + kEjemplos + "/power/pergamino_1985_1986.csv'";

class CliClima : public ::testing::Test {
  protected:
    // Every test works on its own copy of the examples, so overwriting weather.dat or salida1.htm
    // never touches the shared example directory.
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string enDir(const std::string& argumentos) const {
        // The fixed seed makes repeated runs comparable byte for byte; the tests below depend on
        // that.
        return "--dir '" + dir.ruta().string() + "' --seed 7 " + argumentos;
    }
    std::string ruta(const std::string& nombre) const {
        // Gives a quoted path inside the temporary directory, used for files the CLI writes, such
        // as an exported weather.dat.
        return "'" + (dir / nombre).string() + "'";
    }
    prueba::DirectorioTemporal dir;
};

// The run on a DSSAT folder and on a POWER file gives the report of the
// exported weather.dat, plus the source and the year at the foot.
TEST_F(CliClima, DssatYPowerDanElReporteDeSuWeatherDatExportado) {
    // fuente is the --clima argument, temporada holds extra season options, and pie is the text
    // the report foot must start with. The third case uses dia-ini 200 and dia-fin 100, a season
    // that crosses the new year, and checks only the start of the foot.
    struct Caso {
        std::string fuente;
        std::string temporada;
        std::string pie;
    };
    const Caso casos[] = {
        {kPergamino, "", "Clima: DSSAT " + kEjemplos + "/clima"},
        {kPower, "", "Clima: NASA POWER " + kEjemplos + "/power/pergamino_1985_1986.csv"},
        {kPergamino, "--dia-ini 200 --dia-fin 100 --fecha-siembra 210 --cultivo soja",
         "Clima: DSSAT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fuente + " " + c.temporada);
        const auto conFuente =
            ejecutarCli(enDir("--clima " + c.fuente + " --anio 1985 " + c.temporada));
        ASSERT_EQ(conFuente.estado, 0) << conFuente.error;
        const std::string reporte = dir.leer("salida1.htm");

        const auto exportado =
            ejecutarCli(enDir("--clima " + c.fuente + " --anio 1985 " + c.temporada +
                              " --exportar-clima " + ruta("weather.dat")));
        ASSERT_EQ(exportado.estado, 0) << exportado.error;
        EXPECT_EQ(dir.leer("salida1.htm"), reporte);  // exporting does not run
        const auto plano = ejecutarCli(enDir(c.temporada));
        ASSERT_EQ(plano.estado, 0) << plano.error;
        const std::string reportePlano = dir.leer("salida1.htm");
        // The plain report must be an exact prefix of the source report; whatever follows it is
        // the foot that names the source and year.
        ASSERT_EQ(reporte.substr(0, reportePlano.size()), reportePlano);
        const std::string pie = reporte.substr(reportePlano.size());
        // rfind with position 0 returns 0 only when pie starts with the expected text.
        EXPECT_EQ(pie.rfind("<bR><br>" + c.pie, 0), 0u) << pie;
        EXPECT_NE(pie.find("\n<bR>A\xF1o de inicio de la temporada: 1985\n"), std::string::npos)
            << pie;
    }
}

TEST_F(CliClima, RegistroNombraFuenteYAnio) {
    // With --log - the log goes to standard output, which is captured in salida.
    const auto s = ejecutarCli(enDir("--clima " + kPower + " --anio 1985 --log -"));
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_NE(
        s.salida.find("\nClima: NASA POWER " + kEjemplos +
                      "/power/pergamino_1985_1986.csv\nAño de inicio de la temporada: \n1985\n"),
        std::string::npos);
    // weather.dat named as the source: the log of a plain run.
    const auto plano = ejecutarCli(enDir("--log -"));
    // Naming weather.dat as the source, without --anio, must log exactly what a run without
    // --clima logs.
    const auto elegido = ejecutarCli(enDir("--clima " + ruta("weather.dat") + " --log -"));
    ASSERT_EQ(elegido.estado, 0) << elegido.error;
    EXPECT_EQ(elegido.salida, plano.salida);
}

TEST_F(CliClima, EleccionDelAnioYFuentesQueNoSirven) {
    // Pre-writing salida1.htm lets every case prove that a refused run leaves it untouched.
    // corto.dat has five header lines and a single record for day 1.
    dir.escribir("salida1.htm", "anterior");
    dir.escribir("corto.dat", "1\n2\n3\n4\n5\n1 20 30 10 0\n");
    struct Caso {
        std::string argumentos;
        int estado;
        std::vector<std::string> mensaje;
    };
    // Without --anio, the message lists the years the source covers. A year inside that range can
    // still fail with status 1 when the source lacks a season day: 31/10 is Julian day 304, the
    // default season's first day, in the non-leap years 1986 and 2007. A plain weather.dat accepts
    // no --anio, and two --clima options are refused.
    const Caso casos[] = {
        {"--clima " + kPergamino, 2, {"--anio", "1967 a 2007"}},
        {"--clima " + kPower, 2, {"--anio", "1985 a 1986"}},
        {"--clima " + kPergamino + " --anio 1950", 2, {"--anio", "1950", "1967 a 2007"}},
        {"--clima " + kPergamino + " --anio 85", 2, {"85", "1967 a 2007"}},
        {"--clima " + kPergamino + " --anio 198x", 2, {"--anio", "198x"}},
        {"--anio 1985", 2, {"--anio", "--clima"}},
        {"--clima " + ruta("weather.dat") + " --anio 1985", 2, {"--anio", "weather.dat"}},
        {"--clima " + kPergamino + " --anio 2007", 1, {"31/10/2007"}},
        {"--clima " + kPower + " --anio 1986", 1, {"pergamino_1985_1986.csv", "31/10/1986"}},
        {"--clima " + ruta("no-existe.WTH"), 1, {"no-existe.WTH"}},
        {"--clima " + ruta("corto.dat"), 1, {"corto.dat", "día juliano 304"}},
        {"--clima " + kPergamino + " --clima " + kPower + " --anio 1985", 1, {"un solo formato"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const auto s = ejecutarCli(enDir(c.argumentos));
        EXPECT_EQ(s.estado, c.estado) << s.error;
        for (const auto& parte : c.mensaje)
            EXPECT_NE(s.error.find(parte), std::string::npos) << s.error;
        EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
    }
    // A weather.dat that lacks the season's days refuses the plain run too.
    std::filesystem::copy_file(dir / "corto.dat", dir / "weather.dat",
                               std::filesystem::copy_options::overwrite_existing);
    // With corto.dat copied over weather.dat, the plain run also stops at the first missing day,
    // 304.
    const auto corto = ejecutarCli(enDir(""));
    EXPECT_EQ(corto.estado, 1);
    EXPECT_NE(corto.error.find("weather.dat: falta el registro del día juliano 304"),
              std::string::npos)
        << corto.error;
    EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
}

TEST_F(CliClima, ExportarNecesitaLaTemporadaCompleta) {
    // In 2006 the season from day 100 to day 200 is fully covered, so the export succeeds.
    const auto s =
        ejecutarCli(enDir("--clima " + kPergamino + " --anio 2006 --dia-ini 100 --dia-fin 200 " +
                          "--fecha-siembra 101 --exportar-clima " + ruta("w.dat")));
    EXPECT_EQ(s.estado, 0) << s.error;
    const auto falta =
        ejecutarCli(enDir("--clima " + kPergamino + " --anio 2007 --dia-ini 100 --dia-fin 200 " +
                          "--fecha-siembra 101 --exportar-clima " + ruta("w2.dat")));
    // In 2007 the data lacks day 152, which is 01/06/2007 (31+28+31+30+31 = 151 days before it).
    // The export then fails with status 1 and writes no file.
    EXPECT_EQ(falta.estado, 1);
    EXPECT_NE(falta.error.find("01/06/2007"), std::string::npos) << falta.error;
    EXPECT_FALSE(std::filesystem::exists(dir / "w2.dat"));
    // dia-ini 0 is an argument error, status 2, caught before any file is written.
    const auto invalido = ejecutarCli(enDir(
        "--clima " + kPergamino + " --anio 2006 --dia-ini 0 --exportar-clima " + ruta("w3.dat")));
    EXPECT_EQ(invalido.estado, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "w3.dat"));
}

}  // namespace
}  // namespace pradelia
