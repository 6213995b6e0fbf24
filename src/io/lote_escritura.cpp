#include "io/lote_escritura.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace pradelia {

namespace fs = std::filesystem;

namespace {

// Rows are gathered up to this size before one write.
constexpr std::size_t kBuferEscritura = 256 << 10;  // bytes

// rw for everyone the process umask allows, as a file created the usual way.
mode_t modoDeArchivoNuevo() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

std::string fallo(const fs::path& archivo, const std::string& motivo) {
    return "No se pudo escribir el archivo " + archivo.filename().string() + " (" +
           archivo.string() + "): " + motivo + ".";
}

std::string falloEscritura(const fs::path& archivo, int error) {
    return fallo(archivo, std::string("la escritura falló (") + std::strerror(error) + ")");
}

bool escribirTodo(int fd, std::string_view contenido) {
    while (!contenido.empty()) {
        const ssize_t n = ::write(fd, contenido.data(), contenido.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contenido.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A folder in the file's place could not be replaced by a rename.
bool hayDirectorioEnSuLugar(const fs::path& archivo) {
    struct stat datos {};
    return ::lstat(archivo.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode);
}

// A target whose name or path is longer than its file system takes: the
// rename would fail after others were already in place. "" or the reason.
std::string nombreDemasiadoLargo(const fs::path& archivo) {
    const fs::path carpeta = archivo.has_parent_path() ? archivo.parent_path() : fs::path(".");
    const std::size_t largo = archivo.filename().string().size();
    errno = 0;
    const long maximo = ::pathconf(carpeta.c_str(), _PC_NAME_MAX);
    if (maximo > 0 && largo > static_cast<std::size_t>(maximo))
        return "su nombre tiene " + std::to_string(largo) +
               " bytes y el sistema de archivos admite hasta " + std::to_string(maximo);
    const long maximoRuta = ::pathconf(carpeta.c_str(), _PC_PATH_MAX);
    const std::size_t largoRuta = archivo.string().size();
    if (maximoRuta > 0 && largoRuta >= static_cast<std::size_t>(maximoRuta))
        return "su ruta tiene " + std::to_string(largoRuta) +
               " bytes y el sistema admite menos de " + std::to_string(maximoRuta);
    return {};
}

}  // namespace

std::string comprobarDestino(const fs::path& archivo) {
    if (hayDirectorioEnSuLugar(archivo)) return fallo(archivo, "en su lugar hay un directorio");
    if (std::string motivo = nombreDemasiadoLargo(archivo); !motivo.empty())
        return fallo(archivo, motivo);
    return {};
}

LoteEscritura::~LoteEscritura() {
    if (!confirmado_) descartar();
}

void LoteEscritura::descartar() {
    std::error_code ignorado;
    for (Pendiente& p : pendientes_) {
        if (p.quitado) continue;
        if (p.fd >= 0) ::close(p.fd);
        fs::remove(p.temporal, ignorado);
    }
    pendientes_.clear();
    // Innermost first; remove() leaves a folder alone unless it is empty.
    for (auto d = directoriosCreados_.rbegin(); d != directoriosCreados_.rend(); ++d)
        fs::remove(*d, ignorado);
    directoriosCreados_.clear();
}

std::string LoteEscritura::crearDirectorio(const fs::path& directorio) {
    // Note each missing folder from the outermost down before creating it.
    std::vector<fs::path> faltantes;
    for (fs::path d = fs::absolute(directorio).lexically_normal(); !d.empty();
         d = d.parent_path()) {
        std::error_code error;
        if (fs::exists(fs::symlink_status(d, error)) || d == d.parent_path()) break;
        faltantes.insert(faltantes.begin(), d);
    }
    for (const fs::path& d : faltantes) {
        std::error_code error;
        if (!fs::create_directory(d, error) && error)
            return "No se pudo crear el directorio " + directorio.string() + ": " +
                   error.message() + ".";
        directoriosCreados_.push_back(d);
    }
    std::error_code error;
    if (!fs::is_directory(directorio, error))
        return "No se pudo crear el directorio " + directorio.string() +
               ": ya existe y no es un directorio.";
    return {};
}

std::string LoteEscritura::abrir(const fs::path& archivo, std::size_t& indice) {
    // Refused now, before anything is written or renamed.
    if (std::string error = comprobarDestino(archivo); !error.empty()) return error;
    const fs::path carpeta = archivo.has_parent_path() ? archivo.parent_path() : fs::path(".");
    // mkstemp creates the file exclusively (O_CREAT | O_EXCL), so a link
    // planted under the name is never followed.
    std::string plantilla =
        (carpeta / (std::string(kPrefijoTemporal) + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0)
        return fallo(archivo, std::string("no se puede crear en ese directorio (") +
                                  std::strerror(errno) + ")");
    pendientes_.push_back({plantilla, archivo, fd, {}, false});
    indice = pendientes_.size() - 1;
    if (::fchmod(fd, modoDeArchivoNuevo()) != 0) return falloEscritura(archivo, errno);
    return {};
}

std::string LoteEscritura::vaciar(Pendiente& p) {
    if (p.bufer.empty()) return {};
    const bool bien = escribirTodo(p.fd, p.bufer);
    p.bufer.clear();
    return bien ? std::string() : falloEscritura(p.destino, errno);
}

std::string LoteEscritura::escribir(std::size_t indice, std::string_view bytes) {
    Pendiente& p = pendientes_.at(indice);
    if (p.bufer.size() + bytes.size() > kBuferEscritura) {
        if (std::string error = vaciar(p); !error.empty()) return error;
        if (bytes.size() >= kBuferEscritura)
            return escribirTodo(p.fd, bytes) ? std::string() : falloEscritura(p.destino, errno);
    }
    // Reserved once: the buffer never grows past its size.
    if (p.bufer.capacity() < kBuferEscritura) p.bufer.reserve(kBuferEscritura);
    p.bufer.append(bytes);
    return {};
}

std::string LoteEscritura::cerrar(Pendiente& p) {
    if (p.cerrado) return {};
    std::string error = vaciar(p);
    // fsync before the rename: after a crash the file is either the old one
    // or the whole new one.
    if (error.empty() && ::fsync(p.fd) != 0) error = falloEscritura(p.destino, errno);
    if (::close(p.fd) != 0 && error.empty()) error = falloEscritura(p.destino, errno);
    p.fd = -1;
    p.cerrado = true;
    return error;
}

std::string LoteEscritura::agregar(const fs::path& archivo, std::string_view contenido) {
    std::size_t indice = 0;
    if (std::string error = abrir(archivo, indice); !error.empty()) return error;
    Pendiente& p = pendientes_[indice];
    if (!escribirTodo(p.fd, contenido)) return falloEscritura(archivo, errno);
    return cerrar(p);
}

void LoteEscritura::cambiarDestino(std::size_t indice, const fs::path& archivo) {
    pendientes_.at(indice).destino = archivo;
}

void LoteEscritura::quitar(std::size_t indice) {
    Pendiente& p = pendientes_.at(indice);
    if (p.quitado) return;
    if (p.fd >= 0) ::close(p.fd);
    p.fd = -1;
    std::error_code ignorado;
    fs::remove(p.temporal, ignorado);
    p.quitado = p.cerrado = true;
}

std::string LoteEscritura::confirmar() {
    std::erase_if(pendientes_, [](const Pendiente& p) { return p.quitado; });
    const auto abandonar = [this](std::string mensaje) {
        descartar();
        confirmado_ = true;
        return mensaje;
    };
    for (Pendiente& p : pendientes_)
        if (std::string error = cerrar(p); !error.empty()) return abandonar(error);
    // Every target is checked before the first rename, so that a refusal
    // leaves all of the previous files in place, not some of them.
    for (const Pendiente& p : pendientes_)
        if (std::string error = comprobarDestino(p.destino); !error.empty())
            return abandonar(error);
    for (std::size_t i = 0; i < pendientes_.size(); ++i) {
        if (::rename(pendientes_[i].temporal.c_str(), pendientes_[i].destino.c_str()) != 0) {
            const std::string mensaje = fallo(pendientes_[i].destino, std::strerror(errno));
            // Those already renamed are in place; drop only what is left.
            pendientes_.erase(pendientes_.begin(), pendientes_.begin() + static_cast<long>(i));
            directoriosCreados_.clear();
            descartar();
            confirmado_ = true;
            return mensaje;
        }
    }
    pendientes_.clear();
    confirmado_ = true;
    return {};
}

std::size_t limpiarTemporalesHuerfanos(const fs::path& directorio) {
    std::size_t quitados = 0;
    std::error_code error;
    for (fs::directory_iterator it(directorio, error), ultimo; !error && it != ultimo;
         it.increment(error)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.rfind(kPrefijoTemporal, 0) != 0) continue;
        // ".pradelia-PID-XXXXXX": the process number, then six characters.
        const char* inicio = nombre.data() + kPrefijoTemporal.size();
        const char* fin = nombre.data() + nombre.size();
        long pid = 0;
        const auto [resto, fallo] = std::from_chars(inicio, fin, pid);
        if (fallo != std::errc() || pid <= 0 || fin - resto != 7 || *resto != '-') continue;
        if (pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignorado;
        if (it->symlink_status(ignorado).type() == fs::file_type::regular &&
            fs::remove(it->path(), ignorado))
            ++quitados;
    }
    return quitados;
}

}  // namespace pradelia
