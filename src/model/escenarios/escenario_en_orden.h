// The scenario runner of a sweep too large to hold: the seasons run on
// several threads and reach a receiver one at a time, in season order, while
// the next ones run. Only a window of seasons is held between running and
// being received, so memory does not grow with the sweep, and no thread waits
// for the others at fixed points: the one that finishes the season the
// receiver waits for hands it over, with any that follow it ready.
#pragma once

#include <cstdint>

#include "model/escenarios/escenario_corredor.h"

namespace pradelia {

// Takes the seasons of a sweep in order.
class ReceptorTemporadas {
  public:
    virtual ~ReceptorTemporadas() = default;
    // Season t, the one after the previous; called by one thread at a time
    // (any of the workers). false stops the sweep.
    virtual bool recibir(std::uint64_t t, const Temporada& temporada) = 0;
};

// Seasons each thread may run ahead of the receiver: the window is this many
// times the threads (and never less than the seasons a thread takes at once).
constexpr std::uint64_t kVentanaPorHilo = 1024;

// Runs seasons tramo.desde .. tramo.hasta - 1 as correrEscenarios does, and
// gives each to receptor in order; control.hechas counts those that ran.
// Returns true when every season was received; false when cancelled or
// refused by the receiver, the seasons received being then every season run
// before the stop that follows the earlier ones without a gap.
bool correrEscenariosEnOrden(const EntradasEscenarios& entradas, Tramo tramo, unsigned hilos,
                             ReceptorTemporadas& receptor, ControlEscenarios& control,
                             ObservadorTemporadas* observador = nullptr,
                             std::uint64_t ventanaPorHilo = kVentanaPorHilo);

}  // namespace pradelia
