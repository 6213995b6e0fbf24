/*
 * Tests the parameter and output catalogues against the code that uses them. Each parameter row
 * must be unique by field, option and control, and must resolve back through every lookup. Its
 * default must be valid and equal to the default record's value, and its label and range must
 * drive validation and warnings. Each output must name a CSV column in catalogue order. Its
 * single-day value, column reader and chart series must agree on example runs of the three crops.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "io/escritor_csv.h"
#include "io/lineas.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

using prueba::correrEjemplo;
using prueba::ejemplos;

TEST(CatalogoParametros, CadaFilaEstaCompletaYSuDefectoEsElDelRegistro) {
    const ParametrosCorrida defecto;
    std::set<std::string> opciones, controles, campos;
    for (const DescripcionParametro& d : catalogoParametros()) {
        SCOPED_TRACE(d.campo);
        // Field names and command-line options are unique across all rows; controls are unique
        // only among rows shown in the window.
        EXPECT_TRUE(campos.insert(d.campo).second);
        EXPECT_TRUE(opciones.insert(d.opcion).second);
        if (enVentana(d)) {
            EXPECT_TRUE(controles.insert(d.control).second);
            EXPECT_EQ(parametroPorControl(d.control), &d);
        }
        EXPECT_NE(std::string(d.etiqueta), "");
        EXPECT_NE(std::string(d.significado), "");
        EXPECT_LE(d.minimo, d.maximo);
        // Lookup by option takes the option as typed, with its leading "--", while the row stores
        // it without.
        EXPECT_EQ(parametroPorOpcion(std::string("--") + d.opcion), &d);
        EXPECT_EQ(parametroPorCampo(d.campo), &d);
        for (const char* control : d.controlesValores) {
            EXPECT_EQ(parametroPorControl(control), &d);
        }
        if (d.tipo == TipoParametro::Eleccion) {
            EXPECT_EQ(d.nombresValores.size(), d.controlesValores.size());
        }

        // The default text of the control is the record's default, and valid.
        double valor = 0;
        // A choice's value is its position in nombresValores. The loop counts up to the name equal
        // to the default text, so a default matching the second name yields 1.
        if (d.tipo == TipoParametro::Eleccion) {
            while (std::string(d.defecto) != d.nombresValores[std::size_t(valor)]) ++valor;
        } else {
            ASSERT_TRUE(aDoble(d.defecto, valor)) << d.defecto;
        }
        // leer on a default-constructed record must give that same number. This keeps the
        // catalogue's default text and the record's initial values in step.
        EXPECT_EQ(d.leer(defecto), valor);
        EXPECT_EQ(validarValor(d, valor), "");

        // Writing then reading gives back any value in range.
        ParametrosCorrida p;
        d.escribir(p, d.maximo);
        // Only the maximum is written here, and reading it back must give it exactly.
        EXPECT_EQ(d.leer(p), d.maximo);
    }
    // Twelve rows are numeric parameters, and each one must show a unit.
    EXPECT_EQ(parametrosNumericos().size(), 12u);
    for (const DescripcionParametro& d : parametrosNumericos()) {
        EXPECT_NE(std::string(d.unidad), "") << d.campo;
    }
    // A RechazoParametros tests false when the record is accepted; the defaults raise neither a
    // rejection nor a warning.
    EXPECT_FALSE(validarParametros(defecto));
    EXPECT_TRUE(avisosParametros(defecto).empty());
}

// The seasons the other tests run, by the command line or in memory, stay valid.
TEST(CatalogoParametros, LasTemporadasDeReferenciaSonValidas) {
    struct Caso {
        int diaIni, diaFin, fechaSiembra;
        float densidad, espaciamiento, escala, inicioGramon;
        Cultivo cultivo;
    };
    const Caso casos[] = {
        {304, 40, 305, 7, 70, 10, 10, Cultivo::Maiz},
        {100, 200, 120, 7, 70, 10, 10, Cultivo::Maiz},
        {200, 200, 201, 7, 70, 10, 1, Cultivo::Soja},
        {1, 1, 2, 7, 70, 10, 1, Cultivo::Girasol},
        {365, 365, 1, 9.5, 52.5, 10, 1, Cultivo::Maiz},
        {304, 40, 305, 3, 35, 0.5, 10.5, Cultivo::Soja},
        {304, 40, 305, 7, 200, 5, 10, Cultivo::Girasol},
    };
    for (const auto& c : casos) {
        ParametrosCorrida p;
        p.diaIni = c.diaIni;
        p.diaFin = c.diaFin;
        p.fechaSiembra = c.fechaSiembra;
        p.densidad = c.densidad;
        p.espaciamiento = c.espaciamiento;
        p.escala = c.escala;
        p.inicioGramon = c.inicioGramon;
        p.cultivo = c.cultivo;
        p.diaComLlen = 90;
        // Only rejection is checked here; a warning on any of these seasons would not fail the
        // case.
        const auto rechazo = validarParametros(p);
        EXPECT_FALSE(rechazo) << rechazo.mensaje;
    }
}

TEST(CatalogoParametros, FueraDeRangoSeRechazaConEtiquetaYRango) {
    struct Caso {
        const char* opcion;
        double valor;
        const char* rango;
    };
    const Caso casos[] = {
        {"densidad", -3, "de 0 a 100"},
        {"densidad", 1e9, "de 0 a 100"},
        {"espaciamiento", 0, "mayor que 0 y no mayor que 200"},
        {"espaciamiento", 282,
         "mayor que 0 y no mayor que 200"},  // maize extinction coefficient < 0
        {"espaciamiento", 8997, "mayor que 0 y no mayor que 200"},
        {"biomasa-aerea", -50, "de 0 a 1000000"},
        {"biomasa-subt", 3e38, "de 0 a 1000000"},
        {"radio-inicial", -5, "de 0 a 1000"},
        {"radio-inicial", 7.3e18, "de 0 a 1000"},
        {"escala", 7.5e20, "de 0.1 a 100"},
        {"escala", 0, "de 0.1 a 100"},
        {"dia-ini", 0.9, "de 1 a 365"},  // truncated to 0
        {"dia-fin", 366, "de 1 a 365"},
        {"dia-com-llen", 0, "de 1 a 365"},
        {"inicio-gramon", -1, "de 0 a 365"},
        {"herram", 3, "de 1 a 2"},
    };
    for (const auto& c : casos) {
        const DescripcionParametro& d = *parametroPorOpcion(c.opcion);
        const std::string mensaje = validarValor(d, c.valor);
        // rfind(label, 0) == 0 means the message begins with the parameter's label.
        EXPECT_EQ(mensaje.rfind(d.etiqueta, 0), 0u) << c.opcion << ": " << mensaje;
        EXPECT_NE(mensaje.find(c.rango), std::string::npos) << mensaje;

        // The whole record is refused on the same field (the soybean days
        // count in a soybean run).
        ParametrosCorrida p;
        p.cultivo = Cultivo::Soja;
        // The out-of-range value goes into an otherwise default record, so it is the only bad
        // field. The rejection must point at this row's descriptor and label.
        d.escribir(p, c.valor);
        const RechazoParametros rechazo = validarParametros(p);
        EXPECT_EQ(rechazo.parametro, &d) << c.opcion;
        EXPECT_EQ(rechazo.campo, d.etiqueta);
    }
}

// The soybean panel's days are checked only when the soybean model runs.
TEST(CatalogoParametros, LosDiasDeSojaSoloCuentanConSoja) {
    ParametrosCorrida p;
    // Both soybean days are out of range, yet a maize run and a soybean run without the crop model
    // accept the record.
    p.diaComLlen = 0;
    p.diaFinExp = -4;
    EXPECT_FALSE(validarParametros(p));
    p.cultivo = Cultivo::Soja;
    p.modeloCultivo = false;
    EXPECT_FALSE(validarParametros(p));
    p.modeloCultivo = true;
    // With the soybean model on, the rejection names the expansion-end day even though the filling
    // day is also out of range, so that check comes first.
    EXPECT_EQ(validarParametros(p).campo, "Día Finalización expansión (día de simulación)");
}

TEST(CatalogoParametros, AvisaLoQueDejaInerteParteDeLaCorrida) {
    struct Caso {
        const char* nombre;
        void (*cambio)(ParametrosCorrida&);
        const char* etiqueta;   // "" for no warning
        // dice defaults to "", which every warning contains.
        const char* dice = "";  // part of the warning's text
    };
    // Each change starts from the defaults: days 304 to 40, 101 simulated days. For example,
    // inicioGramon 101.5 falls past day 101 and warns, while 101 itself does not.
    const Caso casos[] = {
        {"siembra tras la temporada", [](ParametrosCorrida& p) { p.fechaSiembra = 100; },
         "Fecha de siembra:", "no cae dentro de la temporada simulada (días 304 a 39)"},
        // Not "304 no cae dentro de los días 304 a 39": the first day is in the
        // season, the sowing test starts on the day after.
        {"siembra el día inicial", [](ParametrosCorrida& p) { p.fechaSiembra = p.diaIni; },
         "Fecha de siembra:", "304 es el primer día simulado"},
        {"siembra el día inicial de un año entero",
         [](ParametrosCorrida& p) {
             p.diaFin = p.diaIni;
             p.fechaSiembra = p.diaIni;
         },
         "Fecha de siembra:",
         "se siembra recién el último día simulado. Use 305 para sembrar el primer día"},
        {"soja por defecto: llenado tras la temporada",
         [](ParametrosCorrida& p) { p.cultivo = Cultivo::Soja; },
         "Día de comienzo de llenado de la soja 112",
         "después del último día simulado (101): la soja no llena grano."},
        {"soja: llenado antes de la siembra",
         [](ParametrosCorrida& p) {
             p.cultivo = Cultivo::Soja;
             // Sowing on 320 in a season starting on 304 is simulation day 320 - 304 = 16, after
             // the filling day 10.
             p.fechaSiembra = 320;
             p.diaComLlen = 10;
         },
         "Día de comienzo de llenado de la soja 10",
         "cae antes de la siembra (día de simulación 16)."},
        {"soja: llenado dentro de la temporada",
         [](ParametrosCorrida& p) {
             p.cultivo = Cultivo::Soja;
             p.diaComLlen = 90;
         },
         ""},
        {"días de la soja en una corrida de maíz", [](ParametrosCorrida& p) { p.diaComLlen = 300; },
         ""},
        {"siembra fuera, sin cultivo",
         [](ParametrosCorrida& p) {
             p.fechaSiembra = 100;
             p.modeloCultivo = false;
         },
         ""},
        {"gramón tras el último día", [](ParametrosCorrida& p) { p.inicioGramon = 101.5f; },
         "Inicio Simulación Gramón (días):"},
        {"gramón el último día", [](ParametrosCorrida& p) { p.inicioGramon = 101; }, ""},
        {"sin plantas", [](ParametrosCorrida& p) { p.densidad = 0; }, "Densidad (Pl/m2):"},
        {"sin plantas, girasol",
         [](ParametrosCorrida& p) {
             p.densidad = 0;
             p.cultivo = Cultivo::Girasol;
         },
         ""},
    };
    for (const auto& c : casos) {
        ParametrosCorrida p;
        c.cambio(p);
        // Every change keeps the record valid; it may only warn.
        ASSERT_FALSE(validarParametros(p)) << c.nombre;
        const auto avisos = avisosParametros(p);
        // An empty label means the change must raise no warning. Otherwise there must be exactly
        // one warning, starting with the label and containing dice.
        if (!*c.etiqueta) {
            EXPECT_TRUE(avisos.empty()) << c.nombre;
            continue;
        }
        ASSERT_EQ(avisos.size(), 1u) << c.nombre;
        EXPECT_EQ(avisos[0].rfind(c.etiqueta, 0), 0u) << avisos[0];
        EXPECT_NE(avisos[0].find(c.dice), std::string::npos) << avisos[0];
    }
}

TEST(CatalogoSalidas, CadaSalidaTieneUnidadYEsUnaColumnaDelCsv) {
    auto r = correrEjemplo(ParametrosCorrida{}, ejemplos());
    const std::string csv = generarCsv(*r->estado);
    const std::string encabezado = csv.substr(0, csv.find('\n'));
    // The header is "dia" followed by every catalogue output name, in catalogue order.
    std::string esperado = "dia";
    std::set<std::string> nombres;
    for (const DescripcionSalida& s : catalogoSalidas()) {
        EXPECT_TRUE(nombres.insert(s.nombre).second) << s.nombre;
        EXPECT_NE(std::string(s.unidad), "") << s.nombre;
        EXPECT_NE(std::string(s.significado), "") << s.nombre;
        EXPECT_EQ(salidaPorNombre(s.nombre), &s);
        // An output has a report-column reader exactly when it has a positive report position.
        EXPECT_EQ(s.columnaReporte != nullptr, s.posicionReporte > 0) << s.nombre;
        esperado += std::string(",") + s.nombre;
    }
    EXPECT_EQ(encabezado, esperado);
    // Every report column from 2 to kColumnasReporte must belong to some output.
    for (int k = 2; k <= kColumnasReporte; ++k) {
        ASSERT_NE(salidaEnColumna(k), nullptr) << k;
    }
}

// The example season of a crop, the weed growing from day 1.
auto temporadaEjemplo(Cultivo cultivo) {
    ParametrosCorrida p;
    p.cultivo = cultivo;
    p.inicioGramon = 1;
    // The result is used as a pointer to the finished run, giving its state and its chart points.
    return correrEjemplo(p, ejemplos());
}

// Every chart series the catalogue names plots that output, one point a day
// up to the last day, in maize, soybean and sunflower seasons.
TEST(CatalogoSalidas, LasSeriesNombradasGraficanEsaSalida) {
    for (Cultivo cultivo : {Cultivo::Maiz, Cultivo::Soja, Cultivo::Girasol}) {
        auto r = temporadaEjemplo(cultivo);
        const EstadoCorrida& e = *r->estado;
        for (const DescripcionSalida& s : catalogoSalidas())
            for (Serie serie : s.series) {
                const auto& puntos = r->puntos(serie);
                // Series may start after day 1 but must end on the last day, so the first plotted
                // day is nDias - size + 1. For example, 101 days and 90 points start on day 12.
                const int primero = e.nDias - static_cast<int>(puntos.size()) + 1;
                ASSERT_GE(primero, 1) << describir(serie).nombre;
                // Equality is exact: each plotted point must be the very value the catalogue
                // reports for that day.
                for (std::size_t i = 0; i < puntos.size(); ++i)
                    ASSERT_EQ(puntos[i].y, s.valor(e, primero + int(i)))
                        << s.nombre << " " << describir(serie).nombre << " point " << i;
            }
    }
}

// A whole column (or a stretch of it) read at once holds each day's value, in
// maize, soybean and sunflower seasons.
TEST(CatalogoSalidas, LaColumnaEnteraEsElValorDeCadaDia) {
    for (Cultivo cultivo : {Cultivo::Maiz, Cultivo::Soja, Cultivo::Girasol}) {
        auto r = temporadaEjemplo(cultivo);
        const EstadoCorrida& e = *r->estado;
        ASSERT_GT(e.nDias, 10);
        for (const DescripcionSalida& s : catalogoSalidas())
            for (const auto [primero, n] : {std::pair{1, e.nDias}, std::pair{5, 3}}) {
                // The buffer has one slot more than n, all set to -1. The last slot must stay -1,
                // so valores writes no more than n values from the start.
                std::vector<float> columna(static_cast<std::size_t>(n) + 1, -1.0f);
                s.valores(e, primero, n, columna.data());
                for (int k = 0; k < n; ++k)
                    ASSERT_EQ(columna[std::size_t(k)], s.valor(e, primero + k))
                        << s.nombre << " day " << primero + k;
                EXPECT_EQ(columna.back(), -1.0f) << s.nombre << ": wrote past the stretch";
            }
    }
}

}  // namespace
}  // namespace pradelia
