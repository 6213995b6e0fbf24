// The texts Qt drew in a chart view (titles, axis titles, tick and category
// labels), as plain text with where they were drawn: a text Qt found too
// long for its room comes out cut with "..." (or "…"), which the chart's
// own properties never show.
#pragma once

#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QList>
#include <QRectF>
#include <QString>

namespace soporte {

struct TextoDibujado {
    QString texto;  // plain, lines joined with "\n"
    QRectF lugar;   // in the view's scene
};

inline QList<TextoDibujado> textosDibujados(QChartView* vista) {
    QList<TextoDibujado> textos;
    for (QGraphicsItem* item : vista->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible())
            textos.append({t->toPlainText()
                               .replace(QChar(0x2029), QLatin1Char('\n'))
                               .replace(QChar(0x2028), QLatin1Char('\n')),
                           t->sceneBoundingRect()});
    return textos;
}

// The drawn texts that Qt cut short.
inline QStringList textosCortados(QChartView* vista) {
    QStringList cortados;
    for (const TextoDibujado& t : textosDibujados(vista))
        if (t.texto.contains(QChar(0x2026)) || t.texto.contains(QLatin1String("...")))
            cortados << t.texto;
    return cortados;
}

}  // namespace soporte
