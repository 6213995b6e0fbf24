#include "suelos_python.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "io/lector_suelo.h"

namespace pradelia {

namespace {

struct SueloGuardado {
    ino_t inodo = 0;  // a file put in its place is another file
    off_t bytes = 0;
    timespec modificado{};
    std::shared_ptr<const SueloLeido> leido;
};

constexpr std::size_t kSuelosGuardados = 256;  // beyond it the oldest are dropped all at once

}  // namespace

std::shared_ptr<const SueloLeido> sueloGuardado(const std::filesystem::path& archivo) {
    static std::mutex cerrojo;
    // By the path as named (the reader's messages name it) and, for a relative
    // path, the working directory.
    static std::map<std::string, SueloGuardado> guardados;
    // One stat for the file, its size and modification time; the working directory is part
    // of the key of a relative path, which names another file elsewhere.
    struct stat estado {};
    if (::stat(archivo.c_str(), &estado) != 0) return nullptr;
    std::string clave = archivo.string() + '\n';
    if (archivo.is_relative()) {
        std::error_code error;
        clave += std::filesystem::current_path(error).string();
        if (error) return nullptr;
    }
    {
        std::lock_guard bloqueo(cerrojo);
        const auto it = guardados.find(clave);
        if (it != guardados.end() && it->second.inodo == estado.st_ino &&
            it->second.bytes == estado.st_size &&
            it->second.modificado.tv_sec == estado.st_mtim.tv_sec &&
            it->second.modificado.tv_nsec == estado.st_mtim.tv_nsec)
            return it->second.leido;
    }
    auto leido = std::make_shared<SueloLeido>();
    leido->lectura = leerSuelo(archivo, leido->perfil);
    if (!leido->lectura.ok()) return nullptr;
    std::lock_guard bloqueo(cerrojo);
    if (guardados.size() >= kSuelosGuardados) guardados.clear();
    guardados[clave] = {estado.st_ino, estado.st_size, estado.st_mtim, leido};
    return leido;
}

}  // namespace pradelia
