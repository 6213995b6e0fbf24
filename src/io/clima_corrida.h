// The weather of one run: weather.dat of the working directory, or a source
// the user chose (DSSAT, NASA POWER) with the year its season starts. A run
// on a dated source names the source and the year in its log and report.
#pragma once

#include <filesystem>
#include <memory>

#include "io/fuente_clima.h"
#include "io/lectura.h"
#include "model/entradas.h"
#include "model/parametros.h"
#include "model/resultado.h"

namespace pradelia {

// A season's table as the source fills it, before the run's weather
// modifications: kept by a caller that runs many seasons on one source.
struct TablaTemporada {
    int anio = 0, diaIni = 0, diaFin = 0;
    TablaClima tabla;
};

struct ClimaElegido {
    std::shared_ptr<const FuenteClima> fuente;
    int anio = 0;  // the year the season starts (not used for weather.dat)
    // The table already filled for this year, when its season's days match
    // the run's; otherwise the source fills it again.
    std::shared_ptr<const TablaTemporada> llena = nullptr;
};

// Fills the season's table: from clima when given, else from weather.dat in
// directorio, as the source gives it (the run modifies each simulated day as
// it reads it). An error when the season needs a day the weather lacks, or a
// simulated day, modified, leaves the weather ranges.
Lectura leerClimaCorrida(const ClimaElegido* clima, const std::filesystem::path& directorio,
                         const ParametrosCorrida& p, TablaClima& tabla);

// After the run: records a dated source and its year in the result and
// appends them to the log (nothing for weather.dat), then the weather
// modifications when the run has any.
void anotarClima(const ClimaElegido* clima, ResultadoCorrida& resultado);

}  // namespace pradelia
