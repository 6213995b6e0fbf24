/*
 * Runs whole seasons on the example inputs, mostly through correrEjemplo, and checks the calendar,
 * the chart series, the log, state reuse, the season-only request, the water-off and crop-off
 * modes, and that nothing comes out non-finite. The state arrays are indexed by simulated day from
 * 1 to nDias, and index 0 or nDias + 1 is checked only where a test says so. puntos counts the
 * stored points of one chart series. sinNoFinitos and verificarFinito scan the written text and
 * the raw points for NaN or infinity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "io/escritor_csv.h"
#include "io/escritor_registro.h"
#include "io/escritor_salida.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

using prueba::correrEjemplo;

using prueba::ejemplos;

// Number of points the run stored for series s; a series the run never fed gives 0.
std::size_t puntos(const ResultadoCorrida& r, Serie s) {
    return r.puntos(s).size();
}

// The default season maps index d to Julian day 303 + d up to 365 at index 62, then wraps so that
// index 63 is Julian day 1. It runs 101 days, and index 102 = Julian 40 still gets its weather.
TEST(Corrida, TemporadaPorDefectoCruzaElFinDeAnio) {
    const auto r = correrEjemplo(ParametrosCorrida{}, ejemplos());
    const EstadoCorrida& e = *r->estado;
    EXPECT_EQ(e.nDias, 101);
    EXPECT_EQ(e.diaSiembra, 1);
    EXPECT_EQ(e.diaJuliano[1], 304);
    EXPECT_EQ(e.diaJuliano[62], 365);
    EXPECT_EQ(e.diaJuliano[63], 1);
    EXPECT_EQ(e.diaJuliano[102], 40);  // the weather of diaFin, not simulated
    // Index 63 is Julian day 1 after the wrap, and its radiation is row 1 of the weather table.
    EXPECT_FLOAT_EQ(e.rad[63], ejemplos().clima->dias[1].rad);
    EXPECT_EQ(r->etiquetaCultivo, "Cultivo: Maíz");
}

TEST(Corrida, SeriesDiariasConSusX) {
    const auto r = correrEjemplo(ParametrosCorrida{}, ejemplos());
    // These seven series get exactly one point per simulated day.
    for (Serie s : {Serie::LineSeries73, Serie::Series15, Serie::Series2, Serie::LineSeries61,
                    Serie::Series9, Serie::LineSeries56, Serie::Series5})
        EXPECT_EQ(puntos(*r, s), 101u) << describir(s).nombre;
    // This series gets two points a day: 202 = 2 × 101.
    EXPECT_EQ(puntos(*r, Serie::LineSeries8), 202u);
    // No root zone on days 2 to 5: no point for those days.
    EXPECT_EQ(puntos(*r, Serie::LineSeries44), 97u);
    // This series gets no point at all in the default season.
    EXPECT_EQ(puntos(*r, Serie::LineSeries24), 0u);
    // Every point of day d is drawn at x = d, whichever step of the day feeds it:
    // the rain, soil water and weather of one day share one x.
    const EstadoCorrida& e = *r->estado;
    // Point i of each series sits at x = i + 1, so the first point is day 1 and no day is skipped
    // or shifted.
    for (Serie s : {Serie::AreaSeries2, Serie::LineSeries22, Serie::Series9, Serie::Series2}) {
        const auto& serie = r->puntos(s);
        ASSERT_EQ(serie.size(), 101u);
        for (std::size_t i = 0; i < serie.size(); ++i) ASSERT_EQ(serie[i].x, double(i + 1));
    }
    // x is used as an array index, so these checks also need every x to be a whole number.
    for (const Punto& p : r->puntos(Serie::AreaSeries2))
        EXPECT_EQ(p.y, e.pp[int(p.x)]) << "día " << p.x;
    for (const Punto& p : r->puntos(Serie::Series9))
        EXPECT_EQ(p.y, e.hv[1][int(p.x)]) << "día " << p.x;
    // The last point of LineSeries33 is the grass area of day 101 scaled by 10000.
    EXPECT_EQ(r->puntos(Serie::LineSeries23).back().x, 101);
    EXPECT_EQ(r->puntos(Serie::LineSeries33).back().y,
              static_cast<double>(r->estado->gramon.supGramon[101]) * 10000);
}

// rfind(prefix, 0) can only match at position 0, so this is a starts-with test. The log opens with
// the options, then one "F-siembra" group per day.
TEST(Corrida, RegistroEnOrden) {
    const auto r = correrEjemplo(ParametrosCorrida{}, ejemplos());
    const std::string log = generarRegistro(r->registro);
    EXPECT_EQ(
        log.rfind(
            "herram\n1\ndenso\n1\nProcesando iteraciones:\nF-siembra\n1\n1\nF-siembra\n1\n2\n", 0),
        0u);
    const auto& entradas = r->registro.entradas();
    // The 5 header entries are herram, 1, denso, 1 and "Procesando iteraciones:". Each day adds 3
    // entries ("F-siembra", 1, day), and the run ends with 7 closing entries.
    ASSERT_EQ(entradas.size(), 5u + 3 * 101 + 7);
    EXPECT_STREQ(entradas[entradas.size() - 7].texto, "Total pixels: ");
    EXPECT_EQ(entradas[entradas.size() - 6].entero, 0);
    EXPECT_EQ(entradas[entradas.size() - 4].real, 0);
    EXPECT_STREQ(entradas[entradas.size() - 3].texto, "Crecimiento Gramón (g)");
    EXPECT_EQ(entradas[entradas.size() - 2].real, static_cast<double>(r->estado->gramon.crecAcum));
    EXPECT_EQ(entradas.back().real, 20);
}

// A soybean season from day 10 to 300 fills r, then the default season runs into the same r. Every
// byte of the state must equal a run into a fresh result, so nothing of the first season may
// survive into the second.
TEST(Corrida, DosCorridasSeguidasDanLoMismo) {
    ResultadoCorrida r;
    ParametrosCorrida otro;
    otro.cultivo = Cultivo::Soja;
    otro.diaIni = 10;
    otro.diaFin = 300;
    ejecutarCorrida(otro, ejemplos().entradas(), 1, r);
    ejecutarCorrida(ParametrosCorrida{}, ejemplos().entradas(), 1, r);
    const auto limpio = correrEjemplo(ParametrosCorrida{}, ejemplos());
    EXPECT_EQ(std::memcmp(r.estado.get(), limpio->estado.get(), sizeof(EstadoCorrida)), 0);
    EXPECT_EQ(generarRegistro(r.registro), generarRegistro(limpio->registro));
    // Each series of the reused result holds as many points as the fresh run's series.
    for (std::size_t s = 0; s < kNumSeries; ++s)
        EXPECT_EQ(r.series[s].size(), limpio->series[s].size());
}

// A sweep asks for the season alone: the same state, with no chart points, no
// log and no image painted (a new state's images stay all zero).
TEST(Corrida, ElPedidoDeUnBarridoDaLaMismaTemporadaSinPuntosRegistroNiImagenes) {
    // Both the default parameters and a grid-mode soybean season with tillage and emergence are
    // checked.
    ParametrosCorrida grilla;
    grilla.sinGrilla = false;
    grilla.labranzas = true;
    grilla.submodeloEmergencia = true;
    grilla.cultivo = Cultivo::Soja;
    for (const ParametrosCorrida& p : {ParametrosCorrida{}, grilla}) {
        const auto completo = correrEjemplo(p, ejemplos());
        auto solo = std::make_unique<ResultadoCorrida>();
        // kSoloTemporada asks for the season without points, log or images.
        ejecutarCorrida(p, ejemplos().entradas(), 1, *solo, kSoloTemporada);
        const EstadoCorrida& a = *completo->estado;
        const EstadoCorrida& b = *solo->estado;
        // The state is compared byte by byte up to the grid, then the grid up to its first image.
        // The images are left out because the full run paints them.
        EXPECT_EQ(std::memcmp(&a, &b, offsetof(EstadoCorrida, grilla)), 0) << p.sinGrilla;
        EXPECT_EQ(std::memcmp(&a.grilla, &b.grilla, offsetof(EstadoGrilla, imagen1)), 0);
        for (const auto& serie : solo->series) EXPECT_TRUE(serie.empty());
        EXPECT_TRUE(solo->registro.entradas().empty());
        EXPECT_EQ(solo->avisos, completo->avisos);
        EXPECT_EQ(solo->etiquetaCultivo, completo->etiquetaCultivo);
        // Counts the zero bytes from imagen1 to the end of EstadoGrilla: all of them must be zero.
        const auto* pixel = &b.grilla.imagen1.rgb[0][0][0];
        const std::size_t bytes = sizeof(EstadoGrilla) - offsetof(EstadoGrilla, imagen1);
        EXPECT_EQ(std::count(pixel, pixel + bytes, 0), static_cast<std::ptrdiff_t>(bytes));
    }
}

// With the water factor off, the water series stay empty and eto and soil water stay 0. Roots jump
// to 50 on day 5, and from day 10 the grass water factor is 1.
TEST(Corrida, SinAguaLasSeriesDelAguaQuedanVaciasYLasRaicesEn50) {
    ParametrosCorrida p;
    p.considerarFactorAgua = false;
    const auto r = correrEjemplo(p, ejemplos());
    const EstadoCorrida& e = *r->estado;
    for (Serie s : {Serie::LineSeries44, Serie::Series9, Serie::LineSeries8, Serie::LineSeries20,
                    Serie::AreaSeries3})
        EXPECT_EQ(puntos(*r, s), 0u) << describir(s).nombre;
    EXPECT_EQ(puntos(*r, Serie::LineSeries36), 101u);
    for (int d = 1; d <= e.nDias; ++d) {
        EXPECT_EQ(e.eto[d], 0);
        EXPECT_EQ(e.hv[1][d], 0);
        EXPECT_FLOAT_EQ(e.profRaices[d], d >= 5 ? 50 : 0) << d;
        if (d >= 10) {
            EXPECT_EQ(e.gramon.factorAguaGramon[d], 1);
        }
    }
    EXPECT_GT(e.iafCultivo[60], 1);  // maize grows without water limits
}

// With the crop model off there is no crop label, leaf area or intercepted fraction. The loop
// starts at day 0, where the roots are 50, as on day 5.
TEST(Corrida, SinModeloDeCultivoNoHayCanopeo) {
    ParametrosCorrida p;
    p.modeloCultivo = false;
    const auto r = correrEjemplo(p, ejemplos());
    const EstadoCorrida& e = *r->estado;
    EXPECT_TRUE(r->etiquetaCultivo.empty());
    EXPECT_EQ(puntos(*r, Serie::LineSeries37), 101u);
    for (int d = 0; d <= e.nDias; ++d) {
        EXPECT_EQ(e.iafCultivo[d], 0);
        EXPECT_EQ(e.fiparCultivo[d], 0);
        EXPECT_FLOAT_EQ(e.profRaices[d], d == 0 || d == 5 ? 50 : 0) << d;
    }
}

// diaIni = diaFin gives a whole year of 365 days. Index 366 wraps back to Julian day 200 and so
// carries day 1's weather. Sowing on the start day lands on index 365.
TEST(Corrida, AnioCompleto) {
    ParametrosCorrida p;
    p.diaIni = p.diaFin = p.fechaSiembra = 200;
    const auto r = correrEjemplo(p, ejemplos());
    const EstadoCorrida& e = *r->estado;
    EXPECT_EQ(e.nDias, 365);
    EXPECT_EQ(e.diaSiembra, 365);
    EXPECT_EQ(e.diaJuliano[1], 200);
    EXPECT_EQ(e.diaJuliano[366], 200);
    EXPECT_FLOAT_EQ(e.tmax[366], e.tmax[1]);
    EXPECT_EQ(e.iafCultivo[364], 0);  // sown on the last day: no canopy yet
}

// Printed non-finite doubles contain these substrings.
bool sinNoFinitos(const std::string& texto) {
    return texto.find("nan") == std::string::npos && texto.find("inf") == std::string::npos;
}

// Every daily series, the report, every chart point and the log are finite.
void verificarFinito(const ResultadoCorrida& r) {
    // Checked in order: the daily table, the report, every chart point, and every real value in
    // the log.
    EXPECT_TRUE(sinNoFinitos(generarCsv(*r.estado)));
    EXPECT_TRUE(sinNoFinitos(generarSalida(r)));
    for (const auto& serie : r.series)
        for (const auto& p : serie) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    for (const auto& entrada : r.registro.entradas()) ASSERT_TRUE(std::isfinite(entrada.real));
}

// Also covered: a soil whose three layers hold only their initial water, with no range between ll
// and ul, and an empty coordinate list. Each crop runs with grass from day 1.
TEST(Corrida, NadaNoFinitoConClimaNuloSueloSinCapacidadNiRaices) {
    // A season past the end of a short weather file: every day without radiation or eto.
    auto clima = std::make_unique<TablaClima>();
    auto suelo = std::make_unique<PerfilSuelo>(*ejemplos().suelo);
    // Setting ul = ll = initial water leaves the soil no available capacity.
    for (int i = 1; i <= 3; ++i) suelo->ul[i] = suelo->ll[i] = suelo->hvInicial[i];
    auto coordenadas = std::make_unique<ListaCoordenadas>();
    for (Cultivo cultivo : {Cultivo::Maiz, Cultivo::Soja, Cultivo::Girasol}) {
        ParametrosCorrida p;
        p.cultivo = cultivo;
        p.inicioGramon = 1;
        ResultadoCorrida r;
        ejecutarCorrida(p, {*clima, *suelo, *coordenadas}, 1, r);
        verificarFinito(r);
    }
}

// Each start day runs a whole year with each crop. Sowing is the next day, and after 365 it wraps
// to day 1.
TEST(Corrida, NadaNoFinitoEnTemporadasVariadas) {
    const int inicios[] = {1, 120, 304, 365};
    for (int diaIni : inicios)
        for (Cultivo cultivo : {Cultivo::Maiz, Cultivo::Soja, Cultivo::Girasol}) {
            ParametrosCorrida p;
            p.diaIni = diaIni;
            p.diaFin = diaIni;  // a whole year
            p.fechaSiembra = diaIni == 365 ? 1 : diaIni + 1;
            p.cultivo = cultivo;
            p.diaComLlen = 90;
            p.inicioGramon = 1;
            const auto r = correrEjemplo(p, ejemplos());
            verificarFinito(*r);
        }
}

}  // namespace
}  // namespace pradelia
