/*
 * Checks leerCoordenadas by writing a text to coordenadas.dat in a temporary folder and looking at
 * what it stores, what it warns and what it echoes. leerTexto is the common path: it writes the
 * file, reads it into a ListaCoordenadas on the heap and copies the stored records into a vector.
 * The cases cover how records are split on blanks, where the list stops early with a warning that
 * names the line and the value, a missing file, the echo layout, and the limits on grid position
 * and on the number of patches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "io/lector_coordenadas.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

const std::string kEncabezado = "coordenadas\nx y radio\n---\n";

struct Leido {
    Lectura lectura;
    std::vector<RegistroCoordenada> registros;
};

Leido leerTexto(const std::string& texto) {
    prueba::DirectorioTemporal dir;
    auto lista = std::make_unique<ListaCoordenadas>();
    Leido leido;
    leido.lectura = leerCoordenadas(dir.escribir("coordenadas.dat", texto), *lista);
    // Records sit at indices 1 to nManchones; index 0 is not read.
    for (int k = 1; k <= lista->nManchones; ++k) leido.registros.push_back(lista->manchones[k]);
    return leido;
}

struct CasoLectura {
    const char* nombre;
    std::string texto;
    std::vector<RegistroCoordenada> registros;
    bool aviso;
};

TEST(LectorCoordenadas, SigueSoloElEspacioEnBlanco) {
    const std::string linea255(255, 'h');
    const CasoLectura casos[] = {
        {"dos registros en una línea, uno en tres, el último sin fin de línea",
         kEncabezado + "12 34 20 56 78 30\n7\n8\n\t9\n1 2 3",
         {{12, 34, 20}, {56, 78, 30}, {7, 8, 9}, {1, 2, 3}},
         false},
        {"un valor no entero termina la lista",
         kEncabezado + "1 2 3\n12.5 4 5\n6 7 8\n",
         {{1, 2, 3}},
         true},
        {"un registro incompleto no se guarda", kEncabezado + "1 2 3\n4 5\n", {{1, 2, 3}}, true},
        {"la misma celda dos veces",
         kEncabezado + "5 5 10\n5 5 40\n",
         {{5, 5, 10}, {5, 5, 40}},
         false},
        {"menos de cuatro líneas", "a\nb\n", {}, false},
        {"línea de encabezado de 255 caracteres", linea255 + "\nb\nc\n3 4 5\n", {{3, 4, 5}}, false},
        {"línea de encabezado de 256 caracteres", linea255 + "h\nb\nc\n3 4 5\n", {}, true},
    };
    for (const auto& caso : casos) {
        const Leido leido = leerTexto(caso.texto);
        // A list that stops early still counts as a successful reading: the stop shows as one
        // warning, never as an error.
        EXPECT_TRUE(leido.lectura.ok()) << caso.nombre;
        ASSERT_EQ(leido.registros.size(), caso.registros.size()) << caso.nombre;
        for (std::size_t i = 0; i < caso.registros.size(); ++i) {
            EXPECT_EQ(leido.registros[i].x, caso.registros[i].x) << caso.nombre;
            EXPECT_EQ(leido.registros[i].y, caso.registros[i].y) << caso.nombre;
            EXPECT_EQ(leido.registros[i].radio, caso.registros[i].radio) << caso.nombre;
        }
        EXPECT_EQ(leido.lectura.avisos.size(), caso.aviso ? 1u : 0u) << caso.nombre;
    }
}

// Where the list ends early, the warning names the line and shows the value,
// so that a user can tell why fewer patches were drawn than the file lists.
TEST(LectorCoordenadas, LaLecturaQueSeDetieneAvisaLaLinea) {
    using namespace std::string_literals;
    const struct {
        std::string resto;  // records after "30 50 30" on line 4
        std::size_t manchones;
        std::string linea;
        std::string valor;
    } casos[] = {
        {"60 25 30.5\n80 75 40\n", 2, "línea 5", "«30.5»"},
        {"60 25 99999999999\n80 75 40\n", 1, "línea 5", "«99999999999»"},
        {"60 25 20\n80 75 40\n1\0 5 5\n15 88 10\n"s, 3, "línea 7", "«1?»"},
        {"60 25 20\n\n\n80 x 40\n", 2, "línea 8", "«x»"},
    };
    for (const auto& caso : casos) {
        const Leido leido = leerTexto(kEncabezado + "30 50 30\n" + caso.resto);
        EXPECT_TRUE(leido.lectura.ok());
        EXPECT_EQ(leido.registros.size(), caso.manchones) << caso.linea;
        ASSERT_EQ(leido.lectura.avisos.size(), 1u) << caso.linea;
        const std::string& aviso = leido.lectura.avisos[0];
        EXPECT_NE(aviso.find("coordenadas.dat, " + caso.linea + ":"), std::string::npos) << aviso;
        EXPECT_NE(aviso.find(caso.valor), std::string::npos) << aviso;
    }
}

// A missing file is not an error, and it also resets a count left from before, here 5, to 0.
TEST(LectorCoordenadas, ArchivoFaltanteNoDaManchonesNiMensaje) {
    prueba::DirectorioTemporal dir;
    auto lista = std::make_unique<ListaCoordenadas>();
    lista->nManchones = 5;
    const Lectura lectura = leerCoordenadas(dir / "coordenadas.dat", *lista);
    EXPECT_TRUE(lectura.ok());
    EXPECT_TRUE(lectura.avisos.empty());
    EXPECT_TRUE(lectura.eco.empty());
    EXPECT_EQ(lista->nManchones, 0);
}

TEST(LectorCoordenadas, EcoDeCadaRegistro) {
    // A 10-digit x fills its field with no padding, and the negative radius is echoed as written.
    const Leido leido = leerTexto(kEncabezado + "30 50 30\n1234567890 7 -2\n400 1 1\n");
    // x padded on the right to 10 characters, then y and the radius glued on.
    EXPECT_EQ(leido.lectura.eco, "30        5030\n12345678907-2\n400       11\n");
}

TEST(LectorCoordenadas, FueraDeLaGrillaYMasDe999SeIgnoranConAviso) {
    // -1 and 301 are off the grid, while 300 and 0 are on it. The 2 kept records plus 1003 more
    // make 1005, of which 999 are kept, so 6 are dropped past the limit besides the 3 off the
    // grid. registros[2] is the loop's i = 0, and registros[998] is its i = 996, so x = 96.
    std::string texto = kEncabezado + "-1 5 10\n301 5 10\n5 301 10\n300 300 20\n0 0 10\n";
    for (int i = 0; i < 1003; ++i) texto += std::to_string(i % 300) + " 7 10\n";
    const Leido leido = leerTexto(texto);
    ASSERT_EQ(leido.registros.size(), 999u);
    EXPECT_EQ(leido.registros[0].x, 300);
    EXPECT_EQ(leido.registros[1].x, 0);
    EXPECT_EQ(leido.registros[2].x, 0);
    EXPECT_EQ(leido.registros[998].x, 996 % 300);
    ASSERT_EQ(leido.lectura.avisos.size(), 2u);
    EXPECT_NE(leido.lectura.avisos[0].find("se ignoraron 3 manchones"), std::string::npos)
        << leido.lectura.avisos[0];
    EXPECT_NE(leido.lectura.avisos[1].find("se ignoraron 6"), std::string::npos)
        << leido.lectura.avisos[1];
}

}  // namespace
}  // namespace pradelia
