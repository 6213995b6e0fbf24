#include "io/imagenes_png.h"

namespace pradelia {

std::string escribirImagenesPng(const EstadoGrilla& grilla, const std::filesystem::path& directorio) {
    (void)grilla;
    (void)directorio;
    return "todavía no se escriben imágenes";
}

}  // namespace pradelia
