/*
 * Day arithmetic for seasons that may wrap past day 365: diaIni 304 with diaFin 40 gives 101 days,
 * and simulation day 101 is Julian day 39.
 */
#include "model/calendario.h"

namespace pradelia {

int calcularNDias(int diaIni, int diaFin) {
    return diaIni < diaFin ? diaFin - diaIni : kDiasAnio - diaIni + diaFin;
}

int calcularDiaSiembra(int diaIni, int fechaSiembra) {
    return fechaSiembra > diaIni ? fechaSiembra - diaIni : kDiasAnio - diaIni + fechaSiembra;
}

int julianoDeDia(int diaIni, int d) {
    int j = diaIni + d - 1;
    return j > kDiasAnio ? j - kDiasAnio : j;
}

}  // namespace pradelia
