/*
 * Checks that the escenarios, sensibilidad and calibracion readers all treat a quoted
 * "coef.eurGramon" key and the dotted coef.eurGramon as one coefficient. Each reader must refuse
 * the second spelling and report both line numbers.
 */
#include <gtest/gtest.h>

#include "io/lector_calibracion.h"
#include "io/lector_escenarios.h"
#include "io/lector_sensibilidad.h"

namespace pradelia {
namespace {

// "coef.eurGramon" quoted and coef.eurGramon dotted name one coefficient:
// every reader of names refuses the second, at its line, naming the first.
TEST(NombresEstudio, UnCoeficienteNombradoDosVecesSeRechazaEnCadaLector) {
    // These are value lists for the escenarios reader. rangos gives desde/hasta tables for the
    // other two readers.
    const std::string factores =
        "\"coef.eurGramon\" = [3, 4]\n"
        "coef.eurGramon = [2, 5]\n";
    const std::string rangos =
        "\"coef.eurGramon\" = { desde = 3, hasta = 4 }\n"
        "coef.eurGramon = { desde = 2, hasta = 5 }\n";
    // Each case records a reader's error text and the position it must contain. The line differs
    // per reader because each text puts a different number of lines before the factors. Column 6
    // is just after "coef." on the dotted line.
    const struct {
        const char* lector;
        std::string error, lugar;
    } casos[] = {
        {"escenarios",
         analizarEscenarios("clima = \"c\"\nsuelo = \"s\"\n[factores]\n" + factores, "/d/e.toml")
             .error,
         ":5:6: \"coef.eurGramon\" está dos veces (también en la línea 4)"},
        {"sensibilidad",
         analizarSensibilidad(
             "clima = \"c\"\nsuelo = \"s\"\n[sensibilidad]\nmetodo = \"sobol\"\nmuestras = 8\n"
             "resultados = [\"pp_suma\"]\n[sensibilidad.factores]\n" +
                 rangos,
             "/d/e.toml")
             .error,
         ":9:6: \"coef.eurGramon\" está dos veces (también en la línea 8)"},
        {"calibracion",
         analizarCalibracion("escenarios = \"e.toml\"\n[ajustar]\n" + rangos, "/d/e.toml").error,
         ":4:6: \"coef.eurGramon\" está dos veces (también en la línea 3)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.lector);
        EXPECT_NE(caso.error.find(caso.lugar), std::string::npos) << caso.error;
    }
    // Two coefficients, one spelled each way, are two names.
    const auto dos = analizarEscenarios(
        "clima = \"c\"\nsuelo = \"s\"\n[factores]\n\"coef.eurGramon\" = [3, 4]\ncoef.luzAGramon = "
        "[0.1, 0.2]\n",
        "/d/e.toml");
    EXPECT_TRUE(dos.archivo.has_value()) << dos.error;
}

}  // namespace
}  // namespace pradelia
