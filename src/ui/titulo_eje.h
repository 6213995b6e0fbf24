// An axis title that fits along its axis: the first of a list of titles,
// from the fullest to the shortest, that Qt can draw whole, so that it never
// cuts one short with "…".
#pragma once

#include <QStringList>

class QAbstractAxis;

namespace pradelia::ui {

// The first of `titulos` whose text fits in `largo` px in `eje`'s title
// font; the last one when none fits. Sets it only when it changes.
void ajustarTituloEje(QAbstractAxis* eje, const QStringList& titulos, double largo);

// The title's unit: the text in its last parentheses ("m²" of
// "Superficie (m²)"), or the title itself when it has none.
QString unidadDeTitulo(const QString& titulo);

}  // namespace pradelia::ui
