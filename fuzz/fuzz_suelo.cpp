// Any bytes as soil.dat: the reader returns a profile or a message, and a
// profile it accepts has at least three layers going down, with water
// contents between 0 and 1 and the lower limit not above the upper one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "io/lector_suelo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    pradelia::PerfilSuelo perfil;
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    const pradelia::Lectura lectura = pradelia::leerSueloDeTexto(texto, perfil);
    if (!lectura.ok()) return 0;
    if (perfil.nCapas < 3 || perfil.nCapas > pradelia::kCapasSuelo) std::abort();
    for (int c = 1; c <= perfil.nCapas; ++c) {
        if (!(perfil.profCapa[c] > perfil.profCapa[c - 1] && perfil.espesorCapa[c] > 0))
            std::abort();
        if (!(perfil.ll[c] >= 0 && perfil.ll[c] <= perfil.ul[c] && perfil.ul[c] <= 1 &&
              perfil.hvInicial[c] >= 0 && perfil.hvInicial[c] <= 1))
            std::abort();
    }
    return 0;
}
