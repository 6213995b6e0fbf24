#include "model/cultivo.h"

#include <cmath>

#include "model/constantes.h"
#include "model/girasol.h"
#include "model/maiz.h"
#include "model/soja.h"

namespace pradelia {

namespace {
constexpr int kDiaPisoIntercepcion = 100;  // the floor applies after this simulation day
constexpr double kPauSinEstres = 0.25;     // from it on, roots deepen at their full rate
constexpr int kMmPorAvance = 10;           // mm of root advance per unit of rate x theta
// Below kPauSinEstres the advance is scaled by kPendienteEstres x pau (1 at the threshold).
constexpr int kPendienteEstres = 4;
}  // namespace

void iniciarCultivo(EstadoCorrida& e) {
    e.profRaices[0] = kRaicesIniciales;
    e.profRaices[kDiaRaicesIniciales] = kRaicesIniciales;
}

void pasoCultivo(Corrida& c, int d) {
    if (c.p.cultivo == Cultivo::Soja && d >= c.e.diaSiembra) diaSoja(c, d);
    if (c.p.cultivo == Cultivo::Girasol && d >= c.e.diaSiembra) diaGirasol(c, d);
    if (c.p.cultivo == Cultivo::Maiz) diaMaiz(c, d);
}

void interceptarPorSurcos(EstadoCorrida& e, int d, double iaf, double espaciamiento,
                          const CoefSurcos& coef) {
    e.coefExt = coef.a - coef.b * espaciamiento * kCmAM;
    e.fiparCultivo[d] = 1 - std::exp(-static_cast<double>(e.coefExt) * iaf);
    if (e.fiparCultivo[d] < coef.piso && d > kDiaPisoIntercepcion) e.fiparCultivo[d] = coef.piso;
}

void profundizarRaices(EstadoCorrida& e, int d, double theta, double r, double maxMm) {
    if (e.profRaices[d - 1] < kRaicesIniciales) e.profRaices[d - 1] = kRaicesIniciales;
    const float g = r * theta * kMmPorAvance;  // mm, stored in single precision
    const double pau = e.pauCultivo[d];
    const double previa = e.profRaices[d - 1];
    e.profRaices[d] = pau >= kPauSinEstres ? previa + g : previa + g * kPendienteEstres * pau;
    if (e.profRaices[d] > maxMm) e.profRaices[d] = maxMm;
}

}  // namespace pradelia
