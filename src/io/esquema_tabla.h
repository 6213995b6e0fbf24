// The schema sidecar of a table: NAME.csv.json beside NAME.csv, a
// Frictionless Table Schema (https://specs.frictionlessdata.io/table-schema/)
// whose fields give each column's name, type, meaning and unit, plus where
// the table came from: the program's version and commit, the command line or
// the scenario file (its text and SHA-256), the input files read with their
// SHA-256, the date of the run, and whatever the writer adds (a part's
// fingerprint). pandas, R and Frictionless tools read the columns' types from
// it; a person reads where the numbers came from.
//
// Usage:
//   EsquemaTabla e;
//   e.campos = {{"anio", "integer", "Año de la temporada", ""}, ...};
//   e.lineaComandos = {argv, argv + argc};
//   agregarEntrada(e, "/datos/clima.WTH");        // named with its SHA-256
//   e.extra.push_back({"huella", huella});
//   lote.agregar(archivoEsquema(tabla), generarEsquemaTabla(e));
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pradelia {

struct CampoTabla {
    std::string nombre;
    std::string tipo;  // Table Schema type: "integer", "number" or "string"
    std::string descripcion;
    std::string unidad;  // "" for none
};

struct ArchivoLeido {
    std::string ruta;
    std::string sha256;
};

struct EsquemaTabla {
    std::vector<CampoTabla> campos;
    std::vector<std::string> lineaComandos;          // the program's arguments, argv[0] first
    std::optional<std::filesystem::path> escenario;  // the study file, when there is one
    std::string escenarioTexto;                      // its bytes
    std::vector<ArchivoLeido> entradas;              // weather, soil and other inputs
    std::vector<std::pair<std::string, std::string>> extra;  // written under "pradelia"
    std::string fecha;  // ISO 8601 UTC; the present moment when empty
};

// NAME.csv.json beside NAME.csv.
std::filesystem::path archivoEsquema(const std::filesystem::path& tabla);

// Adds an input file with its SHA-256. "" or a message naming the file.
std::string agregarEntrada(EsquemaTabla& esquema, const std::filesystem::path& archivo);

// The sidecar's JSON text (UTF-8; bytes that are not UTF-8 are replaced).
std::string generarEsquemaTabla(const EsquemaTabla& esquema);

// One string of the writer's extra metadata read back from a sidecar; empty
// when the sidecar has none. error says why a sidecar could not be read.
std::string leerExtraEsquema(const std::filesystem::path& sidecar, const std::string& clave,
                             std::string& error);

// The program's version ("1.0") and the commit it was built from ("" when
// unknown), as the sidecars record them.
const char* versionPrograma();
const char* commitPrograma();

}  // namespace pradelia
