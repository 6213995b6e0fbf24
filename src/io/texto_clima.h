// Helpers shared by the dated weather readers: walking a text buffer line by
// line (LF or CRLF), splitting fields, parsing numbers with the period, and
// the message prefix that names the file and the line.
#pragma once

#include <cstddef>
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

// Physical bounds of a day's weather (fields 0..3: radiation, maximum and
// minimum temperature, rain); a value outside them is a typing or unit error,
// and would drive the model to overflow. "" when valor is within the bounds
// of field campo, else "radiación: 50.5 está fuera del rango de 0 a 50 MJ/m²".
std::string fueraDeRango(int campo, float valor);
// The check alone, without building the message.
bool dentroDeRango(int campo, float valor);

// "nombre, línea n: "
std::string enLinea(const std::string& nombre, int linea);
// Quotes a field for a message, cut short when long.
std::string citar(std::string_view texto);

}  // namespace pradelia
