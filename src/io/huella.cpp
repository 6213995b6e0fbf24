/*
 * Computes SHA-256 with OpenSSL's EVP digest interface. Every entry point feeds bytes into a
 * Contexto and reads its digest as lower-case hex. sha256 hashes one buffer, and sha256Archivo
 * streams a file through in 64 KiB blocks. Huella keeps one Contexto alive across calls, prefixes
 * each piece with its decimal length, and adds each file as its own 64-digit fingerprint.
 */
#include "io/huella.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace pradelia {

namespace {

// OpenSSL's digest context, freed with the object.
struct Contexto {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Creation and initialisation are checked together; when either fails, construction throws, so
    // a live Contexto always holds an initialised SHA-256 state.
    Contexto() {
        if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 no disponible");
    }
    ~Contexto() { EVP_MD_CTX_free(ctx); }
    Contexto(const Contexto&) = delete;
    Contexto& operator=(const Contexto&) = delete;
    void agregar(const void* datos, std::size_t n) { EVP_DigestUpdate(ctx, datos, n); }
    // Finalising consumes the context, so hex is called once per Contexto. Example: the byte 0xA5
    // becomes "a5", so 32 digest bytes give 64 digits.
    std::string hex() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digesto{};
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx, digesto.data(), &n);
        static constexpr char kDigitos[] = "0123456789abcdef";
        std::string texto;
        texto.reserve(2 * n);
        for (unsigned int i = 0; i < n; ++i) {
            texto += kDigitos[digesto[i] >> 4];
            texto += kDigitos[digesto[i] & 0xF];
        }
        return texto;
    }
};

// Feeds the file's bytes; "" or a message naming the file.
std::string agregarBytesArchivo(Contexto& contexto, const std::filesystem::path& archivo) {
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada)
        return "No se pudo leer el archivo " + archivo.string() + " (" + std::strerror(errno) +
               ").";
    // Blocks of 64 KiB keep memory fixed whatever the file's size.
    std::array<char, 1 << 16> bloque;
    // The last read may be short: it sets eof and fail, and gcount still gives the bytes it read,
    // which are fed before the loop ends.
    while (entrada) {
        entrada.read(bloque.data(), bloque.size());
        contexto.agregar(bloque.data(), static_cast<std::size_t>(entrada.gcount()));
    }
    // eof and fail are the normal end of the stream; only bad reports an error while reading.
    if (entrada.bad()) return "No se pudo leer el archivo " + archivo.string() + ".";
    return {};
}

}  // namespace

std::string sha256(std::string_view bytes) {
    Contexto contexto;
    contexto.agregar(bytes.data(), bytes.size());
    return contexto.hex();
}

std::string sha256Archivo(const std::filesystem::path& archivo, std::string& error) {
    Contexto contexto;
    error = agregarBytesArchivo(contexto, archivo);
    // On a read error no digest is taken, and "" is returned together with the message.
    return error.empty() ? contexto.hex() : std::string();
}

// Keeping the context behind a pointer keeps OpenSSL's header out of huella.h.
struct Huella::Estado {
    Contexto contexto;
};

Huella::Huella() : estado_(std::make_unique<Estado>()) {}
Huella::~Huella() = default;

// Example: ("ab", "c") feeds "2:ab1:c", and ("a", "bc") feeds "1:a2:bc".
void Huella::agregar(std::string_view pieza) {
    const std::string largo = std::to_string(pieza.size()) + ':';
    estado_->contexto.agregar(largo.data(), largo.size());
    estado_->contexto.agregar(pieza.data(), pieza.size());
}

std::string Huella::agregarArchivo(const std::filesystem::path& archivo) {
    // The file enters as its own fingerprint: a fixed-length piece, so the
    // bytes need not be counted before they are read.
    std::string error;
    // A file that cannot be read adds nothing, so the fingerprint is left as it was before the
    // call.
    const std::string propia = sha256Archivo(archivo, error);
    if (!error.empty()) return error;
    agregar(propia);
    return {};
}

std::string Huella::hex() {
    return estado_->contexto.hex();
}

}  // namespace pradelia
