#include "model/maiz.h"

#include <cmath>

#include "model/constantes.h"
#include "model/cultivo.h"
#include "model/tiempo_termico.h"

namespace pradelia {

namespace {
constexpr double kTbase = 8.0;          // deg C
constexpr float kHojaMax = 18.3f;       // leaves per plant
constexpr double kAreaHojaMayor = 750;  // cm2
constexpr double kTtCanopeo = 87;       // deg C d from sowing at which the canopy starts
constexpr int kSembrado = 99;           // cultivoActivo once sown
constexpr double kTasaRaices = 0.18;
constexpr double kRaicesMax = 1300;  // mm
constexpr int kDiaInicioRaices = 5;
// Leaf with the largest area: kHojaMayorA x hojaMax + kHojaMayorB (leaf number).
constexpr double kHojaMayorA = 0.46;
constexpr double kHojaMayorB = 3.53;
// Expanded leaves per plant: kHojasA e^(kHojasB tt) with tt in deg C d from sowing.
constexpr double kHojasA = 2.5;
constexpr double kHojasB = 0.00225;  // per deg C d
// Area of leaf n against the largest: e^(-kPerfilA x^2 + kPerfilB x^3), x = n - hojaMayor.
constexpr double kPerfilA = 0.0344;
constexpr double kPerfilB = 0.000731;
// Senescent share of the plant's leaf area: kSenescA e^(kSenescB tt), tt in deg C d.
constexpr double kSenescA = 0.00161;
constexpr double kSenescB = 0.00328;  // per deg C d
// Water factor of the root-zone fraction pau: 1 / (1 + kAguaA e^(-kAguaB pau)).
constexpr int kAguaA = 270;
constexpr double kAguaB = 32.2;  // roots deepen on days after it
}  // namespace

double factorAguaMaiz(double pau) {
    return 1 / (1 + kAguaA * std::exp(-kAguaB * pau));
}

void diaMaiz(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoMaiz& m = e.maiz;
    c.r.etiquetaCultivo = "Cultivo: Maíz";

    e.ttDiario[d] = tiempoTermicoDiario(e.tmax[d], e.tmin[d], kTbase);
    m.ttDesdeInicio = static_cast<double>(m.ttDesdeInicio) + e.ttDiario[d];

    m.hojaMax = kHojaMax;
    m.hojaMayor = kHojaMayorA * m.hojaMax + kHojaMayorB;
    m.areaHojaMayor = kAreaHojaMayor;
    m.areaFoliarPlanta = 0;

    if (d >= e.diaSiembra) e.cultivoActivo = kSembrado;
    if (e.cultivoActivo == kSembrado) {
        if (c.p.considerarFactorAgua) {
            e.factorAguaCultivo[d] = factorAguaMaiz(e.pauCultivo[d]);
            e.ttDiario[d] = static_cast<double>(e.ttDiario[d]) * e.factorAguaCultivo[d];
        }
        e.ttAcum = static_cast<double>(e.ttAcum) + e.ttDiario[d];
        if (d > kDiaInicioRaices) profundizarRaices(e, d, e.ttDiario[d], kTasaRaices, kRaicesMax);
    }

    if (e.ttAcum >= kTtCanopeo) {
        m.hojasExpandidas = kHojasA * std::exp(kHojasB * e.ttAcum);
        if (m.hojasExpandidas > m.hojaMax) m.hojasExpandidas = m.hojaMax;
        for (int n = 0; n <= m.hojasExpandidas; ++n) {
            const double x = n - static_cast<double>(m.hojaMayor);
            m.areaHoja[n] = m.areaHojaMayor * std::exp(-kPerfilA * x * x + kPerfilB * x * x * x);
            m.areaFoliarPlanta = static_cast<double>(m.areaFoliarPlanta) + m.areaHoja[n];
        }
        m.fraccionSenescente = kSenescA * std::exp(kSenescB * m.ttDesdeInicio);
        const double verde = static_cast<double>(m.areaFoliarPlanta) -
                             static_cast<double>(m.areaFoliarPlanta) * m.fraccionSenescente;
        // A fully senesced plant has no leaf area left, never a negative one.
        m.iafPlanta[d] = verde < 0 ? 0.0 : verde;
        float iaf = kCm2AM2 * m.iafPlanta[d] * c.p.densidad;
        if (iaf < 0) iaf = 0;
        interceptarPorSurcos(e, d, iaf, c.p.espaciamiento, kSurcosMaiz);
        e.iafCultivo[d] = iaf;
    }
}

}  // namespace pradelia
