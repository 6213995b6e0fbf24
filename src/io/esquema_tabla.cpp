#include "io/esquema_tabla.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "io/archivo_entrada.h"
#include "io/huella.h"

namespace pradelia {

namespace {

using Json = nlohmann::ordered_json;

// Key of the program's own metadata in the sidecar (custom properties are
// allowed beside a Table Schema's own).
constexpr const char* kClavePrograma = "pradelia";

// The unit of a column that has none (a name, a count, a seed), so that every
// field says its unit and a reader never has to guess what a missing one means.
constexpr const char* kSinUnidad = "-";

std::string ahoraIso8601() {
    const std::time_t ahora = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&ahora, &utc);
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return texto;
}

}  // namespace

std::filesystem::path archivoEsquema(const std::filesystem::path& tabla) {
    std::filesystem::path sidecar = tabla;
    sidecar += ".json";
    return sidecar;
}

std::string agregarEntrada(EsquemaTabla& esquema, const std::filesystem::path& archivo) {
    std::string error;
    const std::string hex = sha256Archivo(archivo, error);
    if (!error.empty()) return error;
    esquema.entradas.push_back({archivo.string(), hex});
    return {};
}

std::string generarEsquemaTabla(const EsquemaTabla& e) {
    Json campos = Json::array();
    for (const CampoTabla& c : e.campos) {
        campos.push_back({{"name", c.nombre},
                          {"type", c.tipo},
                          {"description", c.descripcion},
                          {"unit", c.unidad.empty() ? kSinUnidad : c.unidad}});
    }
    Json programa = {{"programa", "pradelia"},
                     {"version", versionPrograma()},
                     {"commit", commitPrograma()},
                     {"fecha", e.fecha.empty() ? ahoraIso8601() : e.fecha},
                     {"lineaComandos", e.lineaComandos}};
    if (e.escenario)
        programa["escenario"] = {{"archivo", e.escenario->string()},
                                 {"sha256", sha256(e.escenarioTexto)},
                                 {"contenido", e.escenarioTexto}};
    Json entradas = Json::array();
    for (const ArchivoLeido& a : e.entradas)
        entradas.push_back({{"archivo", a.ruta}, {"sha256", a.sha256}});
    programa["entradas"] = std::move(entradas);
    for (const auto& [clave, valor] : e.extra) programa[clave] = valor;

    // An empty cell is a missing value (a refused season has no results).
    const Json esquema = {{"fields", std::move(campos)},
                          {"missingValues", Json::array({""})},
                          {kClavePrograma, std::move(programa)}};
    return esquema.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::string leerExtraEsquema(const std::filesystem::path& sidecar, const std::string& clave,
                             std::string& error) {
    error.clear();
    const ArchivoEntrada archivo = cargarArchivoEntrada(sidecar);
    if (archivo.estado != ArchivoEntrada::Estado::Leido) {
        error = sidecar.string() + ": " +
                (archivo.motivo.empty() ? std::string("no se pudo leer") : archivo.motivo) + ".";
        return {};
    }
    const Json json = Json::parse(archivo.texto, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = sidecar.string() + ": no es un esquema JSON válido.";
        return {};
    }
    const auto programa = json.find(kClavePrograma);
    if (programa == json.end() || !programa->is_object()) return {};
    const auto valor = programa->find(clave);
    if (valor == programa->end() || !valor->is_string()) return {};
    return valor->get<std::string>();
}

}  // namespace pradelia
