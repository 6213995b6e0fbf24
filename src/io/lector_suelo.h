// Reader of soil.dat: six header lines, then per layer the bottom depth (cm),
// a one-character separator, the lower limit, the start water content and the
// upper limit (cm3/cm3). Echoes the profile as the console shows it.
#pragma once

#include <filesystem>
#include <string>

#include "io/lectura.h"
#include "model/entradas.h"

namespace pradelia {

// A missing file, one that is not a regular text file, fewer than three
// layers, a layer whose bottom is not below the one above it, or a value
// outside its physical range (naming the line) is an error; layers beyond
// the tenth are ignored.
Lectura leerSuelo(const std::filesystem::path& archivo, PerfilSuelo& perfil);

// The same reading from the file's bytes (a regular file already loaded).
Lectura leerSueloDeTexto(const std::string& texto, PerfilSuelo& perfil);

}  // namespace pradelia
