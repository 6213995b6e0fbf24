/*
 * Builds the labels the study panels show, each a name followed by its unit in parentheses. A
 * coefficient is named from its meaning text, a run parameter from its window label, and a season
 * result from its meaning and unit; etiquetaFactor picks among these by the factor's class.
 */
#include "ui/etiquetas_estudio.h"

#include "model/catalogos/escenario_parametros.h"
#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_resultados.h"

namespace pradelia::ui {

namespace {

QString texto(std::string_view s) {
    // The view need not end in a null, so its size is passed explicitly.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString conUnidad(const QString& nombre, const QString& unidad) {
    return nombre + QStringLiteral(" (") + unidad + QLatin1Char(')');
}

}  // namespace

QString etiquetaParametroEscenario(const ParametroEscenario& p) {
    if (p.coeficiente) {
        QString significado = QString::fromUtf8(p.coeficiente->significado).trimmed();
        // A trailing period is dropped so that the unit follows the sentence directly.
        if (significado.endsWith(QLatin1Char('.'))) significado.chop(1);
        const QString unidad = QString::fromUtf8(p.coeficiente->unidad);
        return conUnidad(significado, unidad.isEmpty() ? QStringLiteral("adimensional") : unidad);
    }
    QString etiqueta = texto(p.etiqueta).trimmed();
    // Only one trailing colon is removed here.
    if (etiqueta.endsWith(QLatin1Char(':'))) etiqueta.chop(1);
    etiqueta = etiqueta.trimmed();
    // Window labels mostly carry their unit already: "Densidad (Pl/m2)".
    if (!etiqueta.contains(QLatin1Char('(')) && !p.unidad.empty())
        etiqueta = conUnidad(etiqueta, texto(p.unidad));
    return etiqueta;
}

QString etiquetaFactor(const Factor& f) {
    // Crop and soil factors take fixed names; any other factor uses its parameter's label, or its
    // raw name when it has no parameter.
    if (f.clase == ClaseFactor::Cultivo) return QStringLiteral("Cultivo");
    if (f.clase == ClaseFactor::Suelo) return QStringLiteral("Archivo de suelo");
    return f.parametro ? etiquetaParametroEscenario(*f.parametro)
                       : QString::fromStdString(f.nombre);
}

QString etiquetaResultado(const ResultadoTemporadaDef& r) {
    return conUnidad(texto(r.significado), texto(r.unidad));
}

}  // namespace pradelia::ui
