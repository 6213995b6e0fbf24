// An axis title that fits along its axis: the first of a list of titles,
// from the fullest to the shortest, that Qt can draw whole, so that it never
// cuts one short with "…".
#pragma once

#include <QStringList>

class QAbstractAxis;
class QFontMetricsF;

namespace pradelia::ui {

// The first of `titulos` whose text fits in `largo` px in `eje`'s title
// font (each line of a title broken with "<br>"); the last one when none
// fits. Sets it only when it changes.
void ajustarTituloEje(QAbstractAxis* eje, const QStringList& titulos, double largo);

// A title and its shorter forms, fullest first: whole on one line; the
// quantity over its unit on two lines; the quantity itself broken in two
// over the unit; the unit alone.
QStringList formasDeTitulo(const QString& titulo);

// px of the widest line of a text broken into lines with "<br>", as Qt
// Charts draws titles and legend labels.
double anchoEnLineas(const QFontMetricsF& medidas, const QString& texto);

// The title's unit: the text in its last parentheses ("m²" of
// "Superficie (m²)"), or the title itself when it has none.
QString unidadDeTitulo(const QString& titulo);

}  // namespace pradelia::ui
