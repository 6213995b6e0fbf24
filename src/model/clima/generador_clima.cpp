#include "model/clima/generador_clima.h"

#include <algorithm>
#include <boost/random/gamma_distribution.hpp>
#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_01.hpp>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/calendario.h"

namespace pradelia {

namespace {

constexpr int kDiasMes[kMesesAnio] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kNombresMes[kMesesAnio] = {"enero",     "febrero", "marzo",     "abril",
                                                 "mayo",      "junio",   "julio",     "agosto",
                                                 "setiembre", "octubre", "noviembre", "diciembre"};

constexpr int kN = kCoeficientesFourier;
constexpr int kV = kVariablesClima;

// Smallest standard deviation a curve may give: a flat record (a constant
// series) would otherwise divide by zero.
constexpr double kDesvioMinimo = 0.05;
// Generated radiation never falls below this share of the dry-day mean: a
// day without light is no weather.
constexpr double kRadiacionMinimaRelativa = 0.1;
// Gamma shape held below this: a month whose wet days all rain the same
// amount would have an infinite maximum-likelihood shape.
constexpr double kAlfaMaximo = 100;
// Days drawn and discarded before the first year, so that the first year
// does not start from the process's mean.
constexpr int kDiasPrevios = 365;

bool humedo(float pp) {
    return pp >= kLluviaMinima;
}

float valor(const RegistroClima& r, int v) {
    return v == kTmax ? r.tmax : v == kTmin ? r.tmin : r.rad;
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

AjusteGenerador ajustarGenerador(std::span<const TablaClima> tablas, std::span<const int> anios) {
    AjusteGenerador ajuste;
    ParametrosGenerador& p = ajuste.parametros;
    const std::size_t nAnios = tablas.size();
    if (nAnios < static_cast<std::size_t>(kAniosMinimosAjuste)) {
        ajuste.error = "hay " + std::to_string(nAnios) + " años completos (del 1/1 al 31/12 " +
                       "sin datos faltantes) y el ajuste necesita al menos " +
                       std::to_string(kAniosMinimosAjuste) + ".";
        return ajuste;
    }
    p.aniosAjuste = static_cast<int>(nAnios);
    // The day before day k of year i, or nullptr at the start of a series.
    const auto anterior = [&](std::size_t i, int k) -> const RegistroClima* {
        if (k > 1) return &tablas[i].dias[k - 1];
        if (i > 0 && anios[i - 1] + 1 == anios[i]) return &tablas[i - 1].dias[kDiasAnio];
        return nullptr;
    };

    // Rain: transitions and wet-day amounts per month.
    double secos[kMesesAnio] = {}, secoHumedo[kMesesAnio] = {};
    double humedos[kMesesAnio] = {}, humedoHumedo[kMesesAnio] = {};
    std::vector<double> montos[kMesesAnio];
    for (std::size_t i = 0; i < nAnios; ++i)
        for (int k = 1; k <= kDiasAnio; ++k) {
            const int mes = mesDeDia(k);
            const float pp = tablas[i].dias[k].pp;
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
    }

    // Seasonal means, then standard deviations from the squared residuals.
    for (int v = 0; v < kV; ++v)
        for (int estado = 0; estado < 2; ++estado) {
            std::vector<double> n(kDiasAnio + 1), s(kDiasAnio + 1), s2(kDiasAnio + 1);
            for (std::size_t i = 0; i < nAnios; ++i)
                for (int k = 1; k <= kDiasAnio; ++k)
                    if (humedo(tablas[i].dias[k].pp) == (estado == 1)) {
                        ++n[k];
                        s[k] += valor(tablas[i].dias[k], v);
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
                        const double r = valor(tablas[i].dias[k], v) - g.media[estado].valor(k);
                        s2[k] += r * r;
                    }
            ajustarFourier(n, s2, g.desvio[estado]);  // same days, same matrix: solvable
        }

    // The standardized residuals' lag-0 and lag-1 correlations.
    const auto residuo = [&](const RegistroClima& r, int k, int v) {
        const int estado = humedo(r.pp) ? 1 : 0;
        const VariableGenerada& g = p.variables[v];
        const double de =
            std::sqrt(std::max(g.desvio[estado].valor(k), kDesvioMinimo * kDesvioMinimo));
        return (valor(r, v) - g.media[estado].valor(k)) / de;
    };
    Matriz m0{}, m1{};
    double n0 = 0, n1 = 0;
    for (std::size_t i = 0; i < nAnios; ++i)
        for (int k = 1; k <= kDiasAnio; ++k) {
            double x[kV], y[kV];
            for (int v = 0; v < kV; ++v) x[v] = residuo(tablas[i].dias[k], k, v);
            for (int a = 0; a < kV; ++a)
                for (int b = 0; b < kV; ++b) m0[a][b] += x[a] * x[b];
            ++n0;
            const RegistroClima* antes = anterior(i, k);
            if (!antes) continue;
            const int kAntes = k > 1 ? k - 1 : kDiasAnio;
            for (int v = 0; v < kV; ++v) y[v] = residuo(*antes, kAntes, v);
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
    for (int i = 0; i < kV; ++i)
        for (int j = 0; j < kV; ++j) {
            p.a[i][j] = a[i][j];
            p.b[i][j] = b[i][j];
        }
    return ajuste;
}

struct GeneradorClima::Estado {
    ParametrosGenerador p;
    boost::random::mt19937 motor;
    bool humedo = false;
    double x[kV] = {};  // standardized residuals of the previous day

    RegistroClima dia(int k) {
        const int mes = mesDeDia(k);
        const double u = boost::random::uniform_01<double>()(motor);
        humedo = u < (humedo ? p.pHumedoTrasHumedo[mes] : p.pHumedoTrasSeco[mes]);
        RegistroClima r;
        r.dia = k;
        if (humedo) {
            boost::random::gamma_distribution<double> gamma(p.alfa[mes], p.beta[mes]);
            // Tenths of a mm, as the files hold it; a wet day keeps at least one.
            r.pp = static_cast<float>(
                std::max(std::round(gamma(motor) * 10) / 10, static_cast<double>(kLluviaMinima)));
        }
        double e[kV];
        boost::random::normal_distribution<double> normal;
        for (double& ei : e) ei = normal(motor);
        double nuevo[kV];
        for (int i = 0; i < kV; ++i) {
            nuevo[i] = 0;
            for (int j = 0; j < kV; ++j) nuevo[i] += p.a[i][j] * x[j] + p.b[i][j] * e[j];
        }
        std::copy(nuevo, nuevo + kV, x);
        const int estado = humedo ? 1 : 0;
        double v[kV];
        for (int i = 0; i < kV; ++i) {
            const VariableGenerada& g = p.variables[i];
            const double de =
                std::sqrt(std::max(g.desvio[estado].valor(k), kDesvioMinimo * kDesvioMinimo));
            v[i] = g.media[estado].valor(k) + de * x[i];
        }
        const auto decimas = [](double d, double minimo, double maximo) {
            return static_cast<float>(std::round(std::clamp(d, minimo, maximo) * 10) / 10);
        };
        r.tmax = decimas(v[kTmax], -60, 60);
        r.tmin = std::min(decimas(v[kTmin], -60, 60), r.tmax);
        const double piso = kRadiacionMinimaRelativa * p.variables[kRad].media[0].valor(k);
        r.rad = decimas(v[kRad], std::max(piso, 0.1), 50);
        return r;
    }
};

GeneradorClima::GeneradorClima(const ParametrosGenerador& parametros, std::uint32_t semilla)
    : estado_(std::make_unique<Estado>()) {
    estado_->p = parametros;
    estado_->motor.seed(semilla);
    for (int k = 1; k <= kDiasPrevios; ++k) estado_->dia((k - 1) % kDiasAnio + 1);
}

GeneradorClima::~GeneradorClima() = default;

void GeneradorClima::generarAnio(TablaClima& tabla) {
    tabla.nRegistros = kRegistrosClima;
    for (int k = 1; k <= kDiasAnio; ++k) tabla.dias[k] = estado_->dia(k);
}

}  // namespace pradelia
