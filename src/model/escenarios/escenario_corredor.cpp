#include "model/escenarios/escenario_corredor.h"

#include <algorithm>
#include <thread>

namespace pradelia {

namespace {

constexpr std::uint64_t kBloque = 16;

const Factor* factorDeParametro(const ConjuntoEscenarios& c, std::string_view nombre) {
    for (const auto& factor : c.factores)
        if (factor.clase == ClaseFactor::Parametro && factor.parametro->nombre == nombre)
            return &factor;
    return nullptr;
}

void trabajar(const EntradasEscenarios& en, Tramo tramo, std::uint64_t bloque,
              std::span<Temporada> temporadas, std::atomic<std::uint64_t>& siguiente,
              ControlEscenarios& control, ObservadorTemporadas* observador) {
    TrabajadorEscenarios trabajador(en, observador);
    for (;;) {
        if (control.cancelar.load(std::memory_order_relaxed)) return;
        const std::uint64_t inicio = siguiente.fetch_add(bloque, std::memory_order_relaxed);
        if (inicio >= tramo.tamanio()) return;
        const std::uint64_t fin = std::min(inicio + bloque, tramo.tamanio());
        for (std::uint64_t i = inicio; i < fin; ++i)
            trabajador.correr(tramo.desde + i, temporadas[i]);
        control.hechas.fetch_add(fin - inicio, std::memory_order_relaxed);
    }
}

}  // namespace

void TrabajadorEscenarios::correr(std::uint64_t t, Temporada& temporada) {
    const ConjuntoEscenarios& c = en_.conjunto;
    aplicarEscenario(c, t / nAnios_, p_, suelo_);
    const std::size_t tabla =
        en_.clima.ventana(p_) * en_.clima.nAnios + static_cast<std::size_t>(t % nAnios_);
    temporada.semilla = semillaTemporada(c.semilla, c.semillaPorAnio ? t % nAnios_ : t);
    temporada.rechazo = en_.clima.rechazos[tabla];
    if (!temporada.ok()) {
        temporada.valores = {};  // a reused slot keeps nothing of its last season
        return;
    }
    ejecutarCorrida(p_, {en_.clima.tablas[tabla], en_.suelos[suelo_], en_.coordenadas},
                    temporada.semilla, resultado_, kSoloTemporada);
    medirTemporada(*resultado_.estado, p_, temporada);
    if (observador_) observador_->temporadaCorrida(t, *resultado_.estado, p_);
}

std::uint64_t temporadasPorBloque(std::uint64_t tamanio, unsigned hilos) {
    return std::clamp<std::uint64_t>(tamanio / (4 * std::max(1u, hilos)), 1, kBloque);
}

std::size_t ClimaTemporadas::ventana(const ParametrosCorrida& p) const {
    const Ventana buscada{p.diaIni, p.diaFin, modificacionClima(p)};
    for (std::size_t v = 0; v < ventanas.size(); ++v)
        if (ventanas[v] == buscada) return v;
    return 0;  // not reached: the windows come from ventanasDeConjunto
}

std::vector<ClimaTemporadas::Ventana> ventanasDeConjunto(const ConjuntoEscenarios& c) {
    if (!c.puntos.vacio()) {
        std::vector<ClimaTemporadas::Ventana> ventanas;
        ParametrosCorrida p;
        std::size_t suelo = 0;
        for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
            aplicarEscenario(c, k, p, suelo);
            const ClimaTemporadas::Ventana v{p.diaIni, p.diaFin, modificacionClima(p)};
            if (std::find(ventanas.begin(), ventanas.end(), v) == ventanas.end())
                ventanas.push_back(v);
        }
        return ventanas;
    }
    // The parameters that shape a season's weather table.
    constexpr std::string_view kNombres[] = {"dia-ini",    "dia-fin",     "delta-tmax",
                                             "delta-tmin", "mult-lluvia", "mult-radiacion"};
    constexpr std::size_t n = std::size(kNombres);
    std::vector<double> valores[n];
    for (std::size_t i = 0; i < n; ++i) {
        if (const Factor* f = factorDeParametro(c, kNombres[i]))
            for (const auto& v : f->valores) valores[i].push_back(v.numero);
        else
            valores[i].push_back(buscarParametroEscenario(kNombres[i])->leer(c.base));
    }
    std::vector<ClimaTemporadas::Ventana> ventanas;
    std::size_t indices[n] = {};
    for (;;) {
        ParametrosCorrida p = c.base;
        for (std::size_t i = 0; i < n; ++i)
            buscarParametroEscenario(kNombres[i])->asignar(p, valores[i][indices[i]]);
        const ClimaTemporadas::Ventana v{p.diaIni, p.diaFin, modificacionClima(p)};
        if (std::find(ventanas.begin(), ventanas.end(), v) == ventanas.end()) ventanas.push_back(v);
        // The next combination, the last name fastest.
        std::size_t i = n;
        while (i > 0 && ++indices[i - 1] == valores[i - 1].size()) indices[--i] = 0;
        if (i == 0) return ventanas;
    }
}

unsigned hilosPorDefecto() {
    return std::max(1u, std::thread::hardware_concurrency());
}

bool correrEscenarios(const EntradasEscenarios& entradas, Tramo tramo, unsigned hilos,
                      std::span<Temporada> temporadas, ControlEscenarios& control,
                      ObservadorTemporadas* observador) {
    std::atomic<std::uint64_t> siguiente{0};
    const std::uint64_t hechasAntes = control.hechas.load();
    const std::uint64_t bloque = temporadasPorBloque(tramo.tamanio(), hilos);
    const std::uint64_t bloques = (tramo.tamanio() + bloque - 1) / bloque;
    const auto nHilos =
        static_cast<unsigned>(std::clamp<std::uint64_t>(bloques, 1, std::max(1u, hilos)));
    std::vector<std::jthread> trabajadores;
    for (unsigned h = 1; h < nHilos; ++h)
        trabajadores.emplace_back(
            [&] { trabajar(entradas, tramo, bloque, temporadas, siguiente, control, observador); });
    trabajar(entradas, tramo, bloque, temporadas, siguiente, control, observador);
    trabajadores.clear();  // joins
    return control.hechas.load() - hechasAntes == tramo.tamanio();
}

}  // namespace pradelia
