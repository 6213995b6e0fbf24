#include "io/texto_clima.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>
#include <type_traits>

namespace pradelia {

namespace {

constexpr std::size_t kLargoCita = 40;  // characters of a field quoted in a message
std::string numero(float v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

// Powers of ten a float holds exactly (5^10 < 2^24).
constexpr float kPotenciasDiez[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                    1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr std::uint32_t kMayorEnteroExacto = 1u << 24;  // every integer up to it is a float

// The common shape of a weather value, [-]digits[.digits] with at most nine
// digits, read without the general parser: m / 10^k with m and 10^k exact in
// the type is one correctly rounded division, the same value the general
// parser gives (which also rounds correctly). False when the text has
// another shape or m is too large: the general parser then decides.
template <typename T>
bool numeroSimple(const char* p, const char* fin, T& valor) {
    constexpr std::ptrdiff_t kMaxCifras = 9;  // below 10^9: no overflow in 32 bits
    const bool negativo = p != fin && *p == '-';
    if (negativo) ++p;
    const char* const inicio = p;
    const char* punto = nullptr;
    std::uint32_t m = 0;  // wraps on a long text, which the count of digits then refuses
    for (; p != fin; ++p) {
        const unsigned cifra = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (cifra < 10)
            m = m * 10 + cifra;
        else if (*p == '.' && std::is_floating_point_v<T> && !punto)
            punto = p;
        else
            return false;
    }
    // Digits on both sides of the period.
    if (p == inicio || punto == inicio || punto == fin - 1) return false;
    const std::ptrdiff_t decimales = punto ? fin - punto - 1 : 0;
    if ((fin - inicio) - (punto ? 1 : 0) > kMaxCifras) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (m > kMayorEnteroExacto) return false;
        const T v = static_cast<T>(m) / static_cast<T>(kPotenciasDiez[decimales]);
        valor = negativo ? -v : v;
    } else {
        const T v = static_cast<T>(m);
        valor = negativo ? -v : v;
    }
    return true;
}

template <typename T>
bool numeroDe(std::string_view texto, T& valor) {
    const char* inicio = texto.data();
    const char* fin = inicio + texto.size();
    if (inicio != fin && *inicio == '+') ++inicio;
    if (numeroSimple(inicio, fin, valor)) return true;
    T v{};
    const auto [resto, error] = std::from_chars(inicio, fin, v);
    if (inicio == fin || error != std::errc() || resto != fin) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    valor = v;
    return true;
}

}  // namespace

std::string_view sinMarcaUtf8(std::string_view texto) {
    constexpr std::string_view kMarca = "\xEF\xBB\xBF";
    if (texto.substr(0, kMarca.size()) == kMarca) texto.remove_prefix(kMarca.size());
    return texto;
}

bool RecorridoLineas::siguiente(std::string_view& linea) {
    if (pos_ >= texto_.size()) return false;
    std::size_t fin = texto_.find('\n', pos_);
    if (fin == std::string_view::npos) fin = texto_.size();
    linea = texto_.substr(pos_, fin - pos_);
    if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
    pos_ = fin + 1;
    ++numero_;
    return true;
}

std::vector<std::string_view> palabras(std::string_view linea) {
    std::vector<std::string_view> salida;
    palabras(linea, salida);
    return salida;
}

void palabras(std::string_view linea, std::vector<std::string_view>& salida) {
    salida.clear();
    const char* p = linea.data();
    const char* const fin = p + linea.size();
    // Eight spaces at once: fixed-width files pad their lines with long runs.
    constexpr std::uint64_t kOchoEspacios = 0x2020202020202020;
    const auto saltarBlancos = [&] {
        std::uint64_t ocho;
        while (fin - p >= 8 && (std::memcpy(&ocho, p, 8), ocho == kOchoEspacios)) p += 8;
        while (p != fin && esBlanco(*p)) ++p;
    };
    for (saltarBlancos(); p != fin; saltarBlancos()) {
        const char* const inicio = p;
        while (p != fin && !esBlanco(*p)) ++p;
        salida.emplace_back(inicio, static_cast<std::size_t>(p - inicio));
    }
}

std::vector<std::string_view> separar(std::string_view linea, char sep) {
    std::vector<std::string_view> salida;
    separar(linea, sep, salida);
    return salida;
}

void separar(std::string_view linea, char sep, std::vector<std::string_view>& salida) {
    salida.clear();
    std::size_t inicio = 0;
    while (true) {
        const std::size_t fin = linea.find(sep, inicio);
        salida.push_back(recortar(linea.substr(
            inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio)));
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
}

bool enteroDe(std::string_view texto, int& valor) {
    return numeroDe(texto, valor);
}

bool realDe(std::string_view texto, float& valor) {
    return realCorto(texto, valor) || numeroDe(texto, valor);
}

std::string fueraDeRango(int campo, float valor) {
    const RangoClima& rango = kRangosClima[campo];
    if (dentroDeRango(campo, valor)) return {};
    return std::string(rango.campo) + ": " + numero(valor) + " está fuera del rango de " +
           numero(rango.minimo) + " a " + numero(rango.maximo) + " " + rango.unidad;
}

std::string enLinea(const std::string& nombre, int linea) {
    return nombre + ", línea " + std::to_string(linea) + ": ";
}

std::string citar(std::string_view texto) {
    std::string salida = "\"";
    for (char c : texto.substr(0, kLargoCita))
        salida += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (texto.size() > kLargoCita) salida += "…";
    return salida + "\"";
}

}  // namespace pradelia
