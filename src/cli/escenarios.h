// pradelia-cli escenarios FILE.toml --salida DIR: runs every season of a
// scenario file and streams temporadas.csv and resumen.csv to disk.
#pragma once

#include <string>
#include <vector>

namespace pradelia {

// argumentos: what follows "escenarios"; lineaComandos: the whole command
// line, for the tables' sidecars. Returns the exit status.
int ejecutarEscenarios(const std::vector<std::string>& argumentos,
                       const std::vector<std::string>& lineaComandos);

}  // namespace pradelia
