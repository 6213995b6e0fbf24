// pradelia-cli sensibilidad FILE.toml --salida DIR: a Morris or Sobol
// sensitivity study of the season results to run parameters and
// coefficients, over the years of a weather source; writes muestras.csv and
// indices.csv. --parte K/N runs a slice of the points (its muestras.csv
// only); --unir DIR… joins the parts' muestras.csv into both tables.
#pragma once

#include <string>
#include <vector>

namespace pradelia {

// argumentos: what follows "sensibilidad"; lineaComandos: the whole command
// line, for the tables' sidecars. Returns the exit status.
int ejecutarSensibilidad(const std::vector<std::string>& argumentos,
                         const std::vector<std::string>& lineaComandos);

}  // namespace pradelia
