// Finds a non-ASCII character outside the strings and comments of a TOML
// text. TOML allows such characters only inside those, and the packaged
// toml++ 3.3 reaches undefined behaviour when it meets one elsewhere (its
// whitespace test has no case for U+00A1..U+0499: "año = 1" triggers it),
// so the scenario reader refuses them before the text reaches the parser.
#pragma once

#include <optional>
#include <string_view>

namespace pradelia {

struct PosicionTexto {
    int linea = 1;    // 1-based
    int columna = 1;  // 1-based, in characters
};

std::optional<PosicionTexto> noAsciiFueraDeCadenas(std::string_view toml);

}  // namespace pradelia
