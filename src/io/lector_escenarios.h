// Reader of a scenario file (TOML): the weather source and years, the soil,
// the base run parameters and the factors. Every value is checked against its
// parameter's range here, before anything runs; an error names the file, the
// line and the column, and an unknown name suggests the closest known one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/escenarios/escenario.h"

namespace pradelia {

struct LugarArchivo {
    int linea = 0;
    int columna = 0;
};

struct ArchivoEscenarios {
    std::filesystem::path archivo;  // the scenario file itself
    ConjuntoEscenarios conjunto;    // anios as written (empty when not given)
    std::filesystem::path clima;    // weather source, resolved against the file's folder
    LugarArchivo lugarClima;
    bool aniosDados = false;  // false: every year of the source
    LugarArchivo lugarAnios;
    std::vector<std::filesystem::path>
        suelos;  // soil files; conjunto.sueloBase and soil factor values index them
    std::vector<LugarArchivo> lugarSuelos;
    std::filesystem::path coordenadas;  // empty: no patch file (disc mode needs none)
    LugarArchivo lugarCoordenadas;

    // "file:line:column: " for messages about a place in the file.
    std::string en(LugarArchivo lugar) const;
};

struct LecturaEscenarios {
    std::optional<ArchivoEscenarios> archivo;
    std::string error;
};

LecturaEscenarios leerEscenarios(const std::filesystem::path& archivo);
// The same from text already in memory (archivo names it in messages and
// anchors relative paths). tablaAjena names one more root table, left to
// the caller's own reader (a sensitivity study's "sensibilidad").
LecturaEscenarios analizarEscenarios(std::string_view texto, const std::filesystem::path& archivo,
                                     std::string_view tablaAjena = {});

// The most values a factor may have; more is surely a typing error.
constexpr std::size_t kMaxValoresFactor = 10'000'000;

}  // namespace pradelia
