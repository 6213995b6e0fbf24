#include "io/claves_ascii.h"

#include <string>

namespace pradelia {

namespace {

constexpr std::size_t kNinguno = std::string_view::npos;

bool esCaracterDeClave(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool esEspacio(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

PosicionTexto posicionDe(std::string_view t, std::size_t indice) {
    PosicionTexto pos;
    for (std::size_t i = 0; i < indice; ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '\n') {
            ++pos.linea;
            pos.columna = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++pos.columna;  // UTF-8 continuation bytes belong to the character before
        }
    }
    return pos;
}

// Follows the TOML text token by token, the way the parser reads it, to know
// which bytes it reads as string or comment text (where any character is
// safe) and which it tests as whitespace. Wherever the text stops being a
// shape it recognises (a stray quote, a line it cannot follow), every later
// non-ASCII byte is refused: the parser's own reading could differ from
// there on, and it must never meet one outside a string.
class Explorador {
  public:
    explicit Explorador(std::string_view texto) : t(texto) {}

    // Index of the first byte the parser could meet outside a string or a
    // comment, or kNinguno.
    std::size_t buscar();

  private:
    enum class Espera {
        InicioLinea,   // top level, before a line's first token
        InicioClave,   // a key begins: in a table header or an inline table
        Clave,         // inside a bare key segment
        TrasSegmento,  // after a key segment
        PuntoClave,    // after a key's dot
        Valor,         // a value begins
        Desnudo,       // inside a bare value (number, date, boolean)
        TrasValor,     // after a value or a table header
    };
    enum class Contexto { Linea, Cabecera, CabeceraDoble, Tabla };
    enum class Resultado { Sigue, Rechazo, Estricto };

    unsigned char en(std::size_t k) const {
        return k < t.size() ? static_cast<unsigned char>(t[k]) : 0;
    }
    bool empiezaCon(std::size_t k, std::string_view s) const { return t.substr(k, s.size()) == s; }
    char arriba() const { return pila.empty() ? '\0' : pila.back(); }

    std::size_t estricto() const {
        for (std::size_t k = i; k < t.size(); ++k)
            if (static_cast<unsigned char>(t[k]) >= 0x80) return k;
        return kNinguno;
    }
    void comentario() {
        while (i < t.size() && t[i] != '\n') ++i;
    }
    Resultado cadena(bool permiteMultilinea);
    Resultado paso(unsigned char c);

    std::string_view t;
    std::size_t i = 0;
    std::size_t rechazo = kNinguno;
    std::string pila;  // open arrays ('a') and inline tables ('t')
    Espera espera = Espera::InicioLinea;
    Contexto contexto = Contexto::Linea;
};

// Reads a string from its opening quote at i and leaves i after its closing
// one.
Explorador::Resultado Explorador::cadena(bool permiteMultilinea) {
    const char comilla = t[i];
    const bool basica = comilla == '"';
    const std::string triple(3, comilla);
    if (empiezaCon(i, triple)) {
        if (!permiteMultilinea) return Resultado::Estricto;
        i += 3;
        while (i < t.size()) {
            if (empiezaCon(i, triple)) {
                i += 3;
                // Up to two more quotes still belong to the string.
                for (int extra = 0; extra < 2 && en(i) == static_cast<unsigned char>(comilla);
                     ++extra)
                    ++i;
                return Resultado::Sigue;
            }
            if (basica && t[i] == '\\') {
                // After a backslash the parser tests the next character as
                // whitespace, and after a line-ending backslash the first
                // character past the blank run too.
                std::size_t k = i + 1;
                if (esEspacio(en(k)) || en(k) == '\n')
                    while (esEspacio(en(k)) || en(k) == '\n') ++k;
                if (en(k) >= 0x80) {
                    rechazo = k;
                    return Resultado::Rechazo;
                }
                i = (k == i + 1) ? k + 1 : k;
                continue;
            }
            ++i;
        }
        return Resultado::Sigue;  // unterminated: the parser stops with its own message
    }
    ++i;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c == '\n') return Resultado::Estricto;
        if (c == static_cast<unsigned char>(comilla)) {
            ++i;
            return Resultado::Sigue;
        }
        if (basica && c == '\\') {
            if (en(i + 1) == '\n') return Resultado::Estricto;
            i += 2;
            continue;
        }
        ++i;
    }
    return Resultado::Sigue;
}

// Takes the byte c at i; a string or comment it opens is read whole.
Explorador::Resultado Explorador::paso(unsigned char c) {
    const bool comilla = c == '"' || c == '\'';
    switch (espera) {
        case Espera::InicioLinea:
            if (esEspacio(c) || c == '\n') break;
            if (c == '#') {
                comentario();
                return Resultado::Sigue;
            }
            contexto = Contexto::Linea;
            if (c == '[') {
                const bool doble = en(i + 1) == '[';
                contexto = doble ? Contexto::CabeceraDoble : Contexto::Cabecera;
                i += doble ? 2 : 1;
                espera = Espera::InicioClave;
                return Resultado::Sigue;
            }
            espera = Espera::InicioClave;
            return paso(c);
        case Espera::InicioClave:
        case Espera::PuntoClave:
            if (esEspacio(c)) break;
            if (esCaracterDeClave(c)) {
                espera = Espera::Clave;
                break;
            }
            if (comilla) {
                espera = Espera::TrasSegmento;
                return cadena(false);
            }
            // An empty inline table closes where its first key would begin.
            if (c == '}' && espera == Espera::InicioClave && contexto == Contexto::Tabla &&
                arriba() == 't') {
                pila.pop_back();
                espera = Espera::TrasValor;
                break;
            }
            return Resultado::Estricto;
        case Espera::Clave:
            if (esCaracterDeClave(c)) break;
            espera = Espera::TrasSegmento;
            return paso(c);
        case Espera::TrasSegmento:
            if (esEspacio(c)) break;
            if (c == '.') {
                espera = Espera::PuntoClave;
                break;
            }
            if (c == '=' && (contexto == Contexto::Linea || contexto == Contexto::Tabla)) {
                espera = Espera::Valor;
                break;
            }
            if (c == ']' && contexto == Contexto::Cabecera) {
                espera = Espera::TrasValor;
                break;
            }
            if (c == ']' && contexto == Contexto::CabeceraDoble && en(i + 1) == ']') {
                i += 2;
                espera = Espera::TrasValor;
                return Resultado::Sigue;
            }
            return Resultado::Estricto;
        case Espera::Valor:
            if (esEspacio(c)) break;
            if (c == '\n' || c == '#') {
                if (arriba() != 'a') return Resultado::Estricto;
                if (c == '#') {
                    comentario();
                    return Resultado::Sigue;
                }
                break;
            }
            if (comilla) {
                espera = Espera::TrasValor;
                return cadena(true);
            }
            if (c == '[') {
                pila.push_back('a');
                break;
            }
            if (c == '{') {
                pila.push_back('t');
                contexto = Contexto::Tabla;
                espera = Espera::InicioClave;
                break;
            }
            if (c == ']' && arriba() == 'a') {
                pila.pop_back();
                espera = Espera::TrasValor;
                break;
            }
            if (c == ',' || c == '}' || c == ']' || c == '=') return Resultado::Estricto;
            espera = Espera::Desnudo;
            break;
        case Espera::Desnudo:
            // The parser scans a bare value up to whitespace, a bracket, a
            // comma or a comment, quotes included.
            if (!(esEspacio(c) || (c >= '\n' && c <= '\r') || c == ',' || c == ']' || c == '}' ||
                  c == '#'))
                break;
            espera = Espera::TrasValor;
            return paso(c);
        case Espera::TrasValor:
            if (esEspacio(c)) break;
            if (c == '#') {
                comentario();
                return Resultado::Sigue;
            }
            if (c == '\n') {
                if (pila.empty()) {
                    espera = Espera::InicioLinea;
                    break;
                }
                if (arriba() == 'a') break;
                return Resultado::Estricto;
            }
            if (c == ',' && arriba() == 'a') {
                espera = Espera::Valor;
                break;
            }
            if (c == ',' && arriba() == 't') {
                contexto = Contexto::Tabla;
                espera = Espera::InicioClave;
                break;
            }
            if ((c == ']' && arriba() == 'a') || (c == '}' && arriba() == 't')) {
                pila.pop_back();
                if (arriba() == 't') contexto = Contexto::Tabla;
                break;
            }
            return Resultado::Estricto;
    }
    ++i;
    return Resultado::Sigue;
}

std::size_t Explorador::buscar() {
    if (empiezaCon(0, "\xEF\xBB\xBF")) i = 3;  // the parser skips a UTF-8 byte order mark
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c >= 0x80) return i;
        switch (paso(c)) {
            case Resultado::Sigue:
                break;
            case Resultado::Rechazo:
                return rechazo;
            case Resultado::Estricto:
                return estricto();
        }
    }
    return kNinguno;
}

}  // namespace

std::optional<PosicionTexto> noAsciiFueraDeCadenas(std::string_view t) {
    const std::size_t indice = Explorador(t).buscar();
    if (indice == kNinguno) return std::nullopt;
    return posicionDe(t, indice);
}

}  // namespace pradelia
