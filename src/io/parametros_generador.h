// The fitted weather generator's parameters as a readable TOML file
// (parametros.toml beside the generated years): where and on which years it
// was fitted, the rain chain and gamma amounts per month, the seasonal
// Fourier curves of the means and variances, and the residuals'
// autoregression.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/clima/generador_clima.h"

namespace pradelia {

std::string generarParametrosToml(const ParametrosGenerador& p, const std::string& fuente,
                                  std::span<const int> aniosAjuste, std::uint32_t semilla,
                                  int primerAnio, int nAnios);

}  // namespace pradelia
