// Field observations to compare a run with: one measured value of a daily
// output (on a Julian day) or of a season result (once a season), in the
// units of its catalogue, with its standard deviation when known. The
// variables observable are the daily outputs of catalogo_salidas followed by
// the season results of escenario_resultados, in one numbering.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/parametros.h"

namespace pradelia {

struct Observacion {
    int linea = 0;             // line of the observations file, for messages
    int anio = 0;              // year the season starts; 0 while only the date's year is known
    int anioFecha = 0;         // calendar year of a date given as fecha; 0 with dia
    int dia = 0;               // Julian day 1..365; 0 for a season result without a day
    std::size_t variable = 0;  // index in variablesObservables()
    double valor = 0;
    std::optional<double> de;                // standard deviation, same unit
    std::optional<std::uint64_t> escenario;  // 1-based scenario number of a sweep
};

struct Observaciones {
    std::vector<Observacion> filas;  // in file order
    std::string archivo;             // for messages
};

// Every name an observation may give: the daily outputs, then the season results.
std::size_t numVariablesObservables();
std::string_view nombreVariable(std::size_t variable);
std::string_view unidadVariable(std::size_t variable);
bool esVariableDiaria(std::size_t variable);
std::optional<std::size_t> buscarVariable(std::string_view nombre);
std::vector<std::string_view> nombresVariables();

// Where an observation falls in the season of p: the year the season starts
// (a fecha in the second calendar year of a season that crosses the year end
// belongs to the season of the year before) and the simulation day (0 for a
// season result). An empty message when it falls inside the season.
struct UbicacionObservacion {
    int anio = 0;
    int dia = 0;  // simulation day 1..nDias, or 0
    std::string error;
};
UbicacionObservacion ubicarObservacion(const Observacion& o, const ParametrosCorrida& p);

}  // namespace pradelia
