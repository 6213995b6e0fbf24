// A stochastic daily weather generator of the Richardson kind, fitted to the
// complete years of a station:
//  - rain occurrence: a first-order Markov chain (wet after dry, wet after
//    wet) per calendar month; amounts on wet days from a gamma distribution
//    per month, fitted by maximum likelihood;
//    A month's wet-day amounts are all scaled by one lognormal factor of
//    mean 1 drawn for that month: the wet and dry months (the low-frequency
//    part of rain) a chain with fixed parameters lacks, sized so that the
//    year-to-year variance of each month's total is the station's;
//  - maximum and minimum temperature and the clearness index (global over
//    extraterrestrial radiation, FAO-56): means and standard deviations on
//    dry and on wet days as Fourier series over the year (smooth through the
//    seasons); the standardized residuals of each month's dry and wet days keep the station's
//    own distribution, bounded by its extremes (a normal-score transform), and their
//    normal scores follow a first-order multivariate autoregressive process,
//    X(t) = A X(t-1) + B e(t).
// A generated day never leaves what a station records: radiation lies
// between the station's darkest and clearest share of the extraterrestrial
// radiation of the day, and the minimum temperature stays below the maximum
// (a day's draw that would not is drawn again). The fit is plain computation
// on the years' tables; the draws come from Boost.Random, so a seed gives the
// same years on every machine.
//
// Usage:
//   AjusteGenerador ajuste = ajustarGenerador(tablas, anios, latitud);  // 365-day years
//   if (!ajuste.error.empty()) { /* refuse */ }
//   GeneradorClima g(ajuste.parametros, semilla);
//   for (...) g.generarAnio(tabla, &dia366);  // positions 1..365; day 366 when not null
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
// What the weather readers take: a generated value never leaves it.
constexpr double kLluviaMaxima = 1000;                               // mm
constexpr double kTemperaturaMinima = -60, kTemperaturaMaxima = 60;  // deg C

// The standardized residuals' distribution is kept at these normal scores:
// -3.5, -3.25, ..., 3.5. A month of 40 years has about 1,200 days, whose
// highest and lowest sit near scores of +-3.35: the outer nodes hold the
// station's most extreme residuals, and no generated residual goes past
// them (a generated day is more extreme than the station's only where the
// seasonal curves put the station's extreme residual on a warmer or colder
// day of the month).
constexpr int kNodosNormales = 29;
constexpr double kPuntajeExtremo = 3.5;
constexpr double kPasoNodos = 2 * kPuntajeExtremo / (kNodosNormales - 1);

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

// kRad is generated as the clearness index, radiation over extraterrestrial radiation.
enum VariableClima { kTmax = 0, kTmin = 1, kRad = 2, kVariablesClima = 3 };

// A variable's standardized residual at each normal score -3..3 of the nodes.
using CuantilesNormales = std::array<double, kNodosNormales>;

struct ParametrosGenerador {
    // Rain, per calendar month.
    std::array<double, kMesesAnio> pHumedoTrasSeco{};    // P(wet | previous day dry)
    std::array<double, kMesesAnio> pHumedoTrasHumedo{};  // P(wet | previous day wet)
    std::array<double, kMesesAnio> alfa{};               // gamma shape
    std::array<double, kMesesAnio> beta{};               // gamma scale, mm
    // Standard deviation of the logarithm of a month's amount factor; 0: none.
    std::array<double, kMesesAnio> desvioLogLluvia{};
    // Maximum and minimum temperature (deg C) and clearness index (fraction).
    std::array<VariableGenerada, kVariablesClima> variables{};
    // The standardized residuals' distribution per variable, dry (0) or wet
    // (1) day and month; when false they are taken as normal.
    bool conCuantiles = false;
    std::array<std::array<std::array<CuantilesNormales, kMesesAnio>, 2>, kVariablesClima>
        cuantiles{};
    // The normal scores' autoregression; B lower triangular.
    double a[kVariablesClima][kVariablesClima] = {};
    double b[kVariablesClima][kVariablesClima] = {};
    // The station's latitude, degrees (south negative), and the range of its
    // clearness index: generated radiation stays within it.
    double latitud = 0;
    double claridadMinima = 0.03, claridadMaxima = 0.8;
    int aniosAjuste = 0;  // complete years fitted
};

struct AjusteGenerador {
    ParametrosGenerador parametros;
    std::string error;  // what the years lack; "" when fitted
};

// Fits the generator to complete 365-day years (positions 1..365 of each
// table, position k taken as day of the year k); anios[i] is the calendar
// year of tablas[i], ascending, so that the turn of consecutive years counts
// as a day-to-day transition. latitud: the station's, degrees. Refused: too
// few years, a month without rain, a variable without variation (a constant
// column, a minimum equal to the maximum every day) and radiation above the
// extraterrestrial on many days (a wrong latitude).
AjusteGenerador ajustarGenerador(std::span<const TablaClima> tablas, std::span<const int> anios,
                                 double latitud);

class GeneradorClima {
  public:
    GeneradorClima(const ParametrosGenerador& parametros, std::uint32_t semilla);
    ~GeneradorClima();
    // The next year, following on from the last; values in tenths as the
    // .WTH files hold them. Position k's day label is k. With dia366, the
    // year is a leap year and its day 366 (31 December) is drawn there after
    // day 365.
    void generarAnio(TablaClima& tabla, RegistroClima* dia366 = nullptr);

  private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

}  // namespace pradelia
