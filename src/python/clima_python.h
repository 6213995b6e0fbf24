// pradelia.Clima: a weather source opened once (DSSAT folder or files, NASA
// POWER, weather.dat) and shared by every season run from Python, so that a
// loop of thousands of seasons reads its files only once.
#pragma once

#include <pybind11/pybind11.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "io/clima_corrida.h"
#include "io/fuente_clima.h"

namespace pradelia {

// Season tables already filled from the source, by year and first and last
// day, shared by the threads that run seasons on it.
class TablasGuardadas {
  public:
    // The table of the season, filled now or before; null when the source
    // lacks a day it needs (the run then words the refusal).
    std::shared_ptr<const TablaTemporada> tabla(const FuenteClima& fuente, int anio, int diaIni,
                                                int diaFin);

  private:
    std::mutex cerrojo_;
    std::map<std::tuple<int, int, int>, std::shared_ptr<const TablaTemporada>> tablas_;
};

struct ClimaPython {
    std::shared_ptr<const FuenteClima> fuente;
    std::vector<std::string> avisos;  // files of a folder left aside, input ignored
    std::shared_ptr<TablasGuardadas> tablas = std::make_shared<TablasGuardadas>();
};

void registrarClima(pybind11::module_& m);

}  // namespace pradelia
