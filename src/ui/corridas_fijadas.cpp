/*
 * Lists what sets two runs apart by walking the parameter catalogue and then the coefficient
 * catalogue, reading each field from both runs through the entry's own reader, so that a new
 * catalogue row is compared without any change here. Each differing field becomes one text entry
 * carrying the first run's value. diferenciasParametros joins that list into a single legend line.
 */
#include "ui/corridas_fijadas.h"

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"

namespace pradelia::ui {

namespace {

// "Fecha de siembra" for "Fecha de siembra:": the field's label as a name.
QString nombreCampo(const DescripcionParametro& d) {
    QString nombre = QString::fromUtf8(etiquetaEnVentana(d)).trimmed();
    while (nombre.endsWith(QLatin1Char(':'))) nombre.chop(1);
    return nombre.trimmed();
}

QString numero(double v, const QLocale& locale) {
    QLocale l = locale;
    // Without group separators, 1600 prints as "1600" rather than with a thousands mark, as the
    // table and summary write it.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Six significant digits: 0.8 prints as "0,8" in a Spanish locale, and 1234567 switches to
    // exponent form.
    return l.toString(v, 'g', 6);
}

}  // namespace

QStringList diferencias(const ParametrosCorrida& una, const ParametrosCorrida& otra,
                        const QLocale& locale) {
    QStringList partes;
    for (const DescripcionParametro& d : catalogoParametros()) {
        const double valor = d.leer(una);
        if (valor == d.leer(otra)) continue;
        // A field that differs is skipped only when neither run reads it; it is listed when at
        // least one of them does.
        if (!parametroEnUso(d, una) && !parametroEnUso(d, otra)) continue;
        switch (d.tipo) {
            case TipoParametro::Eleccion:
                // A choice entry is written as the title of `una`'s crop row, not as the field's
                // label and value.
                partes << QString::fromUtf8(filaCultivo(una.cultivo).titulo);
                break;
            case TipoParametro::Opcion:
                // The option as its check box shows it, ticked or not.
                partes << QStringLiteral("%1 «%2»").arg(
                    valor != 0 ? QStringLiteral("con") : QStringLiteral("sin"), nombreCampo(d));
                break;
            default:
                partes << nombreCampo(d) + QLatin1Char(' ') + numero(valor, locale);
        }
    }
    // Coefficients have no in-use test: every one whose value differs is listed, under its
    // catalogue name.
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        const double valor = d.leer(una.coef);
        if (valor != d.leer(otra.coef))
            partes << QString::fromLatin1(d.nombre) + QLatin1Char(' ') + numero(valor, locale);
    }
    return partes;
}

QString diferenciasParametros(const ParametrosCorrida& fijada, const ParametrosCorrida& actual,
                              const QLocale& locale) {
    const QStringList partes = diferencias(fijada, actual, locale);
    // An empty list means both runs match on every walked field.
    return partes.isEmpty() ? QStringLiteral("mismos parámetros")
                            : partes.join(QStringLiteral(", "));
}

}  // namespace pradelia::ui
