// What a step of the day works on: the run parameters, the run state, the
// generator and the text the run says besides its state (log entries, console
// "cambio:" lines, warnings, the crop caption) and whether it paints images. Steps write the state
// and those texts, never chart points, and never call one another; one output stage turns the state
// into what the caller asked for once the season ends.
#pragma once

#include <string>
#include <vector>

#include "model/estado.h"
#include "model/generador.h"
#include "model/parametros.h"
#include "model/registro.h"

namespace pradelia {

struct Corrida {
    const ParametrosCorrida& p;
    EstadoCorrida& e;
    GeneradorAleatorio& azar;
    // Switched off (RegistroCorrida::activo) when the caller does not keep it.
    RegistroCorrida& registro;
    std::string& consola;              // "cambio: " diagnostics
    std::vector<std::string>& avisos;  // input that was ignored or skipped
    // Caption of LabelCultivo1 the crop step sets; the driver keeps the last.
    const char* etiquetaCultivo = nullptr;
    // false: the raster images are neither blanked nor painted (nothing the
    // model computes reads their pixels; the covered cells are counted apart).
    bool imagenes = true;
};

}  // namespace pradelia
