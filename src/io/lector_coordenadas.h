// Reader of coordenadas.dat: three header lines, then x, y (grid cells) and
// radius (cm) per patch, separated by white space. A missing file gives no
// patch and no message. Echoes each record as the console shows it.
#pragma once

#include <filesystem>
#include <string>

#include "io/lectura.h"
#include "model/entradas.h"

namespace pradelia {

// A file present but not a regular file, or over the size limit, is an error.
Lectura leerCoordenadas(const std::filesystem::path& archivo, ListaCoordenadas& lista);

// The same reading from the file's bytes (a regular file already loaded).
Lectura leerCoordenadasDeTexto(const std::string& texto, ListaCoordenadas& lista);

}  // namespace pradelia
