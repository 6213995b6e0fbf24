#include "model/labranzas.h"

namespace pradelia {

void labrar(Corrida& c) { (void)c; }

}  // namespace pradelia
