/*
 * Records where a run's or sweep's tables come from. archivosDeClima expands a weather path into
 * files. procedenciaCorrida and agregarEntradasEstudio both list weather, then soil, then patch
 * files into an EsquemaTabla through agregarEntrada, which attaches each file's SHA-256.
 * calcularHuella hashes the program version, the study file's text, the seed and those SHA-256
 * values into one fingerprint. comprobarHuellaParte compares the fingerprint stored in a part's
 * sidecar with it.
 */
#include "io/procedencia_barrido.h"

#include <algorithm>

#include "io/archivo_entrada.h"
#include "io/huella.h"

namespace pradelia {

namespace fs = std::filesystem;

std::vector<fs::path> archivosDeClima(const fs::path& clima) {
    // Errors are kept in error and never reported: a path whose status cannot be read counts as a
    // file, and an entry that cannot be checked is skipped.
    std::error_code error;
    if (!fs::is_directory(clima, error)) return {clima};
    std::vector<fs::path> carpeta;
    for (const auto& entrada : fs::directory_iterator(clima, error))
        if (entrada.is_regular_file(error)) carpeta.push_back(entrada.path());
    // Sorting makes the list, and so the fingerprint built from it, independent of the order the
    // folder is iterated in.
    std::sort(carpeta.begin(), carpeta.end());
    return carpeta;
}

EsquemaTabla procedenciaCorrida(const fs::path& directorio, const std::vector<fs::path>& clima,
                                const fs::path& suelo, const fs::path& coordenadas,
                                std::vector<std::string> lineaComandos) {
    EsquemaTabla procedencia;
    procedencia.lineaComandos = std::move(lineaComandos);
    std::vector<fs::path> archivos;
    for (const fs::path& fuente : clima) {
        const std::vector<fs::path> suyos = archivosDeClima(fuente);
        archivos.insert(archivos.end(), suyos.begin(), suyos.end());
    }
    // With no weather given, the run folder's weather.dat is listed; unlike
    // agregarEntradasEstudio, this loop does not look at what agregarEntrada returns.
    if (clima.empty()) archivos.push_back(directorio / "weather.dat");
    archivos.push_back(suelo.empty() ? directorio / "soil.dat" : suelo);
    archivos.push_back(coordenadas.empty() ? directorio / "coordenadas.dat" : coordenadas);
    for (const fs::path& archivo : archivos) agregarEntrada(procedencia, archivo);
    return procedencia;
}

std::string calcularHuella(const ArchivoEscenarios& a, std::string& huella,
                           EsquemaTabla& procedencia) {
    Huella h;
    // The order of inputs is version, study text, seed, then each file's SHA-256. Changing it
    // changes every fingerprint, so parts written before would be refused by comprobarHuellaParte.
    h.agregar(versionPrograma());
    const ArchivoEntrada escenario = cargarArchivoEntrada(a.archivo);
    if (escenario.estado != ArchivoEntrada::Estado::Leido)
        return "No se pudo leer el archivo " + a.archivo.string() + ".";
    h.agregar(escenario.texto);
    h.agregar(std::to_string(a.conjunto.semilla));
    procedencia.escenario = a.archivo;
    procedencia.escenarioTexto = escenario.texto;

    // procedencia may already hold entries, so only those this call appends, from desde on, enter
    // the fingerprint.
    const std::size_t desde = procedencia.entradas.size();
    if (std::string problema = agregarEntradasEstudio(a, procedencia); !problema.empty())
        return problema;
    for (std::size_t i = desde; i < procedencia.entradas.size(); ++i)
        h.agregar(procedencia.entradas[i].sha256);
    huella = h.hex();
    return {};
}

std::string agregarEntradasEstudio(const ArchivoEscenarios& a, EsquemaTabla& procedencia) {
    std::vector<fs::path> archivos = archivosDeClima(a.clima);
    archivos.insert(archivos.end(), a.suelos.begin(), a.suelos.end());
    if (!a.coordenadas.empty()) archivos.push_back(a.coordenadas);
    for (const fs::path& archivo : archivos)
        if (std::string problema = agregarEntrada(procedencia, archivo); !problema.empty())
            return problema;
    return {};
}

std::string comprobarHuellaParte(const fs::path& tabla, const std::string& huella,
                                 const fs::path& estudio) {
    const fs::path sidecar = archivoEsquema(tabla);
    std::string error;
    const std::string suya = leerExtraEsquema(sidecar, kClaveHuella, error);
    // A sidecar that cannot be read, or one with no or an empty huella key, is refused with the
    // same message.
    if (!error.empty() || suya.empty())
        return tabla.string() + ": falta la huella de su corrida en " +
               sidecar.filename().string() +
               " (¿una parte de otra versión del programa?): no se puede unir.";
    if (suya != huella)
        return tabla.string() + ": es de otro experimento: su huella no es la de " +
               estudio.string() +
               " (difieren el archivo de escenarios, la semilla, los archivos de clima o de "
               "suelo, o la versión del programa).";
    return {};
}

}  // namespace pradelia
