/*
 * Turns doubles into text in two ways, neither using the process locale. formatoRegistro rounds
 * through std::to_chars to 15 significant digits, then rebuilds fixed or E notation with the
 * caller's separator. escribirReporte follows C's %g: it splits the double into an integer
 * mantissa and a power of two, then rounds that exact value to six digits in 128-bit integers.
 * When those integers would overflow, it uses std::to_chars in general format instead.
 * formatoExacto gives a float's shortest round-trip text.
 */
#include "io/formato_numeros.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pradelia {

namespace {

constexpr int kDigitos = 15;

void quitarCerosFinales(std::string& digitos) {
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
}

}  // namespace

std::string formatoRegistro(double valor, char separador) {
    // Both zeros print as "0", with no sign.
    if (valor == 0) return "0";
    if (!std::isfinite(valor)) return std::isnan(valor) ? "NAN" : (valor > 0 ? "INF" : "-INF");
    // Round to 15 significant digits: d.dddddddddddddde+XX.
    char buf[64];
    const auto fin =
        std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, kDigitos - 1)
            .ptr;
    std::string texto(buf, fin);
    const bool negativo = texto[0] == '-';
    if (negativo) texto.erase(0, 1);
    const auto e = texto.find('e');
    const int exponente = std::atoi(texto.c_str() + e + 1);
    // The digits without the point: 1234.5 gives "1.23450000000000e+03", so this is
    // "123450000000000" with exponent 3, trimmed below to "12345".
    std::string digitos = texto.substr(0, 1) + texto.substr(2, e - 2);
    quitarCerosFinales(digitos);

    std::string salida = negativo ? "-" : "";
    // E notation for tiny magnitudes or for 16 or more integer digits, so 1e20 gives "1E+20"; the
    // separator appears only when more than one digit remains.
    if (std::fabs(valor) < 0.00001 || exponente >= kDigitos) {
        salida += digitos.substr(0, 1);
        if (digitos.size() > 1) salida += separador + digitos.substr(1);
        salida += exponente < 0 ? "E-" : "E+";
        salida += std::to_string(std::abs(exponente));
        return salida;
    }
    // Leading zeros: 0.00123 has exponent -3, so two zeros follow "0" and the separator, giving
    // "0.00123".
    if (exponente < 0) {
        salida += "0";
        salida += separador;
        salida += std::string(-exponente - 1, '0') + digitos;
        return salida;
    }
    // 1200 (digits "12", exponent 3) is padded to "1200", while 1234.5 splits into "1234" and "5"
    // around the separator.
    const std::size_t enteros = static_cast<std::size_t>(exponente) + 1;
    if (digitos.size() <= enteros)
        return salida + digitos + std::string(enteros - digitos.size(), '0');
    return salida + digitos.substr(0, enteros) + separador + digitos.substr(enteros);
}

namespace {

using Entero128 = unsigned __int128;

constexpr int kCifrasReporte = 6;             // significant digits of %g
constexpr std::uint32_t kMinCifras = 100000;  // 10^(kCifrasReporte - 1)
constexpr std::uint32_t kMaxCifras = 1000000;

// 10^0 .. 10^38: every power of ten below 2^128.
constexpr auto kPotencias10 = [] {
    std::array<Entero128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// |valor| = mantisa x 2^exp2, rounded to six significant digits (ties to
// even, as printf rounds the exact binary value): cifras in [10^5, 10^6) and
// the decimal exponent of the first digit. False when the exact sums do not
// fit in 128 bits; the caller then falls back on the library.
bool seisCifras(std::uint64_t mantisa, int exp2, std::uint32_t& cifras, int& exp10) {
    // A first guess of the decimal exponent from the binary one, then corrected.
    const int bits = 63 - std::countl_zero(mantisa) + exp2;  // floor(log2 |valor|)
    // 0.30103 approximates log10(2), so the guess is off by at most one; each try below moves it
    // by one.
    int e10 = static_cast<int>(std::floor(bits * 0.30102999566398120));
    for (int intento = 0; intento < 3; ++intento) {
        const int escala = kCifrasReporte - 1 - e10;  // cifras ~ |valor| x 10^escala
        const int desplazar = std::max(exp2, 0);
        const int dividirPor2 = std::max(-exp2, 0);
        if (std::abs(escala) >= static_cast<int>(kPotencias10.size()) || dividirPor2 > 126)
            return false;
        // Since 10 < 2^4, four bits per power of ten bound each product conservatively against 128
        // bits.
        const int usados = 64 - std::countl_zero(mantisa) + desplazar;
        Entero128 numerador;
        Entero128 denominador;
        if (escala >= 0) {
            // mantisa x 10^escala x 2^desplazar must fit in 128 bits.
            if (usados + 4 * escala > 127) return false;
            numerador = (static_cast<Entero128>(mantisa) << desplazar) * kPotencias10[escala];
            denominador = static_cast<Entero128>(1) << dividirPor2;
        } else {
            if (usados > 127 || dividirPor2 + 4 * -escala > 127) return false;
            numerador = static_cast<Entero128>(mantisa) << desplazar;
            denominador = kPotencias10[-escala] << dividirPor2;
        }
        Entero128 q;
        Entero128 r;
        if (escala >= 0) {  // a power of two: shift and mask
            q = numerador >> dividirPor2;
            r = numerador - (q << dividirPor2);
        } else {
            q = numerador / denominador;
            r = numerador - q * denominador;
        }
        // Half to even on the exact remainder; comparing r with denominador - r avoids doubling r.
        if (r > denominador - r || (r == denominador - r && (q & 1) != 0)) ++q;
        // A carry can give seven digits. 999999.5 is 1999999 x 2^-1 with guess e10 = 5: q = 999999
        // ties and is odd, so it becomes 1000000. Then e10 = 6, and dividing by 20 gives q =
        // 100000, printed "1e+06".
        if (q < kMinCifras) {
            --e10;
        } else if (q >= kMaxCifras) {
            ++e10;
        } else {
            cifras = static_cast<std::uint32_t>(q);
            exp10 = e10;
            return true;
        }
    }
    return false;
}

char* escribirConBiblioteca(char* destino, double valor) {
    return std::to_chars(destino, destino + kLargoReporte, valor, std::chars_format::general,
                         kCifrasReporte)
        .ptr;
}

}  // namespace

char* escribirReporte(char* destino, double valor) {
    if (!std::isfinite(valor)) return escribirConBiblioteca(destino, valor);
    // The sign comes first, so -0.0 prints "-0" as %g does.
    if (std::signbit(valor)) *destino++ = '-';
    if (valor == 0) {
        *destino++ = '0';
        return destino;
    }
    // The exact binary value: an integer mantissa and a power of two.
    constexpr int kBitsFraccion = 52;
    constexpr std::uint64_t kFraccion = (std::uint64_t{1} << kBitsFraccion) - 1;
    // 1075 is the bias 1023 plus 52 fraction bits, so valor = mantisa x 2^exp2; subnormals lack
    // the implicit bit.
    constexpr int kSesgo = 1075;  // exponent bias plus the fraction bits
    const auto bits = std::bit_cast<std::uint64_t>(valor);
    const auto campoExp = static_cast<int>((bits >> kBitsFraccion) & 0x7FF);
    std::uint64_t mantisa = bits & kFraccion;
    int exp2 = 1 - kSesgo;  // subnormal
    if (campoExp != 0) {
        mantisa |= kFraccion + 1;
        exp2 = campoExp - kSesgo;
    }
    // mantisa is nonzero since valor is; trailing zero bits move into the exponent, keeping the
    // products smaller.
    const int ceros = std::countr_zero(mantisa);
    mantisa >>= ceros;
    exp2 += ceros;
    std::uint32_t cifras;
    int exp10;
    if (!seisCifras(mantisa, exp2, cifras, exp10)) {
        // The library writes its own sign, so the '-' already written is taken back.
        if (std::signbit(valor)) --destino;
        return escribirConBiblioteca(destino, valor);
    }
    char d[kCifrasReporte];
    for (int i = kCifrasReporte - 1; i >= 0; --i) {
        d[i] = static_cast<char>('0' + cifras % 10);
        cifras /= 10;
    }
    int n = kCifrasReporte;  // digits kept: trailing zeros are dropped, as %g does
    while (n > 1 && d[n - 1] == '0') --n;
    // As %g, E notation below -4 or from the precision up; the exponent has two digits, three from
    // 100.
    if (exp10 < -4 || exp10 >= kCifrasReporte) {
        *destino++ = d[0];
        if (n > 1) {
            *destino++ = '.';
            for (int i = 1; i < n; ++i) *destino++ = d[i];
        }
        *destino++ = 'e';
        *destino++ = exp10 < 0 ? '-' : '+';
        const int e = std::abs(exp10);
        if (e >= 100) *destino++ = static_cast<char>('0' + e / 100);
        *destino++ = static_cast<char>('0' + e / 10 % 10);
        *destino++ = static_cast<char>('0' + e % 10);
        return destino;
    }
    if (exp10 < 0) {
        *destino++ = '0';
        *destino++ = '.';
        for (int i = exp10 + 1; i < 0; ++i) *destino++ = '0';
        for (int i = 0; i < n; ++i) *destino++ = d[i];
        return destino;
    }
    // exp10 is 0..5 here, so the integer part fits in the six digits; a point follows only if kept
    // digits remain.
    for (int i = 0; i <= exp10; ++i) *destino++ = d[i];
    if (n > exp10 + 1) {
        *destino++ = '.';
        for (int i = exp10 + 1; i < n; ++i) *destino++ = d[i];
    }
    return destino;
}

std::string formatoReporte(double valor) {
    char buf[kLargoReporte];
    return std::string(buf, escribirReporte(buf, valor));
}

std::string formatoExacto(float valor) {
    char buf[64];
    const auto fin = std::to_chars(buf, buf + sizeof buf, valor).ptr;
    return std::string(buf, fin);
}

}  // namespace pradelia
