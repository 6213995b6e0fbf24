// Speed of the report writer: the bytes of salida1.htm for a finished season
// of 101 and 365 days, in memory.
#include <benchmark/benchmark.h>

#include "entradas_bench.h"
#include "io/escritor_salida.h"

namespace {

using namespace pradelia;

void reporteSalida(benchmark::State& state) {
    ResultadoCorrida resultado;
    ejecutarCorrida(banco::temporadaDeDias(static_cast<int>(state.range(0))),
                    banco::entradas().ejemplo(), 7, resultado);
    for (auto _ : state) {
        const std::string bytes = generarSalida(resultado);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(reporteSalida)->Arg(101)->Arg(365)->Unit(benchmark::kMicrosecond);

}  // namespace
