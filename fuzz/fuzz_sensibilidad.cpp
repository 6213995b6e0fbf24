// Any bytes as a sensitivity study file: the reader returns the study or a
// message, never both; a study it accepts has factors named once each, each
// a finite range desde < hasta or a list of values, results named once
// each, and a design within its size limit.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/lector_sensibilidad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    const pradelia::LecturaSensibilidad lectura =
        pradelia::analizarSensibilidad(texto, "/datos/sensibilidad.toml");
    if (lectura.archivo.has_value() == !lectura.error.empty()) std::abort();
    if (!lectura.archivo) return 0;
    const pradelia::EstudioSensibilidad& e = lectura.archivo->estudio;
    if (e.factores.empty() || e.resultados.empty()) std::abort();
    for (std::size_t i = 0; i < e.factores.size(); ++i) {
        const auto& f = e.factores[i];
        if (!f.parametro) std::abort();
        if (f.valores.empty() &&
            (!std::isfinite(f.desde) || !std::isfinite(f.hasta) || !(f.desde < f.hasta)))
            std::abort();
        for (const double v : f.valores)
            if (!std::isfinite(v)) std::abort();
        for (std::size_t j = 0; j < i; ++j)
            if (e.factores[j].nombre == f.nombre) std::abort();
    }
    for (std::size_t i = 0; i < e.resultados.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (e.resultados[j] == e.resultados[i]) std::abort();
    if (e.nPuntos() * e.factores.size() > pradelia::kMaxValoresDiseno) std::abort();
    return 0;
}
