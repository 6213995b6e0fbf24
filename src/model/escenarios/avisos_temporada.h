// The warnings of a scenario season, as temporadas.csv lists them: those of
// its run parameters (a crop never sown, soybean filling outside the season,
// a weed start after the last day...) and a soybean season that ended with no
// grain. They follow from the scenario's parameters and the season's results
// alone, so the runner keeps no text per season, and a joined or continued
// table writes them exactly as a whole sweep does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_resultados.h"
#include "model/parametros.h"

namespace pradelia {

// Between two warnings of one season: the warnings' own text uses commas and
// semicolons.
constexpr std::string_view kSeparadorAvisos = " | ";

class AvisosTemporadas {
  public:
    explicit AvisosTemporadas(const ConjuntoEscenarios& c) : c_(c) {}

    // Season t's warnings joined by kSeparadorAvisos; "" when it has none or
    // was refused (it did not run). Valid until the next call. Seasons come
    // in order, so the parameters' warnings are made once a scenario.
    const std::string& texto(std::uint64_t t, const Temporada& temporada);

  private:
    const ConjuntoEscenarios& c_;
    std::uint64_t escenario_ = UINT64_MAX;
    ParametrosCorrida p_;
    std::string deParametros_;
    std::string texto_;
};

}  // namespace pradelia
