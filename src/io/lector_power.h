// Reader of NASA POWER daily point CSV files: the block from -BEGIN HEADER-
// to -END HEADER- (its parameter lines give the units), then the column line
// with YEAR, DOY (or MO and DY), ALLSKY_SFC_SW_DWN, T2M_MAX, T2M_MIN and
// PRECTOTCORR, then one line a day; -999 marks a missing value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/serie_clima.h"

namespace pradelia {

// The days of one file, in its order, up to the first line that does not
// read; nombre names the file in the messages. Returns "" or the error,
// naming file and line.
std::string leerDiasPower(std::string_view texto, const std::string& nombre, DiasArchivo& dias);

// Adds the days of one file to serie as file number archivo of the source
// (nombres[archivo] names it). Returns "" or the error, naming file and line.
std::string leerPower(std::string_view texto, int archivo, const std::vector<std::string>& nombres,
                      SerieClima& serie);

}  // namespace pradelia
