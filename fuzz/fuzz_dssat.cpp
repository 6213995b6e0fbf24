// Any bytes as a DSSAT (.WTH) weather file: the reader adds days to the series or
// returns a message naming the file and line, and every day it adds holds
// finite values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "io/lector_dssat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static const std::vector<std::string> kNombres = {"fuzz"};
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    pradelia::SerieClima serie;
    const std::string error = pradelia::leerDssat(texto, 0, kNombres, serie);
    if (!error.empty()) return 0;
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
