// Any bytes as a scenario file: the reader returns the scenario set or a
// message, never anything else; a set it accepts keeps every factor within
// its value limit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "io/lector_escenarios.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    const pradelia::LecturaEscenarios lectura =
        pradelia::analizarEscenarios(texto, "/datos/escenarios.toml");
    if (lectura.archivo.has_value() == !lectura.error.empty()) std::abort();
    if (lectura.archivo)
        for (const auto& factor : lectura.archivo->conjunto.factores)
            if (factor.valores.empty() || factor.valores.size() > pradelia::kMaxValoresFactor)
                std::abort();
    return 0;
}
