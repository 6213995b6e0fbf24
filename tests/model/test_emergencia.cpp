#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "io/escritor_registro.h"
#include "model/gramon/emergencia.h"
#include "soporte/banco_modelo.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

using prueba::BancoModelo;

// n fragments from tillage on row 10, x = n, all switched dormant.
void fragmentos(BancoModelo& b, int n) {
    EstadoGrilla& g = b.e.grilla;
    g.manchonesNuevos = n;
    for (int k = 1; k <= n; ++k) {
        g.nuevoX[k] = static_cast<float>(k);
        g.nuevoY[k] = 10;
        g.manchonActivo[k] = 1;
    }
    iniciarEmergencia(b.e);
}

void dia(BancoModelo& b, int d, float tmax, float tmin) {
    b.e.tmax[d] = tmax;
    b.e.tmin[d] = tmin;
    pasoEmergencia(b.c, d);
}

int activos(const EstadoGrilla& g) {
    int n = 0;
    for (int k = 1; k <= g.manchonesNuevos; ++k) n += g.manchonActivo[k];
    return n;
}

int lineas(const ResultadoCorrida& r, const char* texto) {
    int n = 0;
    for (const auto& entrada : r.registro.entradas())
        n += entrada.tipo == EntradaRegistro::Tipo::Texto && std::string(entrada.texto) == texto;
    return n;
}

TEST(Emergencia, TiempoTermicoYPorcentaje) {
    BancoModelo b;
    fragmentos(b, 40);
    const EstadoGrilla& g = b.e.grilla;
    dia(b, 1, 20, 10);  // mean 15: 7 deg C d
    EXPECT_FLOAT_EQ(g.ttEmergencia[1], 7);
    dia(b, 2, 10, 6);  // mean 8: nothing
    dia(b, 3, 8, -2);  // below 8: nothing, never negative
    EXPECT_FLOAT_EQ(g.ttEmergencia[2], 0);
    EXPECT_FLOAT_EQ(g.ttEmergencia[3], 0);
    EXPECT_FLOAT_EQ(g.ttAcumEmergencia, 7);
    EXPECT_FLOAT_EQ(g.pctEmergencia[3], 0);  // the curve is below 0 until about 58.1 deg C d
    dia(b, 4, 109, 77);                      // 85 deg C d: 92 in all
    EXPECT_FLOAT_EQ(g.ttAcumEmergencia, 92);
    EXPECT_NEAR(g.pctEmergencia[4], (1 - 1.1297 * std::exp(-0.0021 * 92)) * 100, 1e-4);
    EXPECT_EQ(g.eventosEmergencia, 1);  // 6.6 % passes the first threshold, 4 %
    EXPECT_EQ(activos(g), 2);
}

TEST(Emergencia, UnPasoPorDiaConSusLineas) {
    BancoModelo b;
    fragmentos(b, 45);
    const EstadoGrilla& g = b.e.grilla;
    dia(b, 1, 208, 208);  // 200 deg C d: 25.8 %, five thresholds passed at once
    EXPECT_EQ(g.eventosEmergencia, 1);
    EXPECT_EQ(g.manchonesPorEvento, 2);
    EXPECT_EQ(g.redibujar, 99);
    const auto& e = b.r.registro.entradas();
    ASSERT_EQ(e.size(), 10u);
    for (int i : {0, 3}) {
        const int p = static_cast<int>(e[i].entero);
        EXPECT_EQ(g.manchonActivo[p], 1);
        EXPECT_EQ(e[i + 1].entero, p);  // x of fragment p
        EXPECT_EQ(e[i + 2].entero, 10);
        EXPECT_EQ(g.grilla[p][10].activa, 1);
    }
    EXPECT_NE(e[0].entero, e[3].entero);
    EXPECT_STREQ(e[6].texto, "emergencia");
    EXPECT_EQ(e[7].tipo, EntradaRegistro::Tipo::Entero);
    EXPECT_EQ(e[7].entero, 1);
    EXPECT_EQ(e[8].tipo, EntradaRegistro::Tipo::Real);
    EXPECT_EQ(e[8].real, static_cast<double>(g.pctEmergencia[1]));
    EXPECT_EQ(e[9].real, 99);

    // The next day adds nothing, yet the next threshold is already passed.
    dia(b, 2, 0, 0);
    EXPECT_EQ(g.eventosEmergencia, 2);
    EXPECT_EQ(activos(g), 4);
}

TEST(Emergencia, VeintePasosSinRepetir) {
    struct Caso {
        int nuevos, emergen;
    };
    for (const Caso caso : {Caso{45, 40}, Caso{40, 40}, Caso{7, 0}, Caso{0, 0}}) {
        BancoModelo b;
        b.azar.sembrar(3);
        fragmentos(b, caso.nuevos);
        for (int d = 1; d <= 40; ++d) dia(b, d, 400, 400);
        const EstadoGrilla& g = b.e.grilla;
        EXPECT_EQ(g.eventosEmergencia, 20) << caso.nuevos;  // 104 % is never reached
        EXPECT_EQ(activos(g), caso.emergen) << caso.nuevos;
        EXPECT_EQ(lineas(b.r, "emergencia"), 20) << caso.nuevos;
        // Every emerging fragment is logged once: no fragment is drawn twice.
        std::set<long long> vistos;
        const auto& e = b.r.registro.entradas();
        int registrados = 0;
        for (std::size_t i = 0; i < e.size();) {
            if (e[i].tipo == EntradaRegistro::Tipo::Texto) {  // "emergencia" and its three values
                i += 4;
                continue;
            }
            EXPECT_TRUE(vistos.insert(e[i].entero).second) << e[i].entero;
            ++registrados;
            i += 3;
        }
        EXPECT_EQ(registrados, caso.emergen);
    }
}

TEST(Emergencia, EnLaCorridaSoloEnModoGrilla) {
    const prueba::EntradasEjemplo ejemplos;
    ParametrosCorrida p;
    p.submodeloEmergencia = true;
    p.labranzas = true;
    const auto disco = prueba::correrEjemplo(p, ejemplos, 7);
    EXPECT_EQ(lineas(*disco, "emergencia"), 0);
    for (const Punto& punto : disco->puntos(Serie::Series5)) EXPECT_EQ(punto.y, 0);

    p.sinGrilla = false;
    const auto grilla = prueba::correrEjemplo(p, ejemplos, 7);
    const EstadoCorrida& e = *grilla->estado;
    const EstadoGrilla& g = e.grilla;
    ASSERT_GE(g.manchonesNuevos, 20);
    EXPECT_GT(g.eventosEmergencia, 0);
    EXPECT_EQ(lineas(*grilla, "emergencia"), g.eventosEmergencia);
    EXPECT_EQ(activos(g), g.eventosEmergencia * (g.manchonesNuevos / 20));
    const auto& serie = grilla->puntos(Serie::Series5);
    ASSERT_EQ(serie.size(), static_cast<std::size_t>(e.nDias));
    for (int d = 1; d <= e.nDias; ++d) EXPECT_EQ(serie[d - 1].y, g.pctEmergencia[d]);
    // Each emergence day asks for a drawing: day 1 and every step.
    EXPECT_EQ(g.anillos, 1 + g.eventosEmergencia);
    // The log: options, tillage, then the days.
    const std::string log = generarRegistro(grilla->registro);
    EXPECT_EQ(log.rfind("herram\n1\ndenso\n1\nProcesando iteraciones:\nmanchones nuevos\n" +
                            std::to_string(g.manchonesNuevos) + "\nF-siembra\n",
                        0),
              0u);

    // Same seed, same run.
    const auto otra = prueba::correrEjemplo(p, ejemplos, 7);
    EXPECT_EQ(generarRegistro(otra->registro), log);
}

}  // namespace
}  // namespace pradelia
