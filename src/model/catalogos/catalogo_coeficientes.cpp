/*
 * Builds the coefficient catalogue at compile time from the PRADELIA_COEFICIENTES list, one row
 * per field, with read and write function pointers so callers can get and set a field by name.
 * Lookups scan the rows by exact name. validarCoeficiente turns a value into a refusal message,
 * and asignarCoeficiente chains lookup, validation and writing. Number texts use to_chars, which
 * does not depend on the locale.
 */
#include "model/catalogos/catalogo_coeficientes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

namespace {

// Maps the field's C++ type to its catalogue type; any type other than float or int is listed as
// Doble.
template <typename T>
constexpr TipoCoeficiente tipoDe() {
    if constexpr (std::is_same_v<T, float>)
        return TipoCoeficiente::Real;
    else if constexpr (std::is_same_v<T, int>)
        return TipoCoeficiente::Entero;
    else
        return TipoCoeficiente::Doble;
}

// One row from one entry of PRADELIA_COEFICIENTES; the default is the
// field's own initial value, so the two can never disagree.
#define PRADELIA_FILA(tipo, nombre, defecto, proceso, unidad, minimo, maximo, significado, motivo) \
    {#nombre,                                                                                      \
     proceso,                                                                                      \
     unidad,                                                                                       \
     static_cast<double>(CoeficientesModelo{}.nombre),                                             \
     tipoDe<tipo>(),                                                                               \
     minimo,                                                                                       \
     maximo,                                                                                       \
     significado,                                                                                  \
     motivo,                                                                                       \
     [](const CoeficientesModelo& k) { return static_cast<double>(k.nombre); },                    \
     [](CoeficientesModelo& k, double v) { k.nombre = static_cast<tipo>(v); }},

// Row order is the order of PRADELIA_COEFICIENTES, and the name lookups below return the first row
// with a matching name.
constexpr DescripcionCoeficiente kCatalogo[] = {PRADELIA_COEFICIENTES(PRADELIA_FILA)};

#undef PRADELIA_FILA

// Evaluated at compile time, so a default outside its own range stops the build; the negated form
// also fails a NaN default.
constexpr bool rangosValidos() {
    for (const auto& d : kCatalogo)
        if (!(d.minimo <= d.defecto && d.defecto <= d.maximo)) return false;
    return true;
}
static_assert(rangosValidos(), "every default lies within its range");

// Shortest text that reads back as the value, with the period whatever the locale.
std::string numero(double v) {
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, v).ptr;
    return std::string(texto, fin);
}

}  // namespace

std::span<const DescripcionCoeficiente> catalogoCoeficientes() {
    return kCatalogo;
}

const DescripcionCoeficiente* coeficientePorNombre(std::string_view nombre) {
    for (const auto& d : kCatalogo)
        if (nombre == d.nombre) return &d;
    return nullptr;
}

// Offers every name, in catalogue order, to nombreMasParecido.
std::string sugerenciaCoeficiente(std::string_view nombre) {
    std::vector<std::string_view> nombres;
    nombres.reserve(std::size(kCatalogo));
    for (const auto& d : kCatalogo) nombres.push_back(d.nombre);
    return nombreMasParecido(nombre, nombres);
}

std::string mensajeCoeficienteDesconocido(std::string_view nombre) {
    return "Coeficiente desconocido \"" + std::string(nombre) + "\"; ¿quiso decir \"" +
           sugerenciaCoeficiente(nombre) + "\"?";
}

std::string textoRangoCoeficiente(const DescripcionCoeficiente& d) {
    return numero(d.minimo) + " a " + numero(d.maximo);
}

std::string textoValorCoeficiente(const DescripcionCoeficiente& d, double valor) {
    // A Real field stores a float, so the value is printed as the shortest float text: 3.7 held as
    // float prints "3.7" instead of the widened double's long digits. Values past the float range
    // fall back to double text.
    if (d.tipo == TipoCoeficiente::Real && std::abs(valor) <= std::numeric_limits<float>::max()) {
        char texto[32];
        const auto fin = std::to_chars(texto, texto + sizeof texto, static_cast<float>(valor)).ptr;
        return std::string(texto, fin);
    }
    return numero(valor);
}

std::string validarCoeficiente(const DescripcionCoeficiente& d, double valor) {
    // Checked once per season of a sweep: nothing is built for a valid value.
    const bool entero = d.tipo != TipoCoeficiente::Entero || valor == std::trunc(valor);
    if (std::isfinite(valor) && entero && valor >= d.minimo && valor <= d.maximo) return {};
    const std::string nombre = d.nombre;
    // Checked first because NaN fails every comparison above and would otherwise be reported as
    // out of range.
    if (!std::isfinite(valor)) return nombre + " debe ser un número finito.";
    if (!entero) return nombre + " debe ser entero, no " + numero(valor) + ".";
    std::string mensaje = nombre + " debe ser de " + textoRangoCoeficiente(d);
    // An empty unit string adds nothing; motivoRango is appended the same way.
    if (*d.unidad) mensaje += std::string(" (") + d.unidad + ")";
    mensaje += "; " + numero(valor) + " está fuera de rango";
    if (*d.motivoRango) mensaje += std::string(": ") + d.motivoRango;
    return mensaje + ".";
}

std::string asignarCoeficiente(CoeficientesModelo& k, std::string_view nombre, double valor) {
    const DescripcionCoeficiente* d = coeficientePorNombre(nombre);
    if (!d) return mensajeCoeficienteDesconocido(nombre);
    // Validation runs before escribir, which is why a refused value leaves the record unchanged.
    if (std::string error = validarCoeficiente(*d, valor); !error.empty()) return error;
    d->escribir(k, valor);
    return {};
}

RechazoCoeficiente validarCoeficientes(const CoeficientesModelo& k) {
    // Rows are checked in catalogue order, so only the first bad field is reported.
    for (const auto& d : kCatalogo)
        if (std::string mensaje = validarCoeficiente(d, d.leer(k)); !mensaje.empty())
            return {&d, std::move(mensaje)};
    return {};
}

std::vector<const DescripcionCoeficiente*> coeficientesCambiados(const CoeficientesModelo& k) {
    std::vector<const DescripcionCoeficiente*> cambiados;
    // For a Real field, leer widens the stored float and defecto was widened from the same float,
    // so an untouched field compares equal.
    for (const auto& d : kCatalogo)
        if (d.leer(k) != d.defecto) cambiados.push_back(&d);
    return cambiados;
}

}  // namespace pradelia
