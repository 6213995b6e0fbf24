// What the sweep subcommands (escenarios, sensibilidad, calibrar) share on
// the command line: exit statuses, the size guard, the stop signals, the
// progress line and the reading of their options.
#pragma once

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/preparacion_escenarios.h"

namespace pradelia {

constexpr int kSalidaHecha = 0;
constexpr int kSalidaArchivo = 1;
constexpr int kSalidaArgumento = 2;
// A stop by a signal exits with 128 + its number, as a shell reports it.
constexpr int kSalidaSenal = 128;

// Runs over this many seasons need --forzar.
constexpr std::uint64_t kMaxTemporadasSinForzar = 10'000'000;
// Seasons per second one thread runs of a default season, for the estimate
// of a run refused for its size (measured with pradelia-bench).
constexpr double kTemporadasPorSegundoPorHilo = 8000;
constexpr auto kIntervaloProgreso = std::chrono::milliseconds(200);
constexpr auto kIntervaloEspera = std::chrono::milliseconds(5);

// Parses a subcommand's arguments (what follows its name) in Spanish:
// nothing when the run goes on, else the exit status (--help: 0, after
// printing it; a refusal: 2, after saying why).
std::optional<int> analizarSubcomando(CLI::App& app, const std::vector<std::string>& argumentos);

// Prepares the scenarios of a file read (weather, soils, patches) and tells
// its warnings on standard error; nothing, after saying why, when they
// cannot be prepared.
std::unique_ptr<EscenariosPreparados> prepararConAvisos(ArchivoEscenarios archivo);

// K/N in plain decimal digits: no sign, no blank, nothing empty (an unset
// job-array variable gives "" or "/N").
bool leerParte(const std::string& texto, std::uint64_t& parte, std::uint64_t& partes);

// "1:05" or "2:03:07" (h:mm:ss).
std::string duracion(double segundos);

// The refusal of a run of n seasons over the limit without --forzar, after
// the words that say what they are: how long it would take with hilos.
std::string textoDemasiadasTemporadas(std::uint64_t n, unsigned hilos);

// Ctrl-C, SIGTERM (a batch scheduler's time limit) and SIGHUP (a closed
// terminal) stop a run alike: the handler notes the signal, the run stops at
// its next check and cleans up. Installed at a subcommand's start, so that a
// signal during the reading stops as cleanly as one during the seasons.
void instalarManejadoresParada();
// The signal received since then; 0 for none.
int senalDeParada();
// Says that the run was stopped, and what became of its files; returns
// 128 + the signal.
int detenido(const std::string& que);

// Runs trabajo on a thread of its own while this one watches: a stop signal
// sets cancelar, and on a terminal progreso() redraws the progress line every
// kIntervaloProgreso. Returns when trabajo has.
void esperarTrabajo(const std::function<void()>& trabajo, std::atomic<bool>& cancelar,
                    const std::function<void()>& progreso);
// Whether the progress line is drawn: only on a terminal.
bool progresoVisible();
// The progress line of seasons: a bar, the count, the pace and the time left.
void mostrarProgreso(std::uint64_t hechas, std::uint64_t total, double segundos);

}  // namespace pradelia
