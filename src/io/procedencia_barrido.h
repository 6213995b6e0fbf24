// Where a sweep's tables come from: the fingerprint of everything that
// determines their rows, and the input files the sidecars name. Scenario
// sweeps, sensitivity studies and single runs list their inputs alike.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "io/esquema_tabla.h"
#include "io/lector_escenarios.h"

namespace pradelia {

// The files a weather source stands for: every regular file of a folder, in
// name order; a file (or a path that is not there) stands for itself.
std::vector<std::filesystem::path> archivosDeClima(const std::filesystem::path& clima);

// Where a single run's table came from, for its sidecar: the command line
// (empty from the window) and the files the run reads, each with its SHA-256:
// the weather (clima, every file of a folder; weather.dat of directorio when
// empty), soil and patch files (those of directorio when empty). A file that
// is not there (a folder without coordenadas.dat) is left out.
EsquemaTabla procedenciaCorrida(const std::filesystem::path& directorio,
                                const std::vector<std::filesystem::path>& clima,
                                const std::filesystem::path& suelo,
                                const std::filesystem::path& coordenadas,
                                std::vector<std::string> lineaComandos);

// The fingerprint of everything that determines a sweep's rows: the
// program's version, the study file's bytes (its factors, years and seed),
// and the bytes of every weather, soil and patch file it names. The same
// files go to procedencia with their own SHA-256, and the study file with its
// text. "" or a message naming the file that could not be read.
std::string calcularHuella(const ArchivoEscenarios& a, std::string& huella,
                           EsquemaTabla& procedencia);

// Appends to procedencia every weather, soil and patch file the study file
// names, each with its SHA-256, in that order (a weather folder: each of its
// files). "" or a message naming the file that could not be read.
std::string agregarEntradasEstudio(const ArchivoEscenarios& a, EsquemaTabla& procedencia);

// The key of a table's sidecar that holds that fingerprint.
constexpr const char* kClaveHuella = "huella";

// Whether a part's table (--parte) comes from the study of fingerprint
// huella, by its sidecar; "" or a message naming the table and the study
// file. Parts of another file, seed, weather, soil or program version are
// refused before any row is read.
std::string comprobarHuellaParte(const std::filesystem::path& tabla, const std::string& huella,
                                 const std::filesystem::path& estudio);

}  // namespace pradelia
