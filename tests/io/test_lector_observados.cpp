/*
 * Checks how analizarObservados turns CSV text of measurements into Observaciones rows, and when
 * it refuses the whole file. Each test passes the text, a file name used only in messages, and an
 * output object. The returned reading carries error, avisos and ok(). Accepted rows keep their
 * line number in the file, and a refused file leaves the output object as it was.
 */
#include <gtest/gtest.h>

#include "io/lector_observados.h"

namespace pradelia {
namespace {

TEST(LectorObservados, LeeColumnasEnCualquierOrdenFechasYResultados) {
    Observaciones obs;
    const auto l = analizarObservados(
        "\xEF\xBB\xBFvariable,valor,de,anio,dia,fecha,notas\r\n"
        "supGramon,1.5,0.2,1985,320,,a\r\n"
        "\r\n"
        "biomasaAereaDia,80,,,,1986-01-10,\r\n"
        "\"supGramon_final\",4.25,,1985,,,\"x, y\"\r\n",
        "obs.csv", obs);
    ASSERT_TRUE(l.ok()) << l.error;
    ASSERT_EQ(l.avisos.size(), 1u);  // the unknown column is ignored, and said so
    EXPECT_NE(l.avisos[0].find("\"notas\""), std::string::npos);
    ASSERT_EQ(obs.filas.size(), 3u);
    const Observacion& a = obs.filas[0];
    EXPECT_EQ(a.linea, 2);
    EXPECT_EQ(nombreVariable(a.variable), "supGramon");
    EXPECT_EQ(a.valor, 1.5);
    EXPECT_EQ(a.de, 0.2);
    EXPECT_EQ(a.anio, 1985);
    EXPECT_EQ(a.dia, 320);
    const Observacion& b = obs.filas[1];
    EXPECT_EQ(b.linea, 4);
    // A fecha of 1986-01-10 gives its calendar year in anioFecha and day of year 10.
    EXPECT_EQ(b.anioFecha, 1986);
    EXPECT_EQ(b.dia, 10);
    // An empty de field leaves the optional unset rather than zero.
    EXPECT_FALSE(b.de.has_value());
    const Observacion& c = obs.filas[2];
    // A non-daily result needs no day, and its blank dia becomes 0.
    EXPECT_FALSE(esVariableDiaria(c.variable));
    EXPECT_EQ(c.dia, 0);
}

// A spreadsheet set to Spanish saves ';' between fields and the decimal
// comma: the header line tells, and the file reads as its ',' twin does.
TEST(LectorObservados, PuntoYComaConComaDecimalSeLeeComoLaComa) {
    Observaciones coma, puntoYComa;
    const auto a = analizarObservados(
        "anio,dia,variable,valor,de\n1985,320,supGramon,0.121,0.01\n1985,330,supGramon,2,\n",
        "obs.csv", coma);
    ASSERT_TRUE(a.ok()) << a.error;
    // These are the same rows as above, written with ';' fields, decimal commas, a quoted header
    // name and a row of only separators. The separator-only row must be skipped, since both
    // readings must give the same row count and equal values, deviations and days row by row.
    const auto b = analizarObservados(
        "\xEF\xBB\xBF\"anio\";dia;variable;valor;de\r\n1985;320;supGramon;0,121;0,01\r\n"
        ";;;;\r\n1985;330;supGramon;2;\r\n",
        "obs.csv", puntoYComa);
    ASSERT_TRUE(b.ok()) << b.error;
    ASSERT_EQ(puntoYComa.filas.size(), coma.filas.size());
    for (std::size_t i = 0; i < coma.filas.size(); ++i) {
        EXPECT_EQ(puntoYComa.filas[i].valor, coma.filas[i].valor) << i;
        EXPECT_EQ(puntoYComa.filas[i].de, coma.filas[i].de) << i;
        EXPECT_EQ(puntoYComa.filas[i].dia, coma.filas[i].dia) << i;
    }
    // With ';' between fields both ',' and '.' are decimal marks, so "1.234,5" carries two and is
    // refused rather than read as a grouped thousand.
    Observaciones mala;
    EXPECT_EQ(
        analizarObservados("anio;dia;variable;valor\n1985;320;supGramon;1.234,5\n", "obs.csv", mala)
            .error,
        "obs.csv, línea 2, valor: \"1.234,5\" no es un número (con \";\" entre campos: "
        "coma o punto decimal, sin separador de miles).");
}

// Every refusal names the file, the line and the field.
TEST(LectorObservados, FilasMalasRechazanElArchivoNombrandoLineaYCampo) {
    const std::string cabecera = "anio,dia,variable,valor,de,escenario\n";
    const std::string buena = "1985,320,supGramon,1.5,,\n";
    // Each case pairs a whole file text with the exact error it must produce. Day 366 of leap 1984
    // is refused both as dia and as the date 1984-12-31, and a duplicate is judged by year, day
    // and scenario together.
    const struct {
        std::string texto;
        std::string mensaje;
    } casos[] = {
        {cabecera + buena + "1985,321,supGramn,1,,\n",
         "obs.csv, línea 3, variable: desconocida \"supGramn\"; ¿quiso decir \"supGramon\"?"},
        {cabecera + "1985,321,supGramon,1.5x,,\n",
         "obs.csv, línea 2, valor: \"1.5x\" no es un número."},
        {cabecera + "1985,321,supGramon,,,\n", "obs.csv, línea 2, valor: falta el valor."},
        {cabecera + "1985,400,supGramon,1,,\n",
         "obs.csv, línea 2, dia: \"400\" no es un día juliano (1 a 365)."},
        {cabecera + "1984,366,supGramon,1,,\n",
         "obs.csv, línea 2, dia: el día 366 de un año bisiesto no se simula."},
        {cabecera + ",320,supGramon,1,,\n",
         "obs.csv, línea 2, anio: falta el año en que empieza la temporada."},
        {cabecera + "1985,,supGramon,1,,\n",
         "obs.csv, línea 2, dia: falta el día de la medición de \"supGramon\", una salida "
         "diaria."},
        {cabecera + "1985,320,supGramon,1,-2,\n",
         "obs.csv, línea 2, de: -2 es negativa; una desviación estándar es 0 o más."},
        {cabecera + "1985,320,supGramon,1,,0\n",
         "obs.csv, línea 2, escenario: \"0\" no es un número de escenario (1, 2, ...)."},
        {cabecera + buena + "1985,320,supGramon,2,,\n",
         "obs.csv, línea 3, variable: repite la medición de \"supGramon\" de la línea 2 (mismo "
         "año, día y escenario)."},
        {cabecera + "1985,320,supGramon\n", "obs.csv, línea 2: tiene 3 campos y la cabecera 6."},
        {"fecha,variable,valor\n1985-02-30,supGramon,1\n",
         "obs.csv, línea 2, fecha: \"1985-02-30\" no es una fecha AAAA-MM-DD."},
        {"fecha,variable,valor\n1984-12-31,supGramon,1\n",
         "obs.csv, línea 2, fecha: el 31 de diciembre de un año bisiesto no se simula."},
        {"anio,dia,valor\n", "obs.csv, línea 1: falta la columna \"variable\"."},
        {"variable,valor\n",
         "obs.csv, línea 1: faltan las columnas \"anio\" y \"dia\" (o "
         "\"fecha\")."},
        {cabecera, "obs.csv, no tiene observaciones."},
        {"", "obs.csv, está vacío: falta la cabecera."},
    };
    for (const auto& c : casos) {
        Observaciones obs;
        // Presetting archivo makes any write to the object by a refused reading visible.
        obs.archivo = "anterior";
        const auto l = analizarObservados(c.texto, "obs.csv", obs);
        EXPECT_EQ(l.error, c.mensaje) << c.texto;
        EXPECT_EQ(obs.archivo, "anterior");  // nothing of a refused file is kept
    }
}

}  // namespace
}  // namespace pradelia
