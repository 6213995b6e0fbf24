// Replaces a file atomically: the text goes to a temporary file in the same
// directory, which is then renamed over the old one, so a failed write never
// leaves a truncated file behind. Several files written as one: LoteEscritura.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pradelia {

// Returns an empty string on success, otherwise a message naming the file.
std::string escribirAtomico(const std::filesystem::path& archivo, std::string_view contenido);

// The text with every character of U+0000..U+00FF as one Windows-1252 byte
// (the program's literals use no other characters).
std::string aWindows1252(std::string_view utf8);

}  // namespace pradelia
