// The summary shown under the charts after every run: final patch area,
// shoot and rhizome biomass, the crop's peak leaf area index and the
// season's rain; the coefficients that differ from their defaults; a
// warning for a density far from the crop's usual one.
#pragma once

#include <QLocale>
#include <QString>

#include "model/catalogos/catalogo_parametros.h"
#include "model/estado.h"

namespace pradelia::ui {

struct ResumenCorrida {
    double superficieFinal = 0;  // m2, patch area at the end of the last day
    double biomasaAerea = 0;     // g, shoots at the end of the last day
    double biomasaSubt = 0;      // g, rhizomes at the end of the last day
    double iafMaximo = 0;        // m2/m2, crop peak over the season
    double lluvia = 0;           // mm, season total
};

ResumenCorrida resumirCorrida(const EstadoCorrida& e);
QString textoResumen(const ResumenCorrida& r, const QLocale& locale);

// "Coeficientes distintos de los por defecto: eurGramon = 4,3 (por defecto
// 3,7), …": every coefficient of the run that differs from its default, in
// catalogue order; empty when none does.
QString textoCoeficientes(const CoeficientesModelo& k, const QLocale& locale);

// "6 a 9 plantas/m² en maíz": the usual values of a parameter for a crop, from
// the parameter catalogue; empty when the parameter has none.
QString textoUsual(const DescripcionParametro& d, Cultivo c, const QLocale& locale);

// A warning when a run's value is far outside the usual ones for its crop
// (less than half the lowest, more than twice the highest): the density of
// maize left in the field after switching to soybean. Empty otherwise.
QString avisoUsual(const ParametrosCorrida& p, const QLocale& locale);

}  // namespace pradelia::ui
