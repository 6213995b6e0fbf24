// Reader of DSSAT daily weather files (.WTH): the "@ INSI LAT LONG ..."
// station block, then the "@DATE SRAD TMAX TMIN RAIN ..." header that names
// the columns, then one line a day. Dates are YYDDD or YYYYDDD; -99 marks a
// missing value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/serie_clima.h"

namespace pradelia {

// The days of one file, in its order, up to the first line that does not
// read; nombre names the file in the messages. Returns "" or the error,
// naming file and line.
std::string leerDiasDssat(std::string_view texto, const std::string& nombre, DiasArchivo& dias);

// Adds the days of one file to serie as file number archivo of the source
// (nombres[archivo] names it). Returns "" or the error, naming file and line.
std::string leerDssat(std::string_view texto, int archivo, const std::vector<std::string>& nombres,
                      SerieClima& serie);

// Two-digit years: 00-49 are 2000-2049, 50-99 are 1950-1999.
int anioDeDosCifras(int aa);

}  // namespace pradelia
