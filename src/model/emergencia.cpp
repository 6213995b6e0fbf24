/*
 * Emergence hooks: both take the run state and change nothing.
 */
#include "model/emergencia.h"

namespace pradelia {

void iniciarEmergencia(EstadoCorrida& e) { (void)e; }

void pasoEmergencia(Corrida& c, int d) {
    (void)c;
    (void)d;
}

}  // namespace pradelia
