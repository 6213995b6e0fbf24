#include "io/escritor_labranzas.h"

#include "io/escritura_atomica.h"

namespace pradelia {

std::string generarLabranzas(const EstadoGrilla& grilla) {
    (void)grilla;
    return {};
}

std::string escribirLabranzas(const std::filesystem::path& archivo, const EstadoGrilla& grilla) {
    return escribirAtomico(archivo, generarLabranzas(grilla));
}

}  // namespace pradelia
