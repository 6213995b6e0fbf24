#include "io/archivo_entrada.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace pradelia {

namespace {

// Closes the descriptor on every path out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

constexpr const char* kEsDirectorio = "es un directorio, no un archivo";
constexpr const char* kNoEsComun =
    "no es un archivo común (es un FIFO, un socket o un dispositivo)";

// A byte that plain text never holds: a C0 control other than tab, the line
// ends, form feed, vertical tab and the old end-of-file mark (Ctrl-Z).
bool esByteBinario(unsigned char c) {
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A;
}

// Reads the file into bytes, a buffer with size(), data() and
// agrandar(n, usados) (n bytes, the first usados kept); the state and, when
// refused, why.
template <class Bytes>
ArchivoEntrada::Estado cargar(const std::filesystem::path& archivo, Bytes& bytes,
                              std::string& motivo) {
    using Estado = ArchivoEntrada::Estado;
    const auto rechazar = [&motivo](std::string porque) {
        motivo = std::move(porque);
        return Estado::Rechazado;
    };
    constexpr const char* kGrande =
        "mide más de 10 MB; no es un archivo de entrada de este programa";
    // Non-blocking open: opening a FIFO without a writer returns at once
    // instead of waiting for one; fstat then tells what was opened.
    Descriptor d{::open(archivo.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) return Estado::NoSeAbre;
    struct stat datos {};
    if (::fstat(d.fd, &datos) != 0) return Estado::NoSeAbre;
    if (S_ISDIR(datos.st_mode)) return rechazar(kEsDirectorio);
    if (!S_ISREG(datos.st_mode)) return rechazar(kNoEsComun);
    if (static_cast<unsigned long long>(datos.st_size) > kTamanoMaximoEntrada)
        return rechazar(kGrande);

    // One byte more than its size: the read that finds the end needs no more
    // room.
    bytes.agrandar(static_cast<std::size_t>(datos.st_size) + 1, 0);
    std::size_t usados = 0;
    // The file may grow while it is read: read up to one byte past the limit.
    while (true) {
        if (usados == bytes.size()) {
            if (usados > kTamanoMaximoEntrada) return rechazar(kGrande);
            bytes.agrandar(std::min(usados * 2 + 4096, kTamanoMaximoEntrada + 1), usados);
        }
        const ssize_t n = ::read(d.fd, bytes.data() + usados, bytes.size() - usados);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Estado::NoSeAbre;
        }
        if (n == 0) break;
        usados += static_cast<std::size_t>(n);
    }
    bytes.recortar(usados);
    return Estado::Leido;
}

// A string as such a buffer.
struct BytesTexto {
    std::string& texto;
    std::size_t size() const { return texto.size(); }
    char* data() { return texto.data(); }
    void agrandar(std::size_t n, std::size_t) { texto.resize(n); }
    void recortar(std::size_t n) { texto.resize(n); }
};

// A buffer whose bytes are not first set to zero.
struct BytesCrudos {
    std::unique_ptr<char[]>& datos;
    std::size_t& largo;
    std::size_t size() const { return largo; }
    char* data() { return datos.get(); }
    void agrandar(std::size_t n, std::size_t usados) {
        std::unique_ptr<char[]> nuevos(new char[n]);
        if (usados > 0) std::memcpy(nuevos.get(), datos.get(), usados);
        datos = std::move(nuevos);
        largo = n;
    }
    void recortar(std::size_t n) { largo = n; }
};

}  // namespace

ArchivoEntrada cargarArchivoEntrada(const std::filesystem::path& archivo) {
    ArchivoEntrada leido;
    BytesTexto bytes{leido.texto};
    leido.estado = cargar(archivo, bytes, leido.motivo);
    if (leido.estado != ArchivoEntrada::Estado::Leido) leido.texto.clear();
    return leido;
}

BytesEntrada cargarBytesEntrada(const std::filesystem::path& archivo) {
    BytesEntrada leido;
    BytesCrudos bytes{leido.datos, leido.largo};
    leido.estado = cargar(archivo, bytes, leido.motivo);
    if (leido.estado != ArchivoEntrada::Estado::Leido) {
        leido.datos.reset();
        leido.largo = 0;
    }
    return leido;
}

std::string motivoNoEsArchivoComun(const std::filesystem::path& archivo) {
    std::error_code error;
    const auto tipo = std::filesystem::status(archivo, error).type();
    if (error || tipo == std::filesystem::file_type::regular ||
        tipo == std::filesystem::file_type::not_found)
        return {};
    return tipo == std::filesystem::file_type::directory ? kEsDirectorio : kNoEsComun;
}

std::string problemaDeTexto(std::string_view texto) {
    const auto byte = [&texto](std::size_t i) { return static_cast<unsigned char>(texto[i]); };
    const bool marcaUtf16 = texto.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) ||
                                                  (byte(0) == 0xFE && byte(1) == 0xFF));
    const std::size_t nulo = texto.find('\0');
    // UTF-16 text of ASCII characters has a NUL byte next to every character.
    const bool nulosAlternados =
        nulo != std::string_view::npos && nulo < 2 && texto.size() >= 4 && byte(nulo + 2) == 0;
    if (marcaUtf16 || nulosAlternados)
        return "está codificado en UTF-16; guárdelo como texto de un byte por carácter "
               "(ANSI, Windows-1252 o UTF-8)";
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (esByteBinario(byte(i)))
            return "no es un archivo de texto: la línea " + std::to_string(lineaDe(texto, i)) +
                   " tiene bytes de control (¿un archivo binario?)";
    return {};
}

int lineaDe(std::string_view texto, std::size_t posicion) {
    posicion = std::min(posicion, texto.size());
    return 1 + static_cast<int>(std::count(
                   texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(posicion), '\n'));
}

}  // namespace pradelia
