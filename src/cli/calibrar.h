// pradelia-cli calibrar FILE.toml --observados OBS.csv --salida DIR: fits the
// names of a calibration file to the observations and writes the tables of
// the calibration into DIR.
#pragma once

#include <string>
#include <vector>

namespace pradelia {

// argumentos: what follows "calibrar"; lineaComandos: the whole command
// line, for the tables' sidecars. Returns the exit status.
int ejecutarCalibracion(const std::vector<std::string>& argumentos,
                        const std::vector<std::string>& lineaComandos);

}  // namespace pradelia
