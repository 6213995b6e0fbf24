// Speed of the weather generator: the fit on the Pergamino years (41 on
// file, 40 complete) and 1,000 generated years, in memory; and the whole
// command, from reading the station's files to writing the 1,000 .WTH files.
// The aim is at most 2 s for the fit and the 1,000 years.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "io/fuente_clima.h"
#include "io/generacion_clima.h"
#include "model/clima/generador_clima.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;

constexpr int kAniosGenerados = 1000;
constexpr double kLatitudPergamino = -33.929;  // the station line of its .WTH files

void ajusteYMilAnios(benchmark::State& state) {
    const AperturaClima apertura = FuenteClima::abrir({fs::path(PRADELIA_EXAMPLES_DIR) / "clima"});
    auto tabla = std::make_unique<TablaClima>();
    for (auto _ : state) {
        std::vector<TablaClima> tablas;
        std::vector<int> anios;
        aniosCompletos(*apertura.fuente, tablas, anios);
        const AjusteGenerador ajuste = ajustarGenerador(tablas, anios, kLatitudPergamino);
        GeneradorClima generador(ajuste.parametros, 1);
        for (int i = 0; i < kAniosGenerados; ++i) generador.generarAnio(*tabla);
        benchmark::DoNotOptimize(tabla->dias[kRegistrosClima].pp);
    }
    state.counters["anios/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kAniosGenerados), benchmark::Counter::kIsRate);
}
BENCHMARK(ajusteYMilAnios)->UseRealTime()->Unit(benchmark::kMillisecond);

void comandoConArchivos(benchmark::State& state) {
    const fs::path base =
        fs::temp_directory_path() / ("pradelia-bench-clima-" + std::to_string(getpid()));
    int vuelta = 0;
    for (auto _ : state) {
        const fs::path salida = base / std::to_string(vuelta++);
        const ResultadoGeneracion r = generarClimaEnCarpeta(
            {{fs::path(PRADELIA_EXAMPLES_DIR) / "clima"}, kAniosGenerados, 1, salida});
        if (!r.error.empty()) state.SkipWithError(r.error.c_str());
        state.PauseTiming();
        fs::remove_all(salida);
        state.ResumeTiming();
    }
    fs::remove_all(base);
}
BENCHMARK(comandoConArchivos)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
