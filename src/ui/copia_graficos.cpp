/*
 * Turns a chart view into a picture, PNG or SVG, for the clipboard or a file. dibujarConTamano
 * does the shared work: it lays the chart out again for the asked size, lets the caller's painter
 * render the scene, writes the run's footer underneath, and then restores the chart's on-screen
 * geometry. imagenGrafico and svgGrafico only choose the paint device. copiarGrafico and
 * guardarGrafico use them. guardarGraficoComo asks for the file name and width, then remembers the
 * folder on the top-level window for the next save.
 */
#include "ui/copia_graficos.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSvgGenerator>
#include <algorithm>

namespace pradelia::ui {

namespace {

// Charts that were never laid out (those the window keeps hidden) are copied
// at this size.
constexpr QSize kTamanoSinPantalla{800, 450};
// Upper limit of the width spin box in the save dialog.
constexpr int kLadoMaximo = 10000;
// Used both to measure and to draw the footer, so the wrapping that was measured is the wrapping
// that gets drawn.
constexpr int kFormaPie = Qt::AlignLeft | Qt::TextWordWrap;

// A hidden view, or one with an empty size, is copied at 800×450 instead.
QSize tamanoEnPantalla(const QChartView& vista) {
    return vista.isVisible() && !vista.size().isEmpty() ? vista.size() : kTamanoSinPantalla;
}

// Large pictures are the chart laid out at a screen-like size and drawn
// enlarged, so that its text stays in proportion; small ones are laid out at
// their own size.
constexpr QSizeF kTamanoReferencia{800, 450};

// Example: 1600×900 gives min(2, 2) = 2, so layout is at 800×450 and everything is drawn twice as
// large. 1600×450 gives min(2, 1) = 1. 400×300 gives 0.5, which is raised to 1, so there is no
// shrinking.
double ampliacion(QSize tamano) {
    return std::max(1.0, std::min(tamano.width() / kTamanoReferencia.width(),
                                  tamano.height() / kTamanoReferencia.height()));
}

// Lays the chart out for the given picture size, lets `dibujar` paint it
// through the scene, and puts the chart back as it was.
// The run's identity goes under the chart in a line of small grey text.
template <class Dibujo>
void dibujarConTamano(QChartView& vista, QSize tamano, Dibujo dibujar) {
    QChart* grafico = vista.chart();
    const QRectF anterior = grafico->geometry();
    const double escala = ampliacion(tamano);
    const QString pie = vista.property(kPropiedadPie).toString();
    QFont letra = grafico->titleFont();
    letra.setBold(false);
    letra.setPointSizeF(letra.pointSizeF() * 0.85);
    // The line wraps at its words rather than lose a part: it is the only
    // record of which run the picture shows.
    const double anchoPie = tamano.width() / escala - 12;
    // Measured in layout units at the footer's wrap width. The 1e6 height keeps the measurement
    // from cutting off any wrapped lines.
    const QRectF cajaPie =
        QFontMetricsF(letra).boundingRect(QRectF(0, 0, anchoPie, 1e6), kFormaPie, pie);
    // The footer height is in picture pixels: the wrapped text plus 0.6 of a line of padding,
    // times escala. With no footer it is 0 and the chart fills the whole picture.
    const double altoPie =
        pie.isEmpty() ? 0 : (cajaPie.height() + QFontMetricsF(letra).height() * 0.6) * escala;
    // What is left for the chart once the footer is taken off, kept at least 1 pixel high.
    const QSizeF lienzo(tamano.width(), std::max(1.0, tamano.height() - altoPie));
    // The layout rectangle keeps the chart's current top-left, so rendering that scene region
    // picks up this chart only.
    const QRectF destino(anterior.topLeft(), lienzo / escala);
    grafico->setGeometry(destino);
    // Applies the new geometry right away, so the render below sees the resized axes and legend
    // and not the old layout.
    grafico->layout()->activate();
    dibujar([&](QPainter& pintor) {
        pintor.setRenderHint(QPainter::Antialiasing);
        // Maps the layout-sized scene rectangle onto the full canvas, which enlarges it by escala.
        vista.scene()->render(&pintor, QRectF(QPointF(0, 0), lienzo), destino);
        if (pie.isEmpty()) return;
        pintor.save();
        // The footer is drawn in layout units, the same units it was measured in, then scaled up
        // like the chart.
        pintor.scale(escala, escala);
        pintor.setFont(letra);
        pintor.setPen(QColor(0x50, 0x50, 0x50));
        // The footer box starts just under the chart area.
        const QRectF linea(6, lienzo.height() / escala, anchoPie, altoPie / escala);
        pintor.drawText(linea, kFormaPie | Qt::AlignVCenter, pie);
        pintor.restore();
    });
    // Without this restore the on-screen view would keep the picture's layout.
    grafico->setGeometry(anterior);
    grafico->layout()->activate();
}

}  // namespace

QImage imagenGrafico(QChartView& vista, QSize tamano) {
    // Filled white so the parts the scene leaves unpainted are not transparent or undefined.
    QImage imagen(tamano, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::white);
    dibujarConTamano(vista, tamano, [&](auto pintar) {
        QPainter pintor(&imagen);
        pintar(pintor);
    });
    return imagen;
}

QByteArray svgGrafico(QChartView& vista, QSize tamano) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(tamano);
    // The view box matches the size, so one SVG unit is one pixel of the requested size.
    svg.setViewBox(QRect(QPoint(0, 0), tamano));
    svg.setTitle(tituloGrafico(vista));
    svg.setDescription(vista.property(kPropiedadPie).toString());
    dibujarConTamano(vista, tamano, [&](auto pintar) {
        QPainter pintor(&svg);
        pintar(pintor);
    });
    return buffer.data();
}

void copiarGrafico(QChartView& vista) {
    // The clipboard copy uses the size shown on screen, so it looks like what the user sees.
    const QSize tamano = tamanoEnPantalla(vista);
    const QImage imagen = imagenGrafico(vista, tamano);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");

    // Offers a bitmap, PNG bytes and SVG, so the pasting application can pick the format it takes.
    // The clipboard takes ownership of the QMimeData.
    auto* datos = new QMimeData;
    datos->setImageData(imagen);
    datos->setData(QStringLiteral("image/png"), png);
    datos->setData(QStringLiteral("image/svg+xml"), svgGrafico(vista, tamano));
    QApplication::clipboard()->setMimeData(datos);
}

QString guardarGrafico(QChartView& vista, const QString& archivo, QSize tamano) {
    // Only the extension decides the format, case-insensitively. Any name that does not end in
    // .svg is written as PNG.
    const bool esSvg =
        QFileInfo(archivo).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly)) return salida.errorString();
    if (esSvg) {
        salida.write(svgGrafico(vista, tamano));
    } else if (!imagenGrafico(vista, tamano).save(&salida, "PNG")) {
        // Discards the temporary file. Returns an empty string on success, otherwise the error
        // text.
        salida.cancelWriting();
        return QStringLiteral("no se pudo codificar la imagen PNG");
    }
    if (!salida.commit()) return salida.errorString();
    return {};
}

// Falls back from the chart's title to the nombreArchivo property, then to the object name.
QString tituloGrafico(const QChartView& vista) {
    QString nombre = vista.chart()->title();
    if (nombre.isEmpty()) nombre = vista.property("nombreArchivo").toString();
    if (nombre.isEmpty()) nombre = vista.objectName();
    return nombre;
}

QString nombrePropuesto(const QChartView& vista) {
    QString nombre = tituloGrafico(vista);
    // Characters no file system takes.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|")) nombre.replace(c, QLatin1Char('-'));
    return nombre;
}

QSize tamanoConForma(const QChartView& vista, int ancho) {
    const QSize enPantalla = tamanoEnPantalla(vista);
    // Example: on screen 800×450, a width of 1600 gives a height of lround(1600 × 0.5625) = 900.
    const double forma = double(enPantalla.height()) / enPantalla.width();
    return QSize(ancho, std::max(1, int(std::lround(ancho * forma))));
}

void guardarGraficoComo(QChartView& vista, QWidget* padre) {
    const QString filtroPng = QStringLiteral("Imagen PNG (*.png)");
    const QString filtroSvg = QStringLiteral("Imagen SVG (*.svg)");
    QDialog dialogo(padre);
    dialogo.setObjectName(QStringLiteral("DialogoGuardarGrafico"));
    dialogo.setWindowTitle(QStringLiteral("Guardar gráfico"));
    auto* archivo = new QLineEdit(&dialogo);
    archivo->setObjectName(QStringLiteral("ArchivoGrafico"));
    archivo->setMinimumWidth(320);
    // The folder of the last successful save is kept on the top-level window. Without one, the
    // current directory is used.
    QWidget* ventana = padre ? padre->window() : nullptr;
    const QString carpeta = ventana ? ventana->property(kPropiedadCarpeta).toString() : QString();
    archivo->setText(QDir(carpeta.isEmpty() ? QDir::currentPath() : carpeta)
                         .filePath(nombrePropuesto(vista) + QStringLiteral(".png")));
    auto* examinar = new QPushButton(QStringLiteral("&Examinar…"), &dialogo);
    auto* formato = new QComboBox(&dialogo);
    formato->addItems({QStringLiteral("PNG"), QStringLiteral("SVG")});
    auto* ancho = new QSpinBox(&dialogo);
    ancho->setRange(100, kLadoMaximo);
    ancho->setSuffix(QStringLiteral(" px"));
    ancho->setValue(kTamanoGuardado.width());
    auto* alto = new QLabel(&dialogo);
    // Captures by reference; this is sound because it only runs while exec() keeps the dialog and
    // its locals alive.
    const auto mostrarAlto = [&] {
        alto->setText(QStringLiteral("%1 px (la forma del gráfico)")
                          .arg(tamanoConForma(vista, ancho->value()).height()));
    };
    mostrarAlto();
    QObject::connect(ancho, &QSpinBox::valueChanged, &dialogo, mostrarAlto);
    // The format follows the name's extension and the other way round.
    QObject::connect(
        formato, &QComboBox::currentTextChanged, &dialogo, [archivo](const QString& f) {
            QFileInfo info(archivo->text());
            archivo->setText(
                info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + f.toLower()));
        });
    // The file dialog's filter follows the combo box: index 1 is SVG.
    QObject::connect(examinar, &QPushButton::clicked, &dialogo, [&] {
        const QString elegido = QFileDialog::getSaveFileName(
            &dialogo, QStringLiteral("Guardar gráfico"), archivo->text(),
            formato->currentIndex() == 1 ? filtroSvg : filtroPng);
        if (!elegido.isEmpty()) archivo->setText(elegido);
    });
    auto* fila = new QHBoxLayout;
    fila->addWidget(archivo, 1);
    fila->addWidget(examinar);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* forma = new QFormLayout(&dialogo);
    forma->addRow(QStringLiteral("Archivo:"), fila);
    forma->addRow(QStringLiteral("Formato:"), formato);
    forma->addRow(QStringLiteral("Ancho:"), ancho);
    forma->addRow(QStringLiteral("Alto:"), alto);
    forma->addRow(botones);
    // Cancelling, or a blank file name, saves nothing.
    if (dialogo.exec() != QDialog::Accepted || archivo->text().trimmed().isEmpty()) return;

    QString destino = archivo->text().trimmed();
    // The combo box's format is used only when the name has no extension. Otherwise the extension
    // wins inside guardarGrafico.
    if (QFileInfo(destino).suffix().isEmpty())
        destino += formato->currentIndex() == 1 ? QStringLiteral(".svg") : QStringLiteral(".png");
    const QString error = guardarGrafico(vista, destino, tamanoConForma(vista, ancho->value()));
    // The folder is remembered only when the save succeeded.
    if (error.isEmpty() && ventana)
        ventana->setProperty(kPropiedadCarpeta, QFileInfo(destino).absolutePath());
    if (!error.isEmpty())
        QMessageBox::warning(padre, QStringLiteral("Pradelia"),
                             QStringLiteral("No se pudo guardar el gráfico en %1: %2")
                                 .arg(QDir::toNativeSeparators(destino), error));
}

}  // namespace pradelia::ui
