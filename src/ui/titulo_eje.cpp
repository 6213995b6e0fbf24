#include "ui/titulo_eje.h"

#include <QAbstractAxis>
#include <QFontMetricsF>

namespace pradelia::ui {

namespace {
constexpr double kHolgura = 6;  // px Qt keeps free at the ends of a title
}

void ajustarTituloEje(QAbstractAxis* eje, const QStringList& titulos, double largo) {
    if (!eje || titulos.isEmpty()) return;
    const QFontMetricsF medidas(eje->titleFont());
    QString elegido = titulos.last();
    for (const QString& t : titulos)
        if (medidas.horizontalAdvance(t) <= largo - kHolgura) {
            elegido = t;
            break;
        }
    if (eje->titleText() != elegido) eje->setTitleText(elegido);
}

QString unidadDeTitulo(const QString& titulo) {
    const qsizetype abre = titulo.lastIndexOf(QLatin1Char('('));
    const qsizetype cierra = titulo.lastIndexOf(QLatin1Char(')'));
    if (abre >= 0 && cierra > abre) return titulo.mid(abre + 1, cierra - abre - 1);
    return titulo;
}

}  // namespace pradelia::ui
