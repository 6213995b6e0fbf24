// Reader of a temporadas.csv written by this program, row by row: a part's
// table (--parte K/N) joined by --unir, or the rows a stopped sweep kept for
// --continuar. Each row must be the next season of the scenario set: its
// scenario, factor values and year, finite results, and the season's own
// seed; a row cut short (no line end) is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_resultados.h"

namespace pradelia {

class LectorTemporadas {
  public:
    // Opens the table and checks its header. "" or a message naming the file.
    std::string abrir(const std::filesystem::path& archivo, const ConjuntoEscenarios& c);

    // Reads the next row as season t into temporada (motivo: the reason of a
    // refused season). False at the end of the table, or with error set
    // (naming file and line) when the row is not season t's.
    bool siguiente(std::uint64_t t, Temporada& temporada, std::string& motivo, std::string& error);

  private:
    std::string fallo(const std::string& motivo) const;

    std::filesystem::path archivo_;
    const ConjuntoEscenarios* conjunto_ = nullptr;
    std::ifstream entrada_;
    std::string linea_;
    std::size_t numero_ = 0;
};

}  // namespace pradelia
