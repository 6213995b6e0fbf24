#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "io/escritor_salida.h"
#include "model/grilla/grilla.h"
#include "soporte/banco_modelo.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

using prueba::BancoModelo;
using Rgb = std::array<int, 3>;

constexpr Rgb kMarcada{0, 255, 0};
constexpr Rgb kSuelo{128, 64, 64};
constexpr Rgb kManchon{0, 64, 0};
constexpr Rgb kBlanco{255, 255, 255};

template <typename Imagen>
Rgb pixel(const Imagen& imagen, int x, int y) {
    return {imagen.rgb[y][x][0], imagen.rgb[y][x][1], imagen.rgb[y][x][2]};
}

template <typename Imagen>
void blanquear(Imagen& imagen) {
    std::fill(&imagen.rgb[0][0][0], &imagen.rgb[0][0][0] + sizeof imagen.rgb, 255);
}

void sembrar(BancoModelo& b, std::initializer_list<RegistroCoordenada> registros) {
    auto lista = std::make_unique<ListaCoordenadas>();
    for (const auto& r : registros) lista->manchones[++lista->nManchones] = r;
    sembrarGrilla(b.c, *lista);
}

int celdasCubiertas(const EstadoGrilla& g) {
    int n = 0;
    for (int x = 0; x < kLadoGrilla; ++x)
        for (int y = 0; y < kLadoGrilla; ++y) n += g.grilla[x][y].estado;
    return n;
}

TEST(Grilla, SemillasDelArchivo) {
    BancoModelo b;
    sembrar(b, {{50, 50, 25}, {60, 60, 5}, {50, 50, 40}, {70, 70, 25}});
    const EstadoGrilla& g = b.e.grilla;
    ASSERT_EQ(g.nManchones, 4);
    // The same cell twice: the later record owns the seed, both stay listed.
    EXPECT_EQ(g.grilla[50][50].manchon, 3);
    EXPECT_EQ(g.grilla[50][50].radio, 4);
    EXPECT_EQ(g.manchonX[1], 50);
    EXPECT_FLOAT_EQ(g.manchonRadio[1], 25);
    EXPECT_EQ(g.grilla[60][60].radio, 0);  // 5 cm at 10 cm per cell
    EXPECT_EQ(g.grilla[70][70].radio, 2);  // 25 cm
    EXPECT_EQ(g.grilla[70][70].xOrigen, 70);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.manchonActivo[k], 1);
    EXPECT_EQ(celdasCubiertas(g), 0);  // seeds are not yet patch cells
    EXPECT_TRUE(b.r.avisos.empty());
}

TEST(Grilla, SembradoNuncaEscribeFueraDeLaGrillaNiDeLaLista) {
    BancoModelo b;
    sembrar(b, {{-1, 5, 10}, {301, 5, 10}, {300, 300, 20}, {5, -7, 10}, {0, 0, 10}});
    const EstadoGrilla& g = b.e.grilla;
    ASSERT_EQ(g.nManchones, 2);
    EXPECT_EQ(g.manchonX[1], 300);
    EXPECT_EQ(g.grilla[300][300].manchon, 1);
    EXPECT_EQ(g.grilla[0][0].manchon, 2);
    ASSERT_EQ(b.r.avisos.size(), 1u);
    EXPECT_NE(b.r.avisos[0].find("3 manchones"), std::string::npos) << b.r.avisos[0];

    // A list that claims more records than it holds is read up to its 999.
    BancoModelo b2;
    auto lista = std::make_unique<ListaCoordenadas>();
    for (int k = 1; k <= kMaxManchones; ++k) lista->manchones[k] = {k % 160, 10, 10};
    lista->nManchones = 5000;
    sembrarGrilla(b2.c, *lista);
    EXPECT_EQ(b2.e.grilla.nManchones, kMaxManchones);
    ASSERT_EQ(b2.r.avisos.size(), 1u);
    EXPECT_NE(b2.r.avisos[0].find("4001"), std::string::npos) << b2.r.avisos[0];
}

TEST(Grilla, DiscosIniciales) {
    BancoModelo b;
    blanquear(b.e.grilla.imagen3);
    // A 30 cm patch, then a 5 cm one whose seed lies in the first disc: it
    // takes that disc's radius of 3 cells. A 20 cm disc far away, and one
    // against the corner of the model area.
    sembrar(b, {{30, 30, 30}, {31, 30, 5}, {100, 60, 20}, {1, 1, 20}});
    iniciarGrilla(b.c);
    const EstadoGrilla& g = b.e.grilla;
    EXPECT_EQ(g.grilla[34][30].manchon, 2);
    EXPECT_EQ(g.grilla[34][30].radio, 3);
    EXPECT_EQ(g.grilla[30][30].manchon, 2);  // the overlap goes to the higher number
    EXPECT_EQ(g.grilla[27][30].manchon, 1);
    EXPECT_EQ(g.grilla[27][30].xOrigen, 30);

    // A disc of radius 2 cells: 13 cells, all marked.
    int disco = 0;
    for (int x = 95; x <= 105; ++x)
        for (int y = 55; y <= 65; ++y)
            if (g.grilla[x][y].estado == 1) {
                ++disco;
                EXPECT_EQ(g.grilla[x][y].marcada, 1);
                EXPECT_EQ(g.grilla[x][y].manchon, 3);
            }
    EXPECT_EQ(disco, 13);
    EXPECT_EQ(g.grilla[102][60].estado, 1);
    EXPECT_EQ(g.grilla[102][61].estado, 0);  // sqrt(5) > 2

    // Only the model area is painted: nothing at index 0.
    EXPECT_EQ(g.grilla[1][1].estado, 1);
    EXPECT_EQ(g.grilla[0][1].estado, 0);
    EXPECT_EQ(g.grilla[1][0].estado, 0);

    EXPECT_EQ(pixel(g.imagen3, 100, 60), kMarcada);
    EXPECT_EQ(pixel(g.imagen3, 120, 90), kSuelo);
    EXPECT_EQ(pixel(g.imagen3, 0, 0), kBlanco);
}

TEST(Grilla, DibujoMarcasYConteo) {
    BancoModelo b;
    b.p.sinGrilla = false;
    EstadoGrilla& g = b.e.grilla;
    blanquear(g.imagen1);
    sembrar(b, {{100, 60, 20}});
    iniciarGrilla(b.c);

    dibujarGrilla(b.c, 1);  // day 1 always draws
    EXPECT_EQ(g.totalPixeles, 13);
    EXPECT_EQ(g.anillos, 1);
    EXPECT_EQ(pixel(g.imagen1, 100, 60), kMarcada);
    EXPECT_EQ(pixel(g.imagen1, 10, 10), kSuelo);
    EXPECT_EQ(g.grilla[100][60].marcada, 0);

    // No drawing: the radius (0 cells) is not ahead of the rings. A mark
    // made today stays until the next drawing.
    marcarCelda(g, 10, 10);
    dibujarGrilla(b.c, 2);
    EXPECT_EQ(g.anillos, 1);
    EXPECT_EQ(g.grilla[10][10].marcada, 1);

    g.redibujar = 99;
    dibujarGrilla(b.c, 3);
    EXPECT_EQ(g.anillos, 2);
    EXPECT_EQ(g.redibujar, 0);
    EXPECT_EQ(g.totalPixeles, 14);  // a covered cell counts once, marked or not
    EXPECT_EQ(pixel(g.imagen1, 100, 60), kManchon);
    EXPECT_EQ(pixel(g.imagen1, 10, 10), kMarcada);
    EXPECT_EQ(g.grilla[10][10].marcada, 0);

    areaGrilla(b.e, b.p, 3);
    EXPECT_FLOAT_EQ(b.e.gramon.supGramon[3], 0.14f);
    b.p.escala = 5;
    areaGrilla(b.e, b.p, 4);
    EXPECT_FLOAT_EQ(b.e.gramon.supGramon[4], 0.035f);
}

TEST(Grilla, CondicionDeAnillos) {
    struct Caso {
        float radioAcum;
        int anillos;
        bool dibuja;
    };
    for (const Caso caso :
         {Caso{3.5f, 2, true}, Caso{3.5f, 3, false}, Caso{3.0f, 2, false}, Caso{28.6f, 20, true}}) {
        BancoModelo b;
        b.e.gramon.radioAcum = caso.radioAcum;
        b.e.grilla.anillos = caso.anillos;
        dibujarGrilla(b.c, 5);
        EXPECT_EQ(b.e.grilla.anillos, caso.anillos + (caso.dibuja ? 1 : 0))
            << caso.radioAcum << " " << caso.anillos;
    }
}

TEST(Grilla, VentanaDeZoomSobreElPrimerFragmento) {
    BancoModelo b;
    b.p.sinGrilla = false;
    EstadoGrilla& g = b.e.grilla;
    blanquear(g.imagen6);
    g.grilla[50][50].estado = 1;
    g.grilla[40][41].marcada = 1;
    g.nuevoX[1] = 50;
    g.nuevoY[1] = 50;
    dibujarGrilla(b.c, 1);
    EXPECT_EQ(pixel(g.imagen6, 10, 10), kManchon);
    EXPECT_EQ(pixel(g.imagen6, 0, 1), kMarcada);
    EXPECT_EQ(pixel(g.imagen6, 19, 19), kSuelo);

    // A fragment near the edge of the model area leaves part of the window blank.
    BancoModelo b2;
    blanquear(b2.e.grilla.imagen6);
    b2.e.grilla.nuevoX[1] = 3;
    b2.e.grilla.nuevoY[1] = 100;
    dibujarGrilla(b2.c, 1);
    EXPECT_EQ(pixel(b2.e.grilla.imagen6, 7, 5), kBlanco);   // cell x 0
    EXPECT_EQ(pixel(b2.e.grilla.imagen6, 8, 5), kSuelo);    // cell x 1
    EXPECT_EQ(pixel(b2.e.grilla.imagen6, 8, 14), kSuelo);   // cell y 104
    EXPECT_EQ(pixel(b2.e.grilla.imagen6, 8, 15), kBlanco);  // cell y 105
}

TEST(Grilla, ExpansionUnaCeldaPorPasada) {
    BancoModelo b;
    b.p.sinGrilla = false;
    EstadoGrilla& g = b.e.grilla;
    Celda& centro = g.grilla[50][50];
    centro = {7, 50, 50, 2, 0, 0, 0};  // patch 7, its own origin, radius 2, made active
    activarCelda(g, 50, 50);
    g.grilla[49][50] = {9, 49, 50, 5, 0, 1, 0};  // another patch's cell is not taken
    b.e.gramon.radioAcum = 3.5f;

    expandirGrilla(b.c, 1);
    EXPECT_EQ(centro.radio, 3);
    EXPECT_EQ(centro.marcada, 1);
    for (const auto& v : {std::array{50, 51}, std::array{51, 50}, std::array{50, 49},
                          std::array{51, 51}, std::array{49, 49}}) {
        const Celda& vecina = g.grilla[v[0]][v[1]];
        EXPECT_EQ(vecina.manchon, 7) << v[0] << "," << v[1];
        EXPECT_EQ(vecina.radio, 3);
        EXPECT_EQ(vecina.xOrigen, 50);
        EXPECT_EQ(vecina.activa, 1);
        EXPECT_EQ(vecina.marcada, 1);
    }
    EXPECT_EQ(g.grilla[49][50].manchon, 9);
    EXPECT_EQ(g.grilla[50][52].radio, 0);  // the front moved one cell

    // Until a drawing clears the marks, a second pass changes nothing.
    expandirGrilla(b.c, 2);
    EXPECT_EQ(centro.radio, 3);
    EXPECT_EQ(g.grilla[50][52].radio, 0);

    dibujarGrilla(b.c, 2);
    expandirGrilla(b.c, 3);
    EXPECT_EQ(centro.radio, 4);
    EXPECT_EQ(g.grilla[50][52].manchon, 7);
    EXPECT_EQ(g.grilla[50][52].radio, 4);
}

TEST(Grilla, ExpansionEsquinasYBordes) {
    BancoModelo b;
    EstadoGrilla& g = b.e.grilla;
    b.e.gramon.radioAcum = 5;
    // Radius 1 becomes 2: the corners lie sqrt(2) > 1 from the origin.
    g.grilla[80][80] = {1, 80, 80, 1, 0, 0, 0};
    activarCelda(g, 80, 80);
    // A cell on the corner of the model area spills into the ring around it.
    g.grilla[1][1] = {2, 1, 1, 3, 0, 0, 0};
    activarCelda(g, 1, 1);
    expandirGrilla(b.c, 1);
    EXPECT_EQ(g.grilla[80][81].manchon, 1);
    EXPECT_EQ(g.grilla[81][81].manchon, 0);
    EXPECT_EQ(g.grilla[0][1].manchon, 2);
    EXPECT_EQ(g.grilla[1][0].manchon, 2);
    EXPECT_EQ(g.grilla[0][0].manchon, 2);

    // No expansion while the rings are not behind the radius: only the mark.
    BancoModelo b2;
    b2.e.gramon.radioAcum = 1;
    b2.e.grilla.grilla[80][80] = {1, 80, 80, 1, 0, 0, 0};
    activarCelda(b2.e.grilla, 80, 80);
    expandirGrilla(b2.c, 1);
    EXPECT_EQ(b2.e.grilla.grilla[80][80].radio, 1);
    EXPECT_EQ(b2.e.grilla.grilla[80][80].marcada, 1);
    EXPECT_EQ(b2.e.grilla.grilla[80][81].manchon, 0);
}

TEST(Grilla, CorridaEnModoGrillaCuentaLosDiscos) {
    const prueba::EntradasEjemplo ejemplos;
    ParametrosCorrida p;
    p.sinGrilla = false;
    const auto r = prueba::correrEjemplo(p, ejemplos);
    const EstadoGrilla& g = r->estado->grilla;
    const int cubiertas = celdasCubiertas(g);
    EXPECT_GT(cubiertas, 0);
    EXPECT_EQ(g.totalPixeles, cubiertas);
    EXPECT_EQ(g.anillos, 1);  // only day 1 draws: the radius in cells stays 0
    for (int d = 1; d <= r->estado->nDias; ++d)
        EXPECT_FLOAT_EQ(r->estado->gramon.supGramon[d], cubiertas * 0.01f);
    EXPECT_EQ(pixel(g.imagen3, 30, 50), kMarcada);
    EXPECT_EQ(pixel(g.imagen1, 30, 50), kMarcada);

    // Disc mode draws bare ground and counts nothing, whatever the patches
    // of the coordinate file: the report is the same without them.
    const auto disco = prueba::correrEjemplo(ParametrosCorrida{}, ejemplos);
    EXPECT_EQ(disco->estado->grilla.totalPixeles, 0);
    EXPECT_EQ(pixel(disco->estado->grilla.imagen1, 30, 50), kSuelo);
    prueba::EntradasEjemplo sinManchones;
    sinManchones.coordenadas->nManchones = 0;
    const auto discoSinManchones = prueba::correrEjemplo(ParametrosCorrida{}, sinManchones);
    EXPECT_EQ(generarSalida(*disco), generarSalida(*discoSinManchones));
}

TEST(Grilla, DiscosQueSalenDelAreaOLaCubren) {
    // Centres outside the model area whose discs reach into it, a disc of
    // the largest radius held, and one of negative radius that covers nothing.
    // A disc wholly outside the counted area (the grid holds it, the model
    // counts only x 1..160, y 1..104) is warned about, naming its line.
    struct Caso {
        RegistroCoordenada registro;
        int cubiertas;      // covered cells of the model area
        const char* aviso;  // nullptr: none
    };
    const auto dentro = [](int cx, int cy, int radio) {
        int n = 0;
        for (int x = 1; x <= kAnchoModelo; ++x)
            for (int y = 1; y <= kAltoModelo; ++y)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radio * radio) ++n;
        return n;
    };
    for (const Caso caso :
         {Caso{{200, 200, 1100}, dentro(200, 200, 110), nullptr},
          Caso{{0, 50, 30}, dentro(0, 50, 3), nullptr},
          Caso{{170, 110, 150}, dentro(170, 110, 15), nullptr},
          Caso{{80, 50, 2000000000}, kCeldasModelo, nullptr}, Caso{{80, 50, -30}, 0, nullptr},
          Caso{{250, 250, 20, 4},
               0,
               "coordenadas.dat, línea 4: el manchón de x 250, y 250 y radio 2 celdas cae fuera "
               "del área que cuenta el modelo (x 1 a 160, y 1 a 104): no cubre ninguna celda"},
          Caso{{161, 50, 5}, 0, "coordenadas.dat: el manchón de x 161, y 50 y radio 0 celdas"},
          Caso{{170, 50, 90}, 0, "el manchón de x 170, y 50 y radio 9 celdas cae fuera"}}) {
        SCOPED_TRACE(std::to_string(caso.registro.x) + "," + std::to_string(caso.registro.y) +
                     " r " + std::to_string(caso.registro.radio));
        BancoModelo b;
        sembrar(b, {caso.registro});
        iniciarGrilla(b.c);
        EXPECT_EQ(celdasCubiertas(b.e.grilla), caso.cubiertas);
        if (!caso.aviso) {
            EXPECT_TRUE(b.r.avisos.empty()) << b.r.avisos[0];
            continue;
        }
        ASSERT_EQ(b.r.avisos.size(), 1u);
        EXPECT_NE(b.r.avisos[0].find(caso.aviso), std::string::npos) << b.r.avisos[0];
    }
}

// A later drawing repaints only the cells whose colour can have changed; it
// must leave the images and the count a drawing of every cell would give.
TEST(Grilla, DibujoDeLosCambiosIgualAlCompleto) {
    struct Caso {
        float escala;
        int herram;
        int diaFin;
        bool labranzas;     // without tillage the initial discs go back to their colour
        bool modeloGramon;  // without it nothing is marked after day 1
    };
    for (const Caso caso :
         {Caso{10, 1, 40, true, true}, Caso{2, 1, 120, true, true}, Caso{1, 2, 304, true, true},
          Caso{0.5f, 1, 200, false, true}, Caso{2, 1, 120, true, false}}) {
        ParametrosCorrida p;
        p.sinGrilla = false;
        p.labranzas = caso.labranzas;
        p.submodeloEmergencia = true;
        p.modeloGramon = caso.modeloGramon;
        p.escala = caso.escala;
        p.herram = caso.herram;
        p.diaFin = caso.diaFin;
        const auto r = prueba::correrEjemplo(p, prueba::ejemplos(), 3);
        ASSERT_GT(r->estado->grilla.anillos, 2) << caso.escala;
        EstadoPropio cambios = nuevoEstado();
        EstadoPropio completo = nuevoEstado();
        std::memcpy(static_cast<void*>(cambios.get()), r->estado.get(), sizeof(EstadoCorrida));
        std::memcpy(static_cast<void*>(completo.get()), r->estado.get(), sizeof(EstadoCorrida));
        completo->grilla.anillos = 0;  // the next drawing paints every cell
        GeneradorAleatorio azar;
        for (EstadoCorrida* e : {cambios.get(), completo.get()}) {
            Corrida c{p, *e, azar, r->registro, r->consola, r->avisos};
            e->grilla.redibujar = 99;
            dibujarGrilla(c, 2);
        }
        const EstadoGrilla& a = cambios->grilla;
        const EstadoGrilla& b = completo->grilla;
        EXPECT_EQ(a.totalPixeles, b.totalPixeles) << caso.escala;
        EXPECT_EQ(std::memcmp(a.imagen1.rgb, b.imagen1.rgb, sizeof a.imagen1.rgb), 0)
            << caso.escala;
        EXPECT_EQ(std::memcmp(a.imagen6.rgb, b.imagen6.rgb, sizeof a.imagen6.rgb), 0)
            << caso.escala;
        EXPECT_EQ(std::memcmp(a.grilla, b.grilla, sizeof a.grilla), 0) << caso.escala;
    }
}

}  // namespace
}  // namespace pradelia
