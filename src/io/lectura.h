// The outcome of reading one input file: an error that stops the run (the
// message names the file), warnings about what was ignored, and the console
// echo the reader writes to standard output.
#pragma once

#include <string>
#include <vector>

namespace pradelia {

struct Lectura {
    std::string error;
    std::vector<std::string> avisos;
    std::string eco;
    bool ok() const { return error.empty(); }
};

}  // namespace pradelia
