// What the readers of study files (scenarios, sensitivity, calibration) share
// on top of toml++: the place of a node in the file, the refusal that names
// that place, numbers as the file writes them, and the "unknown name; did you
// mean" message.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "io/lector_escenarios.h"

#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

namespace pradelia {

// A refusal of a study file at a place of it; each reader turns it into
// "file:line:column: message".
struct ErrorArchivoToml {
    LugarArchivo lugar;
    std::string mensaje;
};

LugarArchivo lugarDe(const toml::source_region& region);
[[noreturn]] void fallar(const toml::source_region& region, std::string mensaje);

// The shortest text that reads back as the value.
std::string textoNumero(double valor);

// "<que> desconocido "<nombre>"; ¿quiso decir "<the closest known>"?"
std::string desconocido(std::string_view que, std::string_view nombre,
                        std::span<const std::string_view> conocidos);

}  // namespace pradelia
