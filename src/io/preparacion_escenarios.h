// Everything a scenario run needs before its first season: the weather of
// every season window and year, the soils and the patch file, read once and
// checked. Nothing runs unless all of it could be read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/lector_escenarios.h"
#include "model/escenarios/escenario_corredor.h"

namespace pradelia {

struct EscenariosPreparados {
    ArchivoEscenarios archivo;  // conjunto.anios filled from the source when not given
    std::vector<PerfilSuelo> suelos;
    std::unique_ptr<ListaCoordenadas> coordenadas = std::make_unique<ListaCoordenadas>();
    ClimaTemporadas clima;
    std::vector<std::string> avisos;  // input that was ignored

    EntradasEscenarios entradas() const { return {archivo.conjunto, suelos, *coordenadas, clima}; }
};

// Reads the weather, soils and patches. Returns "" on success, otherwise a
// message naming the file and the place.
std::string prepararEscenarios(ArchivoEscenarios archivo, EscenariosPreparados& preparados);

// Checks the run parameters of scenarios [desde, hasta) (all by default) as
// a single run would. Returns "" or a message naming the scenario and its
// factor values.
std::string validarEscenarios(const EscenariosPreparados& preparados, std::uint64_t desde = 0,
                              std::uint64_t hasta = UINT64_MAX);

// Weather tables held at most: distinct pairs of dia-ini and dia-fin times
// years. The weather modifications add none: each season modifies its days
// as it reads them.
constexpr std::size_t kMaxTablasClima = 8192;

}  // namespace pradelia
