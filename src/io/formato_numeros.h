// Number formats of the outputs. Run log reals: 15 significant digits, trailing
// zeros dropped, fixed notation unless |x| < 0.00001 or more than 15 integer
// digits, with the caller's decimal separator. Report reals: as C's %g.
// Both are independent of the process locale.
#pragma once

#include <string>

namespace pradelia {

std::string formatoRegistro(double valor, char separador = '.');
std::string formatoReporte(double valor);
// The same text written at destino, which must hold kLargoReporte characters;
// returns the end of what was written.
constexpr int kLargoReporte = 32;
char* escribirReporte(char* destino, double valor);
// Shortest text that reads back as the same single-precision value.
std::string formatoExacto(float valor);

}  // namespace pradelia
