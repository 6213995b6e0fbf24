// Goodness of fit of simulated against observed values, the statistics of
// ajuste.csv. P is simulated, O observed, Ō the observed mean, n the pairs:
//   sesgo = Σ(P − O) / n            mae = Σ|P − O| / n
//   rmse = √(Σ(P − O)² / n)         rmsePct = 100 · rmse / |Ō|
//   r2 = squared Pearson correlation of O and P
//   nse = 1 − Σ(P − O)² / Σ(O − Ō)²  (Nash–Sutcliffe)
//   d = 1 − Σ(P − O)² / Σ(|P − Ō| + |O − Ō|)²  (Willmott)
// A statistic that is undefined for the pairs (no pairs; r2, nse and d with
// fewer than two pairs or observations without variance; rmsePct with Ō = 0)
// is empty, never NaN.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace pradelia {

struct EstadisticasAjuste {
    std::size_t n = 0;
    std::optional<double> mediaObservada, mediaSimulada, sesgo, mae, rmse, rmsePct, r2, nse, d;
};

EstadisticasAjuste calcularAjuste(std::span<const double> observados,
                                  std::span<const double> simulados);

}  // namespace pradelia
