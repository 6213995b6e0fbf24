// Speed of a scenario sweep: default disc-mode maize seasons over the 41
// Pergamino years (40 seasons crossing the year end), in memory, with the
// summaries across years, on 1 and 2 threads; and a sweep of ten thousand
// seasons streamed in order through the rows of its tables, as the command
// line writes them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>

#include "io/escritor_escenarios.h"
#include "io/fuente_clima.h"
#include "io/lector_suelo.h"
#include "model/escenarios/avisos_temporada.h"
#include "model/escenarios/escenario_corredor.h"
#include "model/escenarios/escenario_en_orden.h"

namespace {

namespace fs = std::filesystem;
using namespace pradelia;

// Scenarios per sweep: the default season at 24 densities, 4 to 9.75 plants
// per m2, so that a sweep is about a thousand seasons.
constexpr int kDensidades = 24;
constexpr double kDensidadMinima = 4;
constexpr double kPasoDensidad = 0.25;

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

    explicit Barrido(int densidades = kDensidades, double paso = kPasoDensidad) {
        const fs::path ejemplos = PRADELIA_EXAMPLES_DIR;
        leerSuelo(ejemplos / "soil.dat", suelos[0]);
        const AperturaClima apertura = FuenteClima::abrir({ejemplos / "clima"});
        c.anios = apertura.fuente->aniosConTemporada(c.base.diaIni, c.base.diaFin);
        Factor densidad{
            "densidad", ClaseFactor::Parametro, buscarParametroEscenario("densidad"), {}};
        for (int i = 0; i < densidades; ++i) {
            const double v = kDensidadMinima + i * paso;
            densidad.valores.push_back({v, std::to_string(v)});
        }
        c.factores = {densidad};
        clima.disponer(ventanasDeConjunto(c), c.anios.size());
        clima.tablas.assign(clima.nAnios, TablaClima{});
        clima.rechazos.assign(clima.nAnios, -1);
        for (std::size_t y = 0; y < clima.nAnios; ++y)
            apertura.fuente->llenarTabla(c.anios[y], c.base.diaIni, c.base.diaFin, clima.tablas[y]);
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

// The rows of both tables made and dropped: the work of the sweep's writer
// without the disk.
class FilasDescartadas : public ReceptorTemporadas {
  public:
    FilasDescartadas(const ConjuntoEscenarios& c, std::uint64_t n)
        : c_(c), avisos_(c), resumen_(c, {0, n}) {}
    bool recibir(std::uint64_t t, const Temporada& temporada) override {
        agregarFilaTemporada(c_, t, temporada, "", avisos_.texto(t, temporada), filas_);
        resumen_.agregar(t, temporada, filas_);
        if (filas_.size() > (1 << 16)) filas_.clear();
        return true;
    }

  private:
    const ConjuntoEscenarios& c_;
    AvisosTemporadas avisos_;
    AcumuladorResumen resumen_;
    std::string filas_;
};

// 244 densities from 4 to 9.8 plants per m2 over 41 years: 10,004 seasons.
constexpr int kDensidadesEnOrden = 244;
constexpr double kPasoEnOrden = 0.024;

void barridoEnOrden(benchmark::State& state) {
    const Barrido barrido(kDensidadesEnOrden, kPasoEnOrden);
    const unsigned hilos = static_cast<unsigned>(state.range(0));
    const std::uint64_t n = barrido.c.nTemporadas();
    for (auto _ : state) {
        ControlEscenarios control;
        FilasDescartadas filas(barrido.c, n);
        correrEscenariosEnOrden({barrido.c, barrido.suelos, *barrido.coordenadas, barrido.clima},
                                {0, n}, hilos, filas, control);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["temporadas/s/hilo"] = benchmark::Counter(
        static_cast<double>(state.iterations() * n) / hilos, benchmark::Counter::kIsRate);
}
BENCHMARK(barridoEnOrden)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
