/*
 * Tests scenario sets and the sweep that runs them. Scenario k picks one value of each factor,
 * with the last factor varying fastest, and season t is scenario t / years at year t % years.
 * nTemporadas saturates instead of overflowing, and tramoDeParte cuts seasons into contiguous
 * parts. Each season gets a seed from the set's seed and t. BancoEscenarios builds a small
 * grid-mode set whose second year has refused weather. Both runners, correrEscenarios into a table
 * and correrEscenariosEnOrden streaming to a receiver, must give the same seasons for any thread
 * count, part split or window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_corredor.h"
#include "model/escenarios/escenario_en_orden.h"
#include "model/escenarios/escenario_resultados.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

// A factor over a named run parameter; each value carries its number and std::to_string of it as
// its label.
Factor factorParametro(const char* nombre, std::vector<double> valores) {
    Factor f;
    f.nombre = nombre;
    f.parametro = buscarParametroEscenario(nombre);
    for (const double v : valores) f.valores.push_back({v, std::to_string(v)});
    return f;
}

// A crop factor with value 0 for maize and 1 for soybean.
Factor factorCultivo() {
    Factor f;
    f.nombre = "cultivo";
    f.clase = ClaseFactor::Cultivo;
    f.valores = {{0, "maiz"}, {1, "soja"}};
    return f;
}

// 3 × 2 × 2 = 12 scenarios, times 5 years gives 60 seasons. Example: k = 5 gives sowing index 5 /
// 4 = 1 (300), crop (5 / 2) % 2 = 0 (maize) and density 5 % 2 = 1 (9).
TEST(Escenarios, ElPrimerFactorVariaMasLento) {
    ConjuntoEscenarios c;
    c.factores = {factorParametro("fecha-siembra", {280, 300, 320}), factorCultivo(),
                  factorParametro("densidad", {5, 9})};
    c.anios = {1990, 1991, 1992, 1993, 1994};
    ASSERT_EQ(c.nEscenarios(), 12u);
    EXPECT_EQ(c.nTemporadas(), 60u);
    struct Caso {
        std::uint64_t k;
        int fechaSiembra;
        Cultivo cultivo;
        float densidad;
    };
    const Caso casos[] = {
        {0, 280, Cultivo::Maiz, 5}, {1, 280, Cultivo::Maiz, 9},  {2, 280, Cultivo::Soja, 5},
        {5, 300, Cultivo::Maiz, 9}, {11, 320, Cultivo::Soja, 9},
    };
    for (const auto& caso : casos) {
        ParametrosCorrida p;
        // Starting at 7 shows that aplicarEscenario writes the soil index even with no soil
        // factor.
        std::size_t suelo = 7;
        aplicarEscenario(c, caso.k, p, suelo);
        EXPECT_EQ(p.fechaSiembra, caso.fechaSiembra) << caso.k;
        EXPECT_EQ(p.cultivo, caso.cultivo) << caso.k;
        EXPECT_EQ(p.densidad, caso.densidad) << caso.k;
        EXPECT_EQ(suelo, 0u) << "sin factor suelo, el suelo base";
        EXPECT_EQ(p.espaciamiento, ParametrosCorrida{}.espaciamiento)
            << "lo que no varía, de la base";
        // indiceValor gives the value index of factor 0 for scenario k.
        EXPECT_EQ(c.factores[0].valores[indiceValor(c, caso.k, 0)].numero, caso.fechaSiembra);
    }
}

// Five factors of 8192 values make 8192^5 = 2^65 scenarios, which is more than a 64-bit count
// holds.
TEST(Escenarios, ConteoSaturaEnVezDeDesbordar) {
    ConjuntoEscenarios c;
    std::vector<double> muchos(1 << 13, 1.0);  // 2^65 scenarios
    for (int i = 0; i < 5; ++i) c.factores.push_back(factorParametro("densidad", muchos));
    EXPECT_EQ(c.nTemporadas(), UINT64_MAX);
}

// The parts must be contiguous, start at 0, end at n and hold at most n / partes + 1 seasons each.
// Example: n = 7 in 64 parts allows at most 1 season per part, so 57 parts are empty. n = 0 is
// covered too.
TEST(Escenarios, LasPartesCubrenTodasLasTemporadasSinSolaparse) {
    for (const std::uint64_t n : {0ull, 1ull, 7ull, 60ull, 1000003ull})
        for (const std::uint64_t partes : {1ull, 2ull, 3ull, 7ull, 64ull}) {
            std::uint64_t siguiente = 0;
            for (std::uint64_t k = 1; k <= partes; ++k) {
                const Tramo t = tramoDeParte(n, k, partes);
                EXPECT_EQ(t.desde, siguiente) << n << " " << k << "/" << partes;
                EXPECT_LE(t.tamanio(), n / partes + 1);
                siguiente = t.hasta;
            }
            EXPECT_EQ(siguiente, n);
        }
}

// The seed depends on both the set's seed and the season index, and repeats for equal inputs.
TEST(Escenarios, SemillasDistintasPorTemporadaYEstables) {
    EXPECT_EQ(semillaTemporada(1, 0), semillaTemporada(1, 0));
    EXPECT_NE(semillaTemporada(1, 0), semillaTemporada(1, 1));
    EXPECT_NE(semillaTemporada(1, 0), semillaTemporada(2, 0));
}

// The fields in initialiser order are n, mean, sample sd, minimum, p10, p50, p90 and maximum.
// Example {0, 100}: mean 50, squared deviations 2500 + 2500 over n − 1 = 1 give sd √5000, and p10
// at position 0.1 is 10.
TEST(Escenarios, Estadisticos) {
    struct Caso {
        std::vector<double> valores;
        Estadisticos esperado;
    };
    const Caso casos[] = {
        {{4}, {1, 4, 0, 4, 4, 4, 4, 4}},
        // 1..10 shuffled: sample sd sqrt(55/6); p10 at position 0.9, p90 at 8.1.
        {{7, 1, 10, 3, 5, 2, 9, 4, 8, 6}, {10, 5.5, std::sqrt(55.0 / 6), 1, 1.9, 5.5, 9.1, 10}},
        {{2, 2, 2}, {3, 2, 0, 2, 2, 2, 2, 2}},
        {{0, 100}, {2, 50, std::sqrt(5000.0), 0, 10, 50, 90, 100}},
    };
    for (const auto& caso : casos) {
        std::vector<double> v = caso.valores;
        const Estadisticos s = calcularEstadisticos(v);
        const Estadisticos& e = caso.esperado;
        EXPECT_EQ(s.n, e.n);
        EXPECT_NEAR(s.media, e.media, 1e-12);
        EXPECT_NEAR(s.de, e.de, 1e-12);
        EXPECT_EQ(s.minimo, e.minimo);
        EXPECT_NEAR(s.p10, e.p10, 1e-12);
        EXPECT_NEAR(s.p50, e.p50, 1e-12);
        EXPECT_NEAR(s.p90, e.p90, 1e-12);
        EXPECT_EQ(s.maximo, e.maximo);
    }
    // An empty sample gives n = 0 rather than failing.
    std::vector<double> vacio;
    EXPECT_EQ(calcularEstadisticos(vacio).n, 0u);
}

// A grid-mode set with tillage, so that every season draws from its seed, on
// the example inputs; the weather of the second "year" is missing.
struct BancoEscenarios {
    // One soil profile, the example soil, so every scenario's soil index 0 is valid.
    ConjuntoEscenarios c;
    std::vector<PerfilSuelo> suelos{*prueba::ejemplos().suelo};
    ClimaTemporadas clima;

    // 3 × 2 × 2 = 12 scenarios over 3 years gives 36 seasons. Every year gets the example weather,
    // but rechazos marks year index 1 refused with one message. -1 is an accepted year, and 0 is
    // the refusal the seasons of that year carry.
    BancoEscenarios() {
        c.base.sinGrilla = false;
        c.base.labranzas = true;
        c.base.diaIni = 300;
        c.base.diaFin = 330;
        c.semilla = 11;
        c.factores = {factorParametro("fecha-siembra", {301, 310, 320}), factorCultivo(),
                      factorParametro("herram", {1, 2})};
        c.anios = {2001, 2002, 2003};
        clima.disponer(ventanasDeConjunto(c), 3);
        clima.tablas.assign(3, *prueba::ejemplos().clima);
        clima.rechazos = {-1, 0, -1};
        clima.mensajes = {"falta el día 2002-11-01"};
    }
    EntradasEscenarios entradas() const {
        return {c, suelos, *prueba::ejemplos().coordenadas, clima};
    }

    // Runs one part into a table sized to it. The run must succeed and count every season of the
    // part as done.
    std::vector<Temporada> correr(unsigned hilos, Tramo tramo) const {
        std::vector<Temporada> t(tramo.tamanio());
        ControlEscenarios control;
        EXPECT_TRUE(correrEscenarios(entradas(), tramo, hilos, t, control));
        EXPECT_EQ(control.hechas.load(), tramo.tamanio());
        return t;
    }
};

// The values are compared as raw bytes, so results must match bit for bit and NaN equals an
// identical NaN.
bool iguales(const Temporada& a, const Temporada& b) {
    return a.semilla == b.semilla && a.rechazo == b.rechazo &&
           std::memcmp(a.valores.data(), b.valores.data(), sizeof a.valores) == 0;
}

// Seasons with t % 3 == 1 fall in the refused year. Every other season must equal a standalone run
// of scenario t / 3 with the season's seed, measured by medirTemporada.
TEST(CorredorEscenarios, CadaTemporadaEsLaCorridaSueltaConSuSemilla) {
    const BancoEscenarios banco;
    const std::uint64_t n = banco.c.nTemporadas();
    const auto temporadas = banco.correr(2, {0, n});
    ResultadoCorrida resultado;
    for (std::uint64_t t = 0; t < n; ++t) {
        ParametrosCorrida p;
        std::size_t suelo;
        aplicarEscenario(banco.c, t / 3, p, suelo);
        if (t % 3 == 1) {
            EXPECT_EQ(temporadas[t].rechazo, 0) << "sin clima, la temporada se rechaza: " << t;
            continue;
        }
        ejecutarCorrida(p, prueba::ejemplos().entradas(), semillaTemporada(11, t), resultado);
        Temporada sola;
        medirTemporada(*resultado.estado, p, sola);
        EXPECT_EQ(temporadas[t].semilla, semillaTemporada(11, t));
        EXPECT_TRUE(iguales(temporadas[t], {semillaTemporada(11, t), -1, sola.valores})) << t;
    }
}

// One thread is the reference. Two, three and eight threads, and the parts of a 2- or 5-way split
// joined in order, must reproduce it exactly.
TEST(CorredorEscenarios, IgualConCualquierNumeroDeHilosYPorPartes) {
    const BancoEscenarios banco;
    const std::uint64_t n = banco.c.nTemporadas();
    const auto referencia = banco.correr(1, {0, n});
    for (const unsigned hilos : {2u, 3u, 8u}) {
        const auto otra = banco.correr(hilos, {0, n});
        for (std::uint64_t t = 0; t < n; ++t)
            EXPECT_TRUE(iguales(otra[t], referencia[t])) << hilos << " " << t;
    }
    for (const std::uint64_t partes : {2ull, 5ull}) {
        std::vector<Temporada> unidas;
        for (std::uint64_t k = 1; k <= partes; ++k) {
            const auto parte = banco.correr(2, tramoDeParte(n, k, partes));
            unidas.insert(unidas.end(), parte.begin(), parte.end());
        }
        ASSERT_EQ(unidas.size(), n);
        for (std::uint64_t t = 0; t < n; ++t)
            EXPECT_TRUE(iguales(unidas[t], referencia[t])) << partes << " " << t;
    }
    // The seed matters here: tillage draws from it.
    EXPECT_NE(referencia[0].valores, referencia[2].valores)
        << "same scenario and weather, other seed";
}

// Cancelled before the call, the sweep returns false and leaves some seasons undone.
TEST(CorredorEscenarios, CancelarDetieneSinTerminar) {
    const BancoEscenarios banco;
    const std::uint64_t n = banco.c.nTemporadas();
    std::vector<Temporada> t(n);
    ControlEscenarios control;
    control.cancelar = true;
    EXPECT_FALSE(correrEscenarios(banco.entradas(), {0, n}, 2, t, control));
    EXPECT_LT(control.hechas.load(), n);
}

// Keeps the seasons it receives, checking that they come in order; refuses
// the one at rechazarEn, or cancels the sweep on it (a stop signal).
struct ReceptorDePrueba : ReceptorTemporadas {
    // The part being received, used to check the order. The default rechazarEn never matches a
    // season index.
    Tramo tramo;
    std::uint64_t rechazarEn = UINT64_MAX;
    ControlEscenarios* cancelar = nullptr;
    std::vector<Temporada> recibidas;
    bool enOrden = true;
    // A season is in order when its index equals the part's start plus the seasons already
    // received. With cancelar set, it always accepts and raises the cancel flag at rechazarEn;
    // otherwise it refuses only at rechazarEn.
    bool recibir(std::uint64_t t, const Temporada& temporada) override {
        enOrden = enOrden && t == tramo.desde + recibidas.size();
        recibidas.push_back(temporada);
        if (cancelar && t == rechazarEn) cancelar->cancelar = true;
        return cancelar || t != rechazarEn;
    }
};

// The seasons streamed in order are those of the runner into a table, with a
// window of one season a thread (every slot reused many times) or the usual
// one; a receiver that refuses a season stops the sweep right after it, and
// a cancelled sweep hands over only seasons without a gap before them.
TEST(CorredorEscenarios, EnOrdenSinHuecosConCualquierVentana) {
    const BancoEscenarios banco;
    const std::uint64_t n = banco.c.nTemporadas();
    const auto referencia = banco.correr(1, {0, n});
    // Both the whole range and the middle of three parts are streamed, so indices not starting at
    // 0 are checked.
    const Tramo tramos[] = {{0, n}, tramoDeParte(n, 2, 3)};
    for (const Tramo tramo : tramos)
        for (const unsigned hilos : {1u, 2u, 3u})
            for (const std::uint64_t ventana : {std::uint64_t{1}, kVentanaPorHilo}) {
                ReceptorDePrueba receptor;
                receptor.tramo = tramo;
                ControlEscenarios control;
                EXPECT_TRUE(correrEscenariosEnOrden(banco.entradas(), tramo, hilos, receptor,
                                                    control, nullptr, ventana));
                EXPECT_TRUE(receptor.enOrden);
                EXPECT_EQ(control.hechas.load(), tramo.tamanio());
                ASSERT_EQ(receptor.recibidas.size(), tramo.tamanio()) << hilos << " " << ventana;
                for (std::uint64_t i = 0; i < tramo.tamanio(); ++i)
                    EXPECT_TRUE(iguales(receptor.recibidas[i], referencia[tramo.desde + i]))
                        << hilos << " " << ventana << " " << i;
            }

    // Refusing season 7 with a window of 1 stops right after it: seasons 0 to 7, 8 in all.
    ReceptorDePrueba rechaza;
    rechaza.tramo = {0, n};
    rechaza.rechazarEn = 7;
    ControlEscenarios control;
    EXPECT_FALSE(
        correrEscenariosEnOrden(banco.entradas(), {0, n}, 2, rechaza, control, nullptr, 1));
    EXPECT_TRUE(rechaza.enOrden);
    EXPECT_EQ(rechaza.recibidas.size(), 8u);

    // Cancelling at season 5 keeps at least seasons 0 to 5. Whatever arrives must match the
    // reference from index 0 with no gap.
    ReceptorDePrueba cancelado;
    cancelado.tramo = {0, n};
    cancelado.rechazarEn = 5;
    ControlEscenarios cancelar;
    cancelado.cancelar = &cancelar;
    EXPECT_FALSE(
        correrEscenariosEnOrden(banco.entradas(), {0, n}, 2, cancelado, cancelar, nullptr, 1));
    EXPECT_TRUE(cancelado.enOrden);
    EXPECT_GE(cancelado.recibidas.size(), 6u);
    EXPECT_LT(cancelado.recibidas.size(), n);
    for (std::size_t i = 0; i < cancelado.recibidas.size(); ++i)
        EXPECT_TRUE(iguales(cancelado.recibidas[i], referencia[i])) << i;
}

// A set without factors still has one window, the base season's. Two start days by three end days
// with 40 repeated give 2 × 2 = 4 distinct pairs, even though there are 12 scenarios.
TEST(CorredorEscenarios, VentanasDeDiaInicioYFin) {
    ConjuntoEscenarios c;
    EXPECT_EQ(ventanasDeConjunto(c).size(), 1u);
    c.factores = {factorParametro("dia-ini", {250, 260}), factorParametro("densidad", {5, 7}),
                  factorParametro("dia-fin", {40, 60, 40})};
    const auto v = ventanasDeConjunto(c);
    ASSERT_EQ(v.size(), 4u) << "pares distintos de inicio y fin";
    EXPECT_EQ(v[3], (ClimaTemporadas::Ventana{260, 60, {}}));
}

}  // namespace
}  // namespace pradelia
