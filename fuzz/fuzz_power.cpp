// Any bytes as a NASA POWER (CSV) weather file: the reader adds days to the series or
// returns a message naming the file and line, and every day it adds holds
// finite values.
#include "io/lector_power.h"
#include "serie_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    return probarLectorSerie(datos, largo, pradelia::leerPower);
}
