// A run state ready for one step of the day: parameters, a cleared state and
// a result to receive log lines and warnings, with the three-layer profile
// of the examples (bottoms at 20, 40 and 200 cm).
#pragma once

#include "model/contexto_corrida.h"
#include "model/estado.h"
#include "model/resultado.h"

namespace pradelia::prueba {

struct BancoModelo {
    ParametrosCorrida p;
    ResultadoCorrida r;
    GeneradorAleatorio azar;
    EstadoCorrida& e = *r.estado;
    Corrida c{p, e, azar, r.registro, r.consola, r.avisos};

    BancoModelo() {
        limpiarEstado(e);
        const float fondo[4] = {0, 20, 40, 200};
        for (int i = 1; i <= 3; ++i) {
            e.suelo.profCapa[i] = fondo[i];
            e.suelo.espesorCapa[i] = (fondo[i] - fondo[i - 1]) * 10;
            e.suelo.ll[i] = 0.1f;
            e.suelo.ul[i] = 0.3f;
            e.hv[i][0] = 0.3f;
        }
        e.suelo.nCapas = 3;
    }
};

}  // namespace pradelia::prueba
