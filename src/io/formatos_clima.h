// The weather file formats the program reads, one row each: its name, how a
// file's text shows it, and how one file's days are read. Opening a source,
// from files, folders or a file's bytes, goes through this table alone:
// a new format is one row here plus its reader.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "io/serie_clima.h"

namespace pradelia {

enum class FormatoClima { WeatherDat, Dssat, Power };

struct FormatoLector {
    FormatoClima formato;
    const char* nombre;  // in messages and in the source's description
    // Whether a non-blank line, trimmed, marks a file of this format; primera
    // is the file's first non-blank line. No row may claim a line another
    // row claims. nullptr: the format of a text no other row claims.
    bool (*reconoce)(std::string_view linea, bool primera);
    // The days of one dated file, in its order; "" or the error naming file
    // and line. nullptr for weather.dat: one undated year, read apart.
    std::string (*leerDias)(std::string_view texto, const std::string& nombre, DiasArchivo& dias);
};

std::span<const FormatoLector> formatosClima();
const FormatoLector& lectorDe(FormatoClima formato);

// Tells the formats apart from a file's text (after a UTF-8 byte-order mark):
// the first line some row claims, the whole text read (a DSSAT file may hold
// a long comment block before its @DATE line).
FormatoClima detectarFormato(std::string_view texto);
const char* nombreFormato(FormatoClima formato);  // "weather.dat", "DSSAT", "NASA POWER"

}  // namespace pradelia
