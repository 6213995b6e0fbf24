/*
 * Condenses a finished run's daily state into five figures and turns them, together with the
 * coefficients changed from their defaults and the parameters far outside their usual range, into
 * one-line Spanish texts. The summary reads its values through the output catalogue's
 * descriptions, so its units match the daily tables.
 */
#include "ui/resumen_corrida.h"

#include <algorithm>

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_salidas.h"

namespace pradelia::ui {

namespace {

// The daily outputs the summary shows, by their catalogue names.
const DescripcionSalida& salida(const char* nombre) {
    // The name must exist in the catalogue: the returned pointer is dereferenced with no check.
    return *salidaPorNombre(nombre);
}
// These references are bound during static initialisation, looked up once for every later call.
const DescripcionSalida& kSuperficie = salida("supGramon");
const DescripcionSalida& kBiomasaAerea = salida("biomasaAereaDia");
const DescripcionSalida& kBiomasaSubt = salida("biomasaSubtDia");
const DescripcionSalida& kIaf = salida("iafCultivo");
const DescripcionSalida& kLluvia = salida("pp");

}  // namespace

ResumenCorrida resumirCorrida(const EstadoCorrida& e) {
    ResumenCorrida r;
    const int n = e.nDias;
    // A run with no days gives a ResumenCorrida with its default values.
    if (n < 1) return r;
    r.superficieFinal = kSuperficie.valor(e, n);
    r.biomasaAerea = kBiomasaAerea.valor(e, n);
    r.biomasaSubt = kBiomasaSubt.valor(e, n);
    // Days run 1 to n, so day n holds the final surface and biomasses, while LAI peaks and
    // rainfall sums cover the whole season.
    for (int d = 1; d <= n; ++d) {
        r.iafMaximo = std::max(r.iafMaximo, double(kIaf.valor(e, d)));
        r.lluvia += kLluvia.valor(e, d);
    }
    return r;
}

QString textoResumen(const ResumenCorrida& r, const QLocale& sesion) {
    // Numbers as the charts and the table write them: no thousands separator.
    QLocale locale = sesion;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto numero = [&locale](double v, int decimales, const DescripcionSalida& s) {
        return locale.toString(v, 'f', decimales) + QLatin1Char(' ') + QString::fromUtf8(s.unidad);
    };
    return QStringLiteral(
               "Superficie final del manchón: %1  ·  Biomasa aérea: %2  ·  Biomasa "
               "subterránea (rizomas): %3  ·  IAF máximo del cultivo: %4  ·  Lluvia de la "
               "temporada: %5")
        .arg(numero(r.superficieFinal, 3, kSuperficie), numero(r.biomasaAerea, 1, kBiomasaAerea),
             numero(r.biomasaSubt, 1, kBiomasaSubt), numero(r.iafMaximo, 2, kIaf),
             numero(r.lluvia, 1, kLluvia));
}

QString textoCoeficientes(const CoeficientesModelo& k, const QLocale& sesion) {
    QLocale locale = sesion;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList cambiados;
    for (const DescripcionCoeficiente* d : coeficientesCambiados(k))
        cambiados << QStringLiteral("%1 = %2 (por defecto %3)")
                         .arg(QLatin1String(d->nombre), locale.toString(d->leer(k), 'g', 6),
                              locale.toString(d->defecto, 'g', 6));
    // No changed coefficients gives an empty string, not a heading with no list.
    if (cambiados.isEmpty()) return {};
    return QStringLiteral("Coeficientes distintos de los por defecto: ") +
           cambiados.join(QStringLiteral(", "));
}

QString textoUsual(const DescripcionParametro& d, Cultivo c, const QLocale& locale) {
    const RangoUsual* r = rangoUsual(d, c);
    // An empty string when the parameter has no usual range for this crop.
    if (!r) return {};
    return QStringLiteral("%1 a %2 %3 en %4")
        .arg(locale.toString(r->minimo), locale.toString(r->maximo), QString::fromUtf8(d.unidad),
             QString::fromUtf8(filaCultivo(c).conAcento));
}

QString avisoUsual(const ParametrosCorrida& p, const QLocale& locale) {
    // A crop sown at a fixed density of its own reads none of these fields.
    if (!p.modeloCultivo || filaCultivo(p.cultivo).siembraPropia) return {};
    QStringList avisos;
    for (const DescripcionParametro& d : catalogoParametros()) {
        const RangoUsual* r = rangoUsual(d, p.cultivo);
        if (!r) continue;
        const double v = d.leer(p);
        // The tolerance is wide: for a usual 10 to 40, only values under 5 or over 80 are flagged.
        if (v >= r->minimo / 2 && v <= r->maximo * 2) continue;
        avisos << QStringLiteral("%1 %2 %3 está muy lejos de lo usual (%4)")
                      .arg(QString::fromUtf8(etiquetaEnVentana(d)).remove(QLatin1Char(':')),
                           locale.toString(v), QString::fromUtf8(d.unidad),
                           textoUsual(d, p.cultivo, locale));
    }
    return avisos.isEmpty() ? QString()
                            : QStringLiteral("Atención: ") + avisos.join(QStringLiteral("; ")) +
                                  QLatin1Char('.');
}

}  // namespace pradelia::ui
