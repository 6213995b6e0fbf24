// Small text helpers shared by the input readers.
#pragma once

#include <istream>
#include <string>

namespace pradelia {

// Skips n header lines, each shorter than 256 characters with its line end.
bool saltarEncabezado(std::istream& entrada, int n);

// A whole token as a number ("1.5e2"); false when any character is left over.
bool aEntero(const std::string& texto, int& valor);
bool aReal(const std::string& texto, float& valor);

}  // namespace pradelia
