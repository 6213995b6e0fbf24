// A whole run from a directory: the first two bytes pick the crop, the
// options and the season; the rest holds weather.dat, soil.dat and
// coordenadas.dat, separated by lines "%%". A run that says it was done
// must leave a report without NaN or infinity.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "io/corrida_en_directorio.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparador = "\n%%\n";

struct Temporada {
    int diaIni, diaFin, fechaSiembra;
};
// The window's default, one inside a year, one crossing it and a full year.
constexpr Temporada kTemporadas[] = {
    {304, 40, 305}, {100, 200, 120}, {330, 60, 340}, {200, 200, 201}};

// Made once per process and removed at its exit (kept alive until then).
const fs::path& directorio() {
    static const fs::path* d = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* p = new fs::path(base / ("pradelia-fuzz-" + std::to_string(::getpid())));
        fs::create_directories(*p);
        std::atexit([] {
            std::error_code ignorado;
            fs::remove_all(directorio(), ignorado);
        });
        return p;
    }();
    return *d;
}

void escribir(const char* nombre, std::string_view texto) {
    std::ofstream(directorio() / nombre, std::ios::binary | std::ios::trunc)
        .write(texto.data(), static_cast<std::streamsize>(texto.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo < 2) return 0;
    const unsigned opciones = datos[0], eleccion = datos[1];
    pradelia::ParametrosCorrida p;
    p.cultivo = static_cast<pradelia::Cultivo>(opciones % 3);
    p.considerarFactorAgua = opciones & 0x04;
    p.modeloCultivo = !(opciones & 0x08);
    p.modeloGramon = !(opciones & 0x10);
    p.sinGrilla = !(opciones & 0x20);
    p.labranzas = opciones & 0x40;
    p.submodeloEmergencia = opciones & 0x80;
    p.herram = 1 + (eleccion & 1);
    p.denso = 1 + ((eleccion >> 1) & 1);
    const Temporada& t = kTemporadas[(eleccion >> 2) % std::size(kTemporadas)];
    p.diaIni = t.diaIni;
    p.diaFin = t.diaFin;
    p.fechaSiembra = t.fechaSiembra;

    std::string_view resto(reinterpret_cast<const char*>(datos) + 2, largo - 2);
    std::string_view partes[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t fin = i < 2 ? resto.find(kSeparador) : std::string_view::npos;
        partes[i] = resto.substr(0, fin);
        resto = fin == std::string_view::npos ? std::string_view()
                                              : resto.substr(fin + kSeparador.size());
    }
    escribir("weather.dat", partes[0]);
    escribir("soil.dat", partes[1]);
    escribir("coordenadas.dat", partes[2]);

    pradelia::ResultadoCorrida resultado;
    std::ostringstream consola;
    const auto desenlace =
        pradelia::correrEnDirectorio(p, directorio(), eleccion, resultado, consola);
    if (!desenlace.hecha()) return 0;
    std::ifstream salida(directorio() / "salida1.htm", std::ios::binary);
    std::stringstream texto;
    texto << salida.rdbuf();
    const std::string reporte = texto.str();
    if (reporte.find("nan") != std::string::npos || reporte.find("inf") != std::string::npos)
        std::abort();
    return 0;
}
