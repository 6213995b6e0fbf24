// Input files that are not plain text files are refused at once, naming the
// file and saying what is wrong with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

struct Lector {
    const char* archivo;
    std::function<Lectura(const std::filesystem::path&)> leer;
};

const Lector kLectores[] = {
    {"weather.dat",
     [](const auto& r) {
         auto t = std::make_unique<TablaClima>();
         return leerClima(r, *t);
     }},
    {"soil.dat",
     [](const auto& r) {
         auto p = std::make_unique<PerfilSuelo>();
         return leerSuelo(r, *p);
     }},
    {"coordenadas.dat",
     [](const auto& r) {
         auto l = std::make_unique<ListaCoordenadas>();
         return leerCoordenadas(r, *l);
     }},
};

// A FIFO with no writer used to block the run forever in open(). The alarm
// turns a hang into a failed test instead of a stuck test run.
TEST(ArchivoEntrada, FifoDirectorioDispositivoYArchivoEnormeSeRechazan) {
    for (const Lector& lector : kLectores) {
        prueba::DirectorioTemporal dir;
        const auto ruta = dir / lector.archivo;
        const struct {
            const char* tipo;
            std::function<void()> crear;
            const char* motivo;
        } casos[] = {
            {"FIFO", [&] { ASSERT_EQ(::mkfifo(ruta.c_str(), 0600), 0); }, "FIFO"},
            {"directorio", [&] { std::filesystem::create_directory(ruta); }, "directorio"},
            {"dispositivo", [&] { std::filesystem::create_symlink("/dev/zero", ruta); },
             "dispositivo"},
            {"enorme",
             [&] {
                 std::filesystem::resize_file(dir.escribir(lector.archivo, ""),
                                              10 * 1024 * 1024 + 1);
             },
             "10 MB"},
        };
        for (const auto& caso : casos) {
            std::filesystem::remove_all(ruta);
            caso.crear();
            ::alarm(20);
            const Lectura lectura = lector.leer(ruta);
            ::alarm(0);
            ASSERT_FALSE(lectura.ok()) << lector.archivo << ", " << caso.tipo;
            EXPECT_EQ(lectura.error.rfind(lector.archivo, 0), 0u) << lectura.error;
            EXPECT_NE(lectura.error.find(caso.motivo), std::string::npos) << lectura.error;
        }
    }
}

// A weather.dat saved in the wrong form says so, instead of complaining about
// its header lines.
TEST(ArchivoEntrada, ClimaQueNoEsTextoDiceQueLeFalta) {
    const std::string texto = "a\nb\nc\nd\ne\n1 20 30 10 0\n";
    std::string utf16;  // little-endian with its byte-order mark
    utf16 += "\xFF\xFE";
    for (char c : texto) utf16 += std::string{c, '\0'};
    std::string utf16SinMarca = utf16.substr(2);
    std::string utf16be = "\xFE\xFF";
    for (char c : texto) utf16be += std::string{'\0', c};
    const struct {
        std::string contenido;
        const char* motivo;
    } casos[] = {
        {utf16, "UTF-16"},
        {utf16SinMarca, "UTF-16"},
        {utf16be, "UTF-16"},
        {"a\nb\nc\n\x7F"
         "ELF\x02\x01\x01\x00\x00\x00\x00\n",
         "línea 4"},
        {texto + "2 20 30\x01 10 0\n", "no es un archivo de texto"},
    };
    for (const auto& caso : casos) {
        prueba::DirectorioTemporal dir;
        auto tabla = std::make_unique<TablaClima>();
        const Lectura lectura = leerClima(dir.escribir("weather.dat", caso.contenido), *tabla);
        ASSERT_FALSE(lectura.ok()) << caso.motivo;
        EXPECT_NE(lectura.error.find(caso.motivo), std::string::npos) << lectura.error;
        EXPECT_EQ(lectura.error.find("encabezado"), std::string::npos) << lectura.error;
    }
}

}  // namespace
}  // namespace pradelia
