// The crop step: hands the day to the chosen crop, and holds the two rules the
// crops share, interception of radiation by rows and root deepening.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

constexpr int kDiaRaicesIniciales = 5;  // the later entry given the start root depth

// Coefficients of interception by rows: coefExt = a - b x spacing (m);
// below the floor f0 after day diaPisoIntercepcion the fraction is raised to f0.
struct CoefSurcos {
    double a, b, piso;
};
inline CoefSurcos surcosMaiz(const CoeficientesModelo& k) {
    return {k.extincionAMaiz, k.extincionBMaiz, k.pisoIntercepcionMaiz};
}
inline CoefSurcos surcosSoja(const CoeficientesModelo& k) {
    return {k.extincionASoja, k.extincionBSoja, k.pisoIntercepcionSoja};
}

// Root start values of a run: raicesIniciales at entries 0 and kDiaRaicesIniciales.
void iniciarCultivo(EstadoCorrida& e, const CoeficientesModelo& k);

// The crop of the run, when the crop model is on.
void pasoCultivo(Corrida& c, int d);
// Keeps the day's root depth, which the next day's step may still raise.
void finDiaCultivo(EstadoCorrida& e, int d);

// Writes coefExt and fiparCultivo[d] from the leaf area index iaf.
void interceptarPorSurcos(EstadoCorrida& e, int d, double iaf, double espaciamiento,
                          const CoefSurcos& coef, int diaPiso);

// Deepens the roots by the day's root thermal time theta (deg C d) at rate r
// up to maxMm; the previous day's depth is first raised to raicesIniciales.
void profundizarRaices(EstadoCorrida& e, int d, double theta, double r, double maxMm,
                       const CoeficientesModelo& k);

}  // namespace pradelia
