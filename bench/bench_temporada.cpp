// Speed of one season in memory, with the inputs already read and one result
// reused run after run: disc and grid mode, 30, 101 and 365 days, a field of
// 999 patches, the disc season as a sweep asks for it; and the whole season
// from the example files to salida1.htm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "entradas_bench.h"
#include "io/corrida_en_directorio.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;
using banco::entradas;
using banco::temporadaDeDias;

constexpr std::uint32_t kSemilla = 7;

void correr(benchmark::State& state, const ParametrosCorrida& p, const EntradasCorrida& e,
            PedidoCorrida pedido = {}) {
    ResultadoCorrida resultado;
    for (auto _ : state) {
        ejecutarCorrida(p, e, kSemilla, resultado, pedido);
        benchmark::DoNotOptimize(resultado.estado->gramon.crecAcum);
    }
}

// Disc mode, the default season but for its length.
void temporadaDiscos(benchmark::State& state) {
    correr(state, temporadaDeDias(static_cast<int>(state.range(0))), entradas().ejemplo());
}
BENCHMARK(temporadaDiscos)->Arg(30)->Arg(101)->Arg(365)->Unit(benchmark::kMicrosecond);

// The default 101-day disc season as a sweep runs it: the state alone, with no
// chart points, log or images.
void temporadaDiscosBarrido(benchmark::State& state) {
    correr(state, temporadaDeDias(101), entradas().ejemplo(), kSoloTemporada);
}
BENCHMARK(temporadaDiscosBarrido)->Unit(benchmark::kMicrosecond);

// Grid mode with tillage and emergence of the fragments, on the example patches.
void temporadaGrillaLabranzas(benchmark::State& state) {
    ParametrosCorrida p = temporadaDeDias(static_cast<int>(state.range(0)));
    p.sinGrilla = false;
    p.labranzas = true;
    p.submodeloEmergencia = true;
    correr(state, p, entradas().ejemplo());
}
BENCHMARK(temporadaGrillaLabranzas)->Arg(30)->Arg(101)->Arg(365)->Unit(benchmark::kMicrosecond);

// Grid mode without tillage: the example patches grow as discs.
void temporadaGrilla(benchmark::State& state) {
    ParametrosCorrida p = temporadaDeDias(static_cast<int>(state.range(0)));
    p.sinGrilla = false;
    correr(state, p, entradas().ejemplo());
}
BENCHMARK(temporadaGrilla)->Arg(30)->Arg(101)->Arg(365)->Unit(benchmark::kMicrosecond);

// A default-length grid season on a field of 999 patches.
void temporadaGrilla999Manchones(benchmark::State& state) {
    ParametrosCorrida p = temporadaDeDias(101);
    p.sinGrilla = false;
    correr(state, p, entradas().conManchones999());
}
BENCHMARK(temporadaGrilla999Manchones)->Unit(benchmark::kMicrosecond);

// The same field cut by tillage, with emergence.
void temporadaGrilla999ManchonesLabranzas(benchmark::State& state) {
    ParametrosCorrida p = temporadaDeDias(101);
    p.sinGrilla = false;
    p.labranzas = true;
    p.submodeloEmergencia = true;
    correr(state, p, entradas().conManchones999());
}
BENCHMARK(temporadaGrilla999ManchonesLabranzas)->Unit(benchmark::kMicrosecond);

// A fresh result for every season: what one process pays for its single run.
void temporadaDiscosResultadoNuevo(benchmark::State& state) {
    const ParametrosCorrida p;
    for (auto _ : state) {
        ResultadoCorrida resultado;
        ejecutarCorrida(p, entradas().ejemplo(), kSemilla, resultado);
        benchmark::DoNotOptimize(resultado.estado->gramon.crecAcum);
    }
}
BENCHMARK(temporadaDiscosResultadoNuevo)->Unit(benchmark::kMicrosecond);

// The default season from the example files to salida1.htm, files included.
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
