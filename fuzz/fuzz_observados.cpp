// Any bytes as an observations CSV (comma or semicolon separated): the
// reader returns the observations or a message, never both; the
// observations it accepts are each of a known variable, with a finite value,
// a day of the year, a year, and a standard deviation of 0 or more; a refused
// file leaves the previous observations as they were.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/lector_observados.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    pradelia::Observaciones obs;
    obs.archivo = "anterior";
    const pradelia::LecturaObservados lectura =
        pradelia::analizarObservados(texto, "/datos/obs.csv", obs);
    if (!lectura.ok()) {
        if (obs.archivo != "anterior" || !obs.filas.empty()) std::abort();
        if (lectura.error.rfind("/datos/obs.csv", 0) != 0) std::abort();
        return 0;
    }
    if (obs.filas.empty()) std::abort();
    for (const pradelia::Observacion& o : obs.filas) {
        if (o.variable >= pradelia::numVariablesObservables()) std::abort();
        if (!std::isfinite(o.valor)) std::abort();
        if (o.de && !(*o.de >= 0 && std::isfinite(*o.de))) std::abort();
        if (o.dia < 0 || o.dia > 365) std::abort();
        if (o.anio == 0 && o.anioFecha == 0) std::abort();
        if (o.escenario && *o.escenario == 0) std::abort();
        if (o.linea < 2) std::abort();
    }
    return 0;
}
