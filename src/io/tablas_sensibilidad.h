// The tables of a sensitivity study: muestras.csv (every evaluation: the
// point, its place in the design, the year, the factors' values and the
// results, enough to redo any analysis elsewhere) and indices.csv (tidy:
// one index per row). Values are written in their shortest exact text, so a
// part's muestras.csv read back gives the very numbers the run had.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/estudio_sensibilidad.h"

namespace pradelia {

struct DisenoCorrido {
    const EstudioSensibilidad& estudio;
    const std::vector<double>& unitario;  // disenoUnitario
    const PuntosEscenarios& puntos;       // in the factors' units
    const std::vector<int>& anios;        // empty: a one-year weather table
};

// Rows of points [desde, hasta), every year of each, with a header.
std::string textoMuestras(const DisenoCorrido& d, const ResultadosSensibilidad& r,
                          std::size_t desde, std::size_t hasta);

std::string textoIndices(const std::vector<FilaIndice>& filas);

// Reads a part's muestras.csv into r (sized for the whole design), marking
// each point read in leidos. Every row must be the one this design would
// write for its point: a part of another file, seed or design is refused.
// Returns "" or a message naming the file and the line.
std::string leerMuestrasParte(const std::filesystem::path& archivo, const DisenoCorrido& d,
                              ResultadosSensibilidad& r, std::vector<char>& leidos);

}  // namespace pradelia
