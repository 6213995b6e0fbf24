// A fresh temporary directory for one test, removed at its end.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace pradelia::prueba {

// Creates a randomly named directory under the system temp path on construction and removes it
// with all its contents on destruction, so a test's files live only as long as the object; copying
// is deleted so no two objects remove the same directory.
class DirectorioTemporal {
public:
    DirectorioTemporal() {
        std::random_device azar;
        ruta_ = std::filesystem::temp_directory_path() /
                ("pradelia-prueba-" + std::to_string(azar()) + std::to_string(azar()));
        std::filesystem::create_directories(ruta_);
    }
    ~DirectorioTemporal() {
        std::error_code ignorado;
        // Owner rights are restored first so a directory a test made read-only can still be
        // removed; the error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all, ignorado);
        std::filesystem::remove_all(ruta_, ignorado);
    }
    DirectorioTemporal(const DirectorioTemporal&) = delete;
    DirectorioTemporal& operator=(const DirectorioTemporal&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }
    std::filesystem::path operator/(const std::string& nombre) const { return ruta_ / nombre; }

    std::filesystem::path escribir(const std::string& nombre, const std::string& contenido) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // its path is returned.
        std::ofstream(ruta_ / nombre, std::ios::binary) << contenido;
        return ruta_ / nombre;
    }
    std::string leer(const std::string& nombre) const {
        std::ifstream entrada(ruta_ / nombre, std::ios::binary);
        std::stringstream texto;
        texto << entrada.rdbuf();
        return texto.str();
    }
    // Copies weather.dat, soil.dat and coordenadas.dat from the examples.
    void copiarEjemplos(const std::filesystem::path& ejemplos) const {
        for (const char* archivo : {"weather.dat", "soil.dat", "coordenadas.dat"})
            std::filesystem::copy_file(ejemplos / archivo, ruta_ / archivo,
                                       std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path ruta_;
};

}  // namespace pradelia::prueba
