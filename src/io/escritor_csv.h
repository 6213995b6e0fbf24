// Every daily series of the run state as CSV: a header of series names, then
// one row per simulated day (values as the shortest text that reads back as
// the stored single-precision value).
#pragma once

#include <string>
#include <vector>

#include "io/esquema_tabla.h"
#include "model/estado.h"

namespace pradelia {

std::string generarCsv(const EstadoCorrida& e);

// The columns of that table, with their meaning and unit, for its sidecar.
std::vector<CampoTabla> camposCsv();

}  // namespace pradelia
