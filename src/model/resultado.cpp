/*
 * Each result gets its own run state from nuevoEstado when built.
 */
#include "model/resultado.h"

namespace pradelia {

ResultadoCorrida::ResultadoCorrida() : estado(nuevoEstado()) {}

}  // namespace pradelia
