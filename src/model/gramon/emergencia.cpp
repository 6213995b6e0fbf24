// Emergence of the tillage fragments. Reads tmax/tmin of the day and the
// new-patch list; writes the emergence thermal time and percentage, switches
// emerging fragments on (manchonActivo, the cell's activa), asks for a drawing
// through redibujar and logs each step.
#include "model/gramon/emergencia.h"

#include <algorithm>
#include <cmath>

#include "model/clima/tiempo_termico.h"
#include "model/grilla/grilla.h"

namespace pradelia {

namespace {

constexpr int kPuntosPorEvento = 5;  // % between emergence thresholds (4, 9, .. 99)
constexpr int kEventos = 20;         // new patches are shared among twenty steps
constexpr float kRedibujar = 99;     // asks the grid for a drawing today

// An index 0 .. n - 1 drawn with every value equally likely: draws that fall
// in the incomplete last block of 0..32767 are thrown back.
int sortear(GeneradorAleatorio& azar, int n) {
    const int limite = (GeneradorAleatorio::kMaximo + 1) / n * n;
    int r;
    do {
        r = azar.siguiente();
    } while (r >= limite);
    return r % n;
}

}  // namespace

void iniciarEmergencia(EstadoCorrida& e) {
    EstadoGrilla& g = e.grilla;
    for (int k = 1; k <= g.manchonesNuevos; ++k) g.manchonActivo[k] = 0;
    g.ttAcumEmergencia = 0;
    g.eventosEmergencia = 0;
}

void pasoEmergencia(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoGrilla& g = e.grilla;
    RegistroCorrida& log = c.registro;
    const CoeficientesModelo& k = c.p.coef;

    g.nInactivos = 0;
    for (int k = 1; k <= g.manchonesNuevos; ++k)
        if (g.manchonActivo[k] == 0) g.manchonesInactivos[g.nInactivos++] = k;

    g.ttEmergencia[d] =
        static_cast<float>(tiempoTermicoDiario(e.tmax[d], e.tmin[d], k.tbaseEmergencia));
    g.ttAcumEmergencia = g.ttAcumEmergencia + g.ttEmergencia[d];
    // Cumulative emergence: (1 - a e^(-b tt)) x 100.
    const double pct =
        (1 - k.curvaAEmergencia * std::exp(-k.curvaBEmergencia * g.ttAcumEmergencia)) * 100;
    g.pctEmergencia[d] = static_cast<float>(std::max(pct, 0.0));

    // At most one step a day, when the next threshold is strictly exceeded.
    if (!((g.eventosEmergencia + 1) * kPuntosPorEvento - 1 < g.pctEmergencia[d])) return;
    g.eventosEmergencia += 1;
    g.manchonesPorEvento = g.manchonesNuevos / kEventos;
    int dormidos = g.nInactivos;
    for (int i = 0; i < g.manchonesPorEvento && dormidos > 0; ++i) {
        // Redraw while the patch drawn already emerged in this step.
        int p;
        do {
            p = g.manchonesInactivos[sortear(c.azar, g.nInactivos)];
        } while (g.manchonActivo[p] != 0);
        --dormidos;
        const int x = static_cast<int>(g.nuevoX[p]);
        const int y = static_cast<int>(g.nuevoY[p]);
        activarCelda(g, x, y);
        g.manchonActivo[p] = 1;
        log.entero(p);
        log.entero(x);
        log.entero(y);
    }
    g.redibujar = kRedibujar;
    log.texto("emergencia");
    log.entero(d);
    log.real(g.pctEmergencia[d]);
    log.real(g.redibujar);
}

}  // namespace pradelia
