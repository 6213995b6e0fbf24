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
constexpr int kDiaInicioRaices = 5;  // roots deepen on days after it
}  // namespace

double factorAguaMaiz(double pau) {
    return 1 / (1 + 270 * std::exp(-32.2 * pau));
}

void diaMaiz(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    EstadoMaiz& m = e.maiz;
    c.r.etiquetaCultivo = "Cultivo: Maíz";

    e.ttDiario[d] = tiempoTermicoDiario(e.tmax[d], e.tmin[d], kTbase);
    m.ttDesdeInicio = static_cast<double>(m.ttDesdeInicio) + e.ttDiario[d];

    m.hojaMax = kHojaMax;
    m.hojaMayor = 0.46 * m.hojaMax + 3.53;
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
        m.hojasExpandidas = 2.5 * std::exp(0.00225 * e.ttAcum);
        if (m.hojasExpandidas > m.hojaMax) m.hojasExpandidas = m.hojaMax;
        for (int n = 0; n <= m.hojasExpandidas; ++n) {
            const double x = n - static_cast<double>(m.hojaMayor);
            m.areaHoja[n] = m.areaHojaMayor * std::exp(-0.0344 * x * x + 0.000731 * x * x * x);
            m.areaFoliarPlanta = static_cast<double>(m.areaFoliarPlanta) + m.areaHoja[n];
        }
        m.fraccionSenescente = 0.00161 * std::exp(0.00328 * m.ttDesdeInicio);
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
