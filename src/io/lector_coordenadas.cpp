#include "io/lector_coordenadas.h"

namespace pradelia {

Lectura leerCoordenadas(const std::filesystem::path& archivo, ListaCoordenadas& lista) {
    (void)archivo;
    lista = ListaCoordenadas{};
    return {};
}

}  // namespace pradelia
