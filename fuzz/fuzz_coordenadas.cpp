// Any bytes as coordenadas.dat: the reader never fails, and keeps at most
// 999 patches, each inside the grid.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "io/lector_coordenadas.h"
#include "model/grilla/estado_grilla.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static auto lista = std::make_unique<pradelia::ListaCoordenadas>();
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    const pradelia::Lectura lectura = pradelia::leerCoordenadasDeTexto(texto, *lista);
    if (!lectura.ok() || lista->nManchones < 0 || lista->nManchones > pradelia::kMaxManchones)
        std::abort();
    for (int k = 1; k <= lista->nManchones; ++k)
        if (!pradelia::dentroDeGrilla(lista->manchones[k].x, lista->manchones[k].y)) std::abort();
    return 0;
}
