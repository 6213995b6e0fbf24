#include "io/texto_clima.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <type_traits>

namespace pradelia {

namespace {

constexpr std::size_t kLargoCita = 40;  // characters of a field quoted in a message
struct RangoClima {
    const char* campo;
    float minimo, maximo;
    const char* unidad;
};
constexpr RangoClima kRangos[4] = {
    {"radiación", 0, 50, "MJ/m²"},
    {"temperatura máxima", -60, 60, "°C"},
    {"temperatura mínima", -60, 60, "°C"},
    {"lluvia", 0, 1000, "mm"},
};

std::string numero(float v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

template <typename T>
bool numeroDe(std::string_view texto, T& valor) {
    const char* inicio = texto.data();
    const char* fin = inicio + texto.size();
    if (inicio != fin && *inicio == '+') ++inicio;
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

bool esBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view recortar(std::string_view texto) {
    while (!texto.empty() && esBlanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && esBlanco(texto.back())) texto.remove_suffix(1);
    return texto;
}

std::vector<std::string_view> palabras(std::string_view linea) {
    std::vector<std::string_view> salida;
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && esBlanco(linea[i])) ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && !esBlanco(linea[i])) ++i;
        if (i > inicio) salida.push_back(linea.substr(inicio, i - inicio));
    }
    return salida;
}

std::vector<std::string_view> separar(std::string_view linea, char sep) {
    std::vector<std::string_view> salida;
    std::size_t inicio = 0;
    while (true) {
        const std::size_t fin = linea.find(sep, inicio);
        salida.push_back(recortar(linea.substr(
            inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio)));
        if (fin == std::string_view::npos) break;
        inicio = fin + 1;
    }
    return salida;
}

bool enteroDe(std::string_view texto, int& valor) {
    return numeroDe(texto, valor);
}

bool realDe(std::string_view texto, float& valor) {
    return numeroDe(texto, valor);
}

std::string fueraDeRango(int campo, float valor) {
    const RangoClima& rango = kRangos[campo];
    if (valor >= rango.minimo && valor <= rango.maximo) return {};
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
