/*
 * Streams one slice of a scenario sweep into temporadas.csv and resumen.csv in a directory,
 * through one LoteEscritura batch. abrir writes both headers. agregar then takes each season in
 * order. A run ends with confirmar, which stages the whole tables and all sidecars, commits, and
 * drops any leftover partial file. It can instead end with conservarParcial, which keeps the
 * season rows so far as temporadas.csv.parcial. siguiente_, starting at tramo.desde, numbers the
 * next season for both the rows and the summary accumulator.
 */
#include "io/flujo_escenarios.h"

namespace pradelia {

namespace fs = std::filesystem;

fs::path archivoParcial(const fs::path& directorio) {
    return directorio / "temporadas.csv.parcial";
}

FlujoEscenarios::FlujoEscenarios(const ConjuntoEscenarios& c, Tramo tramo, std::string huella,
                                 EsquemaTabla procedencia)
    : c_(c),
      tramo_(tramo),
      huella_(std::move(huella)),
      procedencia_(std::move(procedencia)),
      acumulador_(c, tramo),
      avisos_(c),
      siguiente_(tramo.desde) {}

std::string FlujoEscenarios::abrir(const fs::path& directorio) {
    directorio_ = directorio;
    if (std::string error = lote_.crearDirectorio(directorio); !error.empty()) return error;
    if (std::string error = lote_.abrir(directorio / "temporadas.csv", temporadas_); !error.empty())
        return error;
    if (std::string error = lote_.abrir(directorio / "resumen.csv", resumen_); !error.empty())
        return error;
    if (std::string error = lote_.escribir(temporadas_, cabeceraTemporadas(c_) + '\n');
        !error.empty())
        return error;
    return lote_.escribir(resumen_, cabeceraResumen(c_) + '\n');
}

// The season's row is written first, and filas_ is then reused for any resumen row the accumulator
// finishes. A failed write returns before siguiente_ advances, so the season count stays put.
std::string FlujoEscenarios::agregar(const Temporada& temporada, std::string_view motivo) {
    filas_.clear();
    agregarFilaTemporada(c_, siguiente_, temporada, motivo, avisos_.texto(siguiente_, temporada),
                         filas_);
    if (std::string error = lote_.escribir(temporadas_, filas_); !error.empty()) return error;
    filas_.clear();
    acumulador_.agregar(siguiente_, temporada, filas_);
    ++siguiente_;
    // The bool adds 0 or 1, counting seasons whose ok() is false.
    rechazadas_ += !temporada.ok();
    return filas_.empty() ? std::string() : lote_.escribir(resumen_, filas_);
}

// Each table gets its own copy of the provenance, tagged with the fingerprint and the slice
// bounds, so its sidecar says which seasons it covers.
EsquemaTabla FlujoEscenarios::esquema(std::vector<CampoTabla> campos, Tramo tramo) const {
    EsquemaTabla e = procedencia_;
    e.campos = std::move(campos);
    e.extra.push_back({kClaveHuella, huella_});
    e.extra.push_back({kClaveDesde, std::to_string(tramo.desde)});
    e.extra.push_back({kClaveHasta, std::to_string(tramo.hasta)});
    return e;
}

void FlujoEscenarios::agregarTabla(std::string nombre, std::string contenido,
                                   std::vector<CampoTabla> campos,
                                   std::vector<ArchivoLeido> entradas) {
    enteras_.push_back(
        {std::move(nombre), std::move(contenido), std::move(campos), std::move(entradas)});
}

std::string FlujoEscenarios::confirmar() {
    const fs::path temporadas = directorio_ / "temporadas.csv";
    const fs::path resumen = directorio_ / "resumen.csv";
    // Whole tables are staged with their sidecars, whose inputs are the shared provenance plus the
    // table's own. Fields are moved out, so enteras_ is spent after this.
    for (TablaEntera& tabla : enteras_) {
        const fs::path archivo = directorio_ / tabla.nombre;
        EsquemaTabla e = esquema(std::move(tabla.campos), tramo_);
        e.entradas.insert(e.entradas.end(), tabla.entradas.begin(), tabla.entradas.end());
        if (std::string error = lote_.agregar(archivo, tabla.contenido); !error.empty())
            return error;
        if (std::string error = lote_.agregar(archivoEsquema(archivo), generarEsquemaTabla(e));
            !error.empty())
            return error;
    }
    if (std::string error = lote_.agregar(
            archivoEsquema(temporadas), generarEsquemaTabla(esquema(camposTemporadas(c_), tramo_)));
        !error.empty())
        return error;
    if (std::string error = lote_.agregar(archivoEsquema(resumen),
                                          generarEsquemaTabla(esquema(camposResumen(c_), tramo_)));
        !error.empty())
        return error;
    // Staged files and open streams commit together. The partial files are removed only after that
    // succeeds, and removal errors are ignored.
    if (std::string error = lote_.confirmar(); !error.empty()) return error;
    // The rows an earlier stop kept are in the tables now.
    std::error_code ignorado;
    fs::remove(archivoParcial(directorio_), ignorado);
    fs::remove(archivoEsquema(archivoParcial(directorio_)), ignorado);
    return {};
}

std::string FlujoEscenarios::conservarParcial() {
    // With no season added there is nothing to keep, so the batch is dropped.
    if (siguiente_ == tramo_.desde) {
        lote_.descartar();
        return {};
    }
    const fs::path parcial = archivoParcial(directorio_);
    // resumen is dropped and the season rows go to temporadas.csv.parcial. Its sidecar gives the
    // slice as desde through siguiente_, the first season not written.
    lote_.quitar(resumen_);
    lote_.cambiarDestino(temporadas_, parcial);
    if (std::string error = lote_.agregar(
            archivoEsquema(parcial),
            generarEsquemaTabla(esquema(camposTemporadas(c_), {tramo_.desde, siguiente_})));
        !error.empty())
        return error;
    return lote_.confirmar();
}

}  // namespace pradelia
