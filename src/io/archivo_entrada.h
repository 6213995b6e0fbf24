// Loads a whole input file into memory after checking that it is a regular
// file of sane size, so that a FIFO, a directory or a device is refused at
// once instead of blocking or being read as garbage.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pradelia {

// Inputs are a few kB; anything larger is not an input of this program.
constexpr std::size_t kTamanoMaximoEntrada = 10 * 1024 * 1024;  // bytes

struct ArchivoEntrada {
    // NoSeAbre: missing or unreadable (each reader has its own wording and
    // policy for that). Rechazado: present but not something we read;
    // motivo says why, without the file name.
    enum class Estado { Leido, NoSeAbre, Rechazado };
    Estado estado = Estado::NoSeAbre;
    std::string motivo;
    std::string texto;
};

ArchivoEntrada cargarArchivoEntrada(const std::filesystem::path& archivo);

// The same, into bytes that are not first set to zero: for the readers that
// look at a file through a view and load dozens of them at a time.
struct BytesEntrada {
    ArchivoEntrada::Estado estado = ArchivoEntrada::Estado::NoSeAbre;
    std::string motivo;
    std::unique_ptr<char[]> datos;
    std::size_t largo = 0;
    std::string_view texto() const { return {datos.get(), largo}; }
};
BytesEntrada cargarBytesEntrada(const std::filesystem::path& archivo);

// Why a file that exists is no input to read (a directory; a FIFO, socket or
// device, which could block), in the words cargarArchivoEntrada uses; empty
// for a regular file or a missing one. For inputs read as streams, of any size.
std::string motivoNoEsArchivoComun(const std::filesystem::path& archivo);

// Why a text file is not plain single-byte text (UTF-16, or binary bytes),
// naming the line where it shows; empty when it is text.
std::string problemaDeTexto(std::string_view texto);

// 1-based line number of a byte offset in the text.
int lineaDe(std::string_view texto, std::size_t posicion);

}  // namespace pradelia
