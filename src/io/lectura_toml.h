// What the readers of study files (scenarios, sensitivity, calibration) share
// on top of toml++: the place of a node in the file, the refusal that names
// that place, numbers as the file writes them, and the "unknown name; did you
// mean" message.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// "file:line:column: ", for messages about a place in the file.
std::string enArchivo(const std::filesystem::path& archivo, LugarArchivo lugar);

// Parses a study file's text and hands the root table to leer. A character
// that is not ASCII outside a string or a comment (names are written without
// accents), a TOML syntax error, or an ErrorArchivoToml thrown by leer is
// refused with its place: "" or the message.
std::string analizarToml(std::string_view texto, const std::filesystem::path& archivo,
                         const std::function<void(const toml::table&)>& leer);

// The entries of a table of factors in the order they are written (the table
// iterates by name). A coefficient is "coef.NAME" quoted, or coef.NAME as a
// dotted key: the subtable "coef", whose entries are taken one by one, with
// coeficiente set (their key is NAME alone).
struct EntradaFactor {
    const toml::key* clave;
    const toml::node* valor;
    bool coeficiente;
};
// Refuses the table when two entries name the same factor ("coef.NAME"
// quoted and coef.NAME dotted): the later one in the file, with the line of
// the other.
std::vector<EntradaFactor> factoresEnOrden(const toml::table& tabla);

// nombres[i] was written at lugares[i]: a name given twice is refused at its
// later place, naming the line of the earlier one.
void rechazarNombresRepetidos(std::span<const std::string> nombres,
                              std::span<const toml::source_region> lugares);

}  // namespace pradelia
