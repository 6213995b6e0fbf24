// labranzas1.htm: the estado of every cell of the model area after tillage,
// one table row per x and one cell per y.
#pragma once

#include <filesystem>
#include <string>

#include "model/estado_grilla.h"

namespace pradelia {

std::string generarLabranzas(const EstadoGrilla& grilla);

// Writes labranzas1.htm atomically; an empty string on success, else the message.
std::string escribirLabranzas(const std::filesystem::path& archivo, const EstadoGrilla& grilla);

}  // namespace pradelia
