#include "model/girasol.h"

namespace pradelia {

void iniciarGirasol(EstadoCorrida& e) { (void)e; }

void diaGirasol(Corrida& c, int d) {
    (void)c;
    (void)d;
}

}  // namespace pradelia
