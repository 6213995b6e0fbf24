// The run parameters a scenario file may set or vary, named by their
// command-line option without the dashes, with unit and valid range. The
// scenario reader, the runner and the tests find parameters only through here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/catalogo_parametros.h"

namespace pradelia {

struct ParametroEscenario {
    std::string_view nombre;    // command-line option without the dashes, e.g. "fecha-siembra"
    std::string_view etiqueta;  // the window's label
    std::string_view unidad;
    TipoParametro tipo;
    double minimo;  // valid range, both ends included
    double maximo;
    void (*asignar)(ParametrosCorrida&, double valor);
    double (*leer)(const ParametrosCorrida&);
};

std::span<const ParametroEscenario> parametrosEscenario();

// nullptr when no parameter has that name.
const ParametroEscenario* buscarParametroEscenario(std::string_view nombre);

// The candidate closest to nombre by edit distance (case ignored).
std::string nombreMasParecido(std::string_view nombre,
                              std::span<const std::string_view> candidatos);

}  // namespace pradelia
