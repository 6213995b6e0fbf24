// Inputs of the benchmarks: the example files read once, and a coordinate list
// of 999 patches spread over the model area.
#pragma once

#include <filesystem>
#include <memory>

#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/calendario.h"
#include "model/corrida.h"
#include "model/grilla/estado_grilla.h"

namespace pradelia::banco {

struct EntradasBanco {
    std::unique_ptr<TablaClima> clima = std::make_unique<TablaClima>();
    std::unique_ptr<PerfilSuelo> suelo = std::make_unique<PerfilSuelo>();
    std::unique_ptr<ListaCoordenadas> coordenadas = std::make_unique<ListaCoordenadas>();
    std::unique_ptr<ListaCoordenadas> manchones999 = std::make_unique<ListaCoordenadas>();

    EntradasBanco() {
        const std::filesystem::path ejemplos = PRADELIA_EXAMPLES_DIR;
        leerClima(ejemplos / "weather.dat", *clima);
        leerSuelo(ejemplos / "soil.dat", *suelo);
        leerCoordenadas(ejemplos / "coordenadas.dat", *coordenadas);
        // A fixed linear congruential sequence: the same field on every run.
        unsigned semilla = 12345;
        const auto siguiente = [&semilla](unsigned n) {
            semilla = semilla * 1103515245u + 12345u;
            return static_cast<int>((semilla >> 16) % n);
        };
        manchones999->nManchones = kMaxManchones;
        for (int k = 1; k <= kMaxManchones; ++k) {
            RegistroCoordenada& m = manchones999->manchones[k];
            m.x = 1 + siguiente(kAnchoModelo);
            m.y = 1 + siguiente(kAltoModelo);
            m.radio = 5 + siguiente(56);  // cm: up to about 6 cells at 10 cm a cell
        }
    }
    EntradasCorrida ejemplo() const { return {*clima, *suelo, *coordenadas}; }
    EntradasCorrida conManchones999() const { return {*clima, *suelo, *manchones999}; }
};

inline const EntradasBanco& entradas() {
    static const EntradasBanco e;
    return e;
}

// Default parameters for a season of the given length starting on the default
// first day (304): 30, 101 (the default) or 365 days.
inline ParametrosCorrida temporadaDeDias(int dias) {
    ParametrosCorrida p;
    p.diaFin = (p.diaIni - 1 + dias) % kDiasAnio + 1;
    if (dias == kDiasAnio) p.diaFin = p.diaIni;
    return p;
}

}  // namespace pradelia::banco
