// The tables of a sensitivity study: muestras.csv (every evaluation: the
// point, its place in the design, the year, the factors' values and the
// results, enough to redo any analysis elsewhere) and indices.csv (tidy:
// one index per row). Values are written in their shortest exact text, so a
// part's muestras.csv read back gives the very numbers the run had.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/esquema_tabla.h"
#include "io/lote_escritura.h"
#include "model/sensibilidad/estudio_sensibilidad.h"

namespace pradelia {

struct DisenoCorrido {
    const EstudioSensibilidad& estudio;
    const std::vector<double>& unitario;  // disenoUnitario
    const PuntosEscenarios& puntos;       // in the factors' units
    const std::vector<int>& anios;        // empty: a one-year weather table
};

std::string textoIndices(const std::vector<FilaIndice>& filas);

// The text of muestras.csv for points [desde, hasta), every year of each,
// handed to escribir a point at a time (the header with the first): the text
// is never held whole. "" or escribir's first error.
std::string generarMuestras(const DisenoCorrido& d, const ResultadosSensibilidad& r,
                            std::size_t desde, std::size_t hasta,
                            const std::function<std::string(const std::string&)>& escribir);

// The tables a run writes: muestras.csv, and indices.csv with the indices.
std::vector<std::string> tablasSensibilidad(bool conIndices);

// The columns of each table, with type, meaning and unit, for its sidecar.
std::vector<CampoTabla> camposMuestras(const DisenoCorrido& d);
std::vector<CampoTabla> camposIndices();

// Puts the study's tables for directorio into lote (confirmed by the
// caller, with the folder's other tables): muestras.csv of points
// [desde, hasta), every year of each, streamed to disk a point at a time (its
// text is never held whole), indices.csv when filas is given, and the
// sidecar of each with procedencia's origin. "" or a message.
std::string escribirTablasSensibilidad(LoteEscritura& lote, const std::filesystem::path& directorio,
                                       const DisenoCorrido& d, const ResultadosSensibilidad& r,
                                       std::size_t desde, std::size_t hasta,
                                       const std::vector<FilaIndice>* filas,
                                       const EsquemaTabla& procedencia);

// Reads a part's muestras.csv into r (sized for the whole design), marking
// each point read in leidos; row by row, so a part of any size joins. Every row must be the one
// this design would write for its point: a part of another file, seed or design is refused. Returns
// "" or a message naming the file and the line.
std::string leerMuestrasParte(const std::filesystem::path& archivo, const DisenoCorrido& d,
                              ResultadosSensibilidad& r, std::vector<char>& leidos);

}  // namespace pradelia
