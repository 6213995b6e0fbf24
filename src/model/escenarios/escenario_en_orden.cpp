#include "model/escenarios/escenario_en_orden.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

namespace pradelia {

namespace {

// How long a thread that ran too far ahead of the receiver sleeps before it
// looks again: it only happens while another thread is held up on one season.
constexpr auto kEsperaVentana = std::chrono::microseconds(100);

// A season of the window: its results, and its index in the slice once they
// are in (the receiver takes it when that index is the one it waits for).
struct Casilla {
    std::atomic<std::uint64_t> lista{std::numeric_limits<std::uint64_t>::max()};
    Temporada temporada;
};

class BarridoEnOrden {
  public:
    BarridoEnOrden(const EntradasEscenarios& entradas, Tramo tramo, unsigned hilos,
                   ReceptorTemporadas& receptor, ControlEscenarios& control,
                   ObservadorTemporadas* observador, std::uint64_t ventanaPorHilo)
        : en_(entradas),
          tramo_(tramo),
          n_(tramo.tamanio()),
          bloque_(temporadasPorBloque(n_, hilos)),
          ventana_(std::max<std::uint64_t>(ventanaPorHilo * std::max(1u, hilos), bloque_)),
          receptor_(receptor),
          control_(control),
          observador_(observador),
          casillas_(static_cast<std::size_t>(std::min(ventana_, std::max<std::uint64_t>(n_, 1)))) {
        ventana_ = casillas_.size();
    }

    std::uint64_t bloque() const { return bloque_; }
    bool completo() const { return recibidas_.load() == n_; }

    void trabajar() {
        TrabajadorEscenarios trabajador(en_, observador_);
        for (;;) {
            if (detenido()) return;
            const std::uint64_t inicio = siguiente_.fetch_add(bloque_, std::memory_order_relaxed);
            if (inicio >= n_) return;
            const std::uint64_t fin = std::min(inicio + bloque_, n_);
            // The block's slots are free once the receiver has taken the
            // seasons a window earlier.
            while (fin > recibidas_.load(std::memory_order_acquire) + ventana_) {
                if (detenido()) return;
                entregar();
                if (fin <= recibidas_.load(std::memory_order_acquire) + ventana_) break;
                std::this_thread::sleep_for(kEsperaVentana);
            }
            for (std::uint64_t i = inicio; i < fin; ++i) {
                Casilla& casilla = casillas_[i % ventana_];
                trabajador.correr(tramo_.desde + i, casilla.temporada);
                casilla.lista.store(i);
            }
            control_.hechas.fetch_add(fin - inicio, std::memory_order_relaxed);
            entregar();
        }
    }

    // Hands the receiver every season ready from the one it waits for on.
    // One thread does it at a time; a thread that finds another doing it
    // leaves its seasons to that one.
    void entregar() {
        for (;;) {
            bool ocupado = false;
            if (!entregando_.compare_exchange_strong(ocupado, true)) return;
            std::uint64_t r = recibidas_.load(std::memory_order_relaxed);
            while (r < n_ && !rechazado_.load(std::memory_order_relaxed)) {
                const Casilla& casilla = casillas_[r % ventana_];
                if (casilla.lista.load(std::memory_order_acquire) != r) break;
                if (!receptor_.recibir(tramo_.desde + r, casilla.temporada)) {
                    rechazado_ = true;
                    break;
                }
                recibidas_.store(++r, std::memory_order_release);
            }
            entregando_.store(false);
            // A season finished while this thread held the turn was left to
            // it: take it now, unless another thread has the turn again.
            if (r >= n_ || rechazado_.load() || casillas_[r % ventana_].lista.load() != r) return;
        }
    }

  private:
    bool detenido() const {
        return control_.cancelar.load(std::memory_order_relaxed) ||
               rechazado_.load(std::memory_order_relaxed);
    }

    const EntradasEscenarios& en_;
    Tramo tramo_;
    std::uint64_t n_;
    std::uint64_t bloque_;
    std::uint64_t ventana_;
    ReceptorTemporadas& receptor_;
    ControlEscenarios& control_;
    ObservadorTemporadas* observador_;
    std::vector<Casilla> casillas_;
    std::atomic<std::uint64_t> siguiente_{0};  // the next season to run, in the slice
    std::atomic<std::uint64_t> recibidas_{0};  // seasons the receiver has taken
    std::atomic<bool> entregando_{false};
    std::atomic<bool> rechazado_{false};
};

}  // namespace

bool correrEscenariosEnOrden(const EntradasEscenarios& entradas, Tramo tramo, unsigned hilos,
                             ReceptorTemporadas& receptor, ControlEscenarios& control,
                             ObservadorTemporadas* observador, std::uint64_t ventanaPorHilo) {
    BarridoEnOrden barrido(entradas, tramo, hilos, receptor, control, observador, ventanaPorHilo);
    const std::uint64_t bloques = (tramo.tamanio() + barrido.bloque() - 1) / barrido.bloque();
    const auto nHilos =
        static_cast<unsigned>(std::clamp<std::uint64_t>(bloques, 1, std::max(1u, hilos)));
    std::vector<std::jthread> trabajadores;
    for (unsigned h = 1; h < nHilos; ++h) trabajadores.emplace_back([&] { barrido.trabajar(); });
    barrido.trabajar();
    trabajadores.clear();  // joins
    // Seasons run before a stop that no thread handed over.
    barrido.entregar();
    return barrido.completo();
}

}  // namespace pradelia
