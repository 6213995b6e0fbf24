// The crop step: hands the day to the chosen crop, and holds the two rules the
// crops share, interception of radiation by rows and root deepening.
#pragma once

#include "model/corrida.h"

namespace pradelia {

constexpr float kRaicesIniciales = 50;  // mm, root depth at entries 0 and 5 and the floor
constexpr int kDiaRaicesIniciales = 5;  // the later entry given the start root depth

// Coefficients of interception by rows: coefExt = a - b x spacing (m);
// below the floor f0 after day 100 the fraction is raised to f0.
struct CoefSurcos {
    double a, b, piso;
};
constexpr CoefSurcos kSurcosMaiz{0.59, 0.21, 0.4};
constexpr CoefSurcos kSurcosSoja{0.57, 0.22, 0.2};

// Root start values of a run.
void iniciarCultivo(EstadoCorrida& e);

// The crop of the run, when the crop model is on.
void pasoCultivo(Corrida& c, int d);

// Writes coefExt and fiparCultivo[d] from the leaf area index iaf.
void interceptarPorSurcos(EstadoCorrida& e, int d, double iaf, double espaciamiento,
                          const CoefSurcos& coef);

// Deepens the roots by the day's root thermal time theta (deg C d) at rate r
// up to maxMm; the previous day's depth is first raised to 50 mm.
void profundizarRaices(EstadoCorrida& e, int d, double theta, double r, double maxMm);

}  // namespace pradelia
