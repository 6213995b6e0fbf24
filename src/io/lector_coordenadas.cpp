#include "io/lector_coordenadas.h"

#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>

#include "io/lineas.h"
#include "model/estado_grilla.h"

namespace pradelia {

namespace {
constexpr int kLineasEncabezado = 3;
constexpr int kAnchoEcoX = 10;  // the echo pads x with blanks on the right to 10 characters
}  // namespace

Lectura leerCoordenadas(const std::filesystem::path& archivo, ListaCoordenadas& lista) {
    Lectura lectura;
    lista = ListaCoordenadas{};
    // A file that cannot be opened reads as an empty one: no patch, no message.
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) return lectura;
    entrada.imbue(std::locale::classic());
    if (!saltarEncabezado(entrada, kLineasEncabezado)) {
        if (!entrada.eof())
            lectura.avisos.push_back(
                "coordenadas.dat: una línea del encabezado tiene 256 caracteres o más; no se "
                "leyó ningún manchón.");
        return lectura;
    }

    std::ostringstream eco;
    eco.imbue(std::locale::classic());
    int fueraDeGrilla = 0;
    int sobrantes = 0;
    // Records follow white space only: a record may span lines, a line may hold
    // several. The first value that is not an integer ends the list.
    int x, y, radio;
    while (entrada >> x >> y >> radio) {
        eco << std::left << std::setw(kAnchoEcoX) << x << y << radio << '\n';
        if (!dentroDeGrilla(x, y)) {
            ++fueraDeGrilla;
            continue;
        }
        if (lista.nManchones == kMaxManchones) {
            ++sobrantes;
            continue;
        }
        lista.manchones[++lista.nManchones] = {x, y, radio};
    }
    lectura.eco = eco.str();
    if (fueraDeGrilla > 0)
        lectura.avisos.push_back("coordenadas.dat: se ignoraron " + std::to_string(fueraDeGrilla) +
                                 " manchones con x o y fuera de la grilla (0..300).");
    if (sobrantes > 0)
        lectura.avisos.push_back("coordenadas.dat: tiene más de 999 manchones; se ignoraron " +
                                 std::to_string(sobrantes) + ".");
    return lectura;
}

}  // namespace pradelia
