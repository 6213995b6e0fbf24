#include "io/escritura_atomica.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace pradelia {

std::string escribirAtomico(const std::filesystem::path& archivo, std::string_view contenido) {
    namespace fs = std::filesystem;
    const std::string nombre = archivo.filename().string();
    const fs::path temporal =
        archivo.parent_path() / ("." + nombre + "." + std::to_string(::getpid()) + ".tmp");
    const std::string fallo = "No se pudo actualizar el archivo " + nombre + " (" + archivo.string() + ")";
    {
        std::ofstream salida(temporal, std::ios::binary | std::ios::trunc);
        if (!salida) return fallo + ": no se puede crear en ese directorio.";
        salida.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
        salida.flush();
        if (!salida) {
            salida.close();
            std::error_code ignorado;
            fs::remove(temporal, ignorado);
            return fallo + ": la escritura falló.";
        }
    }
    std::error_code error;
    fs::rename(temporal, archivo, error);
    if (error) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
        return fallo + ": " + error.message() + ".";
    }
    return {};
}

std::string aWindows1252(std::string_view utf8) {
    std::string salida;
    salida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            const auto sigue = static_cast<unsigned char>(utf8[++i]);
            salida.push_back(static_cast<char>(((c & 0x03) << 6) | (sigue & 0x3F)));
        } else {
            salida.push_back(static_cast<char>(c));
        }
    }
    return salida;
}

}  // namespace pradelia
