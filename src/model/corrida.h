// The run driver: ejecutarCorrida runs one season from the run-parameter
// record and the inputs already read, and fills the run result.
#pragma once

#include <cstdint>
#include <string>

#include "model/catalogos/catalogo_parametros.h"
#include "model/entradas.h"
#include "model/generador.h"
#include "model/parametros.h"
#include "model/resultado.h"

namespace pradelia {

struct EntradasCorrida {
    const TablaClima& clima;
    const PerfilSuelo& suelo;
    const ListaCoordenadas& coordenadas;
};

// A refusal of the run-parameter record: the label of the field at fault, its
// catalogue row and the message to show. Empty when the record can be run.
struct RechazoParametros {
    std::string campo;
    std::string mensaje;
    const DescripcionParametro* parametro = nullptr;
    explicit operator bool() const { return !mensaje.empty(); }
};

// Every field the run uses against its range in the parameter catalogue, in
// catalogue order, then every coefficient against the coefficient catalogue
// (campo is then the coefficient's name and parametro nullptr).
RechazoParametros validarParametros(const ParametrosCorrida& p);

// What a caller wants of a run besides its state, its warnings and console
// lines: the window and a single run want everything; a sweep, which reads only
// the state at the end of the season, nothing more. What is not asked for is
// left empty (the images: as the last run that painted them left them).
struct PedidoCorrida {
    bool puntos = true;    // the chart points of every series
    bool registro = true;  // the run log
    bool imagenes = true;  // the raster images of the grid
};
constexpr PedidoCorrida kSoloTemporada{false, false, false};

// Runs the season. The parameters must have passed validarParametros.
// The result is cleared first, so one result can serve run after run.
void ejecutarCorrida(const ParametrosCorrida& p, const EntradasCorrida& entradas,
                     std::uint32_t semilla, ResultadoCorrida& resultado, PedidoCorrida pedido = {});

}  // namespace pradelia
