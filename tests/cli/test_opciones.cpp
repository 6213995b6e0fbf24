/*
 * Unit tests of command-line parsing that call analizarLineaComandos in the same process and
 * inspect the result: opciones is empty when parsing fails or the run only prints, codigo is the
 * exit status, and error and salida hold the texts. They check that every number is decimal and
 * read by the same functions as the input files, that range errors name the option, label and
 * range, that soybean days are checked only when used, and the contents of --list-outputs and
 * --help.
 */
#include <gtest/gtest.h>

#include "cli/opciones.h"
#include "io/lineas.h"

namespace pradelia {
namespace {

// Lets each case pass a brace list of strings.
AnalisisCli analizar(std::vector<std::string> argumentos) {
    return analizarLineaComandos(argumentos);
}

// Every number on the command line is decimal and read by the readers of the
// input files: no octal, no hexadecimal, no blanks, whatever the option.
TEST(OpcionesCli, TodoNumeroEsDecimalYSeLeeIgual) {
    struct Caso {
        const char* opcion;
        const char* texto;
        bool valido;
        double valor;  // the field or seed it gives
    };
    // "010" gives 10, not 8, and "+7" is accepted. "1e1" gives densidad 10. "4294967296" (2^32) is
    // refused for the seed, as are a leading or trailing blank, a sign pair "+-", inf and nan.
    const Caso casos[] = {
        {"--seed", "010", true, 10},        {"--seed", "10", true, 10},
        {"--seed", "0x10", false, 0},       {"--seed", " 5", false, 0},
        {"--seed", "5 ", false, 0},         {"--seed", "-1", false, 0},
        {"--seed", "4294967296", false, 0}, {"--seed", "2.5", false, 0},
        {"--seed", "+7", true, 7},          {"--herram", "0x2", false, 0},
        {"--herram", "02", true, 2},        {"--denso", " 2", false, 0},
        {"--dia-ini", "010", true, 10},     {"--dia-ini", "0x10", false, 0},
        {"--dia-ini", " 5", false, 0},      {"--densidad", "0x2", false, 0},
        {"--densidad", " 5", false, 0},     {"--densidad", "+-5", false, 0},
        {"--densidad", "inf", false, 0},    {"--densidad", "nan", false, 0},
        {"--densidad", "1e1", true, 10},
    };
    for (const auto& c : casos) {
        const AnalisisCli a = analizar({c.opcion, c.texto});
        SCOPED_TRACE(std::string(c.opcion) + " \"" + c.texto + "\"");
        // ASSERT, because a valid case goes on to dereference opciones.
        ASSERT_EQ(a.opciones.has_value(), c.valido) << a.error;
        if (!c.valido) {
            EXPECT_EQ(a.codigo, 2);
            EXPECT_NE(a.error.find(c.opcion), std::string::npos) << a.error;
            continue;
        }
        const ParametrosCorrida& p = a.opciones->parametros;
        // The seed is an optional integer and the other values are fields of the run parameters;
        // each is converted to double so that one comparison serves every option.
        const double leido = std::string(c.opcion) == "--seed"      ? double(*a.opciones->semilla)
                             : std::string(c.opcion) == "--herram"  ? p.herram
                             : std::string(c.opcion) == "--dia-ini" ? p.diaIni
                                                                    : p.densidad;
        EXPECT_EQ(leido, c.valor);
    }
}

TEST(OpcionesCli, LosArchivosYLaLineaDeComandosCompartenElLector) {
    struct Caso {
        const char* texto;
        bool valido;
    };
    // The same texts as on the command line, passed straight to the readers of the input files;
    // the empty text is refused and "1e2" is accepted.
    const Caso casos[] = {{"010", true}, {"0x10", false}, {" 5", false}, {"5 ", false},
                          {"+3", true},  {"+-3", false},  {"", false},   {"1e2", true}};
    for (const auto& c : casos) {
        double doble;
        float real;
        EXPECT_EQ(aDoble(c.texto, doble), c.valido) << c.texto;
        EXPECT_EQ(aReal(c.texto, real), c.valido) << c.texto;
    }
    int entero = 0;
    // An integer with a leading zero is still decimal: "010" gives 10.
    EXPECT_TRUE(aEntero("010", entero));
    EXPECT_EQ(entero, 10);
    EXPECT_FALSE(aEntero("0x10", entero));
}

TEST(OpcionesCli, FueraDeRangoNombraLaOpcionLaEtiquetaYElRango) {
    // 300 is above the maximum of 200; the whole message, including its final newline, is
    // compared, with status 2 and no options.
    const AnalisisCli a = analizar({"--espaciamiento", "300"});
    EXPECT_EQ(a.codigo, 2);
    EXPECT_FALSE(a.opciones);
    EXPECT_EQ(a.error,
              "--espaciamiento: Espaciamiento (cm): debe ser mayor que 0 y no mayor que 200 (cm); "
              "300 está fuera de rango.\n");
}

// The soybean panel's days are checked only in runs that read them, as the
// window does; in either order of the options. A text that is no number is
// refused in every run.
TEST(OpcionesCli, LosDiasDeLaSojaSeVerificanSoloCuandoSeUsan) {
    // Day 0 and day 400 are accepted when no soybean crop is run (no crop, sunflower, or soja with
    // --sin-cultivo). With soja, 0 and 366 are refused whichever option comes first, and "9x" is
    // refused in every run.
    const struct {
        std::vector<std::string> argumentos;
        bool valido;
    } casos[] = {
        {{"--dia-fin-exp", "0"}, true},
        {{"--dia-com-llen", "400", "--cultivo", "girasol"}, true},
        {{"--cultivo", "soja", "--sin-cultivo", "--dia-fin-exp", "0"}, true},
        {{"--dia-fin-exp", "0", "--cultivo", "soja"}, false},
        {{"--cultivo", "soja", "--dia-com-llen", "366"}, false},
        {{"--dia-fin-exp", "9x"}, false},
    };
    for (const auto& c : casos) {
        std::string texto;
        for (const auto& a : c.argumentos) texto += a + " ";
        SCOPED_TRACE(texto);
        const AnalisisCli a = analizar(c.argumentos);
        EXPECT_EQ(a.opciones.has_value(), c.valido) << a.error;
        // A refusal always means status 2, and success means 0.
        EXPECT_EQ(a.codigo, c.valido ? 0 : 2);
    }
}

TEST(OpcionesCli, ListaDeSalidasYAyudaConUnidadesYRangos) {
    // Only listing: status 0 and no options to run; each line holds a name, a tab, then the unit,
    // and the list starts with diaJuliano.
    const AnalisisCli lista = analizar({"--list-outputs"});
    EXPECT_EQ(lista.codigo, 0);
    EXPECT_FALSE(lista.opciones);
    EXPECT_NE(lista.salida.find("supGramon\tm²\t"), std::string::npos);
    EXPECT_EQ(lista.salida.rfind("diaJuliano\t", 0), 0u);

    // The help shows each option's unit and range in brackets, including how a fractional day is
    // handled.
    const AnalisisCli ayuda = analizar({"--help"});
    for (const char* texto : {"[plantas/m²; 0 a 100]", "[cm; mayor que 0 y hasta 200]",
                              "[día juliano; 1 a 365; entero, se trunca]", "--list-outputs"})
        EXPECT_NE(ayuda.salida.find(texto), std::string::npos) << texto;
}

}  // namespace
}  // namespace pradelia
