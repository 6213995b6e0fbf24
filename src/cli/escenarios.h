// pradelia-cli escenarios FILE.toml --salida DIR: runs every season of a
// scenario file in memory and writes temporadas.csv and resumen.csv.
#pragma once

#include <string>
#include <vector>

namespace pradelia {

// argumentos: what follows "escenarios". Returns the exit status.
int ejecutarEscenarios(const std::vector<std::string>& argumentos);

}  // namespace pradelia
