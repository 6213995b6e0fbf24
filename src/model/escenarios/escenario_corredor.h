// The scenario runner: runs a slice of the seasons of a scenario set on
// several threads. Each worker reuses one run result for all its seasons, and
// every season lands in its own slot, so the results are the same whatever the
// number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/clima/modificacion_clima.h"
#include "model/corrida.h"
#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_resultados.h"

namespace pradelia {

// The weather of the seasons, filled before anything runs: one table per
// distinct pair of first and last Julian day and year, as the source gives
// it (each season modifies its days as it reads them, so the weather
// modifications add no table), and whether each window (the days and the
// modifications) can run in each year.
struct ClimaTemporadas {
    struct Ventana {
        int diaIni;
        int diaFin;
        ModificacionClima modificacion;
        bool operator==(const Ventana&) const = default;
    };
    struct Dias {
        int diaIni;
        int diaFin;
        bool operator==(const Dias&) const = default;
    };
    std::vector<Ventana> ventanas;
    std::vector<Dias> dias;                    // the distinct pairs of days of the windows
    std::vector<std::uint32_t> diasDeVentana;  // per window, its pair in dias
    std::size_t nAnios = 1;
    std::vector<TablaClima> tablas;      // index pair of days * nAnios + year
    std::vector<std::int32_t> rechazos;  // index window * nAnios + year: -1, or the index of the
                                         // reason in mensajes
    std::vector<std::string> mensajes;   // why a season cannot run (missing or modified weather)

    // Sets the windows, their pairs of days and the lookup of ventana().
    void disponer(std::vector<Ventana> v, std::size_t anios);
    // The window of p's days and modifications (one of ventanas).
    std::size_t ventana(const ParametrosCorrida& p) const;
    std::size_t tabla(std::size_t ventana, std::size_t anio) const {
        return diasDeVentana[ventana] * nAnios + anio;
    }

  private:
    std::vector<std::uint32_t> orden_;  // ventanas in ascending order, for ventana()
};

// Every season window the scenarios of c use: the combinations of the values
// of dia-ini, dia-fin and the weather modifications, from the factors or the base.
std::vector<ClimaTemporadas::Ventana> ventanasDeConjunto(const ConjuntoEscenarios& c);

struct EntradasEscenarios {
    const ConjuntoEscenarios& conjunto;
    std::span<const PerfilSuelo> suelos;
    const ListaCoordenadas& coordenadas;
    const ClimaTemporadas& clima;
};

// Shared with the caller while the workers run: seasons done, and a request
// to stop (Ctrl-C, the Cancel button).
struct ControlEscenarios {
    std::atomic<std::uint64_t> hechas{0};
    std::atomic<bool> cancelar{false};
};

// Told of every season that ran, by the worker that ran it, while its state
// still holds the season (observations read their simulated values here).
// Calls for different seasons come from several threads at once.
class ObservadorTemporadas {
  public:
    virtual ~ObservadorTemporadas() = default;
    virtual void temporadaCorrida(std::uint64_t t, const EstadoCorrida& e,
                                  const ParametrosCorrida& p) = 0;
};

unsigned hilosPorDefecto();

// One worker's seasons: the run result and the parameters it reuses from one
// season to the next.
class TrabajadorEscenarios {
  public:
    TrabajadorEscenarios(const EntradasEscenarios& entradas, ObservadorTemporadas* observador)
        : en_(entradas), observador_(observador), nAnios_(entradas.conjunto.nAniosPorEscenario()) {}
    // Runs season t (or notes why it cannot run) into temporada.
    void correr(std::uint64_t t, Temporada& temporada);

  private:
    const EntradasEscenarios& en_;
    ObservadorTemporadas* observador_;
    std::uint64_t nAnios_;
    ResultadoCorrida resultado_;
    ParametrosCorrida p_;
    std::size_t suelo_ = 0;
};

// Seasons a worker takes at a time out of tamanio seasons shared by hilos
// threads: large enough that the shared counter is rarely touched, small
// enough that a cancel is seen within milliseconds and that a few seasons (a
// calibration's) are still shared among the threads.
std::uint64_t temporadasPorBloque(std::uint64_t tamanio, unsigned hilos);

// Runs seasons tramo.desde .. tramo.hasta - 1 into temporadas[t - tramo.desde].
// Every scenario's parameters must have passed validarParametros. Returns
// false when cancelled (temporadas is then incomplete).
bool correrEscenarios(const EntradasEscenarios& entradas, Tramo tramo, unsigned hilos,
                      std::span<Temporada> temporadas, ControlEscenarios& control,
                      ObservadorTemporadas* observador = nullptr);

}  // namespace pradelia
