// pradelia-cli clima generar --clima SOURCE --anios N --semilla S --salida DIR:
// fits the weather generator to the source's complete years and writes N
// synthetic years as DSSAT .WTH files, with the fitted parameters.
#pragma once

#include <string>
#include <vector>

namespace pradelia {

// argumentos: what follows "clima". Returns the exit status.
int ejecutarClima(const std::vector<std::string>& argumentos);

}  // namespace pradelia
