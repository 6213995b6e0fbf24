#include "model/cultivos/maiz.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "model/clima/tiempo_termico.h"
#include "model/constantes.h"
#include "model/cultivos/cultivo.h"

namespace pradelia {

namespace {
constexpr int kSembrado = 99;        // cultivoActivo once sown
constexpr int kDiaInicioRaices = 5;  // roots deepen on days after it
constexpr int kRangosHoja = static_cast<int>(std::extent_v<decltype(EstadoMaiz::areaHoja)>);

// Area of each leaf rank (cm2): a bell around the largest leaf that depends
// on the coefficients alone. It is built once per set of them instead of with
// 19 exp() a day, by the same operations in the same precision, so every area
// is the same float the daily formula gives. So is the plant's area with the
// first n + 1 ranks expanded, summed rank by rank in the same order: the day
// reads it instead of adding up to 20 areas one after another. One per
// thread: the seasons of a sweep run on several threads, each maybe with its
// own coefficients.
struct PerfilHojas {
    bool lleno = false;
    float areaHojaMayor = 0;  // cm2
    float hojaMayor = 0;      // rank of the largest leaf
    double perfilA = 0, perfilB = 0;
    float area[kRangosHoja] = {};
    float areaHasta[kRangosHoja] = {};  // cm2 per plant, ranks 0..n
};

const PerfilHojas& perfilHojas(float areaHojaMayor, float hojaMayor, const CoeficientesModelo& k) {
    thread_local PerfilHojas p;
    if (p.lleno && p.areaHojaMayor == areaHojaMayor && p.hojaMayor == hojaMayor &&
        p.perfilA == k.perfilAMaiz && p.perfilB == k.perfilBMaiz)
        return p;
    float suma = 0;
    for (int n = 0; n < kRangosHoja; ++n) {
        const double x = n - static_cast<double>(hojaMayor);
        p.area[n] = areaHojaMayor * std::exp(-k.perfilAMaiz * x * x + k.perfilBMaiz * x * x * x);
        suma = static_cast<double>(suma) + p.area[n];
        p.areaHasta[n] = suma;
    }
    p.lleno = true;
    p.areaHojaMayor = areaHojaMayor;
    p.hojaMayor = hojaMayor;
    p.perfilA = k.perfilAMaiz;
    p.perfilB = k.perfilBMaiz;
    return p;
}

// Leaves counted as expanded, a e^(b ttAcum), at most the final number. The
// count never falls while ttAcum grows (a, b >= 0), so once it has come out
// clearly above the final number (by more than the exp's rounding could
// account for) every later day with as much thermal time gets the final
// number without computing it again.
float hojasExpandidas(EstadoMaiz& m, float ttAcum, const CoeficientesModelo& k) {
    constexpr double kHolgura = 1e-6;  // relative; exp() rounds to ~1e-16
    const bool crecientes = k.hojasAMaiz >= 0 && k.hojasBMaiz >= 0;
    if (crecientes && m.ttHojasCompletas > 0 && ttAcum >= m.ttHojasCompletas) return m.hojaMax;
    float hojas = k.hojasAMaiz * std::exp(k.hojasBMaiz * ttAcum);
    if (hojas > m.hojaMax) {
        if (crecientes && hojas > m.hojaMax * (1 + kHolgura)) m.ttHojasCompletas = ttAcum;
        hojas = m.hojaMax;
    }
    return hojas;
}

// Leaf ranks n = 0, 1, ... with n <= hojasExpandidas, at most every rank.
int rangosExpandidos(float hojasExpandidas) {
    if (!(hojasExpandidas >= 0)) return 0;
    if (hojasExpandidas >= kRangosHoja - 1) return kRangosHoja;
    return static_cast<int>(hojasExpandidas) + 1;
}
}  // namespace

// Water factor of the root-zone fraction pau: 1 / (1 + a e^(-b pau)).
double factorAguaMaiz(double pau, const CoeficientesModelo& k) {
    return 1 / (1 + k.aguaAMaiz * std::exp(-k.aguaBMaiz * pau));
}

double factorTranspiracionMaiz(double pau, const CoeficientesModelo& k) {
    return 1 / (1 + k.transpMaizA * std::exp(-k.transpMaizB * pau));
}

void diaMaiz(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoMaiz& m = e.maiz;
    const CoeficientesModelo& k = c.p.coef;

    e.ttDiario[d] = tiempoTermicoDiario(e.tmax[d], e.tmin[d], k.tbaseMaiz);
    m.ttDesdeInicio = static_cast<double>(m.ttDesdeInicio) + e.ttDiario[d];

    m.hojaMax = k.hojasMaxMaiz;
    m.hojaMayor = k.hojaMayorAMaiz * m.hojaMax + k.hojaMayorBMaiz;
    m.areaHojaMayor = k.areaHojaMayorMaiz;
    m.areaFoliarPlanta = 0;

    if (d >= e.diaSiembra) e.cultivoActivo = kSembrado;
    if (e.cultivoActivo == kSembrado) {
        if (c.p.considerarFactorAgua) {
            e.factorAguaCultivo[d] = factorAguaMaiz(e.pauCultivo[d], k);
            e.ttDiario[d] = static_cast<double>(e.ttDiario[d]) * e.factorAguaCultivo[d];
        }
        e.ttAcum = static_cast<double>(e.ttAcum) + e.ttDiario[d];
        if (d > kDiaInicioRaices)
            profundizarRaices(e, d, e.ttDiario[d], k.tasaRaicesMaiz, k.raicesMaxMaiz, k);
    }

    if (e.ttAcum >= k.ttCanopeoMaiz) {
        m.hojasExpandidas = hojasExpandidas(m, e.ttAcum, k);
        const PerfilHojas& perfil = perfilHojas(m.areaHojaMayor, m.hojaMayor, k);
        const int rangos = rangosExpandidos(m.hojasExpandidas);
        std::copy_n(perfil.area, rangos, m.areaHoja);
        if (rangos > 0) m.areaFoliarPlanta = perfil.areaHasta[rangos - 1];
        m.fraccionSenescente = k.senescAMaiz * std::exp(k.senescBMaiz * m.ttDesdeInicio);
        const double verde = static_cast<double>(m.areaFoliarPlanta) -
                             static_cast<double>(m.areaFoliarPlanta) * m.fraccionSenescente;
        // A fully senesced plant has no leaf area left, never a negative one.
        m.iafPlanta[d] = verde < 0 ? 0.0 : verde;
        float iaf = kCm2AM2 * m.iafPlanta[d] * c.p.densidad;
        if (iaf < 0) iaf = 0;
        interceptarPorSurcos(e, d, iaf, c.p.espaciamiento, surcosMaiz(k), k.diaPisoIntercepcion);
        e.iafCultivo[d] = iaf;
    }
}

}  // namespace pradelia
