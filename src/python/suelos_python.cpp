#include "suelos_python.h"

#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "io/lector_suelo.h"

namespace pradelia {

namespace {

struct SueloGuardado {
    std::uintmax_t bytes = 0;
    std::filesystem::file_time_type modificado;
    std::shared_ptr<const SueloLeido> leido;
};

constexpr std::size_t kSuelosGuardados = 256;  // beyond it the oldest are dropped all at once

}  // namespace

std::shared_ptr<const SueloLeido> sueloGuardado(const std::filesystem::path& archivo) {
    static std::mutex cerrojo;
    // By the path as named (the reader's messages name it) and as absolute.
    static std::map<std::string, SueloGuardado> guardados;
    std::error_code error;
    const std::filesystem::path ruta = std::filesystem::absolute(archivo, error);
    if (error) return nullptr;
    const std::uintmax_t bytes = std::filesystem::file_size(ruta, error);
    if (error) return nullptr;
    const auto modificado = std::filesystem::last_write_time(ruta, error);
    if (error) return nullptr;
    const std::string clave = archivo.string() + '\n' + ruta.string();
    {
        std::lock_guard bloqueo(cerrojo);
        const auto it = guardados.find(clave);
        if (it != guardados.end() && it->second.bytes == bytes &&
            it->second.modificado == modificado)
            return it->second.leido;
    }
    auto leido = std::make_shared<SueloLeido>();
    leido->lectura = leerSuelo(archivo, leido->perfil);
    if (!leido->lectura.ok()) return nullptr;
    std::lock_guard bloqueo(cerrojo);
    if (guardados.size() >= kSuelosGuardados) guardados.clear();
    guardados[clave] = {bytes, modificado, leido};
    return leido;
}

}  // namespace pradelia
