// The run parameters given as text by name, as the command line and the
// Python package take them: each value read the way the input files read
// numbers, then the ranges checked once the whole record is in (a field is
// checked only in the runs that read it). Refusals name the option
// ("--densidad: …").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/parametros.h"

namespace pradelia {

// textos[i]: the text given for row i of catalogoParametros(), or nothing to
// keep the record's value; for an on/off row any text means the flag was
// given. Writes into p; "" or the first refusal, in catalogue order.
std::string asignarTextosParametros(const std::vector<std::optional<std::string>>& textos,
                                    ParametrosCorrida& p);

// One coefficient as "NAME=VALUE" into the record; "" when set, else the
// refusal (without the option's name).
std::string leerCoeficiente(const std::string& texto, CoeficientesModelo& k);

// A seed: a whole number from 0 to 4294967295, read as every other number is.
bool leerSemilla(const std::string& texto, std::uint32_t& semilla);

}  // namespace pradelia
