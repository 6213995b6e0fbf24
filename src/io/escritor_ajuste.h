// Writers of the fit tables: ajuste.csv (per variable, and per scenario in a
// sweep: n, means, bias, MAE, RMSE, RMSE %, R², Nash–Sutcliffe, Willmott's d;
// an undefined statistic is an empty field) and pares.csv (every pair of an
// observed and a simulated value). One header line each. Their schema
// sidecars describe the columns; the observed and simulated values are in
// the unit of their variable (ajuste.csv names it in its own column).
#pragma once

#include <filesystem>
#include <string>

#include "io/esquema_tabla.h"
#include "model/ajuste/pares_observados.h"

namespace pradelia {

std::string generarAjuste(const PlanPares& plan, const Observaciones& obs);
std::string generarPares(const PlanPares& plan, const Observaciones& obs);

// The columns of each table, for its sidecar.
std::vector<CampoTabla> camposAjuste(bool barrido);
std::vector<CampoTabla> camposPares(bool barrido);

}  // namespace pradelia
