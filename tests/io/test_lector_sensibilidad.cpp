/*
 * Tests analizarSensibilidad, which reads a TOML study file into a sensitivity study: method,
 * sample size, seed, year mode, results and factors, plus the base scenario values the file also
 * holds. An accepted file yields archivo with the study and any warnings. A refused one leaves
 * archivo empty and gives an error that starts with file:line:column. Factors keep the file's
 * order, and each maps a number in [0, 1] to a value through valor().
 */
#include <gtest/gtest.h>

#include "io/lector_sensibilidad.h"

namespace pradelia {
namespace {

const std::string kBase = "clima = \"clima\"\nsuelo = \"soil.dat\"\n";

LecturaSensibilidad leer(const std::string& sensibilidad) {
    return analizarSensibilidad(kBase + sensibilidad, "s.toml");
}

// There is one factor of each kind: an integer range, a real coefficient range and a list of
// discrete values.
TEST(LectorSensibilidad, LeeUnEstudioSobolConCoeficientesYValoresDiscretos) {
    const auto l = leer(R"([coeficientes]
eurGramon = 3.5
[sensibilidad]
metodo = "sobol"
muestras = 256
semilla = 9
anios = "por-anio"
resultados = ["supGramon_final"]
[sensibilidad.factores]
fecha-siembra = { desde = 270, hasta = 320 }
coef.eurGramon = { desde = 2, hasta = 5 }
densidad = [5, 7, 9]
)");
    ASSERT_TRUE(l.archivo) << l.error;
    const auto& e = l.archivo->estudio;
    EXPECT_EQ(e.metodo, MetodoSensibilidad::Sobol);
    EXPECT_EQ(e.muestras, 256u);
    EXPECT_EQ(e.semilla, 9u);
    EXPECT_TRUE(e.porAnio);
    ASSERT_EQ(e.factores.size(), 3u);
    EXPECT_EQ(e.factores[0].nombre, "fecha-siembra");  // the file's order
    EXPECT_EQ(e.factores[1].nombre, "coef.eurGramon");
    EXPECT_EQ(e.factores[2].valores, (std::vector<double>{5, 7, 9}));
    // 256 samples with three factors give 256 × (3 + 2) = 1280 points.
    EXPECT_EQ(e.nPuntos(), 256u * 5);
    EXPECT_TRUE(l.archivo->avisos.empty());
    // [coeficientes] sets the base scenario's value, which is separate from the factor's range of
    // 2 to 5.
    EXPECT_EQ(l.archivo->escenarios.conjunto.base.coef.eurGramon, 3.5);
    // An integer factor takes each whole number of its range equally often.
    EXPECT_EQ(e.factores[0].valor(0), 270);
    // The range 270 to 320 holds 51 whole numbers. 0.999 × 51 = 50.9 falls in the last step,
    // giving 320, and valor(1) also stays at 320 instead of running past the end.
    EXPECT_EQ(e.factores[0].valor(0.999), 320);
    EXPECT_EQ(e.factores[0].valor(1), 320);
    // Among three listed values, 0.5 falls in the middle third and gives 7.
    EXPECT_EQ(e.factores[2].valor(0.5), 7);
    // 0.5 lands halfway along the real range: 2 + 0.5 × (5 − 2) = 3.5.
    EXPECT_DOUBLE_EQ(e.factores[1].valor(0.5), 3.5);
}

// For Morris, muestras may be a table. With one factor, 10 trajectories give 10 × (1 + 1) = 20
// points.
TEST(LectorSensibilidad, MorrisConNivelesYAvisoDeSobolSinPotenciaDeDos) {
    const auto m = leer(R"([sensibilidad]
metodo = "morris"
muestras = { trayectorias = 10, niveles = 6 }
resultados = ["supGramon_final", "pp_suma"]
factores = { densidad = { desde = 4, hasta = 9 } }
)");
    ASSERT_TRUE(m.archivo) << m.error;
    EXPECT_EQ(m.archivo->estudio.muestras, 10u);
    EXPECT_EQ(m.archivo->estudio.niveles, 6);
    EXPECT_EQ(m.archivo->estudio.nPuntos(), 20u);

    const auto s = leer(R"([sensibilidad]
metodo = "sobol"
muestras = 100
resultados = ["supGramon_final"]
factores = { densidad = { desde = 4, hasta = 9 } }
)");
    ASSERT_TRUE(s.archivo) << s.error;
    ASSERT_EQ(s.archivo->avisos.size(), 1u);
    EXPECT_NE(s.archivo->avisos[0].find("s.toml:5:12: "), std::string::npos)
        << s.archivo->avisos[0];
}

// Each refusal names the place of the fault.
struct CasoMalo {
    std::string texto;
    std::string lugarYMensaje;
};

// Runs each CasoMalo through leer. lugarYMensaje only has to appear somewhere in the error, so a
// case gives the position and the start of the message.
class SensibilidadMala : public ::testing::TestWithParam<CasoMalo> {};

TEST_P(SensibilidadMala, RechazaConArchivoLineaYColumna) {
    const auto l = leer(GetParam().texto);
    EXPECT_FALSE(l.archivo);
    EXPECT_NE(l.error.find(GetParam().lugarYMensaje), std::string::npos) << l.error;
}

const std::string kSobol =
    "[sensibilidad]\nmetodo = \"sobol\"\nmuestras = 64\n"
    "resultados = [\"supGramon_final\"]\n";

INSTANTIATE_TEST_SUITE_P(
    Casos, SensibilidadMala,
    ::testing::Values(
        CasoMalo{"", "s.toml:1:1: Falta la tabla [sensibilidad]"},
        CasoMalo{kSobol + "[sensibilidad.factores]\ndensidad = 7\n",
                 "s.toml:8:12: El factor \"densidad\" necesita un rango"},
        CasoMalo{kSobol + "[sensibilidad.factores]\ndensidad = { desde = 4 }\n",
                 "s.toml:8:12: El rango de \"densidad\" necesita \"desde\" y \"hasta\""},
        CasoMalo{kSobol + "[sensibilidad.factores]\ncoef.eurGramon = { desde = 0.1, hasta = 4 }\n",
                 "s.toml:8:28: \"coef.eurGramon\" = 0.1 está fuera del rango"},
        CasoMalo{kSobol + "[sensibilidad.factores]\ndensidad = { desde = 6, hasta = 6 }\n",
                 "s.toml:8:33: \"hasta\" (6) debe ser mayor que \"desde\" (6)"},
        CasoMalo{kSobol + "[sensibilidad.factores]\ndensdad = { desde = 4, hasta = 6 }\n",
                 "s.toml:8:1: Parámetro desconocido \"densdad\"; ¿quiso decir \"densidad\"?"},
        CasoMalo{kSobol + "[sensibilidad.factores]\ncoef.eurGramn = { desde = 1, hasta = 2 }\n",
                 "s.toml:8:6: Coeficiente desconocido \"eurGramn\""},
        CasoMalo{"[sensibilidad]\nmetodo = \"morris\"\nmuestras = 1\nresultados = "
                 "[\"supGramon_final\"]\nfactores = { densidad = { desde = 4, hasta = 9 } }\n",
                 "s.toml:5:12: Morris necesita al menos 2 trayectorias"},
        CasoMalo{"[sensibilidad]\nmetodo = \"fast\"\n",
                 "s.toml:4:10: Valor de \"metodo\" desconocido"},
        CasoMalo{"[sensibilidad]\nmetodo = \"sobol\"\nmuestras = 1\nresultados = "
                 "[\"supGramon_final\"]\nfactores = { densidad = { desde = 4, hasta = 9 } }\n",
                 "s.toml:5:12: \"muestras\" = 1 no alcanza"},
        CasoMalo{"[sensibilidad]\nmetodo = \"sobol\"\nmuestras = 64\nresultados = "
                 "[\"supGramon\"]\nfactores = { densidad = { desde = 4, hasta = 9 } }\n",
                 "s.toml:6:15: Resultado desconocido \"supGramon\""},
        CasoMalo{"[factores]\ndensidad = [5, 7]\n" + kSobol,
                 "s.toml:3:1: Un estudio de sensibilidad lleva sus factores en"},
        CasoMalo{kSobol + "anios = \"mezclados\"\nfactores = { densidad = [5, 7] }\n",
                 "s.toml:7:9: Valor de \"anios\" desconocido"},
        CasoMalo{kSobol + "[sensibilidad.factores]\ncultivo = [\"maiz\", \"soja\"]\n",
                 "s.toml:8:1: Parámetro desconocido \"cultivo\""}));

}  // namespace
}  // namespace pradelia
