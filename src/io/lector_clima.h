// Reader of weather.dat: five header lines, then records of day label,
// radiation (MJ m-2), maximum and minimum temperature (deg C) and rain (mm),
// separated by white space; record k is Julian day k.
#pragma once

#include <filesystem>

#include "io/lectura.h"
#include "model/entradas.h"

namespace pradelia {

// Reads the file into tabla (cleared first). A missing file or one that
// yields no record is an error. diaIni and diaFin, when given, name the
// season, so that a warning says when it needs days the file lacks.
Lectura leerClima(const std::filesystem::path& archivo, TablaClima& tabla, int diaIni = 1,
                  int diaFin = 1);

}  // namespace pradelia
