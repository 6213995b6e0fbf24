// Writes the outputs of a run as one: each file goes first to a temporary
// file of its own in its target's folder (a unique name, created
// exclusively, never through a link), and the temporaries are renamed into
// place only once every one of them was written and every target checked. A
// lot that fails or is dropped removes its temporaries and the folders it
// created, so the files of the previous run stay byte for byte.
//
// A table too large to hold in memory is streamed: abrir() gives it a
// temporary, escribir() appends rows (buffered), and confirmar() closes it
// with the rest. Every output of the program goes through here.
//
// Usage:
//   LoteEscritura lote;
//   lote.agregar(dir / "resumen.csv", texto);          // whole contents
//   std::size_t t;  lote.abrir(dir / "temporadas.csv", t);
//   lote.escribir(t, fila);  ...                        // each "" or a message
//   std::string error = lote.confirmar();               // all renamed, or none
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pradelia {

class LoteEscritura {
  public:
    LoteEscritura() = default;
    LoteEscritura(const LoteEscritura&) = delete;
    LoteEscritura& operator=(const LoteEscritura&) = delete;
    ~LoteEscritura();

    // Creates a folder for outputs (and the folders above it), remembered so
    // that a failed lot leaves none of them behind. Empty string or message.
    std::string crearDirectorio(const std::filesystem::path& directorio);

    // Writes the contents to a temporary file beside archivo. Empty string
    // on success, else a message naming the file.
    std::string agregar(const std::filesystem::path& archivo, std::string_view contenido);

    // Creates the temporary of a file written piece by piece; indice names it
    // in escribir(). Empty string or a message naming the file.
    std::string abrir(const std::filesystem::path& archivo, std::size_t& indice);
    // Appends bytes; "" or a message naming the file with the system's reason.
    std::string escribir(std::size_t indice, std::string_view bytes);

    // Writes out, syncs and closes every temporary, checks that no target
    // has a folder in its place, then renames each temporary over its file.
    // Empty string or message.
    std::string confirmar();

    // Drops the lot now: temporaries and the folders it created are removed.
    void descartar();

    // A file of the lot goes elsewhere (a stopped sweep keeps its rows under
    // another name), or not at all: its temporary is removed.
    void cambiarDestino(std::size_t indice, const std::filesystem::path& archivo);
    void quitar(std::size_t indice);

  private:
    struct Pendiente {
        std::filesystem::path temporal, destino;
        int fd = -1;
        std::string bufer;  // bytes not yet written to fd
        bool cerrado = false;
        bool quitado = false;
    };
    std::string vaciar(Pendiente& p);
    std::string cerrar(Pendiente& p);

    std::vector<Pendiente> pendientes_;
    std::vector<std::filesystem::path> directoriosCreados_;  // outermost first
    bool confirmado_ = false;
};

// What would keep a file from being renamed into place (a folder in its
// place, a name or path longer than its file system takes), checked by the
// lot for every target before the first rename, and by a caller that wants
// to refuse before it runs. "" or a message naming the file.
std::string comprobarDestino(const std::filesystem::path& archivo);

// The name pattern of the lot's temporaries: ".pradelia-PID-XXXXXX" in the
// target's folder. It never depends on the target's name, so a temporary's
// name fits wherever the target's does.
constexpr std::string_view kPrefijoTemporal = ".pradelia-";

// Removes, in directorio, the temporaries of this naming pattern whose
// process is gone (a run killed before it could clean up). Returns how many.
std::size_t limpiarTemporalesHuerfanos(const std::filesystem::path& directorio);

}  // namespace pradelia
