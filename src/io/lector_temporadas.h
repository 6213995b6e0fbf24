// Reader of the temporadas.csv of a part (--parte K/N), to join the parts of
// a run into the tables of the whole run. Each row is checked against the
// scenario set: its header, scenario, factor values and year.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/escenario.h"
#include "model/escenario_resultados.h"

namespace pradelia {

struct UnionTemporadas {
    std::vector<Temporada> temporadas;  // every season of the set
    std::vector<char> vistas;           // 1 once a part gave the season
    std::vector<std::string> mensajes;  // reasons of refused seasons
};

void prepararUnion(const ConjuntoEscenarios& c, UnionTemporadas& u);

// Adds the rows of one part. Returns "" or a message naming the file and line.
std::string leerTemporadasParte(const std::filesystem::path& archivo, const ConjuntoEscenarios& c,
                                UnionTemporadas& u);

// "" when every season was given, otherwise which one is missing.
std::string verificarUnion(const ConjuntoEscenarios& c, const UnionTemporadas& u);

}  // namespace pradelia
