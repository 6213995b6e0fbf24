// The opening of a study file (scenarios, sensitivity, calibration): read
// as every input is, and refused in the same words by each of its readers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pradelia {

// The file's text; nothing when it cannot be read, with error saying why.
std::optional<std::string> cargarArchivoEstudio(const std::filesystem::path& archivo,
                                                std::string& error);

}  // namespace pradelia
