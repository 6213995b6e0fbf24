// Speed of the weather sources: opening the 41 Pergamino DSSAT files, and
// filling one season's table from the loaded series (what a scenario sweep
// does once per year and season).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "io/fuente_clima.h"

namespace {

using namespace pradelia;

const std::filesystem::path kPergamino = std::filesystem::path(PRADELIA_EXAMPLES_DIR) / "clima";

void BM_AbrirCarpetaDssat(benchmark::State& state) {
    for (auto _ : state) {
        auto apertura = FuenteClima::abrir({kPergamino});
        benchmark::DoNotOptimize(apertura.fuente);
    }
}
BENCHMARK(BM_AbrirCarpetaDssat)->Unit(benchmark::kMillisecond);

void BM_LlenarTablaDeTemporada(benchmark::State& state) {
    const auto fuente = FuenteClima::abrir({kPergamino}).fuente;
    auto tabla = std::make_unique<TablaClima>();
    int anio = 1967;
    for (auto _ : state) {
        fuente->llenarTabla(anio, 304, 40, *tabla);
        benchmark::DoNotOptimize(tabla->dias[40].rad);
        anio = anio == 2006 ? 1967 : anio + 1;
    }
}
BENCHMARK(BM_LlenarTablaDeTemporada);

}  // namespace
