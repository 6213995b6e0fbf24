// Speed of a calibration as `pradelia-cli calibrar` runs it with the file's
// defaults (BOBYQA, 4 starting points, up to 200 evaluations each): three of
// the weed's coefficients fitted to 30 observations of the patch area, three
// in each of 10 Pergamino seasons, made by the model itself with known
// values of those coefficients. Every evaluation runs the 10 seasons on the
// scenario runner's threads.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "io/lector_calibracion.h"
#include "io/preparacion_escenarios.h"
#include "model/ajuste/calibracion.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;

const std::string kTemporadas = R"(clima = "clima"
anios = { desde = 1976, hasta = 1985 }
suelo = "soil.dat"
)";

const std::string kCalibracion = R"(escenarios = "temporadas.toml"
[ajustar]
"coef.eurGramon" = { desde = 2, hasta = 6 }
"coef.luzAGramon" = { desde = 0.05, hasta = 0.5 }
"coef.tbaseGramon" = { desde = 9, hasta = 16 }
)";

// The coefficients' values the observations are made with, in the order of
// [ajustar]; the defaults are 3.7, 0.1637 and 13.
constexpr double kVerdad[] = {4.4, 0.21, 12};

void calibracionTresCoeficientes(benchmark::State& state) {
    const unsigned hilos = static_cast<unsigned>(state.range(0));
    const fs::path ejemplos = PRADELIA_EXAMPLES_DIR;
    LecturaEscenarios lectura = analizarEscenarios(kTemporadas, ejemplos / "temporadas.toml");
    const LecturaCalibracion calibracion =
        analizarCalibracion(kCalibracion, ejemplos / "calibracion.toml");
    if (!lectura.archivo || !calibracion.archivo) {
        state.SkipWithError((lectura.error + calibracion.error).c_str());
        return;
    }
    auto preparados = std::make_unique<EscenariosPreparados>();
    if (std::string error = prepararEscenarios(std::move(*lectura.archivo), *preparados);
        !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const ConjuntoEscenarios& c = preparados->archivo.conjunto;
    std::vector<Ajustable> ajustables;
    if (std::string error = prepararAjustables(*calibracion.archivo, c, ajustables);
        !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }

    // Three measurements of the patch area a season: spring, summer, the end.
    Observaciones obs;
    obs.archivo = "gemelo";
    for (const int anio : c.anios)
        for (const int dia : {330, 360, 35}) {
            Observacion o;
            o.linea = static_cast<int>(obs.filas.size()) + 2;
            o.anio = anio;
            o.dia = dia;
            o.variable = *buscarVariable("supGramon");
            obs.filas.push_back(o);
        }
    TemporadasObservadas ts;
    ts.anios = c.anios;
    ts.parametros = [&c](std::uint64_t) { return c.base; };
    PlanPares plan;
    std::size_t ignoradas = 0;
    if (std::string error = planificarPares(obs, ts, plan, ignoradas); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    ConjuntoEscenarios gemelo = c;
    for (std::size_t i = 0; i < ajustables.size(); ++i) ajustables[i].aplicar(gemelo, kVerdad[i]);
    PlanPares medidos = plan;
    MedicionPares medicion(medidos, obs);
    std::vector<Temporada> temporadas(gemelo.nTemporadas());
    ControlEscenarios control;
    correrEscenarios({gemelo, preparados->suelos, *preparados->coordenadas, preparados->clima},
                     {0, temporadas.size()}, hilos, temporadas, control, &medicion);
    for (const ParObservado& par : medidos.pares) obs.filas[par.fila].valor = par.simulado;

    OpcionesCalibracion opciones = calibracion.archivo->opciones;
    opciones.hilos = hilos;
    std::size_t evaluaciones = 0;
    for (auto _ : state) {
        ControlCalibracion controlCal;
        const ResultadoCalibracion r =
            calibrar(preparados->entradas(), ajustables, obs, plan, opciones, controlCal);
        evaluaciones = r.traza.size();
        benchmark::DoNotOptimize(r.objetivoMejor);
    }
    state.counters["observaciones"] = static_cast<double>(plan.pares.size());
    state.counters["evaluaciones"] = static_cast<double>(evaluaciones);
}
BENCHMARK(calibracionTresCoeficientes)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
