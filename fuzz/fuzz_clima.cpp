// Any bytes as weather.dat: the reader returns a table or a message, a table
// it accepts holds only values inside the physical ranges, and that table
// written again as weather.dat (as --exportar-clima does) reads back the
// same, and as a DSSAT year the same to the tenth.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "io/lector_clima.h"
#include "oraculos_clima.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    static auto tabla = std::make_unique<pradelia::TablaClima>();
    const std::string texto(reinterpret_cast<const char*>(datos), largo);
    const pradelia::Lectura lectura = pradelia::leerClimaDeTexto(texto, *tabla, 304, 40);
    if (!lectura.ok()) return 0;
    if (tabla->nRegistros < 1 || tabla->nRegistros > pradelia::kRegistrosClima) std::abort();
    for (int k = 1; k <= tabla->nRegistros; ++k) {
        const auto& r = tabla->dias[k];
        if (!(r.rad >= 0 && r.rad <= 50 && r.tmax >= -60 && r.tmax <= 60 && r.tmin >= -60 &&
              r.tmin <= 60 && r.pp >= 0 && r.pp <= 1000))
            std::abort();
    }
    oraculo::vueltaPorWeatherDat(*tabla, 0, 304, 40);
    oraculo::vueltaPorWth(*tabla, 2001);
    return 0;
}
