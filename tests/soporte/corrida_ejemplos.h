// Runs a season on the example inputs, in memory.
#pragma once

#include <memory>

#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/corrida.h"

namespace pradelia::prueba {

// Keeps the three example input tables on the heap, each filled from its file in the examples
// directory when the object is built; correrEjemplo hands them by reference to ejecutarCorrida
// together with a freshly allocated result.
struct EntradasEjemplo {
    std::unique_ptr<TablaClima> clima = std::make_unique<TablaClima>();
    std::unique_ptr<PerfilSuelo> suelo = std::make_unique<PerfilSuelo>();
    std::unique_ptr<ListaCoordenadas> coordenadas = std::make_unique<ListaCoordenadas>();

    EntradasEjemplo() {
        const std::filesystem::path ejemplos = PRADELIA_EXAMPLES_DIR;
        leerClima(ejemplos / "weather.dat", *clima);
        leerSuelo(ejemplos / "soil.dat", *suelo);
        leerCoordenadas(ejemplos / "coordenadas.dat", *coordenadas);
    }
    EntradasCorrida entradas() const { return {*clima, *suelo, *coordenadas}; }
};

// The example inputs, read once for the whole test program.
inline const EntradasEjemplo& ejemplos() {
    // A function-local static is built on the first call, only once even across threads, and kept
    // until the program ends.
    static const EntradasEjemplo entradas;
    return entradas;
}

inline std::unique_ptr<ResultadoCorrida> correrEjemplo(const ParametrosCorrida& p,
                                                       const EntradasEjemplo& entradas,
                                                       std::uint32_t semilla = 1) {
    // The result is returned through a unique_ptr, so the caller owns it.
    auto resultado = std::make_unique<ResultadoCorrida>();
    ejecutarCorrida(p, entradas.entradas(), semilla, *resultado);
    return resultado;
}

}  // namespace pradelia::prueba
