// One result serving run after run: each run leaves the state exactly as a
// fresh one would, clears only what the run before wrote and allocates nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/escritor_registro.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

using prueba::ejemplos;

// A named set of run parameters; the name is streamed into each failure message so a broken season
// can be told apart.
struct Caso {
    const char* nombre;
    ParametrosCorrida p;
};

// Starts from default parameters and applies one adjustment, so each case states only what
// differs; the captureless lambdas in casos convert to this function pointer.
ParametrosCorrida con(void (*ajuste)(ParametrosCorrida&)) {
    ParametrosCorrida p;
    ajuste(p);
    return p;
}

// Seasons of every length and mode, each writing its own part of the state.
const std::vector<Caso>& casos() {
    // Built once on first call and shared by every test below, so the same seasons feed both the
    // clearing test and the reuse test.
    static const std::vector<Caso> lista = {
        {"discos, 101 días", ParametrosCorrida{}},
        {"grilla con labranzas y emergencia, un año", con([](ParametrosCorrida& p) {
             p.sinGrilla = false;
             p.labranzas = true;
             p.submodeloEmergencia = true;
             p.diaFin = p.diaIni;
         })},
        {"soja, 20 días, siembra después del fin", con([](ParametrosCorrida& p) {
             p.cultivo = Cultivo::Soja;
             p.diaFin = 324;
             p.fechaSiembra = 330;
         })},
        {"grilla sin labranzas, escala 2", con([](ParametrosCorrida& p) {
             p.sinGrilla = false;
             p.escala = 2;
         })},
        {"girasol, un año", con([](ParametrosCorrida& p) {
             p.cultivo = Cultivo::Girasol;
             p.diaIni = 1;
             p.diaFin = 1;
             p.inicioGramon = 1;
         })},
        {"grilla con labranzas, Rastra en ralo, 30 días", con([](ParametrosCorrida& p) {
             p.sinGrilla = false;
             p.labranzas = true;
             p.herram = 2;
             p.denso = 2;
             p.diaFin = 334;
         })},
        {"discos, un día", con([](ParametrosCorrida& p) { p.diaFin = 305; })},
    };
    return lista;
}

// Compares raw bytes over the whole object, so padding and a float holding -0.0 (sign bit set)
// both count as non-zero, not just nonzero field values.
bool todoEnCero(const EstadoCorrida& e) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&e);
    for (std::size_t i = 0; i < sizeof e; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

TEST(Estado, LimpiarLoUsadoDejaTodoEnCero) {
    for (const Caso& caso : casos()) {
        const auto r = prueba::correrEjemplo(caso.p, ejemplos(), 5);
        EstadoCorrida& e = *r->estado;
        // Expected to zero everything the run wrote except the image pixels, which are cleared by
        // hand below before the check.
        limpiarUsado(e);
        // Every run paints the images afresh, so they are not cleared.
        for (auto* imagen : {&e.grilla.imagen1, &e.grilla.imagen2, &e.grilla.imagen3})
            std::memset(imagen->rgb, 0, sizeof imagen->rgb);
        std::memset(e.grilla.imagen6.rgb, 0, sizeof e.grilla.imagen6.rgb);
        EXPECT_TRUE(todoEnCero(e)) << caso.nombre;
    }
}

// One result object runs all cases twice; the buffer addresses taken after the first pass must
// hold through the second, proving no series reallocated.
TEST(Estado, UnResultadoReusadoDaLoMismoQueUnoNuevoSinReservarMemoria) {
    ResultadoCorrida reusado;
    std::vector<const Punto*> datos;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Caso& caso : casos()) {
            ejecutarCorrida(caso.p, ejemplos().entradas(), 5, reusado);
            const auto nuevo = prueba::correrEjemplo(caso.p, ejemplos(), 5);
            // Byte comparison, so even floats that compare equal but differ in bits make the runs
            // differ.
            EXPECT_EQ(std::memcmp(reusado.estado.get(), nuevo->estado.get(), sizeof(EstadoCorrida)),
                      0)
                << caso.nombre;
            EXPECT_EQ(generarRegistro(reusado.registro), generarRegistro(nuevo->registro))
                << caso.nombre;
            EXPECT_EQ(reusado.avisos, nuevo->avisos) << caso.nombre;
            for (std::size_t s = 0; s < kNumSeries; ++s) {
                // ASSERT ends the test on a size mismatch, so the memcmp below never reads past
                // the shorter series.
                ASSERT_EQ(reusado.series[s].size(), nuevo->series[s].size()) << caso.nombre;
                EXPECT_EQ(std::memcmp(reusado.series[s].data(), nuevo->series[s].data(),
                                      reusado.series[s].size() * sizeof(Punto)),
                          0)
                    << caso.nombre << " " << describir(static_cast<Serie>(s)).nombre;
            }
            // Once every kind of season has run, the series keep their memory.
            if (vuelta == 1) {
                for (std::size_t s = 0; s < kNumSeries; ++s)
                    EXPECT_EQ(reusado.series[s].data(), datos[s]) << caso.nombre;
            }
        }
        // Addresses are taken after the last case of the first pass, when every kind of season has
        // already grown the series.
        if (vuelta == 0)
            for (const auto& serie : reusado.series) datos.push_back(serie.data());
    }
}

// The all-zero fresh state is the baseline that both the cleared state and a reused run must
// match.
TEST(Estado, UnEstadoNuevoEstaEnCero) {
    const EstadoPropio e = nuevoEstado();
    EXPECT_TRUE(todoEnCero(*e));
}

}  // namespace
}  // namespace pradelia
