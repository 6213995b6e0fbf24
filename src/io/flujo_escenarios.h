// A sweep's tables streamed to disk as its seasons finish, in season order,
// through one lot of the atomic writer: memory holds the scenario at hand,
// never the sweep. temporadas.csv and resumen.csv, with their schema
// sidecars, replace the previous ones together at the end; a sweep stopped
// on the way keeps its rows as temporadas.csv.parcial (with its sidecar) for
// --continuar, and leaves the previous tables as they were.
#pragma once

#include <filesystem>
#include <string>

#include "io/escritor_escenarios.h"
#include "io/esquema_tabla.h"
#include "io/lote_escritura.h"
#include "io/procedencia_barrido.h"
#include "model/escenarios/avisos_temporada.h"

namespace pradelia {

// Where a stopped sweep keeps its rows.
std::filesystem::path archivoParcial(const std::filesystem::path& directorio);

// Keys of a table's sidecar that tie it to its sweep, beside its fingerprint
// (kClaveHuella): the seasons [desde, hasta) of the table.
constexpr const char* kClaveDesde = "desde";
constexpr const char* kClaveHasta = "hasta";

class FlujoEscenarios {
  public:
    // tramo: the seasons the tables hold; procedencia: the sidecars' input
    // files and command line (fields and keys are filled here).
    FlujoEscenarios(const ConjuntoEscenarios& c, Tramo tramo, std::string huella,
                    EsquemaTabla procedencia);

    // Creates directorio if missing and the temporaries of both tables, so
    // that a folder that cannot hold them is found before the first season.
    // "" or a message.
    std::string abrir(const std::filesystem::path& directorio);

    // The next season (siguiente()); motivo: the reason of a refused one.
    // "" or a message with the system's reason.
    std::string agregar(const Temporada& temporada, std::string_view motivo);
    std::uint64_t siguiente() const { return siguiente_; }
    std::uint64_t rechazadas() const { return rechazadas_; }

    // A table made from the whole sweep (the fit to observations), written
    // by confirmar() with the others and only with them, with its sidecar;
    // entradas: input files of its own that the sidecar names.
    void agregarTabla(std::string nombre, std::string contenido, std::vector<CampoTabla> campos,
                      std::vector<ArchivoLeido> entradas = {});

    // Every season is in: the tables and their sidecars replace the
    // previous ones, and a partial table of an earlier stop is removed.
    std::string confirmar();

    // Stopped: the rows so far become temporadas.csv.parcial; nothing is kept
    // when there are none. "" or a message.
    std::string conservarParcial();

  private:
    EsquemaTabla esquema(std::vector<CampoTabla> campos, Tramo tramo) const;

    const ConjuntoEscenarios& c_;
    Tramo tramo_;
    std::string huella_;
    EsquemaTabla procedencia_;
    std::filesystem::path directorio_;
    LoteEscritura lote_;
    std::size_t temporadas_ = 0, resumen_ = 0;  // the streams in the lot
    AcumuladorResumen acumulador_;
    AvisosTemporadas avisos_;
    std::uint64_t siguiente_;
    std::uint64_t rechazadas_ = 0;
    std::string filas_;
    struct TablaEntera {
        std::string nombre, contenido;
        std::vector<CampoTabla> campos;
        std::vector<ArchivoLeido> entradas;
    };
    std::vector<TablaEntera> enteras_;
};

}  // namespace pradelia
