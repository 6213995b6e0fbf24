/*
 * Line skipping and strict number parsing for the input readers; all three parsers share one
 * template on std::from_chars, which ignores the locale.
 */
#include "io/lineas.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace pradelia {

namespace {
constexpr std::streamsize kLargoLinea = 256;  // including the terminator
}

bool saltarEncabezado(std::istream& entrada, int n) {
    char linea[kLargoLinea];
    for (int i = 0; i < n; ++i)
        if (!entrada.getline(linea, kLargoLinea)) return false;
    return true;
}

// Parses the whole text in the C locale (the files always use the period).
template <typename T>
bool aNumero(const std::string& texto, T& valor) {
    const char* inicio = texto.data();
    const char* fin = inicio + texto.size();
    // from_chars does not accept a leading '+', so it is skipped here.
    if (inicio != fin && *inicio == '+') ++inicio;
    // A '-' after a skipped '+' is refused, while a lone leading '-' is left to from_chars.
    if (inicio != fin && *inicio == '-' && inicio != texto.data()) return false;  // "+-5"
    T v{};
    const auto [resto, error] = std::from_chars(inicio, fin, v);
    // inicio == fin refuses both "" and a lone "+".
    if (error != std::errc() || resto != fin || inicio == fin) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    // valor is written only on success, so a failed parse leaves it unchanged.
    valor = v;
    return true;
}

bool aEntero(const std::string& texto, int& valor) {
    return aNumero(texto, valor);
}

bool aReal(const std::string& texto, float& valor) {
    return aNumero(texto, valor);
}

bool aDoble(const std::string& texto, double& valor) {
    return aNumero(texto, valor);
}

}  // namespace pradelia
