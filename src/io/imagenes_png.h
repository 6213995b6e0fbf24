// The four grid images as PNG files: Image1.png, Image2.png, Image3.png and
// Image6.png in a directory.
#pragma once

#include <filesystem>
#include <string>

#include "model/estado_grilla.h"

namespace pradelia {

// An empty string on success, else a message naming the file.
std::string escribirImagenesPng(const EstadoGrilla& grilla, const std::filesystem::path& directorio);

}  // namespace pradelia
