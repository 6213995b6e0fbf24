/*
 * Writes a single file through a one-entry LoteEscritura batch, and converts UTF-8 text into
 * Windows-1252 bytes.
 */
#include "io/escritura_atomica.h"

#include "io/lote_escritura.h"

namespace pradelia {

std::string escribirAtomico(const std::filesystem::path& archivo, std::string_view contenido) {
    LoteEscritura lote;
    if (std::string error = lote.agregar(archivo, contenido); !error.empty()) return error;
    return lote.confirmar();
}

std::string aWindows1252(std::string_view utf8) {
    std::string salida;
    salida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A lead byte 0xC2 or 0xC3 with a byte after it gives one byte: C3 B1 gives (3<<6)|0x31 =
        // 0xF1. Every other byte, a final lone lead included, is copied unchanged.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            const auto sigue = static_cast<unsigned char>(utf8[++i]);
            salida.push_back(static_cast<char>(((c & 0x03) << 6) | (sigue & 0x3F)));
        } else {
            salida.push_back(static_cast<char>(c));
        }
    }
    return salida;
}

}  // namespace pradelia
