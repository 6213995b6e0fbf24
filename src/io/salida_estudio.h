// The output folder of a study (a sweep, a sensitivity study, a
// calibration), taken before the work starts: created if missing, locked
// against another run writing there (which also removes the temporaries a
// killed run left), and every table's place tried, so that a folder that
// cannot hold the tables is found in a moment, not after hours of seasons.
// The tables then go into the lot, replaced together by confirmar().
//
// A run owns its folder's set of study tables: the tables of ours that an
// earlier run left and this one does not write (a fit beside a sweep
// without observations, a whole study's indices beside a part's samples)
// are removed once the new ones are in place, each named.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "io/bloqueo_directorio.h"
#include "io/lote_escritura.h"

namespace pradelia {

// Every table a study writes in its output folder; a .csv has its schema
// sidecar NOMBRE.csv.json beside it.
const std::vector<std::string>& tablasDeEstudio();

// Removes from directorio the study tables (and their sidecars) not in
// escritas; returns the paths removed, in the order of tablasDeEstudio.
std::vector<std::filesystem::path> quitarTablasNoEscritas(const std::filesystem::path& directorio,
                                                          const std::vector<std::string>& escritas);

// "aviso: …" naming the files removed, or "" when there are none.
std::string avisoTablasQuitadas(const std::vector<std::filesystem::path>& quitadas);

class SalidaEstudio {
  public:
    // Creates and locks directorio, and tries the place of each table named
    // in tablas (and of its sidecar). "" or a message naming the folder or
    // the table.
    std::string abrir(const std::filesystem::path& directorio,
                      const std::vector<std::string>& tablas);

    LoteEscritura& lote() { return lote_; }
    const std::filesystem::path& directorio() const { return directorio_; }

    // Replaces the tables of the lot, then removes those of an earlier run
    // that this one did not write (quitadas). "" or a message.
    std::string confirmar(std::vector<std::filesystem::path>& quitadas);

  private:
    std::filesystem::path directorio_;
    std::vector<std::string> tablas_;
    LoteEscritura lote_;
    BloqueoDirectorio bloqueo_;
};

}  // namespace pradelia
