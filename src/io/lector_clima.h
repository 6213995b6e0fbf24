// Reader of weather.dat: five header lines, then records of day label,
// radiation (MJ m-2), maximum and minimum temperature (deg C) and rain (mm),
// separated by white space; record k is Julian day k.
#pragma once

#include <filesystem>
#include <string>

#include "io/lectura.h"
#include "model/entradas.h"

namespace pradelia {

// Reads the file into tabla (cleared first). A missing file, one that is not
// a regular text file, one that yields no record or a value outside its
// physical range (naming line and field) is an error. diaIni and diaFin, when given, name the
// season, so that a warning says when it needs days the file lacks.
Lectura leerClima(const std::filesystem::path& archivo, TablaClima& tabla, int diaIni = 1,
                  int diaFin = 1);

// The same reading from the file's bytes (a regular file already loaded).
Lectura leerClimaDeTexto(const std::string& texto, TablaClima& tabla, int diaIni = 1,
                         int diaFin = 1);

}  // namespace pradelia
