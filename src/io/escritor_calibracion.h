// Tables of a calibration: calibracion.csv (each fitted name: base value,
// best value, bounds, whether it ended on a bound), ajuste.csv before and
// after (the fit statistics with a first column `momento`), pares.csv after,
// traza.csv (every evaluation: its search, objective and values) and
// coeficientes.toml, the best values as a table a run or scenario file takes.
// All written as one lot into the output folder, each table with its schema
// sidecar.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "io/esquema_tabla.h"
#include "io/lote_escritura.h"
#include "model/ajuste/calibracion.h"

namespace pradelia {

std::string generarTablaCalibracion(std::span<const Ajustable> ajustables,
                                    const ResultadoCalibracion& r);
std::string generarTraza(std::span<const Ajustable> ajustables, const ResultadoCalibracion& r);
std::string generarAjusteAntesDespues(const ResultadoCalibracion& r, const Observaciones& obs);
std::string generarValoresToml(std::span<const Ajustable> ajustables, const ResultadoCalibracion& r,
                               const std::string& origen);

// The tables a calibration writes, in its output folder.
const std::vector<std::string>& tablasCalibracion();

// Puts every table for directorio into lote (confirmed by the caller); "" or
// a message naming the file that failed. procedencia: the command line and
// input files for the sidecars.
std::string escribirCalibracion(LoteEscritura& lote, const std::filesystem::path& directorio,
                                std::span<const Ajustable> ajustables,
                                const ResultadoCalibracion& r, const Observaciones& obs,
                                const std::string& origen, const EsquemaTabla& procedencia);

// The columns of calibracion.csv and traza.csv, for their sidecars.
std::vector<CampoTabla> camposCalibracion();
std::vector<CampoTabla> camposTraza(std::span<const Ajustable> ajustables);

// Where a value sits against its bounds: "desde", "hasta" or "no".
std::string_view enLimite(const Ajustable& a, double valor);

}  // namespace pradelia
