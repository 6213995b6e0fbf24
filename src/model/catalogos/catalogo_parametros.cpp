/*
 * Holds the catalogue of run parameters as one constexpr table. Each row names a field of
 * ParametrosCorrida with its label, unit, type, range, command-line option and window control
 * where it has one, plus lambdas that read the field as double and write it back converted to the
 * field's type. The first twelve rows are the numeric edits that parametrosNumericos returns.
 * Lookups scan the table by option, control or field. validarValor and textoRango turn a row and a
 * value into refusal text, while avisosParametros and avisoSinGrano warn about values that pass
 * the ranges yet leave the season without sowing, weed growth or grain. indiceEleccion matches a
 * choice name after folding case and accents.
 */
#include "model/catalogos/catalogo_parametros.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/calendario.h"

namespace pradelia {

namespace {

using enum TipoParametro;

// Integer fields: toward zero, held within the range of int.
int entero(double v) {
    constexpr double kMaximo = std::numeric_limits<int>::max();
    constexpr double kMinimo = std::numeric_limits<int>::min();
    // NaN is caught first because clamp would pass it through, and the cast needs a number within
    // int's range.
    if (std::isnan(v)) return kMinimo;
    // Clamping before the cast keeps the conversion defined: 3e9 becomes 2147483647 and -2.7
    // becomes -2.
    return static_cast<int>(std::trunc(std::clamp(v, kMinimo, kMaximo)));
}

// Real fields: values beyond single precision become infinite, which the
// range then refuses.
float real(double v) {
    // NaN fails this test and becomes a float NaN.
    if (std::abs(v) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(v));
    return static_cast<float>(v);
}

// Each macro expands to the two trailing lambdas of a row: a reader that widens the field to
// double and a writer that converts back with entero or real.
#define ENTERO(f)                                                        \
    [](const ParametrosCorrida& p) { return static_cast<double>(p.f); }, \
        [](ParametrosCorrida& p, double v) { p.f = entero(v); }
#define REAL(f)                                                          \
    [](const ParametrosCorrida& p) { return static_cast<double>(p.f); }, \
        [](ParametrosCorrida& p, double v) { p.f = real(v); }
// An option reads as 1 or 0, and any nonzero value writes true, so 0.5 counts as on.
#define OPCION(f)                                               \
    [](const ParametrosCorrida& p) { return p.f ? 1.0 : 0.0; }, \
        [](ParametrosCorrida& p, double v) { p.f = v != 0; }

constexpr const char* kSinValores[] = {nullptr};
// An empty span for rows that have no named values or value controls.
constexpr std::span<const char* const> kNinguno{kSinValores, 0};

// Julian days and simulation days of a 365-day year.
constexpr double kUltimoDia = kDiasAnio;
// Densities above this are no field crop.
constexpr double kDensidadMaxima = 100;  // plants per m2
// Row spacings up to this keep both row coefficients positive (maize 0.59 -
// 0.21 x spacing turns negative past 281 cm, soybean 0.57 - 0.22 x spacing
// past 259 cm) with room to spare; wider rows are no crop.
constexpr double kEspaciamientoMaximo = 200;  // cm
// Grid cells from 1 mm to 1 m a side: smaller cells only multiply the work of
// tillage, larger ones leave the 160 x 104 grid a hectare-wide field.
constexpr double kEscalaMinima = 0.1;  // cm
constexpr double kEscalaMaxima = 100;  // cm
// A patch up to 10 m across radius and a tonne of biomass: beyond any
// single patch of the weed, and far below what would overflow the run.
constexpr double kRadioMaximo = 1000;   // cm
constexpr double kBiomasaMaxima = 1e6;  // g
// Weather modifications: warmer or cooler by up to 10 degrees, rain from none
// to ten times, radiation from none to twice; past those a season is no
// longer the station's.
constexpr double kCambioTemperatura = 10;      // deg C
constexpr double kMultiplicadorLluvia = 10;    // fraction
constexpr double kMultiplicadorRadiacion = 2;  // fraction

// Row order matters: parametrosNumericos takes the first kNumericos rows, and every lookup below
// returns the first row that matches.
constexpr DescripcionParametro kCatalogo[] = {
    {"diaIni", "Día Inicio Simulación (jul):", nullptr, "día juliano", "304", Entero, 1, kUltimoDia,
     false, "dia-ini", false, "Edit1", "Día juliano del primer día simulado.", kNinguno, kNinguno,
     ENTERO(diaIni)},
    {"diaFin", "Día  Fin Siumulación (jul):", "Fecha Fin cálculos (dia jul.):", "día juliano", "40",
     Entero, 1, kUltimoDia, false, "dia-fin", false, "Edit2",
     "Día juliano que cierra la temporada (no se simula); igual al inicial, un año entero.",
     kNinguno, kNinguno, ENTERO(diaFin), "Día Fin Simulación (jul):"},
    {"fechaSiembra", "Fecha de siembra:", "Fecha de Siembra (día jul):", "día juliano", "305",
     Entero, 1, kUltimoDia, false, "fecha-siembra", false, "Edit4",
     "Día juliano de siembra del cultivo.", kNinguno, kNinguno, ENTERO(fechaSiembra)},
    {"densidad", "Densidad (Pl/m2):", "Densidad Cultivo (Pl/m2):", "plantas/m²", "7", Real, 0,
     kDensidadMaxima, false, "densidad", false, "Edit6",
     "Densidad de plantas del cultivo (el girasol usa la suya, fija).", kNinguno, kNinguno,
     REAL(densidad), nullptr, kDensidadesUsuales.data()},
    {"espaciamiento", "Espaciamiento (cm):", "Espaciamiento cultivo (cm):", "cm", "70", Real, 0,
     kEspaciamientoMaximo, true, "espaciamiento", false, "EditEsp",
     "Distancia entre surcos del cultivo; fija su coeficiente de extinción.", kNinguno, kNinguno,
     REAL(espaciamiento)},
    {"escala", "Escala", "Escala (cm/pixel): ", "cm/celda", "10", Real, kEscalaMinima,
     kEscalaMaxima, false, "escala", false, "Edit3",
     "Lado de una celda de la grilla de manchones (modo grilla).", kNinguno, kNinguno,
     REAL(escala)},
    {"radioInicial", "Radio Inicial (cm)", "Radio inicial (cm): ", "cm", "20", Real, 0,
     kRadioMaximo, false, "radio-inicial", false, "EditSinGrilla",
     "Radio inicial del manchón de gramón (modo disco).", kNinguno, kNinguno, REAL(radioInicial)},
    {"inicioGramon", "Inicio Simulación Gramón (días):", "Fecha inicio Gramón (DDS):",
     "día de simulación", "10", Real, 0, kUltimoDia, false, "inicio-gramon", false, "Editdiagramon",
     "Primer día simulado en que crece el gramón.", kNinguno, kNinguno, REAL(inicioGramon)},
    {"biomasaAereaInicial", "Biomasa Aérea (g)", "Biomasa Aérea inicial (cm): ", "g", "50", Real, 0,
     kBiomasaMaxima, false, "biomasa-aerea", false, "EditMSA",
     "Biomasa aérea del manchón al comenzar.", kNinguno, kNinguno, REAL(biomasaAereaInicial)},
    {"biomasaSubtInicial", "Biomasa Subterránea (g)", "Biomasa Subt inicial (cm): ", "g", "20",
     Real, 0, kBiomasaMaxima, false, "biomasa-subt", false, "EditMSS",
     "Biomasa subterránea (rizomas) del manchón al comenzar.", kNinguno, kNinguno,
     REAL(biomasaSubtInicial)},
    {"diaFinExp", "Día Finalización expansión (día de simulación)", nullptr, "día de simulación",
     "98", Entero, 1, kUltimoDia, false, "dia-fin-exp", false, "EditFinExp",
     "Día de simulación (contado desde el primer día simulado, no desde la siembra) en que la "
     "soja deja de formar nudos.",
     kNinguno, kNinguno, ENTERO(diaFinExp)},
    {"diaComLlen", "Día Comienzo Llenado (día de simulación)", nullptr, "día de simulación", "112",
     Entero, 1, kUltimoDia, false, "dia-com-llen", false, "EditComLlen",
     "Día de simulación (contado desde el primer día simulado, no desde la siembra) en que la "
     "soja comienza a llenar granos.",
     kNinguno, kNinguno, ENTERO(diaComLlen)},
    {"cultivo", kEtiquetaCultivos.data(), "Cultivo:", "", "maiz", Eleccion, 0, kNumCultivos - 1,
     false, "cultivo", false, "RadioButton3", "Cultivo simulado.", kNombresCultivos,
     kRadiosCultivos, [](const ParametrosCorrida& p) { return static_cast<double>(p.cultivo); },
     [](ParametrosCorrida& p, double v) {
         // Indices past the table (refused before they get here) leave the first crop.
         p.cultivo = Cultivo{};
         // The last table row whose crop index equals v wins; a v that matches none leaves the
         // default-constructed crop.
         for (const FilaCultivo& f : tablaCultivos())
             if (v == static_cast<double>(f.cultivo)) p.cultivo = f.cultivo;
     }},
    {"considerarFactorAgua", "Considerar Factor Agua", nullptr, "", "1", Opcion, 0, 1, false,
     "sin-agua", true, "CheckBox5",
     "Simula el agua del suelo y limita con ella al cultivo y al gramón.", kNinguno, kNinguno,
     OPCION(considerarFactorAgua), nullptr, nullptr,
     "No simula el agua del suelo: ni el cultivo ni el gramón se limitan por agua."},
    {"modeloCultivo", "Modelo Cultivo", nullptr, "", "1", Opcion, 0, 1, false, "sin-cultivo", true,
     "CheckBox4", "Simula el cultivo; apagado, no hay cultivo que sombree.", kNinguno, kNinguno,
     OPCION(modeloCultivo), nullptr, nullptr, "Sin cultivo: nada sombrea al gramón."},
    {"modeloGramon", "Modelo Gramon", nullptr, "", "1", Opcion, 0, 1, false, "sin-modelo-gramon",
     true, "CheckBox3", "Expande los manchones de la grilla día a día (modo grilla).", kNinguno,
     kNinguno, OPCION(modeloGramon), "Modelo Gramón", nullptr,
     "Los manchones de la grilla no se expanden (modo grilla)."},
    {"sinGrilla", "SinGrilla", "Sin Grillas ", "", "1", Opcion, 0, 1, false, "grilla", true,
     "CheckSinGrilla",
     "Modo disco: un solo manchón circular; apagado, manchones de coordenadas.dat en una grilla.",
     kNinguno, kNinguno, OPCION(sinGrilla), nullptr, nullptr,
     "Modo grilla: los manchones de coordenadas.dat en una grilla de celdas, en lugar de un solo "
     "manchón circular (modo disco)."},
    {"labranzas", "Labranzas", nullptr, "", "0", Opcion, 0, 1, false, "labranzas", false,
     "CheckBox1", "Labranza antes de la temporada que fragmenta los manchones (modo grilla).",
     kNinguno, kNinguno, OPCION(labranzas)},
    {"herram", "Cincel / Rastra + rolo", nullptr, "", "1", Entero, 1, 2, false, "herram", false,
     "RadioButton2", "Herramienta de labranza: 1 Cincel, 2 Rastra + rolo.", kNinguno, kNinguno,
     ENTERO(herram)},
    {"denso", "Denso / Ralo", nullptr, "", "1", Entero, 1, 2, false, "denso", false, "RadioButton9",
     "Manchones de la labranza: 1 Denso, 2 Ralo.", kNinguno, kNinguno, ENTERO(denso)},
    {"submodeloEmergencia", "Submodelo Emergencia", nullptr, "", "0", Opcion, 0, 1, false,
     "emergencia", false, "CheckBox2", "Emergencia de los fragmentos de labranza (modo grilla).",
     kNinguno, kNinguno, OPCION(submodeloEmergencia)},
    // Weather modifications: no window control; the command line and the
    // scenario files set them.
    {"deltaTmax", "Cambio de temperatura máxima", nullptr, "°C", "0", Real, -kCambioTemperatura,
     kCambioTemperatura, false, "delta-tmax", false, nullptr,
     "Suma a la temperatura máxima de cada día de la temporada.", kNinguno, kNinguno,
     REAL(deltaTmax)},
    {"deltaTmin", "Cambio de temperatura mínima", nullptr, "°C", "0", Real, -kCambioTemperatura,
     kCambioTemperatura, false, "delta-tmin", false, nullptr,
     "Suma a la temperatura mínima de cada día de la temporada.", kNinguno, kNinguno,
     REAL(deltaTmin)},
    {"multLluvia", "Multiplicador de la lluvia", nullptr, "fracción", "1", Real, 0,
     kMultiplicadorLluvia, false, "mult-lluvia", false, nullptr,
     "Multiplica la lluvia de cada día de la temporada (0.8: 20 % menos).", kNinguno, kNinguno,
     REAL(multLluvia)},
    {"multRadiacion", "Multiplicador de la radiación", nullptr, "fracción", "1", Real, 0,
     kMultiplicadorRadiacion, false, "mult-radiacion", false, nullptr,
     "Multiplica la radiación global de cada día de la temporada.", kNinguno, kNinguno,
     REAL(multRadiacion)},
};

#undef ENTERO
#undef REAL
#undef OPCION

// The rows before cultivo, from diaIni to diaComLlen; the weather rows are Real as well but come
// after the choices and options.
constexpr std::size_t kNumericos = 12;

// Checked at compile time, so placing a non-numeric row among the first twelve stops the build.
constexpr bool numericosPrimero() {
    for (std::size_t i = 0; i < kNumericos; ++i)
        if (!kCatalogo[i].esNumerico()) return false;
    return true;
}
static_assert(numericosPrimero(), "the numeric edits come first, in reading order");

// Shortest text that reads back as the value, with the period whatever the
// locale; whole values below 1e15 without exponent.
template <typename T>
std::string numero(T v) {
    char texto[48];
    // Below 1e15 a whole value prints in fixed notation, so 1e6 reads "1000000" rather than the
    // shorter "1e+06"; larger or fractional values take the shortest form.
    constexpr T kEnteroExacto = 1e15;
    const bool entero = v == std::trunc(v) && std::abs(v) < kEnteroExacto;
    const auto fin =
        entero ? std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed).ptr
               : std::to_chars(texto, texto + sizeof texto, v).ptr;
    return std::string(texto, fin);
}
// Int arguments select this non-template overload; in the template, the 1e15 constant would not
// fit an int.
std::string numero(int v) {
    return std::to_string(v);
}

// A value as its field holds it: reals in single precision.
std::string valorCampo(const DescripcionParametro& d, double v) {
    // A Real value is printed as a float, so a stored 0.1 shows "0.1"; values past the float range
    // print as double.
    if (d.tipo == Real && std::abs(v) <= std::numeric_limits<float>::max())
        return numero(static_cast<float>(v));
    return numero(v);
}

const DescripcionParametro& fila(std::string_view campo) {
    // Dereferenced without a check: callers pass only campos present in kCatalogo, such as
    // fechaSiembra and diaComLlen.
    return *parametroPorCampo(campo);
}

}  // namespace

std::span<const DescripcionParametro> catalogoParametros() {
    return kCatalogo;
}

std::span<const DescripcionParametro> parametrosNumericos() {
    // The first twelve rows only; the weather rows after the options are left out.
    return std::span(kCatalogo).first(kNumericos);
}

const DescripcionParametro* parametroPorOpcion(std::string_view opcion) {
    // Both "--densidad" and "densidad" find the row; only one leading "--" is removed.
    if (opcion.starts_with("--")) opcion.remove_prefix(2);
    for (const auto& d : kCatalogo)
        if (opcion == d.opcion) return &d;
    return nullptr;
}

const DescripcionParametro* parametroPorControl(std::string_view control) {
    for (const auto& d : kCatalogo) {
        // Rows that enVentana rejects are skipped; a row matches on its own control or on any
        // control listed for its values.
        if (!enVentana(d)) continue;
        if (control == d.control) return &d;
        for (const char* c : d.controlesValores)
            if (control == c) return &d;
    }
    return nullptr;
}

const DescripcionParametro* parametroPorCampo(std::string_view campo) {
    for (const auto& d : kCatalogo)
        if (campo == d.campo) return &d;
    return nullptr;
}

const RangoUsual* rangoUsual(const DescripcionParametro& d, Cultivo c) {
    // Only rows with a per-crop table answer. The index is the crop's enum value, so the table
    // must have an entry for each crop.
    return d.usualPorCultivo ? &d.usualPorCultivo[int(c)] : nullptr;
}

std::string textoRango(const DescripcionParametro& d) {
    // A choice lists its value names separated by commas, in table order.
    if (d.tipo == Eleccion) {
        std::string s;
        for (const char* nombre : d.nombresValores)
            s += (s.empty() ? "" : ", ") + std::string(nombre);
        return s;
    }
    if (d.tipo == Opcion) return "sí o no";
    // espaciamiento, with its minimum excluded, reads "mayor que 0 y hasta 200".
    if (d.minimoExcluido) return "mayor que " + numero(d.minimo) + " y hasta " + numero(d.maximo);
    return numero(d.minimo) + " a " + numero(d.maximo);
}

std::string validarValor(const DescripcionParametro& d, double valor) {
    // Non-Real types are truncated toward zero before the check, so 2.9 for herram counts as 2 and
    // passes; the negated comparisons refuse NaN.
    const double v = d.tipo == Real ? valor : std::trunc(valor);
    const bool bajo = d.minimoExcluido ? !(v > d.minimo) : !(v >= d.minimo);
    if (!bajo && v <= d.maximo) return {};
    // Every message starts with the row's label, e.g. "Escala debe ser de 0.1 a 100 (cm/celda)".
    std::string mensaje = std::string(d.etiqueta) + " debe ser ";
    if (d.tipo == Eleccion)
        mensaje += "uno de " + textoRango(d);
    else if (d.minimoExcluido)
        mensaje += "mayor que " + numero(d.minimo) + " y no mayor que " + numero(d.maximo);
    else
        mensaje += "de " + textoRango(d);
    if (*d.unidad) mensaje += std::string(" (") + d.unidad + ")";
    // The message shows the value as given, not the truncated one: 0 for espaciamiento ends "0
    // está fuera de rango."
    return mensaje + "; " + valorCampo(d, valor) + " está fuera de rango.";
}

bool parametroDeUsoCondicional(const DescripcionParametro& d) {
    return parametroPropioDeAlguno(d.campo);  // e.g. the soybean panel's days
}

bool parametroEnUso(const DescripcionParametro& d, const ParametrosCorrida& p) {
    // A crop-specific parameter is in use only while the crop model runs and the chosen crop owns
    // the field; every other row is always in use.
    if (parametroDeUsoCondicional(d)) return p.modeloCultivo && parametroPropio(p.cultivo, d.campo);
    return true;
}

std::vector<std::string> avisosParametros(const ParametrosCorrida& p) {
    // Warnings only: these values pass validarValor but leave the season without sowing, weed
    // growth or grain.
    std::vector<std::string> avisos;
    const int nDias = calcularNDias(p.diaIni, p.diaFin);
    // Sowing on diaIni itself yields 365, since fechaSiembra must exceed diaIni. With diaIni 304
    // and diaFin 40, the 101-day season then never sows; only a whole-year season (nDias 365)
    // sows, on its last day.
    const int diaSiembra = calcularDiaSiembra(p.diaIni, p.fechaSiembra);
    // The last Julian day simulated: diaIni 304 with 101 days gives 39, so the text reads "días
    // 304 a 39".
    const std::string temporada = "la temporada simulada (días " + numero(p.diaIni) + " a " +
                                  numero(julianoDeDia(p.diaIni, nDias)) + ")";
    // The suggestion given below is the next Julian day, wrapped: 305 after 304, and 1 after 365.
    const std::string siembra =
        std::string(fila("fechaSiembra").etiqueta) + " " + numero(p.fechaSiembra);
    // The sowing test looks at the days after the first one: a crop sown on
    // the first day counts as sown a whole year later.
    if (p.modeloCultivo && p.fechaSiembra == p.diaIni)
        avisos.push_back(
            siembra +
            " es el primer día simulado; la siembra se cuenta desde el día "
            "siguiente, así que " +
            (diaSiembra > nDias ? std::string("el cultivo no se siembra")
                                : "el cultivo se siembra recién el último día simulado") +
            ". Use " + numero(julianoDeDia(p.diaIni, 2)) + " para sembrar el primer día simulado.");
    else if (p.modeloCultivo && diaSiembra > nDias)
        avisos.push_back(siembra + " no cae dentro de " + temporada +
                         ": el cultivo no se siembra.");
    // inicioGramon is a simulation day, compared with nDias directly: 120 in a 101-day season
    // warns.
    if (p.inicioGramon > nDias)
        avisos.push_back(std::string(fila("inicioGramon").etiqueta) + " " + numero(p.inicioGramon) +
                         " es posterior al último día simulado (" + numero(nDias) +
                         "): el gramón no crece.");
    // Crops with siembraPropia do not use this density, so a density of 0 warns only for the
    // others.
    if (p.modeloCultivo && p.densidad == 0 && !filaCultivo(p.cultivo).siembraPropia)
        avisos.push_back(std::string(fila("densidad").etiqueta) +
                         " 0 con el modelo de cultivo: el cultivo no cubre el suelo.");
    // The soybean days count simulation days from the season's first day,
    // not days after sowing: a filling day before sowing or past the season
    // leaves the season without grain.
    if (p.modeloCultivo && parametroPropio(p.cultivo, "diaComLlen") && diaSiembra <= nDias) {
        const std::string llenado = "Día de comienzo de llenado de la soja " +
                                    numero(p.diaComLlen) +
                                    " (día de simulación, contado desde el "
                                    "primer día simulado, no desde la siembra)";
        // E.g. diaIni 304 with fechaSiembra 320 gives sowing day 16, so a diaComLlen of 10 falls
        // before it.
        if (p.diaComLlen < diaSiembra)
            avisos.push_back(llenado + " cae antes de la siembra (día de simulación " +
                             numero(diaSiembra) + ").");
        else if (p.diaComLlen > nDias)
            avisos.push_back(llenado + " cae después del último día simulado (" + numero(nDias) +
                             "): la soja no llena grano.");
    }
    return avisos;
}

bool avisaSinGrano(const ParametrosCorrida& p, double granoFinal) {
    // A NaN or negative final grain counts as no grain, just as zero does.
    return p.modeloCultivo && parametroPropio(p.cultivo, "diaComLlen") && !(granoFinal > 0);
}

std::string avisoSinGrano(const ParametrosCorrida& p) {
    // The text sets the filling day against the season length, e.g. 112 against a season of 101
    // days.
    return "La temporada de soja terminó sin grano llenado (" +
           std::string(fila("diaComLlen").etiqueta) + ": " + numero(p.diaComLlen) +
           "; la temporada tiene " + numero(calcularNDias(p.diaIni, p.diaFin)) + " días).";
}

namespace {

// Lower case, and the accented vowels of Spanish (UTF-8) without accent.
std::string sinAcentos(std::string_view texto) {
    std::string s;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        // A 0xC3 lead byte starts a two-byte UTF-8 character in U+00C0..U+00FF; a lone 0xC3 at the
        // end is copied as is.
        if (c == 0xC3 && i + 1 < texto.size()) {
            // U+00C0..U+00FF: the second byte, folded to lower case.
            const auto b = static_cast<unsigned char>(texto[i + 1]) | 0x20;
            const char* vocal = b == 0xA1                ? "a"
                                : b == 0xA9              ? "e"
                                : b == 0xAD              ? "i"
                                : b == 0xB3              ? "o"
                                : b == 0xBA || b == 0xBC ? "u"
                                                         : nullptr;
            // A matched vowel consumes both bytes; any other character of that range falls through
            // and is copied unchanged, byte by byte.
            if (vocal) {
                s += vocal;
                ++i;
                continue;
            }
        }
        // Only ASCII A–Z are lowered; every other byte passes through.
        s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return s;
}

}  // namespace

// Returns the position of the value name equal to the folded text, or -1. Names must therefore be
// stored lower case without accents, as "maiz" is.
int indiceEleccion(const DescripcionParametro& d, std::string_view texto) {
    const std::string buscado = sinAcentos(texto);
    for (std::size_t i = 0; i < d.nombresValores.size(); ++i)
        if (buscado == d.nombresValores[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace pradelia
