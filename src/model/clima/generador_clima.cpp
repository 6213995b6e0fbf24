#include "model/clima/generador_clima.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/random/gamma_distribution.hpp>
#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_01.hpp>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "model/calendario.h"
#include "model/clima/radiacion_extraterrestre.h"

namespace pradelia {

namespace {

constexpr int kDiasMes[kMesesAnio] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kNombresMes[kMesesAnio] = {"enero",     "febrero", "marzo",     "abril",
                                                 "mayo",      "junio",   "julio",     "agosto",
                                                 "setiembre", "octubre", "noviembre", "diciembre"};

constexpr int kN = kCoeficientesFourier;
constexpr int kV = kVariablesClima;

// Smallest standard deviation a curve may give, per variable (deg C, deg C,
// clearness): a nearly flat stretch of the record would otherwise divide by
// almost zero.
constexpr double kDesvioMinimo[kVariablesClima] = {0.05, 0.05, 0.005};
// Below this spread a variable has no variation to generate: a constant
// column (a placeholder such as 0.0 or 15.0 on every day).
constexpr double kDesvioSinVariacion = 1e-3;
// The darkest day's clearness a generated day may have even when the
// station's darkest is darker: under the thickest overcast a few percent of
// the extraterrestrial radiation still reaches the ground.
constexpr double kClaridadPiso = 0.03;
// Days whose extraterrestrial radiation is below this (MJ m-2 d-1, the edge
// of a polar night) give no clearness of their own: it is taken against this.
constexpr double kRadiacionExtraterrestreMinima = 1.0;
// Share of the days whose radiation may exceed the extraterrestrial (typing
// errors, left out of the fit) before the latitude is taken to be wrong.
constexpr double kFraccionSobreExtraterrestre = 0.01;
// Draws of a day's residuals before a day whose minimum would not stay below
// its maximum gives up (it then takes the residuals' expected value).
constexpr int kIntentosDia = 100;
// Gamma shape held below this: a month whose wet days all rain the same
// amount would have an infinite maximum-likelihood shape.
constexpr double kAlfaMaximo = 100;
// Days drawn and discarded before the first year, so that the first year
// does not start from the process's mean.
constexpr int kDiasPrevios = 365;

bool humedo(float pp) {
    return pp >= kLluviaMinima;
}

std::array<double, kN> base(int dia) {
    std::array<double, kN> f{};
    f[0] = 1;
    const double t = 2 * std::numbers::pi * (dia - 1) / kDiasAnio;
    for (int h = 1; h <= kArmonicosGenerador; ++h) {
        f[2 * h - 1] = std::cos(h * t);
        f[2 * h] = std::sin(h * t);
    }
    return f;
}

// Solves m x = r by Gaussian elimination with partial pivoting; false when singular.
template <int N>
bool resolver(std::array<std::array<double, N>, N> m, std::array<double, N> r,
              std::array<double, N>& x) {
    for (int col = 0; col < N; ++col) {
        int piv = col;
        for (int i = col + 1; i < N; ++i)
            if (std::abs(m[i][col]) > std::abs(m[piv][col])) piv = i;
        if (std::abs(m[piv][col]) < 1e-12) return false;
        std::swap(m[col], m[piv]);
        std::swap(r[col], r[piv]);
        for (int i = col + 1; i < N; ++i) {
            const double f = m[i][col] / m[col][col];
            for (int j = col; j < N; ++j) m[i][j] -= f * m[col][j];
            r[i] -= f * r[col];
        }
    }
    for (int i = N - 1; i >= 0; --i) {
        double s = r[i];
        for (int j = i + 1; j < N; ++j) s -= m[i][j] * x[j];
        x[i] = s / m[i][i];
    }
    return true;
}

double normalAcumulada(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

double puntajeNormal(double u) {
    return boost::math::quantile(boost::math::normal_distribution<double>(), u);
}

// The standardized residual at normal score z: linear between the nodes, and
// the outer node's beyond them.
double residuoDePuntaje(const CuantilesNormales& c, double z) {
    constexpr int kUltimo = kNodosNormales - 1;
    const double pos = (z + kPuntajeExtremo) / kPasoNodos;
    if (pos <= 0) return c[0];
    if (pos >= kUltimo) return c[kUltimo];
    const int j = static_cast<int>(pos);
    const double f = pos - j;
    return c[j] + f * (c[j + 1] - c[j]);
}

// Least-squares Fourier curve through per-day sums: n[k] values summing to s[k].
bool ajustarFourier(const std::vector<double>& n, const std::vector<double>& s, SerieFourier& f) {
    std::array<std::array<double, kN>, kN> m{};
    std::array<double, kN> r{};
    for (int k = 1; k <= kDiasAnio; ++k) {
        if (n[k] == 0) continue;
        const auto phi = base(k);
        for (int i = 0; i < kN; ++i) {
            r[i] += phi[i] * s[k];
            for (int j = 0; j < kN; ++j) m[i][j] += n[k] * phi[i] * phi[j];
        }
    }
    return resolver<kN>(m, r, f.c);
}

// Gamma shape and scale by maximum likelihood (Greenwood and Durand's
// approximation of the shape from A = ln(mean) - mean(ln x)).
void ajustarGamma(const std::vector<double>& montos, double& alfa, double& beta) {
    double suma = 0, sumaLog = 0;
    for (const double x : montos) {
        suma += x;
        sumaLog += std::log(x);
    }
    const double n = static_cast<double>(montos.size());
    const double media = suma / n;
    const double a = std::log(media) - sumaLog / n;
    if (!(a > 0)) {
        alfa = kAlfaMaximo;
    } else if (a <= 0.5772) {
        alfa = (0.5000876 + 0.1648852 * a - 0.0544274 * a * a) / a;
    } else {
        alfa = (8.898919 + 9.059950 * a + 0.9775373 * a * a) /
               (a * (17.79728 + 11.968477 * a + a * a));
    }
    alfa = std::min(alfa, kAlfaMaximo);
    beta = media / alfa;
}

using Matriz = std::array<std::array<double, kV>, kV>;

Matriz inversa(const Matriz& m) {
    Matriz inv{};
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int i = 0; i < kV; ++i)
        for (int j = 0; j < kV; ++j) {
            const int i1 = (j + 1) % kV, i2 = (j + 2) % kV;
            const int j1 = (i + 1) % kV, j2 = (i + 2) % kV;
            inv[i][j] = (m[i1][j1] * m[i2][j2] - m[i1][j2] * m[i2][j1]) / det;
        }
    return inv;
}

Matriz producto(const Matriz& x, const Matriz& y) {
    Matriz p{};
    for (int i = 0; i < kV; ++i)
        for (int j = 0; j < kV; ++j)
            for (int k = 0; k < kV; ++k) p[i][j] += x[i][k] * y[k][j];
    return p;
}

Matriz traspuesta(const Matriz& x) {
    Matriz t{};
    for (int i = 0; i < kV; ++i)
        for (int j = 0; j < kV; ++j) t[i][j] = x[j][i];
    return t;
}

// Lower-triangular L with L L' = m; a diagonal element that would not be
// positive (a nearly singular covariance) is held at a small positive value.
Matriz cholesky(const Matriz& m) {
    Matriz l{};
    for (int i = 0; i < kV; ++i)
        for (int j = 0; j <= i; ++j) {
            double s = m[i][j];
            for (int k = 0; k < j; ++k) s -= l[i][k] * l[j][k];
            if (i == j)
                l[i][i] = std::sqrt(std::max(s, 1e-6));
            else
                l[i][j] = s / l[j][j];
        }
    return l;
}

// The standard deviation of the logarithm of month mes's amount factor. A
// lognormal factor M of mean 1 and variance s2 makes the month's total
// T = M S, S what the chain and the gamma amounts give (mean mu, variance
// V), vary by (1 + s2) V + s2 mu^2: s2 is set so that this is the station's
// year-to-year variance of the month's total (0 when the chain alone gives
// as much). V follows from the chain's wet-day count N (Katz 1983): with
// wet share pi and lag-one correlation d = p11 - p01, var N = n pi (1 - pi)
// [(1 + d) / (1 - d) - 2 d (1 - d^n) / (n (1 - d)^2)], and
// V = E[N] var X + var N E[X]^2 for gamma amounts X.
double desvioLogFactorLluvia(const std::vector<std::array<double, kMesesAnio>>& totales, int mes,
                             double p01, double p11, double alfa, double beta) {
    const auto m = static_cast<std::size_t>(mes);
    double media = 0, varianza = 0;
    for (const auto& t : totales) media += t[m];
    media /= static_cast<double>(totales.size());
    for (const auto& t : totales) varianza += (t[m] - media) * (t[m] - media);
    varianza /= static_cast<double>(totales.size() - 1);
    const double d = p11 - p01;
    if (!(1 - d > 1e-9)) return 0;  // a chain that never leaves its state
    const double n = kDiasMes[mes];
    const double pi = p01 / (1 - d);
    const double varN =
        n * pi * (1 - pi) *
        ((1 + d) / (1 - d) - 2 * d * (1 - std::pow(d, n)) / (n * (1 - d) * (1 - d)));
    const double mediaMonto = alfa * beta;
    const double mediaCadena = n * pi * mediaMonto;
    const double varCadena = n * pi * alfa * beta * beta + varN * mediaMonto * mediaMonto;
    const double s2 = (varianza - varCadena) / (varCadena + mediaCadena * mediaCadena);
    return s2 > 0 ? std::sqrt(std::log1p(s2)) : 0;
}

}  // namespace

int mesDeDia(int k) {
    int mes = 0;
    while (mes < kMesesAnio - 1 && k > kDiasMes[mes]) k -= kDiasMes[mes++];
    return mes;
}

const char* nombreMes(int mes) {
    return kNombresMes[mes];
}

double SerieFourier::valor(int dia) const {
    const auto phi = base(dia);
    double v = 0;
    for (int i = 0; i < kN; ++i) v += c[i] * phi[i];
    return v;
}

AjusteGenerador ajustarGenerador(std::span<const TablaClima> tablas, std::span<const int> anios,
                                 double latitud) {
    AjusteGenerador ajuste;
    ParametrosGenerador& p = ajuste.parametros;
    const std::size_t nAnios = tablas.size();
    if (nAnios < static_cast<std::size_t>(kAniosMinimosAjuste)) {
        ajuste.error = "hay " + std::to_string(nAnios) + " años completos (del 1/1 al 31/12 " +
                       "sin datos faltantes) y el ajuste necesita al menos " +
                       std::to_string(kAniosMinimosAjuste) + ".";
        return ajuste;
    }
    if (!(latitud >= -90 && latitud <= 90)) {
        ajuste.error = "la latitud " + std::to_string(latitud) + " está fuera de -90 a 90.";
        return ajuste;
    }
    p.aniosAjuste = static_cast<int>(nAnios);
    p.latitud = latitud;
    // The day before day k of year i, or nullptr at the start of a series.
    const auto anterior = [&](std::size_t i, int k) -> const RegistroClima* {
        if (k > 1) return &tablas[i].dias[k - 1];
        if (i > 0 && anios[i - 1] + 1 == anios[i]) return &tablas[i - 1].dias[kDiasAnio];
        return nullptr;
    };

    // A variable without variation cannot be generated: its residuals have
    // no spread to standardize, and a minimum equal to the maximum (or any
    // fixed range between them) makes the two residuals one.
    {
        constexpr int kSeries = 4;  // tmax, tmin, radiation, tmax - tmin
        double suma[kSeries] = {}, suma2[kSeries] = {};
        float primero[kSeries] = {};
        const double n = static_cast<double>(nAnios) * kDiasAnio;
        for (std::size_t i = 0; i < nAnios; ++i)
            for (int k = 1; k <= kDiasAnio; ++k) {
                const RegistroClima& r = tablas[i].dias[k];
                const double x[kSeries] = {r.tmax, r.tmin, r.rad, r.tmax - r.tmin};
                if (i == 0 && k == 1)
                    for (int v = 0; v < kSeries; ++v) primero[v] = static_cast<float>(x[v]);
                for (int v = 0; v < kSeries; ++v) {
                    // Around the first value: no cancellation for a constant column.
                    const double d = x[v] - primero[v];
                    suma[v] += d;
                    suma2[v] += d * d;
                }
            }
        constexpr const char* kQue[kSeries] = {
            "la temperatura máxima vale", "la temperatura mínima vale", "la radiación vale",
            "la temperatura mínima queda por debajo de la máxima a la misma distancia,"};
        constexpr const char* kUnidad[kSeries] = {"°C", "°C", "MJ/m²", "°C,"};
        for (int v = 0; v < kSeries; ++v) {
            const double varianza = suma2[v] / n - (suma[v] / n) * (suma[v] / n);
            if (varianza >= kDesvioSinVariacion * kDesvioSinVariacion) continue;
            char valor[32];
            std::snprintf(valor, sizeof valor, "%.1f", static_cast<double>(primero[v]));
            ajuste.error = std::string(kQue[v]) + " " + valor + " " + kUnidad[v] +
                           " todos los días de los " + std::to_string(nAnios) +
                           " años: una variable sin variación no se puede generar (¿una "
                           "columna de relleno?).";
            return ajuste;
        }
    }

    // Radiation as the clearness index, against the day's extraterrestrial radiation.
    double ra[kDiasAnio + 1] = {};
    for (int k = 1; k <= kDiasAnio; ++k) ra[k] = radiacionExtraterrestre(latitud, k);
    const auto claridad = [&](float rad, int k) {
        return std::clamp(rad / std::max(ra[k], kRadiacionExtraterrestreMinima), 0.0, 1.0);
    };
    {
        // Radiation is kept in tenths: a day up to half a tenth above Ra is at Ra.
        constexpr double kMediaDecima = 0.05;
        std::size_t sobre = 0;
        double minima = 1, maxima = 0;
        for (std::size_t i = 0; i < nAnios; ++i)
            for (int k = 1; k <= kDiasAnio; ++k) {
                const float rad = tablas[i].dias[k].rad;
                if (rad > ra[k] + kMediaDecima) ++sobre;
                if (ra[k] < kRadiacionExtraterrestreMinima) continue;
                minima = std::min(minima, claridad(rad, k));
                maxima = std::max(maxima, claridad(rad, k));
            }
        const double n = static_cast<double>(nAnios) * kDiasAnio;
        if (static_cast<double>(sobre) > kFraccionSobreExtraterrestre * n) {
            char texto[160];
            std::snprintf(texto, sizeof texto,
                          "%zu días tienen más radiación que la extraterrestre a la latitud "
                          "%.3f: ¿es la latitud de la estación?",
                          sobre, latitud);
            ajuste.error = texto;
            return ajuste;
        }
        p.claridadMinima = std::max(minima, kClaridadPiso);
        p.claridadMaxima = std::max(maxima, p.claridadMinima + 0.01);
    }
    const auto valor = [&](const RegistroClima& r, int v, int k) -> double {
        return v == kTmax ? r.tmax : v == kTmin ? r.tmin : claridad(r.rad, k);
    };

    // Rain: transitions and wet-day amounts per month, and each year's monthly totals.
    double secos[kMesesAnio] = {}, secoHumedo[kMesesAnio] = {};
    double humedos[kMesesAnio] = {}, humedoHumedo[kMesesAnio] = {};
    std::vector<double> montos[kMesesAnio];
    std::vector<std::array<double, kMesesAnio>> totales(nAnios);
    for (std::size_t i = 0; i < nAnios; ++i)
        for (int k = 1; k <= kDiasAnio; ++k) {
            const int mes = mesDeDia(k);
            const float pp = tablas[i].dias[k].pp;
            totales[i][static_cast<std::size_t>(mes)] += pp;
            if (humedo(pp)) montos[mes].push_back(pp);
            const RegistroClima* antes = anterior(i, k);
            if (!antes) continue;
            if (humedo(antes->pp)) {
                ++humedos[mes];
                humedoHumedo[mes] += humedo(pp);
            } else {
                ++secos[mes];
                secoHumedo[mes] += humedo(pp);
            }
        }
    std::string sinLluvia;
    for (int mes = 0; mes < kMesesAnio; ++mes)
        if (montos[mes].empty())
            sinLluvia += (sinLluvia.empty() ? "" : ", ") + std::string(kNombresMes[mes]);
    if (!sinLluvia.empty()) {
        ajuste.error = "ningún día de lluvia en " + sinLluvia +
                       ": el ajuste necesita al menos uno en cada mes.";
        return ajuste;
    }
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        p.pHumedoTrasSeco[mes] = secos[mes] > 0 ? secoHumedo[mes] / secos[mes] : 1;
        p.pHumedoTrasHumedo[mes] = humedos[mes] > 0 ? humedoHumedo[mes] / humedos[mes] : 0;
        ajustarGamma(montos[mes], p.alfa[mes], p.beta[mes]);
        p.desvioLogLluvia[mes] =
            desvioLogFactorLluvia(totales, mes, p.pHumedoTrasSeco[mes], p.pHumedoTrasHumedo[mes],
                                  p.alfa[mes], p.beta[mes]);
    }

    // Seasonal means, then variances from the squared residuals.
    for (int v = 0; v < kV; ++v)
        for (int estado = 0; estado < 2; ++estado) {
            std::vector<double> n(kDiasAnio + 1), s(kDiasAnio + 1), s2(kDiasAnio + 1);
            for (std::size_t i = 0; i < nAnios; ++i)
                for (int k = 1; k <= kDiasAnio; ++k)
                    if (humedo(tablas[i].dias[k].pp) == (estado == 1)) {
                        ++n[k];
                        s[k] += valor(tablas[i].dias[k], v, k);
                    }
            VariableGenerada& g = p.variables[v];
            if (!ajustarFourier(n, s, g.media[estado])) {
                ajuste.error = "los días " + std::string(estado ? "con" : "sin") +
                               " lluvia no alcanzan para ajustar el ciclo anual.";
                return ajuste;
            }
            for (std::size_t i = 0; i < nAnios; ++i)
                for (int k = 1; k <= kDiasAnio; ++k)
                    if (humedo(tablas[i].dias[k].pp) == (estado == 1)) {
                        const double r = valor(tablas[i].dias[k], v, k) - g.media[estado].valor(k);
                        s2[k] += r * r;
                    }
            ajustarFourier(n, s2, g.desvio[estado]);  // same days, same matrix: solvable
        }

    // The standardized residuals of each month's dry and of its wet days:
    // their distribution at the nodes, and each day's normal score (from its
    // rank among them). Dry and wet apart: a hot day before a storm is a
    // large residual on the wet days' curves, and would be a day hotter than
    // any on the dry days'.
    const auto indice = [](std::size_t i, int k) {
        return i * kDiasAnio + static_cast<std::size_t>(k - 1);
    };
    std::vector<double> puntajes[kV];
    p.conCuantiles = true;
    for (int v = 0; v < kV; ++v) {
        puntajes[v].assign(nAnios * kDiasAnio, 0);
        const VariableGenerada& g = p.variables[v];
        std::vector<std::pair<double, std::size_t>> grupo[2][kMesesAnio];
        for (std::size_t i = 0; i < nAnios; ++i)
            for (int k = 1; k <= kDiasAnio; ++k) {
                const RegistroClima& r = tablas[i].dias[k];
                const int estado = humedo(r.pp) ? 1 : 0;
                const double de = std::sqrt(
                    std::max(g.desvio[estado].valor(k), kDesvioMinimo[v] * kDesvioMinimo[v]));
                grupo[estado][mesDeDia(k)].push_back(
                    {(valor(r, v, k) - g.media[estado].valor(k)) / de, indice(i, k)});
            }
        for (int gm = 0; gm < 2 * kMesesAnio; ++gm) {
            const int estado = gm / kMesesAnio, m = gm % kMesesAnio;
            auto& dias = grupo[estado][m];
            CuantilesNormales& c = p.cuantiles[v][estado][static_cast<std::size_t>(m)];
            if (dias.empty()) {  // a month that never rains is refused above; kept normal
                for (int nodo = 0; nodo < kNodosNormales; ++nodo)
                    c[static_cast<std::size_t>(nodo)] = -kPuntajeExtremo + nodo * kPasoNodos;
                continue;
            }
            std::sort(dias.begin(), dias.end());
            const double n = static_cast<double>(dias.size());
            for (std::size_t j = 0; j < dias.size(); ++j)
                puntajes[v][dias[j].second] = puntajeNormal((static_cast<double>(j) + 1) / (n + 1));
            for (int nodo = 0; nodo < kNodosNormales; ++nodo) {
                const double z = -kPuntajeExtremo + nodo * kPasoNodos;
                // Weibull's plotting positions, (j + 1) / (n + 1), as for the
                // normal scores: they leave room beyond the station's extremes.
                const double pos = std::clamp(normalAcumulada(z) * (n + 1) - 1, 0.0, n - 1);
                const auto j = static_cast<std::size_t>(pos);
                const double f = pos - static_cast<double>(j);
                c[static_cast<std::size_t>(nodo)] =
                    j + 1 < dias.size() ? dias[j].first + f * (dias[j + 1].first - dias[j].first)
                                        : dias[j].first;
            }
        }
    }

    // The normal scores' lag-0 and lag-1 correlations.
    Matriz m0{}, m1{};
    double n0 = 0, n1 = 0;
    for (std::size_t i = 0; i < nAnios; ++i)
        for (int k = 1; k <= kDiasAnio; ++k) {
            double x[kV], y[kV];
            for (int v = 0; v < kV; ++v) x[v] = puntajes[v][indice(i, k)];
            for (int a = 0; a < kV; ++a)
                for (int b = 0; b < kV; ++b) m0[a][b] += x[a] * x[b];
            ++n0;
            if (!anterior(i, k)) continue;
            const std::size_t previo = k > 1 ? indice(i, k - 1) : indice(i - 1, kDiasAnio);
            for (int v = 0; v < kV; ++v) y[v] = puntajes[v][previo];
            for (int a = 0; a < kV; ++a)
                for (int b = 0; b < kV; ++b) m1[a][b] += x[a] * y[b];
            ++n1;
        }
    for (int a = 0; a < kV; ++a)
        for (int b = 0; b < kV; ++b) {
            m0[a][b] /= n0;
            m1[a][b] /= n1;
        }
    const Matriz a = producto(m1, inversa(m0));
    const Matriz bb = [&] {
        Matriz r = m0;
        const Matriz am1 = producto(a, traspuesta(m1));
        for (int i = 0; i < kV; ++i)
            for (int j = 0; j < kV; ++j) r[i][j] -= am1[i][j];
        return r;
    }();
    const Matriz b = cholesky(bb);
    bool finitos = true;
    for (int i = 0; i < kV; ++i)
        for (int j = 0; j < kV; ++j) {
            p.a[i][j] = a[i][j];
            p.b[i][j] = b[i][j];
            finitos = finitos && std::isfinite(a[i][j]) && std::isfinite(b[i][j]);
        }
    for (const VariableGenerada& g : p.variables)
        for (int estado = 0; estado < 2; ++estado)
            for (int c = 0; c < kN; ++c)
                finitos = finitos && std::isfinite(g.media[estado].c[c]) &&
                          std::isfinite(g.desvio[estado].c[c]);
    if (!finitos)
        ajuste.error =
            "las temperaturas y la radiación de la fuente no dan un ajuste con valores finitos "
            "(dos de ellas se mueven juntas día a día).";
    return ajuste;
}

struct GeneradorClima::Estado {
    ParametrosGenerador p;
    boost::random::mt19937 motor;
    bool humedo = false;
    double x[kV] = {};  // normal scores of the previous day
    int mesLluvia = -1;
    double factorLluvia = 1;  // this month's factor of the wet-day amounts
    // The curves' values, day by day (positions 1..365), and the
    // extraterrestrial radiation of days of the year 1..366.
    double media[kV][2][kDiasAnio + 1] = {};
    double desvio[kV][2][kDiasAnio + 1] = {};
    double ra[kDiasAnio + 2] = {};

    void preparar() {
        for (int v = 0; v < kV; ++v)
            for (int estado = 0; estado < 2; ++estado)
                for (int k = 1; k <= kDiasAnio; ++k) {
                    const VariableGenerada& g = p.variables[v];
                    media[v][estado][k] = g.media[estado].valor(k);
                    desvio[v][estado][k] = std::sqrt(
                        std::max(g.desvio[estado].valor(k), kDesvioMinimo[v] * kDesvioMinimo[v]));
                }
        for (int j = 1; j <= kDiasAnio + 1; ++j) ra[j] = radiacionExtraterrestre(p.latitud, j);
    }

    double residuo(int v, int estado, int mes, double z) const {
        return p.conCuantiles
                   ? residuoDePuntaje(p.cuantiles[v][estado][static_cast<std::size_t>(mes)], z)
                   : z;
    }

    // Position k's day (1..365) of the year, on day of the year juliano (k,
    // or 366 for the leap day after position 365).
    RegistroClima dia(int k, int juliano) {
        const int mes = mesDeDia(k);
        if (mes != mesLluvia) {
            mesLluvia = mes;
            const double s = p.desvioLogLluvia[static_cast<std::size_t>(mes)];
            factorLluvia =
                s > 0
                    ? std::exp(s * boost::random::normal_distribution<double>()(motor) - s * s / 2)
                    : 1;
        }
        const double u = boost::random::uniform_01<double>()(motor);
        humedo = u < (humedo ? p.pHumedoTrasHumedo[mes] : p.pHumedoTrasSeco[mes]);
        RegistroClima r;
        r.dia = juliano;
        if (humedo) {
            boost::random::gamma_distribution<double> gamma(p.alfa[mes], p.beta[mes]);
            // Tenths of a mm, as the files hold it; a wet day keeps at least one.
            const double monto = std::round(gamma(motor) * factorLluvia * 10) / 10;
            r.pp = static_cast<float>(std::clamp(monto, static_cast<double>(kLluviaMinima),
                                                 static_cast<double>(kLluviaMaxima)));
        }
        const int estado = humedo ? 1 : 0;
        const auto decimas = [](double d, double minimo, double maximo) {
            return std::round(std::clamp(d, minimo, maximo) * 10) / 10;
        };
        double nuevo[kV];
        double tmax = 0, tmin = 0;
        for (int intento = 0; intento <= kIntentosDia; ++intento) {
            double e[kV] = {};
            boost::random::normal_distribution<double> normal;
            if (intento < kIntentosDia)
                for (double& ei : e) ei = normal(motor);
            for (int i = 0; i < kV; ++i) {
                nuevo[i] = 0;
                for (int j = 0; j < kV; ++j) nuevo[i] += p.a[i][j] * x[j] + p.b[i][j] * e[j];
            }
            const auto temperatura = [&](int v) {
                return decimas(
                    media[v][estado][k] + desvio[v][estado][k] * residuo(v, estado, mes, nuevo[v]),
                    kTemperaturaMinima, kTemperaturaMaxima);
            };
            tmax = temperatura(kTmax);
            tmin = temperatura(kTmin);
            if (tmin < tmax) break;
        }
        if (!(tmin < tmax)) {  // no draw in kIntentosDia kept the order: a tenth apart
            tmax = std::max(tmax, kTemperaturaMinima + 0.1);
            tmin = std::round((tmax - 0.1) * 10) / 10;
        }
        std::copy(nuevo, nuevo + kV, x);
        r.tmax = static_cast<float>(tmax);
        r.tmin = static_cast<float>(tmin);
        const double claridad = std::clamp(
            media[kRad][estado][k] + desvio[kRad][estado][k] * residuo(kRad, estado, mes, x[kRad]),
            p.claridadMinima, p.claridadMaxima);
        const double raDia = ra[juliano];
        double rad = std::round(claridad * raDia * 10) / 10;
        // Never above the day's extraterrestrial radiation, as the file's value reads back.
        while (rad > 0 && static_cast<double>(static_cast<float>(rad)) > raDia)
            rad = std::round(rad * 10 - 1) / 10;
        r.rad = static_cast<float>(std::max(rad, 0.0));
        return r;
    }
};

GeneradorClima::GeneradorClima(const ParametrosGenerador& parametros, std::uint32_t semilla)
    : estado_(std::make_unique<Estado>()) {
    estado_->p = parametros;
    estado_->preparar();
    estado_->motor.seed(semilla);
    for (int k = 1; k <= kDiasPrevios; ++k) {
        const int dia = (k - 1) % kDiasAnio + 1;
        estado_->dia(dia, dia);
    }
}

GeneradorClima::~GeneradorClima() = default;

void GeneradorClima::generarAnio(TablaClima& tabla, RegistroClima* dia366) {
    tabla.nRegistros = kRegistrosClima;
    for (int k = 1; k <= kDiasAnio; ++k) tabla.dias[k] = estado_->dia(k, k);
    if (dia366) *dia366 = estado_->dia(kDiasAnio, kDiasAnio + 1);
}

}  // namespace pradelia
