// Speed of a Sobol study: 10 factors (the sowing date, the density and eight
// of the weed's coefficients), N = 1024 base rows, so 12 288 points over the
// 40 Pergamino seasons (491 520 seasons), run in batches as the command line
// does, then the indices of two results with their bootstrap intervals.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "io/lector_sensibilidad.h"
#include "io/preparacion_escenarios.h"
#include "io/tablas_sensibilidad.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;

// The study as its TOML file would hold it, parsed from memory, so the benchmark reads no study
// file, only the weather and soil it names.
const std::string kEstudio = R"(clima = "clima"
suelo = "soil.dat"
[sensibilidad]
metodo = "sobol"
muestras = 1024
resultados = ["supGramon_final", "biomasaSubtDia_final"]
[sensibilidad.factores]
fecha-siembra = { desde = 258, hasta = 320 }
densidad = { desde = 5, hasta = 9 }
coef.eurGramon = { desde = 2.5, hasta = 5 }
coef.tbaseGramon = { desde = 10, hasta = 16 }
coef.expansionPorGramo = { desde = 0.8, hasta = 2 }
coef.aguaAGramon = { desde = 2, hasta = 4.5 }
coef.coberturaGramon = { desde = 0.3, hasta = 0.7 }
coef.aereaGramon = { desde = 0.8, hasta = 0.95 }
coef.crecTopeGramon = { desde = 1, hasta = 3 }
coef.luzAGramon = { desde = 0.1, hasta = 0.25 }
)";

void estudioSobol(benchmark::State& state) {
    const unsigned hilos = static_cast<unsigned>(state.range(0));
    const fs::path archivo = fs::path(PRADELIA_EXAMPLES_DIR) / "sensibilidad.toml";
    LecturaSensibilidad lectura = analizarSensibilidad(kEstudio, archivo);
    if (!lectura.archivo) {
        state.SkipWithError(lectura.error.c_str());
        return;
    }
    // The study and the unit-scaled sample are taken before the scenarios are moved out of the
    // reading below, because after the move that set can no longer be read.
    const EstudioSensibilidad e = lectura.archivo->estudio;
    const std::vector<double> unitario = disponerEstudio(e, lectura.archivo->escenarios.conjunto);
    EscenariosPreparados prep;
    if (std::string error = prepararEscenarios(std::move(lectura.archivo->escenarios), prep);
        !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::size_t nAnios = prep.archivo.conjunto.nAniosPorEscenario();
    // The result tables are sized once, outside the timed loop, so only the seasons and the
    // indices are timed.
    ResultadosSensibilidad r = resultadosVacios(e, prep.archivo.conjunto);
    for (auto _ : state) {
        ControlEscenarios control;
        const std::string fallo =
            correrEstudio(prep.entradas(), e, 0, r.nPuntos, hilos, r, control);
        if (!fallo.empty()) state.SkipWithError(fallo.c_str());
        // DoNotOptimize keeps the index and bootstrap work from being dropped as unused.
        benchmark::DoNotOptimize(calcularIndices(e, unitario, r, prep.archivo.conjunto.anios));
    }
    // The counter is the count of seasons in one study, not a rate.
    state.counters["temporadas"] = static_cast<double>(r.nPuntos * nAnios);
}
// The argument is the thread count; the study is timed once.
BENCHMARK(estudioSobol)->Arg(2)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
