// The run log as text: one entry a line, reals in the log's format with the
// given decimal separator.
#pragma once

#include <string>

#include "model/registro.h"

namespace pradelia {

std::string textoEntrada(const EntradaRegistro& entrada, char separador = '.');
std::string generarRegistro(const RegistroCorrida& registro, char separador = '.');

}  // namespace pradelia
