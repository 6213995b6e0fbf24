// The four grid images as PNG files: Image1.png, Image2.png, Image3.png and
// Image6.png in a directory.
#pragma once

#include <filesystem>
#include <string>

#include "io/lote_escritura.h"
#include "model/grilla/estado_grilla.h"

namespace pradelia {

// Adds the four images to a lot, creating the folder through it (so that a
// failed lot leaves no empty folder). Empty string, else a message naming the file.
std::string agregarImagenesPng(const EstadoGrilla& grilla, const std::filesystem::path& directorio,
                               LoteEscritura& lote);

}  // namespace pradelia
