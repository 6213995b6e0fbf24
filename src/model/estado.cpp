#include "model/estado.h"

#include <cstring>
#include <type_traits>

namespace pradelia {

static_assert(std::is_trivially_copyable_v<EstadoCorrida>,
              "the run state is a plain record so that it clears with one fill");

void limpiarEstado(EstadoCorrida& estado) { std::memset(static_cast<void*>(&estado), 0, sizeof estado); }

}  // namespace pradelia
