// Writers of the scenario tables: temporadas.csv (one row per season) and
// resumen.csv (one row per scenario, statistics across its years). One header
// line of names each, so that spreadsheets and pandas read them as they are.
// Both files are written to temporaries and renamed into place only when both
// are complete: a failure never leaves a partial table.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

#include "model/escenario.h"
#include "model/escenario_resultados.h"

namespace pradelia {

// The seasons of tramo, temporadas[i] being season tramo.desde + i; mensajes
// holds the reasons that Temporada::rechazo points at.
struct TablaEscenarios {
    const ConjuntoEscenarios& conjunto;
    Tramo tramo;
    std::span<const Temporada> temporadas;
    std::span<const std::string> mensajes;
};

std::string cabeceraTemporadas(const ConjuntoEscenarios& c);
void escribirTemporadas(const TablaEscenarios& tabla, std::ostream& salida);
void escribirResumen(const TablaEscenarios& tabla, std::ostream& salida);

// Writes temporadas.csv and resumen.csv into directorio (created if missing).
// Returns "" on success, otherwise a message naming the file.
std::string escribirTablasEscenarios(const TablaEscenarios& tabla,
                                     const std::filesystem::path& directorio);

// The text as one CSV field: quoted when it holds a comma, a quote or a line end.
std::string campoCsv(std::string_view texto);

}  // namespace pradelia
