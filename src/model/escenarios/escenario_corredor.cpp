/*
 * Runs the seasons of a scenario set in parallel. The weather windows are worked out beforehand,
 * indexed by disponer and looked up per season by ventana(). Workers take blocks of season indices
 * from a shared atomic counter, and each season is applied, seeded, given its table and refusal,
 * run and measured into the caller's slot. The calling thread works as one of the workers.
 */
#include "model/escenarios/escenario_corredor.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <thread>
#include <tuple>

namespace pradelia {

namespace {

constexpr std::uint64_t kBloque = 16;

// A strict order of the windows, for looking one up among many (a study
// whose factors modify the weather has a window per point).
bool menor(const ClimaTemporadas::Ventana& a, const ClimaTemporadas::Ventana& b) {
    // Lexicographic over the two days and the four modification fields, the same order the sorted
    // lookup and the set below rely on.
    const ModificacionClima &x = a.modificacion, &y = b.modificacion;
    return std::tie(a.diaIni, a.diaFin, x.deltaTmax, x.deltaTmin, x.multLluvia, x.multRadiacion) <
           std::tie(b.diaIni, b.diaFin, y.deltaTmax, y.deltaTmin, y.multLluvia, y.multRadiacion);
}

struct OrdenVentanas {
    bool operator()(const ClimaTemporadas::Ventana& a, const ClimaTemporadas::Ventana& b) const {
        return menor(a, b);
    }
};

const Factor* factorDeParametro(const ConjuntoEscenarios& c, std::string_view nombre) {
    for (const auto& factor : c.factores)
        if (factor.clase == ClaseFactor::Parametro && factor.parametro->nombre == nombre)
            return &factor;
    return nullptr;
}

// Each fetch_add hands out a distinct block of indices relative to tramo.desde, so no season runs
// twice. A counter pushed past the end only makes the worker stop.
void trabajar(const EntradasEscenarios& en, Tramo tramo, std::uint64_t bloque,
              std::span<Temporada> temporadas, std::atomic<std::uint64_t>& siguiente,
              ControlEscenarios& control, ObservadorTemporadas* observador) {
    TrabajadorEscenarios trabajador(en, observador);
    for (;;) {
        // Cancellation is checked only between blocks, so each thread may finish up to one block
        // after the request.
        if (control.cancelar.load(std::memory_order_relaxed)) return;
        const std::uint64_t inicio = siguiente.fetch_add(bloque, std::memory_order_relaxed);
        if (inicio >= tramo.tamanio()) return;
        const std::uint64_t fin = std::min(inicio + bloque, tramo.tamanio());
        for (std::uint64_t i = inicio; i < fin; ++i)
            trabajador.correr(tramo.desde + i, temporadas[i]);
        // Counted per finished block; correrEscenarios compares this sum with the slice size to
        // tell a completed run from a cancelled one.
        control.hechas.fetch_add(fin - inicio, std::memory_order_relaxed);
    }
}

}  // namespace

void TrabajadorEscenarios::correr(std::uint64_t t, Temporada& temporada) {
    const ConjuntoEscenarios& c = en_.conjunto;
    // Scenario t / nAnios_ in year t % nAnios_: with 3 years, season 7 is scenario 2 in year 1.
    aplicarEscenario(c, t / nAnios_, p_, suelo_);
    const std::size_t ventana = en_.clima.ventana(p_);
    const auto anio = static_cast<std::size_t>(t % nAnios_);
    temporada.semilla = semillaTemporada(c.semilla, c.semillaPorAnio ? t % nAnios_ : t);
    temporada.rechazo = en_.clima.rechazos[ventana * en_.clima.nAnios + anio];
    if (!temporada.ok()) {
        temporada.valores = {};  // a reused slot keeps nothing of its last season
        return;
    }
    // The table depends only on the window's pair of days and the year, and resultado_ is reused
    // from one season to the next.
    ejecutarCorrida(
        p_, {en_.clima.tablas[en_.clima.tabla(ventana, anio)], en_.suelos[suelo_], en_.coordenadas},
        temporada.semilla, resultado_, kSoloTemporada);
    medirTemporada(*resultado_.estado, p_, temporada);
    if (observador_) observador_->temporadaCorrida(t, *resultado_.estado, p_);
}

std::uint64_t temporadasPorBloque(std::uint64_t tamanio, unsigned hilos) {
    // Aims at about four blocks per thread: 1000 seasons on 8 threads give 1000 / 32 = 31, capped
    // at 16, and fewer than 32 seasons give 0, raised to 1.
    return std::clamp<std::uint64_t>(tamanio / (4 * std::max(1u, hilos)), 1, kBloque);
}

void ClimaTemporadas::disponer(std::vector<Ventana> v, std::size_t anios) {
    ventanas = std::move(v);
    nAnios = anios;
    dias.clear();
    diasDeVentana.clear();
    // A linear search keeps each distinct pair once, in the order the windows first use it.
    for (const Ventana& w : ventanas) {
        const Dias par{w.diaIni, w.diaFin};
        auto lugar = std::find(dias.begin(), dias.end(), par);
        if (lugar == dias.end()) lugar = dias.insert(dias.end(), par);
        diasDeVentana.push_back(static_cast<std::uint32_t>(lugar - dias.begin()));
    }
    // Sorts indices rather than the windows themselves, so ventanas keeps its order and ventana()
    // returns an index into it.
    orden_.resize(ventanas.size());
    std::iota(orden_.begin(), orden_.end(), std::uint32_t{0});
    std::sort(orden_.begin(), orden_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return menor(ventanas[a], ventanas[b]); });
}

std::size_t ClimaTemporadas::ventana(const ParametrosCorrida& p) const {
    const Ventana buscada{p.diaIni, p.diaFin, modificacionClima(p)};
    // A binary search over orden_ finds the first window not less than the one sought, and the
    // check below accepts it only if it is equal.
    const auto lugar =
        std::lower_bound(orden_.begin(), orden_.end(), buscada,
                         [&](std::uint32_t a, const Ventana& b) { return menor(ventanas[a], b); });
    if (lugar != orden_.end() && ventanas[*lugar] == buscada) return *lugar;
    return 0;  // not reached: the windows come from ventanasDeConjunto
}

std::vector<ClimaTemporadas::Ventana> ventanasDeConjunto(const ConjuntoEscenarios& c) {
    if (!c.puntos.vacio()) {
        // Every point's window, then each distinct one in the order the
        // points first use it (sorted alongside their numbers: a study may
        // have a window per point).
        std::vector<ClimaTemporadas::Ventana> todas;
        todas.reserve(c.nEscenarios());
        ParametrosCorrida p;
        std::size_t suelo = 0;
        for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
            aplicarEscenario(c, k, p, suelo);
            todas.push_back({p.diaIni, p.diaFin, modificacionClima(p)});
        }
        std::vector<std::size_t> orden(todas.size());
        std::iota(orden.begin(), orden.end(), std::size_t{0});
        std::stable_sort(orden.begin(), orden.end(),
                         [&](std::size_t a, std::size_t b) { return menor(todas[a], todas[b]); });
        std::vector<std::size_t> primeras;
        // After the stable sort, equal windows are adjacent with the lowest point first, so a
        // window is kept only when it is strictly greater than its predecessor.
        for (std::size_t i = 0; i < orden.size(); ++i)
            if (i == 0 || menor(todas[orden[i - 1]], todas[orden[i]])) primeras.push_back(orden[i]);
        // Restores first-use order: points with windows A, B, A give [A, B].
        std::sort(primeras.begin(), primeras.end());
        std::vector<ClimaTemporadas::Ventana> ventanas;
        ventanas.reserve(primeras.size());
        for (const std::size_t i : primeras) ventanas.push_back(todas[i]);
        return ventanas;
    }
    // The parameters that shape a season's weather table.
    constexpr std::string_view kNombres[] = {"dia-ini",    "dia-fin",     "delta-tmax",
                                             "delta-tmin", "mult-lluvia", "mult-radiacion"};
    constexpr std::size_t n = std::size(kNombres);
    std::vector<double> valores[n];
    for (std::size_t i = 0; i < n; ++i) {
        // A name with no factor contributes only its base value, one choice in the combinations.
        if (const Factor* f = factorDeParametro(c, kNombres[i]))
            for (const auto& v : f->valores) valores[i].push_back(v.numero);
        else
            valores[i].push_back(buscarParametroEscenario(kNombres[i])->leer(c.base));
    }
    std::vector<ClimaTemporadas::Ventana> ventanas;
    std::set<ClimaTemporadas::Ventana, OrdenVentanas> vistas;
    std::size_t indices[n] = {};
    for (;;) {
        ParametrosCorrida p = c.base;
        for (std::size_t i = 0; i < n; ++i)
            buscarParametroEscenario(kNombres[i])->asignar(p, valores[i][indices[i]]);
        const ClimaTemporadas::Ventana v{p.diaIni, p.diaFin, modificacionClima(p)};
        if (vistas.insert(v).second) ventanas.push_back(v);
        // The next combination, the last name fastest.
        std::size_t i = n;
        while (i > 0 && ++indices[i - 1] == valores[i - 1].size()) indices[--i] = 0;
        // i reaches 0 only once every index has wrapped back to 0 after the last combination: 2
        // start days and 3 end days give 6 passes.
        if (i == 0) return ventanas;
    }
}

unsigned hilosPorDefecto() {
    // hardware_concurrency returns 0 when the count is unknown, so at least one thread is used.
    return std::max(1u, std::thread::hardware_concurrency());
}

bool correrEscenarios(const EntradasEscenarios& entradas, Tramo tramo, unsigned hilos,
                      std::span<Temporada> temporadas, ControlEscenarios& control,
                      ObservadorTemporadas* observador) {
    std::atomic<std::uint64_t> siguiente{0};
    // The difference is compared at the end rather than the total, so one ControlEscenarios can
    // serve several calls.
    const std::uint64_t hechasAntes = control.hechas.load();
    const std::uint64_t bloque = temporadasPorBloque(tramo.tamanio(), hilos);
    const std::uint64_t bloques = (tramo.tamanio() + bloque - 1) / bloque;
    // Never more threads than blocks: 10 seasons on 8 threads give blocks of 1 and 8 threads,
    // while 3 seasons give 3.
    const auto nHilos =
        static_cast<unsigned>(std::clamp<std::uint64_t>(bloques, 1, std::max(1u, hilos)));
    std::vector<std::jthread> trabajadores;
    for (unsigned h = 1; h < nHilos; ++h)
        trabajadores.emplace_back(
            [&] { trabajar(entradas, tramo, bloque, temporadas, siguiente, control, observador); });
    // The calling thread is the last worker.
    trabajar(entradas, tramo, bloque, temporadas, siguiente, control, observador);
    trabajadores.clear();  // joins
    // An empty slice runs nothing and returns true.
    return control.hechas.load() - hechasAntes == tramo.tamanio();
}

}  // namespace pradelia
