/*
 * Runs a whole simulation with correrEnDirectorio inside a temporary copy of the examples and
 * checks what the weather input does to the outcome, to salida1.htm and to the log. The fixture
 * copies the examples before each test. correr runs with the given parameters and an optional
 * chosen source, drops the console text, and leaves the run's data in resultado, which the next
 * run overwrites. A refused input must leave an existing salida1.htm as it was. A DSSAT source
 * must give the report of its exported weather.dat plus a footer.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "io/corrida_en_directorio.h"
#include "io/escritor_clima.h"
#include "io/escritor_registro.h"
#include "io/escritor_salida.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

const std::filesystem::path kEjemplos = PRADELIA_EXAMPLES_DIR;

class CorridaConClima : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(kEjemplos); }
    // The console stream is local, so anything the run writes to it is lost after the call.
    DesenlaceCorrida correr(const ParametrosCorrida& p, const ClimaElegido* clima = nullptr) {
        std::ostringstream consola;
        return correrEnDirectorio(p, dir.ruta(), 1, resultado, consola, {}, clima);
    }
    prueba::DirectorioTemporal dir;
    ResultadoCorrida resultado;
};

// The default season needs day 304, which the message names, but the file has only days 1 to 300.
// A season of days 100 to 200 fits and runs.
TEST_F(CorridaConClima, WeatherDatSinLosDiasDeLaTemporadaNoCorreNiTocaElReporte) {
    dir.escribir("salida1.htm", "anterior");
    std::string corto = "1\n2\n3\n4\n5\n";
    for (int k = 1; k <= 300; ++k) corto += std::to_string(k) + " 20 30 10 0\n";
    dir.escribir("weather.dat", corto);
    const auto d = correr({});
    EXPECT_EQ(d.estado, DesenlaceCorrida::Estado::ErrorEntrada);
    EXPECT_NE(d.mensaje.find("weather.dat"), std::string::npos) << d.mensaje;
    EXPECT_NE(d.mensaje.find("día juliano 304"), std::string::npos) << d.mensaje;
    EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
    // A season within the records runs.
    ParametrosCorrida p;
    p.diaIni = 100;
    p.diaFin = 200;
    p.fechaSiembra = 101;
    EXPECT_TRUE(correr(p).hecha());
}

// A season on the DSSAT files gives the report of the same season's table
// written as weather.dat, with the source and year added to the footer and
// to the log.
TEST_F(CorridaConClima, DssatDaElMismoReporteQueSuWeatherDatExportado) {
    const auto apertura = FuenteClima::abrir({kEjemplos / "clima"});
    ASSERT_TRUE(apertura.ok()) << apertura.error;
    const ParametrosCorrida porDefecto;
    ParametrosCorrida primavera;
    primavera.diaIni = 250;
    primavera.diaFin = 330;
    primavera.fechaSiembra = 260;
    struct Caso {
        int anio;
        const ParametrosCorrida& p;
    };
    // The first four use the default season, which needs January of the following year; 2004 uses
    // a season inside one year.
    const Caso casos[] = {{1967, porDefecto},
                          {1985, porDefecto},
                          {1994, porDefecto},
                          {2003, porDefecto},
                          {2004, primavera}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anio);
        const ClimaElegido clima{apertura.fuente, c.anio};
        ASSERT_TRUE(correr(c.p, &clima).hecha());
        const std::string conFuente = dir.leer("salida1.htm");
        // Taken now, because the run below overwrites resultado.
        const std::string registroConFuente = generarRegistro(resultado.registro);

        auto tabla = std::make_unique<TablaClima>();
        ASSERT_EQ(apertura.fuente->llenarTabla(c.anio, c.p.diaIni, c.p.diaFin, *tabla), "");
        // The same season exported as weather.dat and then run without a source: this run's report
        // and log are the base that the footer is added to.
        dir.escribir("weather.dat", generarWeatherDat(*tabla, apertura.fuente->descripcion(),
                                                      c.anio, c.p.diaIni, c.p.diaFin));
        ASSERT_TRUE(correr(c.p).hecha());
        const std::string plano = dir.leer("salida1.htm");
        const std::string pie =
            "<bR><br>Clima: DSSAT " + (kEjemplos / "clima").string() +
            "\n<bR>A\xF1o de inicio de la temporada: " + std::to_string(c.anio) + "\n";
        EXPECT_EQ(conFuente, plano + pie);
        // In the log the year goes on the line after its label, unlike in the report footer.
        EXPECT_EQ(registroConFuente, generarRegistro(resultado.registro) + "Clima: DSSAT " +
                                         (kEjemplos / "clima").string() +
                                         "\nAño de inicio de la temporada: \n" +
                                         std::to_string(c.anio) + "\n");
        // The last run used no source, so no source name is kept.
        EXPECT_TRUE(resultado.fuenteClima.empty());
    }
}

// weather.dat opened as a source has no dates and takes year 0. A run through it adds no footer,
// so the report and the log match the plain run.
TEST_F(CorridaConClima, WeatherDatElegidoComoFuenteDejaReporteYRegistroIguales) {
    ASSERT_TRUE(correr({}).hecha());
    const std::string reporte = dir.leer("salida1.htm");
    const std::string registro = generarRegistro(resultado.registro);
    const auto apertura = FuenteClima::abrir({dir / "weather.dat"});
    ASSERT_TRUE(apertura.ok()) << apertura.error;
    EXPECT_FALSE(apertura.fuente->conFechas());
    const ClimaElegido clima{apertura.fuente, 0};
    ASSERT_TRUE(correr({}, &clima).hecha());
    EXPECT_EQ(dir.leer("salida1.htm"), reporte);
    EXPECT_EQ(generarRegistro(resultado.registro), registro);
}

TEST_F(CorridaConClima, AnioFueraDeLaFuenteOTemporadaIncompletaNoCorre) {
    dir.escribir("salida1.htm", "anterior");
    const auto apertura = FuenteClima::abrir({kEjemplos / "power" / "pergamino_1985_1986.csv"});
    ASSERT_TRUE(apertura.ok()) << apertura.error;
    // 1984 is outside the file's years. 1986 is in it, but the default season would need days of
    // 1987.
    for (const int anio : {1984, 1986}) {
        const ClimaElegido clima{apertura.fuente, anio};
        const auto d = correr({}, &clima);
        EXPECT_EQ(d.estado, DesenlaceCorrida::Estado::ErrorEntrada);
        EXPECT_NE(d.mensaje.find("pergamino_1985_1986.csv"), std::string::npos) << d.mensaje;
    }
    EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
    const ClimaElegido clima{apertura.fuente, 1985};
    ASSERT_TRUE(correr({}, &clima).hecha());
    EXPECT_NE(dir.leer("salida1.htm").find("Clima: NASA POWER "), std::string::npos);
}

}  // namespace
}  // namespace pradelia
