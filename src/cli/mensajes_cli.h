// The command line's refusals in the program's own words: CLI11's English
// messages ("The following argument was not expected", "Could not convert")
// become Spanish ones that name the option and the closest valid one.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pradelia {

// The message for a parse error of app, ending with a line feed; "" for
// --help, which is no error.
std::string mensajeErrorCli(const CLI::App& app, const CLI::ParseError& e);

// The fixed words of CLI11's --help ("Usage", "Options", "TEXT") in Spanish.
void ayudaEnCastellano(CLI::App& app);

// The name among candidatos closest to nombre, for "¿quiso decir …?".
std::string masParecido(std::string_view nombre, const std::vector<std::string>& candidatos);

}  // namespace pradelia
