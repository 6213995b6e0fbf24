// Writers of the fit tables: ajuste.csv (per variable, and per scenario in a
// sweep: n, means, bias, MAE, RMSE, RMSE %, R², Nash–Sutcliffe, Willmott's d;
// an undefined statistic is an empty field) and pares.csv (every pair of an
// observed and a simulated value). One header line each.
#pragma once

#include <filesystem>
#include <string>

#include "model/pares_observados.h"

namespace pradelia {

std::string generarAjuste(const PlanPares& plan, const Observaciones& obs);
std::string generarPares(const PlanPares& plan, const Observaciones& obs);

}  // namespace pradelia
