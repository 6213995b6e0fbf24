#include "model/resultado.h"

namespace pradelia {

ResultadoCorrida::ResultadoCorrida() : estado(std::make_unique<EstadoCorrida>()) {}

}  // namespace pradelia
