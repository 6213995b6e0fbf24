// The weather source of a scenario file, seen as the runner needs it: the
// years it holds, and the 365-position table of a season starting in a year.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/entradas.h"

namespace pradelia {

class FuenteClimaEscenarios {
  public:
    virtual ~FuenteClimaEscenarios() = default;
    // Years in which a season may start; empty for a one-year table
    // (weather.dat), whose seasons have no year.
    virtual std::vector<int> anios() const = 0;
    // Fills tabla for the season diaIni..diaFin starting in anio. Returns why
    // the season cannot run (a day the source lacks), or "" when it can.
    virtual std::string llenarTemporada(int anio, int diaIni, int diaFin,
                                        TablaClima& tabla) const = 0;
};

// Opens the source once; on failure returns nullptr and sets error (naming the file).
std::unique_ptr<FuenteClimaEscenarios> abrirFuenteClima(const std::filesystem::path& ruta,
                                                        std::string& error);

}  // namespace pradelia
