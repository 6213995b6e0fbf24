// The checks both multi-year weather readers share under fuzzing: the reader
// adds days to the series or returns a message, and every day of every year
// it accepts is there with finite values; a byte-order mark in front changes
// nothing, and a season of the source survives the trip through weather.dat.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "io/serie_clima.h"
#include "oraculos_clima.h"

template <class Lector>
int probarLectorSerie(const std::uint8_t* datos, std::size_t largo, Lector leer) {
    static const std::vector<std::string> kNombres = {"fuzz"};
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    pradelia::SerieClima serie;
    const std::string error = leer(texto, 0, kNombres, serie);
    oraculo::mismaLecturaConBom(texto, leer);
    if (!error.empty()) return 0;
    oraculo::vueltaDeFuente(texto);
    for (const int anio : serie.anios())
        for (int d = 1; d <= pradelia::diasDelAnio(anio); ++d) {
            const pradelia::DiaSerie* dia = serie.dia(anio, d);
            if (dia == nullptr) std::abort();
            if (!std::isfinite(dia->rad) || !std::isfinite(dia->tmax) ||
                !std::isfinite(dia->tmin) || !std::isfinite(dia->pp))
                std::abort();
        }
    return 0;
}
