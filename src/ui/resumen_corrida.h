// The one-line summary shown under the charts after every run: final patch
// area, shoot and rhizome biomass, the crop's peak leaf area index and the
// season's rain.
#pragma once

#include <QLocale>
#include <QString>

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

}  // namespace pradelia::ui
