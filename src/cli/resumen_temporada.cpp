/*
 * Builds the one-line season summary from the run state. It scans days 1 to nDias for the crop's
 * peak leaf area index and the summed rain, and reads the patch area and the biomass figures from
 * the last day.
 */
#include "cli/resumen_temporada.h"

#include <algorithm>
#include <cstdio>

namespace pradelia {

std::string resumenTemporada(const EstadoCorrida& e) {
    const int n = e.nDias;
    double iafMaximo = 0;  // m2/m2
    double lluvia = 0;     // mm
    for (int d = 1; d <= n; ++d) {
        iafMaximo = std::max(iafMaximo, static_cast<double>(e.iafCultivo[d]));
        lluvia += e.pp[d];
    }
    // A run of zero days prints 0 for the last-day figures instead of reading day n.
    const bool hayDias = n >= 1;
    char texto[256];
    std::snprintf(texto, sizeof texto,
                  "Superficie final del manchón: %.3f m² · Biomasa aérea: %.1f g · Biomasa "
                  "subterránea (rizomas): %.1f g · IAF máximo del cultivo: %.2f · Lluvia de la "
                  "temporada: %.1f mm",
                  hayDias ? e.gramon.supGramon[n] : 0.0,
                  hayDias ? e.gramon.biomasaAereaDia[n] : 0.0,
                  hayDias ? e.gramon.biomasaSubtDia[n] : 0.0, iafMaximo, lluvia);
    return texto;
}

}  // namespace pradelia
