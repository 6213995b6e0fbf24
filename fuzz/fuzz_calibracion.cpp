// Any bytes as a calibration file: the reader returns the file or a
// message, never both; a file it accepts has at least one name to fit, each
// once, with finite bounds desde < hasta, and search options within their
// limits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/lector_calibracion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    const pradelia::LecturaCalibracion lectura =
        pradelia::analizarCalibracion(texto, "/datos/calibracion.toml");
    if (lectura.archivo.has_value() == !lectura.error.empty()) std::abort();
    if (!lectura.archivo) return 0;
    const pradelia::ArchivoCalibracion& a = *lectura.archivo;
    if (a.ajustar.empty() || a.escenarios.empty()) std::abort();
    for (std::size_t i = 0; i < a.ajustar.size(); ++i) {
        const auto& n = a.ajustar[i];
        if (!std::isfinite(n.desde) || !std::isfinite(n.hasta) || !(n.desde < n.hasta))
            std::abort();
        for (std::size_t j = 0; j < i; ++j)
            if (a.ajustar[j].nombre == n.nombre) std::abort();
    }
    const pradelia::OpcionesCalibracion& o = a.opciones;
    if (o.arranques < 1 || o.evaluaciones < 1) std::abort();
    if (!(o.toleranciaRelativa > 0 && o.toleranciaRelativa < 1)) std::abort();
    for (const double peso : o.pesos)
        if (!(peso >= 0) || !std::isfinite(peso)) std::abort();
    return 0;
}
