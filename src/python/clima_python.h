// pradelia.Clima: a weather source opened once (DSSAT folder or files, NASA
// POWER, weather.dat) and shared by every season run from Python, so that a
// loop of thousands of seasons reads its files only once.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>
#include <vector>

#include "io/fuente_clima.h"

namespace pradelia {

struct ClimaPython {
    std::shared_ptr<const FuenteClima> fuente;
    std::vector<std::string> avisos;  // files of a folder left aside, input ignored
};

void registrarClima(pybind11::module_& m);

}  // namespace pradelia
