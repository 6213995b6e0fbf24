#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <numeric>
#include <string>

#include "io/escritor_labranzas.h"
#include "io/escritor_registro.h"
#include "model/etapa_salida.h"
#include "model/grilla/grilla.h"
#include "model/grilla/labranzas.h"
#include "soporte/banco_modelo.h"

namespace pradelia {
namespace {

using prueba::BancoModelo;

// Seeds the patches, paints their discs and tills, as the run does.
void labrarManchones(BancoModelo& b, std::initializer_list<RegistroCoordenada> registros,
                     std::uint32_t semilla = 7) {
    auto lista = std::make_unique<ListaCoordenadas>();
    for (const auto& r : registros) lista->manchones[++lista->nManchones] = r;
    b.azar.sembrar(semilla);
    sembrarGrilla(b.c, *lista);
    iniciarGrilla(b.c);
    labrar(b.c);
    producirPuntosLabranzas(b.p, b.e.grilla, b.r);
}

bool contiene(const std::vector<std::string>& avisos, const std::string& texto) {
    for (const auto& aviso : avisos)
        if (aviso.find(texto) != std::string::npos) return true;
    return false;
}

TEST(Labranzas, PrimerosPasosPorHerramientaYDensidad) {
    // A patch of radius 20 cm covers a band of 4 rows at 10 cm per cell.
    struct Caso {
        int herram, denso;
        double porc[2];
        int prob[2];
    };
    const Caso casos[] = {
        {1, 1, {10.714, 9.921}, {267, 248}},
        {1, 2, {17.031, 13.771}, {425, 344}},
        {2, 1, {0, 3.678}, {0, 91}},  // the curve starts above 100
        {2, 2, {0, 6.410}, {0, 160}},
    };
    for (const auto& caso : casos) {
        BancoModelo b;
        b.p.herram = caso.herram;
        b.p.denso = caso.denso;
        labrarManchones(b, {{50, 50, 20}});
        const auto& porc = b.r.puntos(Serie::LineSeries24);
        const auto& prob = b.r.puntos(Serie::LineSeries25);
        ASSERT_EQ(porc.size(), 180u);
        ASSERT_EQ(prob.size(), 180u);
        for (int paso = 0; paso < 2; ++paso) {
            EXPECT_EQ(porc[paso].x, paso);
            EXPECT_NEAR(porc[paso].y, caso.porc[paso], 0.001) << caso.herram << caso.denso;
            EXPECT_EQ(prob[paso].y, caso.prob[paso]) << caso.herram << caso.denso;
        }
        EXPECT_EQ(porc.back().x, 179);
    }
}

TEST(Labranzas, CincelDensoRepartaMasDelCienPorCiento) {
    BancoModelo b;
    labrarManchones(b, {{50, 50, 20}});
    const auto& porc = b.r.puntos(Serie::LineSeries24);
    const double total = std::accumulate(porc.begin(), porc.end(), 0.0,
                                         [](double s, const Punto& p) { return s + p.y; });
    EXPECT_NEAR(total, 172.86, 0.01);
    EXPECT_NEAR(porc[2].y, 7.937, 0.001);
}

TEST(Labranzas, FragmentosDeUnaCeldaEnLaBanda) {
    BancoModelo b;
    b.p.herram = 2;  // Rastra + rolo: nothing lands on the first step
    labrarManchones(b, {{50, 50, 20}, {40, 80, 5}});
    const EstadoGrilla& g = b.e.grilla;
    ASSERT_GT(g.manchonesNuevos, 0);
    int enLaFila79 = 0;
    for (int n = 1; n <= g.manchonesNuevos; ++n) {
        const int x = static_cast<int>(g.nuevoX[n]);
        const int y = static_cast<int>(g.nuevoY[n]);
        const bool delPrimero = y >= 48 && y <= 51;
        // Radius 5 cm on row 80: a band of one row, 79, that misses the centre row.
        const bool delSegundo = y == 79;
        ASSERT_TRUE(delPrimero || delSegundo) << n << ": " << x << "," << y;
        enLaFila79 += delSegundo;
        const int origen = delPrimero ? 50 : 40;
        EXPECT_GT(x, origen);  // dragged toward increasing x, never on the first step
        EXPECT_LT(x, origen + 180);
        const Celda& celda = g.grilla[x][y];
        EXPECT_EQ(celda.estado, 1);
        EXPECT_EQ(celda.radio, 1);
        EXPECT_EQ(celda.xOrigen, x);
        EXPECT_GE(celda.manchon, n);  // a later fragment may take the cell over
        EXPECT_EQ(g.manchonActivo[n], 1);
    }
    EXPECT_GT(enLaFila79, 0);
    // The discs of the file are gone: the seed cells are bare ground again.
    EXPECT_EQ(g.grilla[50][50].estado, 0);
    EXPECT_EQ(g.grilla[50][50].radio, 0);
    EXPECT_EQ(g.grilla[50][50].marcada, 0);
    // Image2 shows the field after tillage.
    for (int x = 1; x <= kAnchoModelo; ++x)
        for (int y = 1; y <= kAltoModelo; ++y)
            ASSERT_EQ(g.imagen2.rgb[y][x][0], g.grilla[x][y].estado == 1 ? 0 : 128)
                << x << "," << y;

    const auto& entradas = b.r.registro.entradas();
    ASSERT_EQ(entradas.size(), 2u);
    EXPECT_STREQ(entradas[0].texto, "manchones nuevos");
    EXPECT_EQ(entradas[1].entero, g.manchonesNuevos);
}

TEST(Labranzas, UnaProbabilidadDeUnoNuncaHaceManchon) {
    // A band of 300 rows spreads Rastra + rolo's largest share, 3.7 %, to a
    // prob of 1 per cell: r > 100 - prob then never holds.
    BancoModelo b;
    b.p.herram = 2;
    labrarManchones(b, {{50, 150, 1500}});
    const auto& prob = b.r.puntos(Serie::LineSeries25);
    EXPECT_EQ(std::max_element(prob.begin(), prob.end(),
                               [](const Punto& a, const Punto& c) { return a.y < c.y; })
                  ->y,
              1);
    EXPECT_EQ(b.e.grilla.manchonesNuevos, 0);
}

TEST(Labranzas, SinManchonesNoHayFragmentosNiPuntos) {
    BancoModelo b;
    labrarManchones(b, {});
    EXPECT_EQ(b.e.grilla.manchonesNuevos, 0);
    EXPECT_TRUE(b.r.puntos(Serie::LineSeries24).empty());
    EXPECT_EQ(generarRegistro(b.r.registro), "manchones nuevos\n0\n");
    EXPECT_TRUE(b.r.avisos.empty());
}

TEST(Labranzas, BandaDeAnchoCeroSeOmiteConAviso) {
    BancoModelo b;
    // Radius under one cell on row 0, and radius 0: bands of width 0.
    labrarManchones(b, {{50, 0, 5}, {60, 30, 0}, {70, 70, 20}});
    EXPECT_EQ(b.r.puntos(Serie::LineSeries24).size(), 180u);  // only the third patch
    EXPECT_GT(b.e.grilla.manchonesNuevos, 0);
    // The patch on row 0 lies outside the counted area as well: told apart.
    ASSERT_EQ(b.r.avisos.size(), 2u);
    EXPECT_NE(b.r.avisos[0].find("el manchón de x 50, y 0 y radio 0 celdas cae fuera"),
              std::string::npos)
        << b.r.avisos[0];
    EXPECT_NE(b.r.avisos[1].find("2 manchones (1, 2)"), std::string::npos) << b.r.avisos[1];
}

TEST(Labranzas, FragmentosFueraDeLaGrillaSeDescartanYSeCuentan) {
    // The same patch with the same seed, near the right edge and well inside:
    // the draws are the same, so the edge patch keeps the fragments of its
    // first 11 steps (x up to 300) and drops the rest.
    BancoModelo adentro;
    labrarManchones(adentro, {{100, 50, 20}});
    const EstadoGrilla& g = adentro.e.grilla;
    int cerca = 0;
    for (int n = 1; n <= g.manchonesNuevos; ++n) cerca += g.nuevoX[n] <= 110;

    BancoModelo borde;
    labrarManchones(borde, {{290, 50, 20}});
    ASSERT_EQ(borde.e.grilla.manchonesNuevos, cerca);
    for (int n = 1; n <= cerca; ++n) EXPECT_LE(borde.e.grilla.nuevoX[n], 300);
    const std::string esperado = std::to_string(g.manchonesNuevos - cerca) + " fragmentos";
    EXPECT_TRUE(contiene(borde.r.avisos, esperado)) << esperado;

    // A band that starts above row 0 loses its rows -2 and -1.
    BancoModelo arriba;
    labrarManchones(arriba, {{50, 1, 30}});
    for (int n = 1; n <= arriba.e.grilla.manchonesNuevos; ++n)
        EXPECT_GE(arriba.e.grilla.nuevoY[n], 0);
    EXPECT_TRUE(contiene(arriba.r.avisos, "fuera de la grilla"));
}

TEST(Labranzas, LaListaDeNuevosGuarda999) {
    BancoModelo b;
    labrarManchones(b, {{10, 10, 40},
                        {10, 30, 40},
                        {10, 50, 40},
                        {10, 70, 40},
                        {10, 90, 40},
                        {20, 20, 40},
                        {20, 40, 40},
                        {20, 60, 40},
                        {20, 80, 40},
                        {20, 100, 40}});
    const EstadoGrilla& g = b.e.grilla;
    EXPECT_EQ(g.manchonesNuevos, kMaxManchonesNuevos);
    EXPECT_TRUE(contiene(b.r.avisos, "guarda 999"));
    EXPECT_EQ(b.r.registro.entradas()[1].entero, 999);
}

TEST(Labranzas, EntradasDesmedidasTerminanSinSalirDeLaGrilla) {
    // At half a centimetre per cell a patch drags over 3600 steps; the widest
    // radius a file can hold makes a band far wider than the grid.
    BancoModelo b;
    b.p.escala = 0.5f;
    labrarManchones(b, {{150, 150, 2147483647}, {150, 150, 2}});
    // Every step of both patches is taken, beyond the grid too.
    EXPECT_EQ(b.r.puntos(Serie::LineSeries24).size(), 2 * 3600u);
    EXPECT_TRUE(contiene(b.r.avisos, "sin contar"));
    EXPECT_TRUE(contiene(b.r.avisos, "fuera de la grilla"));
    const EstadoGrilla& g = b.e.grilla;
    ASSERT_GT(g.manchonesNuevos, 0);
    for (int n = 1; n <= g.manchonesNuevos; ++n) {
        EXPECT_LE(g.nuevoX[n], 300);
        EXPECT_GE(g.nuevoY[n], 146);
        EXPECT_LE(g.nuevoY[n], 153);
    }
}

TEST(Labranzas, ReporteCeldaPorCelda) {
    BancoModelo b;
    EstadoGrilla& g = b.e.grilla;
    g.grilla[1][2].estado = 1;
    g.grilla[2][104].estado = 1;
    g.grilla[0][1].estado = 1;  // outside the model area: not reported
    const std::string texto = generarLabranzas(g);
    std::vector<std::string> lineas;
    for (std::size_t inicio = 0, fin; (fin = texto.find('\n', inicio)) != std::string::npos;
         inicio = fin + 1)
        lineas.push_back(texto.substr(inicio, fin - inicio));
    ASSERT_EQ(lineas.size(), 2u + 160 * 105 + 1);
    EXPECT_EQ(texto.back(), '\n');
    EXPECT_EQ(texto.find('\r'), std::string::npos);
    EXPECT_EQ(lineas[0], "<html><table border=1>");
    EXPECT_EQ(lineas[1], "  <tr><td>");
    EXPECT_EQ(lineas[2], " </td><td>0");          // x 1, y 1
    EXPECT_EQ(lineas[3], " </td><td>1");          // x 1, y 2
    EXPECT_EQ(lineas[106], " </tr><tr>");         // after the 104 cells of x 1
    EXPECT_EQ(lineas[107 + 103], " </td><td>1");  // x 2, y 104
    EXPECT_EQ(lineas[lineas.size() - 2], " </tr><tr>");
    EXPECT_EQ(lineas.back(), "</tr></table> <html>");
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '1'), 3);  // two cells and "border=1"
}

}  // namespace
}  // namespace pradelia

namespace pradelia {
namespace {

TEST(Generador, SaltarEsComoSortearUnoPorUno) {
    for (std::uint32_t n : {0u, 1u, 2u, 7u, 12345u, 1000000u}) {
        GeneradorAleatorio uno, otro;
        uno.sembrar(99);
        otro.sembrar(99);
        for (std::uint32_t i = 0; i < n; ++i) uno.siguiente();
        otro.saltar(n);
        EXPECT_EQ(uno.siguiente(), otro.siguiente()) << n;
    }
}

// Tillage draws once per row of the band on every step, whether the row or the
// step lies inside the grid or not, so the fragments of later patches (and the
// emergence draws) do not depend on how much of a band falls outside.
TEST(Labranzas, SorteaUnaVezPorFilaDeLaBandaYPorPaso) {
    struct Caso {
        float escala;
        RegistroCoordenada manchon;
        std::uint32_t pasos, filas;
    };
    const Caso casos[] = {
        {10, {50, 50, 2000}, 180, 400},  // a band of 400 rows, from -150 to 249
        {10, {60, 3, 40}, 180, 8},       // a band from -1 to 6
        {0.5f, {20, 30, 3}, 3600, 12},   // most of the 3600 steps lie beyond the grid
    };
    for (const auto& caso : casos) {
        BancoModelo b;
        b.p.escala = caso.escala;
        labrarManchones(b, {caso.manchon}, 5);
        GeneradorAleatorio esperado;
        esperado.sembrar(5);
        esperado.saltar(caso.pasos * caso.filas);
        EXPECT_EQ(b.azar.siguiente(), esperado.siguiente()) << caso.escala;
        EXPECT_EQ(b.r.puntos(Serie::LineSeries24).size(), caso.pasos);
    }
}

}  // namespace
}  // namespace pradelia
