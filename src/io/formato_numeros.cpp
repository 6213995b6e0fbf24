#include "io/formato_numeros.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pradelia {

namespace {

constexpr int kDigitos = 15;

void quitarCerosFinales(std::string& digitos) {
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
}

}  // namespace

std::string formatoRegistro(double valor, char separador) {
    if (valor == 0) return "0";
    if (!std::isfinite(valor)) return std::isnan(valor) ? "NAN" : (valor > 0 ? "INF" : "-INF");
    // Round to 15 significant digits: d.dddddddddddddde+XX.
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific,
                                   kDigitos - 1).ptr;
    std::string texto(buf, fin);
    const bool negativo = texto[0] == '-';
    if (negativo) texto.erase(0, 1);
    const auto e = texto.find('e');
    const int exponente = std::atoi(texto.c_str() + e + 1);
    std::string digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
    quitarCerosFinales(digitos);

    std::string salida = negativo ? "-" : "";
    if (std::fabs(valor) < 0.00001 || exponente >= kDigitos) {
        salida += digitos.substr(0, 1);
        if (digitos.size() > 1) salida += separador + digitos.substr(1);
        salida += exponente < 0 ? "E-" : "E+";
        salida += std::to_string(std::abs(exponente));
        return salida;
    }
    if (exponente < 0) {
        salida += "0";
        salida += separador;
        salida += std::string(-exponente - 1, '0') + digitos;
        return salida;
    }
    const std::size_t enteros = static_cast<std::size_t>(exponente) + 1;
    if (digitos.size() <= enteros) return salida + digitos + std::string(enteros - digitos.size(), '0');
    return salida + digitos.substr(0, enteros) + separador + digitos.substr(enteros);
}

std::string formatoReporte(double valor) {
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, 6).ptr;
    return std::string(buf, fin);
}

std::string formatoExacto(float valor) {
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, valor).ptr;
    return std::string(buf, fin);
}

}  // namespace pradelia
