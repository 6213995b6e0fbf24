// Chart titles, axis titles and labels that wrap instead of being cut: Qt
// Charts draws them as HTML and shortens a line too long for its room with
// "…", so a long text is broken at spaces into lines that each fit.
#pragma once

#include <QString>
#include <QStringList>

class QAbstractAxis;
class QChart;
class QFont;

namespace pradelia::ui {

// The text in lines of at most `ancho` px in `fuente`, broken at spaces; a
// word wider than that stands alone on its line.
QStringList lineasQueCaben(const QString& texto, const QFont& fuente, double ancho);

// The lines as Qt Charts' HTML: escaped, one under the other.
QString htmlEnLineas(const QStringList& lineas);

// The chart's title, wrapped to the chart's width now and whenever the
// chart changes size.
void ponerTituloEnvuelto(QChart* grafico, const QString& titulo);

// The axis title wrapped along `largo` px (the plot area's side the axis
// runs along) in at most `maxLineas` lines; when it needs more, the unit in
// its last parentheses alone.
void ponerTituloEjeEnvuelto(QAbstractAxis* eje, const QString& titulo, double largo,
                            int maxLineas = 2);

}  // namespace pradelia::ui
