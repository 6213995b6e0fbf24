// What a run shows: the run state, the run log, the chart points of every
// named series in the order appended, the crop label caption, the console
// diagnostics and the warnings. The window, the command line and the tests
// all read the same result.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogos/catalogo_series.h"
#include "model/estado.h"
#include "model/parametros.h"
#include "model/registro.h"

namespace pradelia {

struct Punto {
    double x;
    double y;
};

struct ResultadoCorrida {
    ResultadoCorrida();

    ParametrosCorrida parametros;
    // Large fixed tables, on the heap; one result serves run after run, and a
    // run clears only what the run before it wrote.
    EstadoPropio estado;
    RegistroCorrida registro;
    std::array<std::vector<Punto>, kNumSeries> series;
    // Caption of LabelCultivo1 after the run; empty when the run did not set it.
    std::string etiquetaCultivo;
    // Diagnostics the model writes to standard output ("cambio: " lines).
    std::string consola;
    // The dated weather source (DSSAT, NASA POWER) and the year the season
    // starts; fuenteClima is empty for weather.dat.
    std::string fuenteClima;
    int anioClima = 0;
    // Warnings about input that was ignored or skipped.
    std::vector<std::string> avisos;

    const std::vector<Punto>& puntos(Serie serie) const {
        return series[static_cast<std::size_t>(serie)];
    }
};

}  // namespace pradelia
