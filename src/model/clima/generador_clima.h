// A stochastic daily weather generator of the Richardson kind, fitted to the
// complete years of a station:
//  - rain occurrence: a first-order Markov chain (wet after dry, wet after
//    wet) per calendar month; amounts on wet days from a gamma distribution
//    per month, fitted by maximum likelihood;
//  - maximum and minimum temperature and radiation: means and standard
//    deviations on dry and on wet days as Fourier series over the year
//    (smooth through the seasons), and their standardized residuals as a
//    first-order multivariate autoregressive process, X(t) = A X(t-1) + B e(t).
// The fit is plain computation on the years' tables; the draws come from
// Boost.Random, so a seed gives the same years on every machine.
//
// Usage:
//   AjusteGenerador ajuste = ajustarGenerador(tablas, anios);   // 365-day years
//   if (!ajuste.error.empty()) { /* refuse */ }
//   GeneradorClima g(ajuste.parametros, semilla);
//   for (...) g.generarAnio(tabla);                              // positions 1..365
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "model/entradas.h"

namespace pradelia {

constexpr int kMesesAnio = 12;
constexpr int kArmonicosGenerador = 3;  // harmonics of the seasonal curves
constexpr int kCoeficientesFourier = 1 + 2 * kArmonicosGenerador;
constexpr int kAniosMinimosAjuste = 10;  // complete years the fit needs
// A day with at least this much rain is wet; the files give rain in tenths of a mm.
constexpr float kLluviaMinima = 0.1f;  // mm

// Month (0..11) of position k (1..365) of a 365-day year.
int mesDeDia(int k);
// "enero" .. "diciembre"
const char* nombreMes(int mes);

// A smooth curve over the year: c0 + sum of a_h cos(2 pi h t) + b_h sin(2 pi h t),
// t = (k - 1) / 365 for day k; coefficients c0, a1, b1, a2, b2, ...
struct SerieFourier {
    std::array<double, kCoeficientesFourier> c{};
    double valor(int dia) const;
};

// Index 0 dry days, 1 wet days.
struct VariableGenerada {
    SerieFourier media[2];
    SerieFourier desvio[2];
};

enum VariableClima { kTmax = 0, kTmin = 1, kRad = 2, kVariablesClima = 3 };

struct ParametrosGenerador {
    // Rain, per calendar month.
    std::array<double, kMesesAnio> pHumedoTrasSeco{};    // P(wet | previous day dry)
    std::array<double, kMesesAnio> pHumedoTrasHumedo{};  // P(wet | previous day wet)
    std::array<double, kMesesAnio> alfa{};               // gamma shape
    std::array<double, kMesesAnio> beta{};               // gamma scale, mm
    // Maximum and minimum temperature (deg C) and radiation (MJ m-2 d-1).
    std::array<VariableGenerada, kVariablesClima> variables{};
    // The residuals' autoregression; B lower triangular.
    double a[kVariablesClima][kVariablesClima] = {};
    double b[kVariablesClima][kVariablesClima] = {};
    int aniosAjuste = 0;  // complete years fitted
};

struct AjusteGenerador {
    ParametrosGenerador parametros;
    std::string error;  // what the years lack; "" when fitted
};

// Fits the generator to complete 365-day years (positions 1..365 of each
// table); anios[i] is the calendar year of tablas[i], ascending, so that the
// turn of consecutive years counts as a day-to-day transition.
AjusteGenerador ajustarGenerador(std::span<const TablaClima> tablas, std::span<const int> anios);

class GeneradorClima {
  public:
    GeneradorClima(const ParametrosGenerador& parametros, std::uint32_t semilla);
    ~GeneradorClima();
    // The next 365-day year, following on from the last; values in tenths as
    // the .WTH files hold them. Position k's day label is k.
    void generarAnio(TablaClima& tabla);

  private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

}  // namespace pradelia
