// Speed of a scenario sweep: default disc-mode maize seasons over 41 years,
// in memory, with the summaries across years, on 1 and 2 threads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>

#include "io/escritor_escenarios.h"
#include "io/lector_clima.h"
#include "io/lector_suelo.h"
#include "model/escenario_corredor.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;

constexpr int kPrimerAnio = 1967;
constexpr int kAnios = 41;
// Scenarios per sweep: 4 sowing dates by 6 densities.
constexpr double kFechasSiembra[] = {290, 305, 320, 335};
constexpr double kDensidades[] = {4, 5, 6, 7, 8, 9};

class DescarteBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Barrido {
    ConjuntoEscenarios c;
    std::vector<PerfilSuelo> suelos{1};
    std::unique_ptr<ListaCoordenadas> coordenadas = std::make_unique<ListaCoordenadas>();
    ClimaTemporadas clima;

    Barrido() {
        const fs::path ejemplos = PRADELIA_EXAMPLES_DIR;
        leerSuelo(ejemplos / "soil.dat", suelos[0]);
        auto tabla = std::make_unique<TablaClima>();
        leerClima(ejemplos / "weather.dat", *tabla);
        for (int y = 0; y < kAnios; ++y) c.anios.push_back(kPrimerAnio + y);
        Factor fecha{
            "fecha-siembra", ClaseFactor::Parametro, buscarParametroEscenario("fecha-siembra"), {}};
        for (const double v : kFechasSiembra) fecha.valores.push_back({v, std::to_string(v)});
        Factor densidad{
            "densidad", ClaseFactor::Parametro, buscarParametroEscenario("densidad"), {}};
        for (const double v : kDensidades) densidad.valores.push_back({v, std::to_string(v)});
        c.factores = {fecha, densidad};
        clima.ventanas = ventanasDeConjunto(c);
        clima.nAnios = kAnios;
        clima.tablas.assign(kAnios, *tabla);
        clima.rechazos.assign(kAnios, -1);
    }
};

void barridoEscenarios(benchmark::State& state) {
    const Barrido barrido;
    const unsigned hilos = static_cast<unsigned>(state.range(0));
    const std::uint64_t n = barrido.c.nTemporadas();
    std::vector<Temporada> temporadas(n);
    DescarteBuffer descarte;
    std::ostream nulo(&descarte);
    for (auto _ : state) {
        ControlEscenarios control;
        correrEscenarios({barrido.c, barrido.suelos, *barrido.coordenadas, barrido.clima}, {0, n},
                         hilos, temporadas, control);
        escribirResumen({barrido.c, {0, n}, temporadas, {}}, nulo);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["temporadas/s/hilo"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n) / hilos, benchmark::Counter::kIsRate);
}
BENCHMARK(barridoEscenarios)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
