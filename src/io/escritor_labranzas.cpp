#include "io/escritor_labranzas.h"

namespace pradelia {

// The fixed pieces are right-justified in 10 characters, as the file has
// always been laid out: the three short ones carry leading blanks.
std::string generarLabranzas(const EstadoGrilla& grilla) {
    std::string texto;
    texto.reserve(16 * (kAnchoModelo * (kAltoModelo + 1) + 3));
    texto += "<html><table border=1>\n";
    texto += "  <tr><td>\n";
    for (int x = 1; x <= kAnchoModelo; ++x) {
        for (int y = 1; y <= kAltoModelo; ++y) {
            texto += " </td><td>";
            texto += std::to_string(grilla.grilla[x][y].estado);
            texto += '\n';
        }
        texto += " </tr><tr>\n";
    }
    texto += "</tr></table> <html>\n";
    return texto;
}

}  // namespace pradelia
