#include "io/claves_ascii.h"

namespace pradelia {

std::optional<PosicionTexto> noAsciiFueraDeCadenas(std::string_view t) {
    enum class Estado { Fuera, Comentario, Basica, Literal, BasicaMultilinea, LiteralMultilinea };
    Estado estado = Estado::Fuera;
    PosicionTexto pos;
    const auto empiezaCon = [&t](std::size_t i, std::string_view s) {
        return t.substr(i, s.size()) == s;
    };
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        switch (estado) {
            case Estado::Fuera:
                if (c >= 0x80) return pos;
                if (c == '#') {
                    estado = Estado::Comentario;
                } else if (empiezaCon(i, "\"\"\"")) {
                    estado = Estado::BasicaMultilinea, i += 2, pos.columna += 2;
                } else if (empiezaCon(i, "'''")) {
                    estado = Estado::LiteralMultilinea, i += 2, pos.columna += 2;
                } else if (c == '"') {
                    estado = Estado::Basica;
                } else if (c == '\'') {
                    estado = Estado::Literal;
                }
                break;
            case Estado::Comentario:
                if (c == '\n') estado = Estado::Fuera;
                break;
            case Estado::Basica:
            case Estado::BasicaMultilinea:
                // An escaped character never ends the string (a line end
                // after the backslash is counted below).
                if (c == '\\' && i + 1 < t.size() && t[i + 1] != '\n') {
                    ++i, ++pos.columna;
                } else if (estado == Estado::Basica && (c == '"' || c == '\n')) {
                    estado = Estado::Fuera;
                } else if (estado == Estado::BasicaMultilinea && empiezaCon(i, "\"\"\"")) {
                    estado = Estado::Fuera, i += 2, pos.columna += 2;
                }
                break;
            case Estado::Literal:
                if (c == '\'' || c == '\n') estado = Estado::Fuera;
                break;
            case Estado::LiteralMultilinea:
                if (empiezaCon(i, "'''")) estado = Estado::Fuera, i += 2, pos.columna += 2;
                break;
        }
        if (t[i] == '\n') {
            ++pos.linea;
            pos.columna = 1;
        } else if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
            ++pos.columna;  // UTF-8 continuation bytes belong to the character before
        }
    }
    return std::nullopt;
}

}  // namespace pradelia
