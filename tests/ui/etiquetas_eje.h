// Whether Qt drew an axis's tick labels: a chart can lay out an axis, its
// ticks and its title and still leave every label blank (a localized chart
// whose label format has no precision does), which no property of the axis
// tells. The strip beside the plot where the labels go must hold ink.
#pragma once

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QRect>

namespace soporte {

inline bool etiquetasDibujadas(QChartView* vista, Qt::Alignment lado) {
    const QImage imagen = vista->grab().toImage();
    const double escala = imagen.devicePixelRatio();
    const QRect zona =
        vista->mapFromScene(vista->chart()->mapToScene(vista->chart()->plotArea())).boundingRect();
    // Clear of the tick marks (a few px) and of the axis title beyond.
    constexpr int kDesde = 8, kHasta = 18;
    QRect franja;
    if (lado == Qt::AlignLeft)
        franja = QRect(zona.left() - kHasta, zona.top(), kHasta - kDesde, zona.height());
    else if (lado == Qt::AlignRight)
        franja = QRect(zona.right() + kDesde, zona.top(), kHasta - kDesde, zona.height());
    else
        franja = QRect(zona.left(), zona.bottom() + kDesde, zona.width(), kHasta - kDesde);
    int tinta = 0;
    for (int y = franja.top(); y <= franja.bottom(); ++y)
        for (int x = franja.left(); x <= franja.right(); ++x) {
            const QPoint p(int(x * escala), int(y * escala));
            if (imagen.valid(p) && qGray(imagen.pixel(p)) < 140) ++tinta;
        }
    return tinta >= 10;
}

}  // namespace soporte
