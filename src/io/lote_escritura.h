// Writes the outputs of a run as one: each file goes first to a temporary
// file of its own in its target's folder (a unique name, created
// exclusively, never through a link), and the temporaries are renamed into
// place only once every one of them was written. A lot that fails or is
// dropped removes its temporaries and the folders it created, so the files
// of the previous run stay byte for byte.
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

    // Renames every temporary over its file; empty string or message.
    std::string confirmar();

  private:
    struct Pendiente {
        std::filesystem::path temporal, destino;
    };
    void descartar();

    std::vector<Pendiente> pendientes_;
    std::vector<std::filesystem::path> directoriosCreados_;  // outermost first
    bool confirmado_ = false;
};

}  // namespace pradelia
