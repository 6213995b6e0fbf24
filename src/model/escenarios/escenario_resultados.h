// End-of-season results of a scenario season, named after the daily output
// they come from with the statistic as suffix (supGramon_final, pp_suma, ...),
// and the statistics across years of one scenario.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/estado.h"
#include "model/parametros.h"

namespace pradelia {

struct ResultadoTemporadaDef {
    std::string_view nombre;  // column of temporadas.csv
    std::string_view unidad;
    std::string_view significado;
    float (*medir)(const EstadoCorrida&, const ParametrosCorrida&);
};

constexpr std::size_t kNumResultadosTemporada = 13;
std::span<const ResultadoTemporadaDef, kNumResultadosTemporada> resultadosTemporada();

// Available-water fraction of the crop root zone under which a day counts as
// a day of crop water stress (the usual depletion fraction p = 0.5).
constexpr float kUmbralEstresHidrico = 0.5f;

// One season of a scenario run: its seed, and either its results or the index
// of the reason it was refused.
struct Temporada {
    std::uint32_t semilla = 0;
    std::int32_t rechazo = -1;  // -1: it ran
    std::array<float, kNumResultadosTemporada> valores{};
    bool ok() const { return rechazo < 0; }
};

void medirTemporada(const EstadoCorrida& e, const ParametrosCorrida& p, Temporada& t);

// Statistics across the years of one scenario.
struct Estadisticos {
    std::size_t n = 0;
    double media = 0, de = 0, minimo = 0, p10 = 0, p50 = 0, p90 = 0, maximo = 0;
};
constexpr std::array<std::string_view, 7> kSufijosEstadisticos = {"media", "de",  "min", "p10",
                                                                  "p50",   "p90", "max"};

// valores is sorted in place. The standard deviation is the sample one
// (n - 1; 0 for a single value); percentiles interpolate linearly between
// order statistics (position q (n - 1)), as R's and numpy's defaults do.
Estadisticos calcularEstadisticos(std::span<double> valores);
// The q-quantile (0..1) of sorted values, interpolated the same way.
double percentil(std::span<const double> ordenados, double q);

}  // namespace pradelia
