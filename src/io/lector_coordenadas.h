// Reader of coordenadas.dat: three header lines, then x, y (grid cells) and
// radius (cm) per patch, separated by white space. A missing file gives no
// patch and no message. Echoes each record as the console shows it.
#pragma once

#include <filesystem>

#include "io/lectura.h"
#include "model/entradas.h"

namespace pradelia {

Lectura leerCoordenadas(const std::filesystem::path& archivo, ListaCoordenadas& lista);

}  // namespace pradelia
