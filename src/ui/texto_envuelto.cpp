/*
 * Breaks titles into lines that fit a width and hands them to Qt Charts as HTML joined by <br>.
 * lineasQueCaben fills lines greedily, word by word, measured in the given font, and htmlEnLineas
 * escapes and joins them. ponerTituloEnvuelto keeps the full chart title in a dynamic property and
 * rewraps it on every geometry change. ponerTituloEjeEnvuelto wraps an axis title once, and falls
 * back to its unit when it needs too many lines.
 */
#include "ui/texto_envuelto.h"

#include <QAbstractAxis>
#include <QChart>
#include <QFontMetricsF>

#include "ui/titulo_eje.h"

namespace pradelia::ui {

namespace {
constexpr double kHolgura = 12;  // px Qt keeps free around a title
// px of a chart's width its title never gets: the layout's own margins and
// the rounded background's inset.
constexpr double kBordeTitulo = 60;
// Dynamic property that holds the unwrapped chart title; its presence also marks a chart that is
// already connected.
constexpr const char* kPropiedadTitulo = "pradeliaTituloCompleto";
}  // namespace

QStringList lineasQueCaben(const QString& texto, const QFont& fuente, double ancho) {
    const QFontMetricsF medidas(fuente);
    QStringList lineas;
    QString linea;
    for (const QString& palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString probada = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
        // A word that starts a line is kept even when it is wider than ancho, so no word is ever
        // dropped.
        if (linea.isEmpty() || medidas.horizontalAdvance(probada) <= ancho) {
            linea = probada;
        } else {
            lineas << linea;
            linea = palabra;
        }
    }
    // Empty or all-space text yields an empty list.
    if (!linea.isEmpty()) lineas << linea;
    return lineas;
}

QString htmlEnLineas(const QStringList& lineas) {
    QStringList escapadas;
    for (const QString& l : lineas) escapadas << l.toHtmlEscaped();
    return escapadas.join(QStringLiteral("<br>"));
}

void ponerTituloEnvuelto(QChart* grafico, const QString& titulo) {
    const auto ajustar = [grafico] {
        const QString completo = grafico->property(kPropiedadTitulo).toString();
        const QMarginsF m = grafico->margins();
        // When this is zero or less, because the chart is narrower than its margins plus
        // kBordeTitulo, the title is set unwrapped.
        const double ancho = grafico->size().width() - m.left() - m.right() - kBordeTitulo;
        const QString html =
            ancho > 0 ? htmlEnLineas(lineasQueCaben(completo, grafico->titleFont(), ancho))
                      : completo.toHtmlEscaped();
        // Leaves the chart untouched when the resize yields the same lines.
        if (grafico->title() != html) grafico->setTitle(html);
    };
    // One connection per chart, however often its title changes.
    if (!grafico->property(kPropiedadTitulo).isValid())
        QObject::connect(grafico, &QGraphicsWidget::geometryChanged, grafico, ajustar);
    grafico->setProperty(kPropiedadTitulo, titulo);
    ajustar();
}

void ponerTituloEjeEnvuelto(QAbstractAxis* eje, const QString& titulo, double largo,
                            int maxLineas) {
    // With the default maxLineas of 2, a title that needs three lines shows only its unit. A title
    // without parentheses then shows whole, since unidadDeTitulo returns it unchanged.
    const QStringList lineas = lineasQueCaben(titulo, eje->titleFont(), largo - kHolgura);
    const QString html =
        lineas.size() <= maxLineas ? htmlEnLineas(lineas) : unidadDeTitulo(titulo).toHtmlEscaped();
    if (eje->titleText() != html) eje->setTitleText(html);
}

}  // namespace pradelia::ui
