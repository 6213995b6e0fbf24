// Soil files read once by the package: a loop of seasons on one soil file
// reads it again only when the file changes (its size or modification time).
#pragma once

#include <filesystem>
#include <memory>

#include "io/corrida_en_directorio.h"

namespace pradelia {

// The file read and kept, or null when it cannot be read as a soil file (the
// run then reads it itself and words the refusal).
std::shared_ptr<const SueloLeido> sueloGuardado(const std::filesystem::path& archivo);

}  // namespace pradelia
