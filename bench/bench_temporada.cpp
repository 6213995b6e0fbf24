// Speed of one season: in memory with the inputs already read, and whole from
// the example files to salida1.htm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "io/corrida_en_directorio.h"
#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/corrida.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;

void temporadaEnMemoria(benchmark::State& state) {
    const fs::path ejemplos = PRADELIA_EXAMPLES_DIR;
    auto clima = std::make_unique<TablaClima>();
    auto suelo = std::make_unique<PerfilSuelo>();
    auto coordenadas = std::make_unique<ListaCoordenadas>();
    leerClima(ejemplos / "weather.dat", *clima);
    leerSuelo(ejemplos / "soil.dat", *suelo);
    leerCoordenadas(ejemplos / "coordenadas.dat", *coordenadas);
    const ParametrosCorrida p;
    ResultadoCorrida resultado;
    for (auto _ : state) {
        ejecutarCorrida(p, {*clima, *suelo, *coordenadas}, 1, resultado);
        benchmark::DoNotOptimize(resultado.estado->gramon.crecAcum);
    }
}
BENCHMARK(temporadaEnMemoria)->Unit(benchmark::kMicrosecond);

void temporadaDesdeArchivos(benchmark::State& state) {
    const fs::path trabajo = fs::temp_directory_path() / "pradelia-bench";
    fs::create_directories(trabajo);
    for (const char* archivo : {"weather.dat", "soil.dat", "coordenadas.dat"})
        fs::copy_file(fs::path(PRADELIA_EXAMPLES_DIR) / archivo, trabajo / archivo,
                      fs::copy_options::overwrite_existing);
    const ParametrosCorrida p;
    ResultadoCorrida resultado;
    std::ostringstream consola;
    for (auto _ : state) {
        consola.str({});
        const auto desenlace = correrEnDirectorio(p, trabajo, 1, resultado, consola);
        if (!desenlace.hecha()) state.SkipWithError(desenlace.mensaje.c_str());
    }
    fs::remove_all(trabajo);
}
BENCHMARK(temporadaDesdeArchivos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
