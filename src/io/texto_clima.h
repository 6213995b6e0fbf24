// Helpers shared by the dated weather readers: walking a text buffer line by
// line (LF or CRLF), splitting fields, parsing numbers with the period, and
// the message prefix that names the file and the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pradelia {

// Values at or below this are the files' missing marks (-99 in DSSAT, -999 in
// POWER); no real weather value is that low.
constexpr float kValorFaltante = -99.0f;

// The text after a UTF-8 byte-order mark (editors on Windows add one); the
// text itself when it has none.
std::string_view sinMarcaUtf8(std::string_view texto);

// Walks the text after its byte-order mark, if any.
class RecorridoLineas {
  public:
    explicit RecorridoLineas(std::string_view texto) : texto_(sinMarcaUtf8(texto)) {}
    // The next line without its line end; false at the end of the text.
    bool siguiente(std::string_view& linea);
    int numero() const { return numero_; }  // 1-based number of the last line returned
    // The text from the next line on, for a caller that finds the line's end
    // itself and then passes over it with pasar (conFin: with its line end).
    std::string_view resto() const {
        return pos_ < texto_.size() ? texto_.substr(pos_) : std::string_view();
    }
    void pasar(std::size_t conFin) {
        pos_ += conFin;
        ++numero_;
    }

  private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    int numero_ = 0;
};

// Inline: the readers test every character of every line with it.
// Space, or one of \t \n \v \f \r (9 to 13).
inline bool esBlanco(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || static_cast<unsigned char>(u - '\t') <= '\r' - '\t';
}
inline std::string_view recortar(std::string_view texto) {
    while (!texto.empty() && esBlanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && esBlanco(texto.back())) texto.remove_suffix(1);
    return texto;
}
// Position of the first character that is not blank; the size when none is.
inline std::size_t primerNoBlanco(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && esBlanco(texto[i])) ++i;
    return i;
}
// Fields separated by white space.
std::vector<std::string_view> palabras(std::string_view linea);
// The same into salida (cleared first), which keeps its room from line to line.
void palabras(std::string_view linea, std::vector<std::string_view>& salida);
// Fields separated by sep, each trimmed.
std::vector<std::string_view> separar(std::string_view linea, char sep);
void separar(std::string_view linea, char sep, std::vector<std::string_view>& salida);

// The whole text as a number, period as the decimal separator.
bool enteroDe(std::string_view texto, int& valor);
bool realDe(std::string_view texto, float& valor);

// The shape nearly every weather value has, [-]digits.digits in at most nine
// characters, read in place when its digits make an integer m a float holds
// exactly: m / 10^k is then one correctly rounded division, the value realDe
// gives. False for any other text, which realDe then reads.
inline bool realCorto(std::string_view texto, float& valor) {
    constexpr std::size_t kMaxLargo = 9;  // "-1234.567"
    static constexpr float kDivisor[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const std::size_t largo = texto.size();
    if (largo < 3 || largo > kMaxLargo) return false;
    const char* p = texto.data();
    const char* const fin = p + largo;
    const bool negativo = *p == '-';
    p += negativo ? 1 : 0;
    const char* const inicio = p;
    std::uint32_t m = 0;
    while (p != fin && static_cast<unsigned char>(*p - '0') < 10) m = m * 10 + unsigned(*p++ - '0');
    if (p == inicio || p == fin || *p != '.') return false;
    const char* const punto = p++;
    while (p != fin && static_cast<unsigned char>(*p - '0') < 10) m = m * 10 + unsigned(*p++ - '0');
    constexpr std::uint32_t kMayorExacto = 1u << 24;  // every integer up to it is a float
    if (p != fin || p == punto + 1 || m > kMayorExacto) return false;
    const float v = static_cast<float>(m) / kDivisor[fin - punto - 1];
    valor = negativo ? -v : v;
    return true;
}

// The shape DSSAT writes every value in, [-]digits.d, in at most eight
// characters: what realCorto reads (the same value, m / 10 with m below
// 10^7), with less work. False for any other text, which realCorto and
// realDe then read.
inline bool realDecima(std::string_view texto, float& valor) {
    constexpr std::size_t kMaxLargo = 8;  // "-12345.6"
    const std::size_t largo = texto.size();
    if (largo < 3 || largo > kMaxLargo) return false;
    const char* p = texto.data();
    const char* const punto = p + largo - 2;
    const auto decima = static_cast<std::uint32_t>(static_cast<unsigned char>(punto[1]) - '0');
    if (*punto != '.' || decima >= 10) return false;
    const bool negativo = *p == '-';
    p += negativo ? 1 : 0;
    if (p == punto) return false;
    std::uint32_t m = 0;
    for (; p != punto; ++p) {
        const auto cifra = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
        if (cifra >= 10) return false;
        m = m * 10 + cifra;
    }
    const float v = static_cast<float>(m * 10 + decima) / 1e1f;
    valor = negativo ? -v : v;
    return true;
}

// Physical bounds of a day's weather (fields 0..3: radiation, maximum and
// minimum temperature, rain); a value outside them is a typing or unit error,
// and would drive the model to overflow. "" when valor is within the bounds
// of field campo, else "radiación: 50.5 está fuera del rango de 0 a 50 MJ/m²".
std::string fueraDeRango(int campo, float valor);
struct RangoClima {
    const char* campo;
    float minimo, maximo;
    const char* unidad;
};
inline constexpr RangoClima kRangosClima[4] = {
    {"radiación", 0, 50, "MJ/m²"},
    {"temperatura máxima", -60, 60, "°C"},
    {"temperatura mínima", -60, 60, "°C"},
    {"lluvia", 0, 1000, "mm"},
};
// The check alone, without building the message.
inline bool dentroDeRango(int campo, float valor) {
    return valor >= kRangosClima[campo].minimo && valor <= kRangosClima[campo].maximo;
}

// "nombre, línea n: "
std::string enLinea(const std::string& nombre, int linea);
// Quotes a field for a message, cut short when long.
std::string citar(std::string_view texto);

}  // namespace pradelia
