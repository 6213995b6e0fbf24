/*
 * Picks a form of an axis title that fits the axis length. formasDeTitulo builds the candidates
 * from fullest to shortest, and anchoEnLineas measures the widest <br> line of each.
 * ajustarTituloEje sets the first candidate that fits, or the last one when none does.
 */
#include "ui/titulo_eje.h"

#include <QAbstractAxis>
#include <QFontMetricsF>
#include <algorithm>

namespace pradelia::ui {

namespace {
constexpr double kHolgura = 6;  // px Qt keeps free at the ends of a title
const QString kSalto = QStringLiteral("<br>");

// The quantity in two lines of lengths as even as its words allow.
QString enDosLineas(const QString& texto) {
    const QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString mejor = texto;
    // Starting from the whole length means a single word is returned unchanged.
    qsizetype mayor = texto.size();
    // Tries every split between words and keeps the one whose longer half has the fewest
    // characters; on a tie the earlier split stays. "Biomasa aérea acumulada" gives "Biomasa
    // aérea" over "acumulada" (longer half 13, against 15 for the split after "Biomasa").
    for (qsizetype i = 1; i < palabras.size(); ++i) {
        const QString a = palabras.mid(0, i).join(QLatin1Char(' '));
        const QString b = palabras.mid(i).join(QLatin1Char(' '));
        if (std::max(a.size(), b.size()) < mayor) {
            mayor = std::max(a.size(), b.size());
            mejor = a + kSalto + b;
        }
    }
    return mejor;
}
}  // namespace

void ajustarTituloEje(QAbstractAxis* eje, const QStringList& titulos, double largo) {
    if (!eje || titulos.isEmpty()) return;
    const QFontMetricsF medidas(eje->titleFont());
    // Fallback when no candidate fits.
    QString elegido = titulos.last();
    for (const QString& t : titulos) {
        // Each candidate is measured by its widest <br> line against the length less kHolgura.
        if (anchoEnLineas(medidas, t) <= largo - kHolgura) {
            elegido = t;
            break;
        }
    }
    if (eje->titleText() != elegido) eje->setTitleText(elegido);
}

QStringList formasDeTitulo(const QString& titulo) {
    const QString unidad = unidadDeTitulo(titulo);
    QStringList formas{titulo};
    const qsizetype abre = titulo.lastIndexOf(QLatin1Char('('));
    // No parentheses, a '(' with no later ')', or a title that starts with '(' leave the title as
    // its only form.
    if (unidad == titulo || abre <= 0) return formas;
    const QString cantidad = titulo.left(abre).trimmed();
    const QString conParentesis = titulo.mid(abre);
    formas << cantidad + kSalto + conParentesis;
    if (const QString partida = enDosLineas(cantidad); partida != cantidad)
        formas << partida + kSalto + conParentesis;
    // For "Superficie (m²)" the forms are the whole title, "Superficie<br>(m²)" and "m²"; the
    // one-word quantity adds no split form.
    formas << unidad;
    return formas;
}

double anchoEnLineas(const QFontMetricsF& medidas, const QString& texto) {
    double ancho = 0;
    for (const QString& linea : texto.split(kSalto))
        ancho = std::max(ancho, medidas.horizontalAdvance(linea));
    return ancho;
}

QString unidadDeTitulo(const QString& titulo) {
    const qsizetype abre = titulo.lastIndexOf(QLatin1Char('('));
    const qsizetype cierra = titulo.lastIndexOf(QLatin1Char(')'));
    // Uses the last '(' and the last ')', so "a (b) (c)" gives "c".
    if (abre >= 0 && cierra > abre) return titulo.mid(abre + 1, cierra - abre - 1);
    return titulo;
}

}  // namespace pradelia::ui
