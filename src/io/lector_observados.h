// Reader of an observations file: CSV with one header line, one measurement a
// row (tidy). Columns by name, in any order: `anio` (the year the season
// starts), `dia` (Julian day) or `fecha` (YYYY-MM-DD), `variable` (a daily
// output or a season result), `valor`, and optionally `de` (standard
// deviation) and `escenario` (or `sitio`: the scenario number of a sweep).
// A bad row refuses the whole file with its line and field.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/ajuste/observaciones.h"

namespace pradelia {

struct LecturaObservados {
    std::string error;                // empty when read
    std::vector<std::string> avisos;  // columns ignored
    bool ok() const { return error.empty(); }
};

LecturaObservados leerObservados(const std::filesystem::path& archivo, Observaciones& obs);
// The same from text in memory; nombre names it in messages.
LecturaObservados analizarObservados(std::string_view texto, const std::string& nombre,
                                     Observaciones& obs);

}  // namespace pradelia
