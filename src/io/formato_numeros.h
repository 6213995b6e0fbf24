// Number formats of the outputs. Run log reals: 15 significant digits, trailing
// zeros dropped, fixed notation unless |x| < 0.00001 or more than 15 integer
// digits, with the caller's decimal separator. Report reals: as C's %g.
// Both are independent of the process locale.
#pragma once

#include <string>

namespace pradelia {

std::string formatoRegistro(double valor, char separador = '.');
std::string formatoReporte(double valor);
// Shortest text that reads back as the same single-precision value.
std::string formatoExacto(float valor);

}  // namespace pradelia
