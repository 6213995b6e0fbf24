// Small text helpers shared by the input readers.
#pragma once

#include <istream>
#include <string>

namespace pradelia {

// Skips n header lines, each shorter than 256 characters with its line end.
bool saltarEncabezado(std::istream& entrada, int n);

// A whole token as a decimal number ("1.5e2", "+3", "010" is ten) with the
// period, whatever the locale; false when any character is left over, for
// blanks, hexadecimal ("0x10"), infinities and NaN. The input files and the
// command line read every number through these.
bool aEntero(const std::string& texto, int& valor);
bool aReal(const std::string& texto, float& valor);
bool aDoble(const std::string& texto, double& valor);

}  // namespace pradelia
