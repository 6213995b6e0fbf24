/*
 * Manages a study's output folder. tablasDeEstudio names every table a study can write.
 * SalidaEstudio::abrir creates the folder, takes its lock and tries each planned table and its
 * sidecar through the write lot. confirmar commits the lot, then removes the known tables this run
 * did not write. avisoTablasQuitadas turns those removals into one warning line.
 */
#include "io/salida_estudio.h"

#include <algorithm>
#include <system_error>

#include "io/esquema_tabla.h"

namespace pradelia {

namespace fs = std::filesystem;

const std::vector<std::string>& tablasDeEstudio() {
    static const std::vector<std::string> tablas{
        "temporadas.csv", "resumen.csv",     "ajuste.csv", "pares.csv",        "muestras.csv",
        "indices.csv",    "calibracion.csv", "traza.csv",  "coeficientes.toml"};
    return tablas;
}

namespace {

bool esCsv(const std::string& tabla) {
    return tabla.ends_with(".csv");
}

}  // namespace

// For each known table not in escritas, removes the table and, for a .csv, its sidecar from
// archivoEsquema; it returns only the paths actually removed.
std::vector<fs::path> quitarTablasNoEscritas(const fs::path& directorio,
                                             const std::vector<std::string>& escritas) {
    std::vector<fs::path> quitadas;
    for (const std::string& tabla : tablasDeEstudio()) {
        if (std::find(escritas.begin(), escritas.end(), tabla) != escritas.end()) continue;
        std::vector<fs::path> archivos{directorio / tabla};
        if (esCsv(tabla)) archivos.push_back(archivoEsquema(directorio / tabla));
        for (const fs::path& archivo : archivos) {
            // Only a plain file of that name is ours; a folder or a link is the user's.
            std::error_code error;
            if (fs::symlink_status(archivo, error).type() != fs::file_type::regular) continue;
            // A failed removal is silent and leaves the path out of the returned list.
            if (fs::remove(archivo, error)) quitadas.push_back(archivo);
        }
    }
    return quitadas;
}

std::string avisoTablasQuitadas(const std::vector<fs::path>& quitadas) {
    if (quitadas.empty()) return {};
    std::string lista;
    // Paths are joined with ", ", so two removals read "a, b" before the final period.
    for (const fs::path& p : quitadas) lista += (lista.empty() ? "" : ", ") + p.string();
    return "aviso: se quitaron tablas de una corrida anterior que esta no escribe: " + lista + ".";
}

std::string SalidaEstudio::abrir(const fs::path& directorio,
                                 const std::vector<std::string>& tablas) {
    directorio_ = directorio;
    tablas_ = tablas;
    // The folder is created through the lot, so a lot that fails removes it again; the lock is
    // taken after that.
    if (std::string error = lote_.crearDirectorio(directorio); !error.empty()) return error;
    if (std::string error = bloqueo_.tomar(directorio, false); !error.empty()) return error;
    // Each table's temporary is created and dropped at once: the folder
    // takes new files, and no folder sits in a table's place.
    for (const std::string& tabla : tablas) {
        std::vector<fs::path> archivos{directorio / tabla};
        if (esCsv(tabla)) archivos.push_back(archivoEsquema(directorio / tabla));
        for (const fs::path& archivo : archivos) {
            std::size_t indice = 0;
            const std::string error = lote_.abrir(archivo, indice);
            if (!error.empty()) return error;
            // The index is dropped at once: these temporaries only prove the table can be created
            // and are never written.
            lote_.quitar(indice);
        }
    }
    return {};
}

std::string SalidaEstudio::confirmar(std::vector<fs::path>& quitadas) {
    // Old tables are removed only after every new one is in place; a failed commit leaves the
    // previous run's files, stale ones included.
    if (std::string error = lote_.confirmar(); !error.empty()) return error;
    quitadas = quitarTablasNoEscritas(directorio_, tablas_);
    return {};
}

}  // namespace pradelia
