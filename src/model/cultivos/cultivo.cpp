#include "model/cultivos/cultivo.h"

#include <cmath>

#include "model/constantes.h"
#include "model/cultivos/tabla_cultivos.h"

namespace pradelia {

namespace {
constexpr int kMmPorAvance = 10;  // mm of root advance per unit of rate x theta
}  // namespace

void iniciarCultivo(EstadoCorrida& e, const CoeficientesModelo& k) {
    e.profRaices[0] = k.raicesIniciales;
    e.profRaices[kDiaRaicesIniciales] = k.raicesIniciales;
}

void pasoCultivo(Corrida& c, int d) {
    const FilaCultivo& cultivo = filaCultivo(c.p.cultivo);
    if (cultivo.desdeSiembra && d < c.e.diaSiembra) return;
    // The window's crop caption, once the crop has run a day.
    c.etiquetaCultivo = cultivo.etiqueta;
    cultivo.dia(c, d);
}

void finDiaCultivo(EstadoCorrida& e, int d) {
    e.profRaicesFinDia[d] = e.profRaices[d];
}

void interceptarPorSurcos(EstadoCorrida& e, int d, double iaf, double espaciamiento,
                          const CoefSurcos& coef, int diaPiso) {
    e.coefExt = coef.a - coef.b * espaciamiento * kCmAM;
    e.fiparCultivo[d] = 1 - std::exp(-static_cast<double>(e.coefExt) * iaf);
    if (e.fiparCultivo[d] < coef.piso && d > diaPiso) e.fiparCultivo[d] = coef.piso;
}

void profundizarRaices(EstadoCorrida& e, int d, double theta, double r, double maxMm,
                       const CoeficientesModelo& k) {
    if (e.profRaices[d - 1] < k.raicesIniciales) e.profRaices[d - 1] = k.raicesIniciales;
    const float g = r * theta * kMmPorAvance;  // mm, stored in single precision
    const double pau = e.pauCultivo[d];
    const double previa = e.profRaices[d - 1];
    // Below the threshold the advance is scaled by pendienteEstresRaices x pau.
    e.profRaices[d] =
        pau >= k.pauSinEstresRaices ? previa + g : previa + g * k.pendienteEstresRaices * pau;
    if (e.profRaices[d] > maxMm) e.profRaices[d] = maxMm;
}

}  // namespace pradelia
