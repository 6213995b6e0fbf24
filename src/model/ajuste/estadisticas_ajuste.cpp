/*
 * Computes fit statistics over the first min(|o|, |p|) pairs in two passes: the first sums values
 * and errors for the means, bias, MAE and RMSE, and the second needs those means for the
 * variances, the covariance and Willmott's potential error. Each statistic is set only when its
 * denominator is defined.
 */
#include "model/ajuste/estadisticas_ajuste.h"

#include <cmath>

namespace pradelia {

EstadisticasAjuste calcularAjuste(std::span<const double> o, std::span<const double> p) {
    EstadisticasAjuste s;
    s.n = std::min(o.size(), p.size());
    if (s.n == 0) return s;
    const auto n = static_cast<double>(s.n);
    double sumaO = 0, sumaP = 0, sumaError = 0, sumaAbs = 0, sumaCuad = 0;
    for (std::size_t i = 0; i < s.n; ++i) {
        sumaO += o[i];
        sumaP += p[i];
        sumaError += p[i] - o[i];
        sumaAbs += std::fabs(p[i] - o[i]);
        sumaCuad += (p[i] - o[i]) * (p[i] - o[i]);
    }
    const double mo = sumaO / n, mp = sumaP / n;
    s.mediaObservada = mo;
    s.mediaSimulada = mp;
    s.sesgo = sumaError / n;
    s.mae = sumaAbs / n;
    s.rmse = std::sqrt(sumaCuad / n);
    if (mo != 0) s.rmsePct = 100 * *s.rmse / std::fabs(mo);

    double varO = 0, varP = 0, cov = 0, potencial = 0;
    for (std::size_t i = 0; i < s.n; ++i) {
        varO += (o[i] - mo) * (o[i] - mo);
        varP += (p[i] - mp) * (p[i] - mp);
        cov += (o[i] - mo) * (p[i] - mp);
        const double a = std::fabs(p[i] - mo) + std::fabs(o[i] - mo);
        potencial += a * a;
    }
    // One pair, or observations all equal, stop here: o = {2, 2} with p = {1, 3} keeps rmse 1 but
    // leaves nse, r2 and d empty.
    if (s.n < 2 || varO <= 0) return s;
    s.nse = 1 - sumaCuad / varO;
    if (varP > 0) s.r2 = cov * cov / (varO * varP);
    if (potencial > 0) s.d = 1 - sumaCuad / potencial;
    return s;
}

}  // namespace pradelia
