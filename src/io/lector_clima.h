// Reader of weather.dat: five header lines, then records of day label,
// radiation (MJ m-2), maximum and minimum temperature (deg C) and rain (mm),
// separated by white space; record k is Julian day k.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "io/lectura.h"
#include "model/entradas.h"

namespace pradelia {

// Reads the file into tabla (cleared first). A missing file, one that is not
// a regular text file, one that yields no record or a value outside its
// physical range (naming line and field) is an error; so is a season
// diaIni..diaFin (by default the whole year) that needs a day the file has no
// record for: the message names the file, the first such day and, when a
// record did not parse, its line.
Lectura leerClima(const std::filesystem::path& archivo, TablaClima& tabla, int diaIni = 1,
                  int diaFin = 1);

// The same reading from the file's bytes (a regular file already loaded).
Lectura leerClimaDeTexto(const std::string& texto, TablaClima& tabla, int diaIni = 1,
                         int diaFin = 1);

// The reading without the season check; nombre names the file in the
// messages. lineaIlegible receives the line of the record that did not parse
// and ended the table (0 when none did).
Lectura leerTextoClima(std::string_view texto, const std::string& nombre, TablaClima& tabla,
                       int& lineaIlegible);

// "" when tabla holds every day of the season diaIni..diaFin; otherwise the
// refusal, naming the file, the first day without a record and, when a record
// did not parse, its line.
std::string verificarTemporada(const TablaClima& tabla, int lineaIlegible,
                               const std::string& nombre, int diaIni, int diaFin);

}  // namespace pradelia
