#include <gtest/gtest.h>

#include "io/lector_suelo.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

const std::string kEncabezado = "1\n2\n3\n4\n5\n6\n";

struct Leido {
    PerfilSuelo perfil;
    Lectura lectura;
};

Leido leer(const std::string& contenido) {
    prueba::DirectorioTemporal dir;
    Leido l;
    l.lectura = leerSuelo(dir.escribir("soil.dat", contenido), l.perfil);
    return l;
}

TEST(LectorSuelo, TresCapasConEspesoresYEco) {
    auto l = leer(kEncabezado + "20 | 0.12 0.2 0.3\n40 | 0.11 0.25 0.31\n200 | 0.1 0.2 0.25\n");
    ASSERT_TRUE(l.lectura.ok()) << l.lectura.error;
    EXPECT_EQ(l.perfil.nCapas, 3);
    EXPECT_FLOAT_EQ(l.perfil.espesorCapa[1], 200);
    EXPECT_FLOAT_EQ(l.perfil.espesorCapa[2], 200);
    EXPECT_FLOAT_EQ(l.perfil.espesorCapa[3], 1600);
    // Lower limit, start content, upper limit in that order.
    EXPECT_FLOAT_EQ(l.perfil.ll[2], 0.11f);
    EXPECT_FLOAT_EQ(l.perfil.hvInicial[2], 0.25f);
    EXPECT_FLOAT_EQ(l.perfil.ul[2], 0.31f);
    EXPECT_EQ(l.lectura.eco,
              " \nDatos del perfil de suelo\n"
              "1: 20        0.12--0.3\n"
              "2: 40        0.11--0.31\n"
              "3: 200       0.1--0.25\n");
}

TEST(LectorSuelo, ElSeparadorEsUnSoloCaracterCualquiera) {
    // A digit in the separator position is still the separator, and a record
    // may be spread over several lines.
    auto l = leer(kEncabezado + "20 7 0.1 0.2 0.3\n40\n,0.1\n0.2\n0.3 200;0.1 0.2 0.3");
    ASSERT_TRUE(l.lectura.ok()) << l.lectura.error;
    EXPECT_FLOAT_EQ(l.perfil.ll[1], 0.1f);
    EXPECT_FLOAT_EQ(l.perfil.hvInicial[1], 0.2f);
    EXPECT_FLOAT_EQ(l.perfil.profCapa[3], 200);
}

TEST(LectorSuelo, SeparadorDeVariosCaracteresTerminaElPerfil) {
    auto l = leer(kEncabezado + "20 | 0.1 0.2 0.3\n40 | 0.1 0.2 0.3\n200 xy 0.1 0.2 0.3\n");
    EXPECT_EQ(l.perfil.nCapas, 2);
    EXPECT_FALSE(l.lectura.ok());
    EXPECT_NE(l.lectura.error.find("soil.dat"), std::string::npos);
}

TEST(LectorSuelo, RegistroFinalIncompletoNoSumaCapaNiEco) {
    auto l = leer(kEncabezado + "20 | 0.1 0.2 0.3\n40 | 0.1 0.2 0.3\n200 | 0.1 0.2 0.3\n300 | 0.1");
    ASSERT_TRUE(l.lectura.ok());
    EXPECT_EQ(l.perfil.nCapas, 3);
    EXPECT_EQ(l.lectura.eco.find("4: "), std::string::npos);
}

TEST(LectorSuelo, ErroresQueDetienenLaCorrida) {
    prueba::DirectorioTemporal dir;
    PerfilSuelo perfil;
    EXPECT_EQ(
        leerSuelo(dir / "soil.dat", perfil).error.rfind("No se pudo abrir el archivo soil.dat", 0),
        0u);
    EXPECT_FALSE(leer("").lectura.ok());
    EXPECT_FALSE(leer(kEncabezado + "20 | 0.1 0.2 0.3\n40 | 0.1 0.2 0.3\n").lectura.ok());
    // A layer whose bottom is not below the one above it.
    EXPECT_FALSE(
        leer(kEncabezado + "20 | 0.1 0.2 0.3\n20 | 0.1 0.2 0.3\n200 | 0.1 0.2 0.3\n").lectura.ok());
    // A header line of 256 characters yields no layer.
    EXPECT_FALSE(
        leer(std::string(256, 'x') + "\n" + kEncabezado + "20 | 0.1 0.2 0.3\n").lectura.ok());
}

// Values outside their physical range stop the run naming the line and the
// field, and show what a layer record looks like.
TEST(LectorSuelo, ValoresFueraDeRangoSeRechazanNombrandoLaLinea) {
    const std::string capas12 = "20 | 0.1 0.2 0.3\n40 | 0.1 0.2 0.3\n";
    const struct {
        std::string capa3;  // on line 9
        const char* campo;
    } casos[] = {
        {"200 | 0.1 0.2 1.5", "límite superior"},
        {"200 | -0.1 0.2 0.3", "límite inferior"},
        {"200 | 0.1 3e38 0.3", "contenido inicial"},
        {"200 | 0.3 0.2 0.1", "supera al límite superior"},
        {"3e38 | 0.1 0.2 0.3", "fondo"},
        {"10001 | 0.1 0.2 0.3", "fondo"},
        // Without blanks around it the separator takes the decimal point, and
        // the lower limit reads as 11.
        {"200 .11 .25 .30", "límite inferior"},
    };
    for (const auto& caso : casos) {
        auto l = leer(kEncabezado + capas12 + caso.capa3 + "\n");
        ASSERT_FALSE(l.lectura.ok()) << caso.capa3;
        EXPECT_NE(l.lectura.error.find("soil.dat, línea 9 (capa 3)"), std::string::npos)
            << l.lectura.error;
        EXPECT_NE(l.lectura.error.find(caso.campo), std::string::npos) << l.lectura.error;
        EXPECT_NE(l.lectura.error.find("«20 | 0.11 0.25 0.30»"), std::string::npos)
            << l.lectura.error;
        EXPECT_EQ(l.perfil.nCapas, 0) << caso.capa3;
    }
}

TEST(LectorSuelo, ExtremosDelRangoYCapaSinCapacidadSonValidos) {
    auto l = leer(kEncabezado + "20 | 0.2 0.2 0.2\n40 | 0 0 1\n10000 | 1 1 1\n");
    ASSERT_TRUE(l.lectura.ok()) << l.lectura.error;
    EXPECT_EQ(l.perfil.nCapas, 3);
}

TEST(LectorSuelo, MasDeDiezCapasSeIgnoranConAviso) {
    std::string texto = kEncabezado;
    for (int i = 1; i <= 12; ++i) texto += std::to_string(i * 20) + " | 0.1 0.2 0.3\n";
    auto l = leer(texto);
    ASSERT_TRUE(l.lectura.ok());
    EXPECT_EQ(l.perfil.nCapas, 10);
    EXPECT_EQ(l.lectura.avisos.size(), 1u);
}

}  // namespace
}  // namespace pradelia
