#include "ui/resumen_corrida.h"

#include <algorithm>

namespace pradelia::ui {

ResumenCorrida resumirCorrida(const EstadoCorrida& e) {
    ResumenCorrida r;
    const int n = e.nDias;
    if (n < 1) return r;
    r.superficieFinal = e.gramon.supGramon[n];
    r.biomasaAerea = e.gramon.biomasaAereaDia[n];
    r.biomasaSubt = e.gramon.biomasaSubtDia[n];
    for (int d = 1; d <= n; ++d) {
        r.iafMaximo = std::max(r.iafMaximo, double(e.iafCultivo[d]));
        r.lluvia += e.pp[d];
    }
    return r;
}

QString textoResumen(const ResumenCorrida& r, const QLocale& locale) {
    const auto numero = [&locale](double v, int decimales) {
        return locale.toString(v, 'f', decimales);
    };
    return QStringLiteral(
               "Superficie final del manchón: %1 m²  ·  Biomasa aérea: %2 g  ·  Biomasa "
               "subterránea (rizomas): %3 g  ·  IAF máximo del cultivo: %4  ·  Lluvia de la "
               "campaña: %5 mm")
        .arg(numero(r.superficieFinal, 3), numero(r.biomasaAerea, 1), numero(r.biomasaSubt, 1),
             numero(r.iafMaximo, 2), numero(r.lluvia, 1));
}

}  // namespace pradelia::ui
