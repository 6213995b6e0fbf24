#include "io/lote_escritura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pradelia {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

LoteEscritura::~LoteEscritura() {
    if (!confirmado_) descartar();
}

void LoteEscritura::descartar() {
    std::error_code ignorado;
    for (const Pendiente& p : pendientes_) fs::remove(p.temporal, ignorado);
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

std::string LoteEscritura::agregar(const fs::path& archivo, std::string_view contenido) {
    // A folder in the file's place could not be replaced at the end: refuse
    // it now, before anything is renamed.
    struct stat datos {};
    if (::lstat(archivo.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode))
        return fallo(archivo, "en su lugar hay un directorio");

    const fs::path carpeta = archivo.has_parent_path() ? archivo.parent_path() : fs::path(".");
    // mkstemp creates the file exclusively (O_CREAT | O_EXCL), so a link
    // planted under the name is never followed.
    std::string plantilla = (carpeta / ("." + archivo.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0)
        return fallo(archivo, std::string("no se puede crear en ese directorio (") +
                                  std::strerror(errno) + ")");
    pendientes_.push_back({plantilla, archivo});
    bool bien = escribirTodo(fd, contenido);
    int errorEscritura = bien ? 0 : errno;
    if (bien && ::fchmod(fd, modoDeArchivoNuevo()) != 0) bien = false, errorEscritura = errno;
    // fsync before the rename: after a crash the file is either the old one
    // or the whole new one.
    if (bien && ::fsync(fd) != 0) bien = false, errorEscritura = errno;
    if (::close(fd) != 0 && bien) bien = false, errorEscritura = errno;
    if (!bien)
        return fallo(archivo,
                     std::string("la escritura falló (") + std::strerror(errorEscritura) + ")");
    return {};
}

std::string LoteEscritura::confirmar() {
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

}  // namespace pradelia
