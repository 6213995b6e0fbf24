// SHA-256 fingerprints: of bytes, of a file's bytes, and of several pieces
// fed one after another. A sweep's parts carry the fingerprint of everything
// that determines their rows, and the schema sidecars name each input file
// with its fingerprint, so that a table can be traced to the files it came
// from.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pradelia {

// Lower-case hexadecimal, 64 digits.
std::string sha256(std::string_view bytes);

// The fingerprint of a file's bytes, read as a stream (any size). Empty
// string when the file cannot be read; error then says why, naming it.
std::string sha256Archivo(const std::filesystem::path& archivo, std::string& error);

// A fingerprint built from several pieces. Each piece goes in with its
// length first, so that ("ab", "c") and ("a", "bc") differ.
class Huella {
  public:
    Huella();
    ~Huella();
    Huella(const Huella&) = delete;
    Huella& operator=(const Huella&) = delete;

    void agregar(std::string_view pieza);
    // Adds the file's bytes as one piece. "" or a message naming the file.
    std::string agregarArchivo(const std::filesystem::path& archivo);
    // The hexadecimal digest; the fingerprint cannot take more pieces after.
    std::string hex();

  private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

}  // namespace pradelia
