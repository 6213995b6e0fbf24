/*
 * Checks the HTML daily report that generarSalida builds from a run's result, and how
 * correrEnDirectorio reads inputs from a directory and writes salida1.htm there. Report tests run
 * the bundled example with chosen ParametrosCorrida and compare rows, cells and footer lines;
 * lineas and celdas cut the text into lines and a row into cell values. Directory tests copy the
 * examples to a temporary directory and run number 1. They then check the outcome state, the
 * message, the console and whether an earlier report survives.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "io/corrida_en_directorio.h"
#include "io/escritor_salida.h"
#include "soporte/corrida_ejemplos.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

// Splits on '\n' with getline, so a final newline adds no empty last line and the counts below are
// of real lines.
std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> salida;
    std::istringstream entrada(texto);
    for (std::string linea; std::getline(entrada, linea);) salida.push_back(linea);
    return salida;
}

// The values of a table row, in column order.
std::vector<std::string> celdas(const std::string& fila) {
    std::vector<std::string> valores;
    std::size_t pos = 0;
    // Takes the text from each <td> up to the next '<', skipping a leading <b>. For example,
    // "<td><b>1</b></td>" gives "1".
    while ((pos = fila.find("<td>", pos)) != std::string::npos) {
        pos += 4;
        if (fila.compare(pos, 3, "<b>") == 0) pos += 3;
        valores.push_back(fila.substr(pos, fila.find('<', pos) - pos));
    }
    return valores;
}

using prueba::ejemplos;

// The default example runs 101 days: 2 header lines, 101 rows, the closing table line and 10
// footer lines make 114.
TEST(Salida, DisposicionDeLaTemporadaPorDefecto) {
    const auto r = prueba::correrEjemplo(ParametrosCorrida{}, ejemplos());
    const std::string texto = generarSalida(*r);
    const auto l = lineas(texto);
    ASSERT_EQ(l.size(), 2u + 101 + 1 + 10);
    EXPECT_EQ(l[0],
              "<html><br><b> Evoluci\xF3n diaria de las variables de salida del Pradelia </b> "
              "<br><br><table border=1>");
    EXPECT_EQ(l[1].rfind("<tr><td><b>D\xED"
                         "a C\xE1"
                         "lculo</td><td><b>D\xED"
                         "a Juliano</td> <td><b> Expansi\xF3n",
                         0),
              0u);
    const std::string finEncabezado =
        "<td> <b>factor Agua Gramon</td> <td> <b>prof rad </td> </tr>  ";
    EXPECT_EQ(l[1].substr(l[1].size() - finEncabezado.size()), finEncabezado);
    EXPECT_EQ(l[2].rfind("<tr><td><b>1</b></td><td>304</td><td>0</td> <td>0</td> <td>0</td> "
                         "<td>0</td> <td>70</td> <td>",
                         0),
              0u);
    EXPECT_NE(l[2].find("</td>    <td>0</td> </tr>"),
              std::string::npos);  // no roots written on day 1
    // There are 23 cells: the calculation day, the Julian day and 21 values.
    EXPECT_EQ(celdas(l[2]).size(), 23u);
    // Rows start at l[2] for day 1, so l[64] is day 63. From Julian 304 that is 304 + 62 = 366,
    // shown as 1. l[102] is day 101, giving 304 + 100 − 365 = 39.
    EXPECT_EQ(celdas(l[64])[1], "1");  // day 63 is Julian day 1
    EXPECT_EQ(celdas(l[102])[1], "39");
    // The last 11 lines are the closing table line and the 10 footer lines written for the default
    // parameters.
    const std::vector<std::string> pie(l.end() - 11, l.end());
    EXPECT_EQ(pie, (std::vector<std::string>{
                       "</table> <html>", "<bR><br>Cultivo:Ma\xEDz",
                       "<bR><br>Fecha de Siembra (d\xED"
                       "a jul):305",
                       "<bR>Densidad Cultivo (Pl/m2):7", "<bR>Espaciamiento cultivo (cm):70",
                       "<bR><br>Fecha inicio Gram\xF3n (DDS):10",
                       "<bR><br>Fecha Fin c\xE1lculos (dia jul.):40", "<bR>Sin Grillas ",
                       "Radio inicial (cm): 20", "<bR>Biomasa A\xE9rea inicial (cm): 50",
                       "<bR>Biomasa Subt inicial (cm): 20"}));
    EXPECT_EQ(texto.back(), '\n');
    EXPECT_EQ(texto.find('\r'), std::string::npos);
}

// The row for day 60 is l[61]. v[1] holds the Julian day, so value k sits at v[k + 2].
TEST(Salida, ValoresDeUnaFilaEnSuOrden) {
    const auto r = prueba::correrEjemplo(ParametrosCorrida{}, ejemplos());
    const EstadoCorrida& e = *r->estado;
    const auto l = lineas(generarSalida(*r));
    const int d = 60;
    const auto v = celdas(l[1 + d]);
    char esperado[32];
    const float columnas[] = {e.gramon.expDiaria[d],
                              e.gramon.supGramon[d],
                              e.gramon.supVerde[d],
                              e.gramon.crecDiario[d],
                              e.gramon.crecAcumDia[d],
                              e.gramon.biomasaAereaDia[d],
                              e.gramon.biomasaSubtDia[d],
                              e.maiz.iafPlanta[d],
                              e.iafCultivo[d],
                              e.rad[d],
                              e.fiparCultivo[d],
                              e.gramon.radGramon[d],
                              e.pp[d],
                              e.eto[d],
                              e.tpCultivo[d],
                              e.evapSuelo[d],
                              e.hv[1][d],
                              e.hv[2][d],
                              e.pauGramon[d],
                              e.gramon.factorAguaGramon[d],
                              e.profRaices[d]};
    EXPECT_EQ(v[0], "60");
    for (int k = 0; k < 21; ++k) {
        // Each expected cell is the float value widened to double and printed with %g, so the
        // report's text must match that form for every column.
        std::snprintf(esperado, sizeof esperado, "%g", static_cast<double>(columnas[k]));
        EXPECT_EQ(v[k + 2], esperado) << "column " << k + 3;
    }
}

// Grid mode replaces the initial radius and biomass lines of the footer with a scale line. The
// crop name is followed by a space before the newline.
TEST(Salida, ModoGrillaYCultivosEnElPie) {
    ParametrosCorrida p;
    p.sinGrilla = false;
    p.cultivo = Cultivo::Girasol;
    const auto r = prueba::correrEjemplo(p, ejemplos());
    const std::string texto = generarSalida(*r);
    EXPECT_NE(texto.find("<bR><br>Cultivo:Girasol \n"), std::string::npos);
    EXPECT_NE(texto.find("<bR>Escala (cm/pixel): 10\n"), std::string::npos);
    EXPECT_EQ(texto.find("Sin Grillas"), std::string::npos);
    EXPECT_EQ(texto.find("Radio inicial"), std::string::npos);
}

// Columns are counted from 1, so 16 to 21 are v[15] to v[20]: the values from eto through
// pauGramon in the order of the previous test. Every one of the 101 rows is checked.
TEST(Salida, SinAguaLasColumnasDelAguaValenCero) {
    ParametrosCorrida p;
    p.considerarFactorAgua = false;
    const auto r = prueba::correrEjemplo(p, ejemplos());
    const auto l = lineas(generarSalida(*r));
    for (int d = 1; d <= 101; ++d) {
        const auto v = celdas(l[1 + d]);
        for (int columna = 16; columna <= 21; ++columna) EXPECT_EQ(v[columna - 1], "0") << d;
    }
}

// Each test gets a fresh temporary copy of the example inputs. correr uses run number 1, which
// writes salida1.htm, and keeps what was printed in consola.
class CorridaEnDirectorio : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    DesenlaceCorrida correr(const ParametrosCorrida& p = {}) {
        std::ostringstream consola;
        auto d = correrEnDirectorio(p, dir.ruta(), 1, resultado, consola);
        this->consola = consola.str();
        return d;
    }
    prueba::DirectorioTemporal dir;
    ResultadoCorrida resultado;
    std::string consola;
};

// The report file must equal generarSalida of the same result, and the console must start with the
// soil echo.
TEST_F(CorridaEnDirectorio, EscribeSalidaYEcoDelSuelo) {
    const auto d = correr();
    ASSERT_TRUE(d.hecha()) << d.mensaje;
    EXPECT_EQ(dir.leer("salida1.htm"), generarSalida(resultado));
    EXPECT_EQ(consola.rfind(" \nDatos del perfil de suelo\n1: 20        0.11--0.3\n", 0), 0u);
    EXPECT_NE(consola.find("cambio: "), std::string::npos);
    // No temporary file is left behind.
    int archivos = 0;
    // Four entries are expected after the run. Any extra temporary report file left in the
    // directory would raise the count.
    for ([[maybe_unused]] const auto& entrada : std::filesystem::directory_iterator(dir.ruta()))
        ++archivos;
    EXPECT_EQ(archivos, 4);
}

// Each input is moved away in turn and put back at the end, so the second iteration finds the
// first file restored.
TEST_F(CorridaEnDirectorio, EntradaFaltanteNoTocaElReporteAnterior) {
    dir.escribir("salida1.htm", "anterior");
    for (const char* archivo : {"weather.dat", "soil.dat"}) {
        SCOPED_TRACE(archivo);
        prueba::DirectorioTemporal copia;
        std::filesystem::rename(dir / archivo, copia / archivo);
        const auto d = correr();
        EXPECT_EQ(d.estado, DesenlaceCorrida::Estado::ErrorEntrada);
        EXPECT_EQ(d.mensaje.rfind(std::string("No se pudo abrir el archivo ") + archivo, 0), 0u)
            << d.mensaje;
        EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
        std::filesystem::rename(copia / archivo, dir / archivo);
    }
    // A readable soil file with a single layer record also stops the run before the report is
    // touched.
    dir.escribir("soil.dat", "1\n2\n3\n4\n5\n6\n20 | 0.1 0.2 0.3\n");
    EXPECT_EQ(correr().estado, DesenlaceCorrida::Estado::ErrorEntrada);
    EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
}

// Five parameter sets each carry one value out of range. The error must start with the form field,
// and the console must stay empty, so the soil echo was never printed.
TEST_F(CorridaEnDirectorio, ParametroInvalidoNoLeeNiEscribe) {
    dir.escribir("salida1.htm", "anterior");
    struct Caso {
        ParametrosCorrida p;
        const char* campo;
    };
    std::vector<Caso> casos(5);
    casos[0].p.diaIni = 0;
    casos[0].campo = "Día Inicio Simulación (jul):";
    casos[1].p.diaFin = 366;
    casos[1].campo = "Día  Fin Siumulación (jul):";
    casos[2].p.fechaSiembra = -1;
    casos[2].campo = "Fecha de siembra:";
    casos[3].p.escala = 0;
    casos[3].campo = "Escala";
    // With Soja, a fill-start day of 0 is refused.
    casos[4].p.cultivo = Cultivo::Soja;
    casos[4].p.diaComLlen = 0;
    casos[4].campo = "Día Comienzo Llenado (día de simulación)";
    for (const auto& caso : casos) {
        const auto d = correr(caso.p);
        EXPECT_EQ(d.estado, DesenlaceCorrida::Estado::ParametroInvalido);
        EXPECT_EQ(d.campo, caso.campo);
        EXPECT_EQ(d.mensaje.rfind(caso.campo, 0), 0u);
        EXPECT_TRUE(consola.empty());
    }
    EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
}

TEST_F(CorridaEnDirectorio, ReporteQueNoSePuedeEscribirNombraSalida1) {
    std::filesystem::create_directory(dir / "salida1.htm");  // a directory is in the way
    const auto d = correr();
    // The failure names salida1.htm and not registros.csv, and the directory in the report's place
    // is left as it was.
    EXPECT_EQ(d.estado, DesenlaceCorrida::Estado::ErrorSalida);
    EXPECT_NE(d.mensaje.find("salida1.htm"), std::string::npos);
    EXPECT_EQ(d.mensaje.find("registros.csv"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "salida1.htm"));
}

// The temporary file used to have a name anyone could guess, opened with
// truncation: a link planted under that name was written through, and the
// report became a link to its target.
TEST_F(CorridaEnDirectorio, UnEnlacePlantadoNoSeSigue) {
    // Links to a file in another directory are placed both under the name with this process id and
    // under the plain temporary name.
    prueba::DirectorioTemporal ajeno;
    const auto victima = ajeno.escribir("victima", "intacto");
    std::filesystem::create_symlink(victima,
                                    dir / (".salida1.htm." + std::to_string(::getpid()) + ".tmp"));
    std::filesystem::create_symlink(victima, dir / ".salida1.htm.tmp");
    // The run must still succeed, the link target must keep its text, and salida1.htm must end up
    // a regular file holding the report.
    const auto d = correr();
    ASSERT_TRUE(d.hecha()) << d.mensaje;
    EXPECT_EQ(ajeno.leer("victima"), "intacto");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "salida1.htm"));
    EXPECT_EQ(dir.leer("salida1.htm"), generarSalida(resultado));
}

}  // namespace
}  // namespace pradelia
