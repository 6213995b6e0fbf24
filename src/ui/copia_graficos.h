// Taking a chart out of the window: to the clipboard (PNG and SVG) or to a
// PNG or SVG file at a size of the user's choice.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QChartView;
class QWidget;

namespace pradelia::ui {

// The view's property holding the line exported pictures carry under the
// chart (the run's crop, weather and date); none when empty.
inline constexpr char kPropiedadPie[] = "pieGrafico";

// Size offered by "Guardar como…".
inline constexpr QSize kTamanoGuardado{1600, 900};

// The chart drawn afresh at the given size (the layout follows the size; the
// fonts keep theirs).
QImage imagenGrafico(QChartView& vista, QSize tamano);
QByteArray svgGrafico(QChartView& vista, QSize tamano);

// Puts the chart on the clipboard as an image, as PNG and as SVG
// ("image/svg+xml"), at the size it has on screen.
void copiarGrafico(QChartView& vista);

// Writes the chart to a file: SVG when the name ends in .svg, PNG otherwise.
// Returns an empty string, or why the file could not be written.
QString guardarGrafico(QChartView& vista, const QString& archivo, QSize tamano);

// What the chart shows: its title, or for a chart without one the name in
// its "nombreArchivo" property; the title of an SVG picture of it.
QString tituloGrafico(const QChartView& vista);

// The file name "Guardar como…" proposes: the chart's title, or for a chart
// without one the name it carries in its "nombreArchivo" property.
QString nombrePropuesto(const QChartView& vista);

// Size of the picture for a width, keeping the chart's shape on screen.
QSize tamanoConForma(const QChartView& vista, int ancho);

// Asks for the file name, the format and the size in one dialog, then saves.
// The folder it proposes is kept on the parent's top-level window under
// kPropiedadCarpeta (the main window puts its working directory there) and
// follows the user's last save; the process's current folder otherwise.
inline constexpr char kPropiedadCarpeta[] = "carpetaGraficos";
void guardarGraficoComo(QChartView& vista, QWidget* padre);

}  // namespace pradelia::ui
