#include "model/soja.h"

namespace pradelia {

void diaSoja(Corrida& c, int d) {
    (void)c;
    (void)d;
}

}  // namespace pradelia
