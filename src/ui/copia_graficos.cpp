#include "ui/copia_graficos.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QSpinBox>
#include <QSvgGenerator>
#include <algorithm>

namespace pradelia::ui {

namespace {

// Charts that were never laid out (those the window keeps hidden) are copied
// at this size.
constexpr QSize kTamanoSinPantalla{800, 450};
constexpr int kLadoMaximo = 10000;

QSize tamanoEnPantalla(const QChartView& vista) {
    return vista.isVisible() && !vista.size().isEmpty() ? vista.size() : kTamanoSinPantalla;
}

// Large pictures are the chart laid out at a screen-like size and drawn
// enlarged, so that its text stays in proportion; small ones are laid out at
// their own size.
constexpr QSizeF kTamanoReferencia{800, 450};

double ampliacion(QSize tamano) {
    return std::max(1.0, std::min(tamano.width() / kTamanoReferencia.width(),
                                  tamano.height() / kTamanoReferencia.height()));
}

// Lays the chart out for the given picture size, lets `dibujar` paint it
// through the scene, and puts the chart back as it was.
template <class Dibujo>
void dibujarConTamano(QChartView& vista, QSize tamano, Dibujo dibujar) {
    QChart* grafico = vista.chart();
    const QRectF anterior = grafico->geometry();
    const QRectF destino(anterior.topLeft(), QSizeF(tamano) / ampliacion(tamano));
    grafico->setGeometry(destino);
    grafico->layout()->activate();
    dibujar([&](QPainter& pintor) {
        pintor.setRenderHint(QPainter::Antialiasing);
        vista.scene()->render(&pintor, QRectF(QPointF(0, 0), QSizeF(tamano)), destino);
    });
    grafico->setGeometry(anterior);
    grafico->layout()->activate();
}

// Asks for the picture size; false when the user cancels.
bool pedirTamano(QWidget* padre, QSize& tamano) {
    QDialog dialogo(padre);
    dialogo.setWindowTitle(QStringLiteral("Tamaño de la imagen"));
    auto* ancho = new QSpinBox(&dialogo);
    auto* alto = new QSpinBox(&dialogo);
    for (QSpinBox* caja : {ancho, alto}) {
        caja->setRange(100, kLadoMaximo);
        caja->setSuffix(QStringLiteral(" px"));
    }
    ancho->setValue(tamano.width());
    alto->setValue(tamano.height());
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* forma = new QFormLayout(&dialogo);
    forma->addRow(QStringLiteral("Ancho:"), ancho);
    forma->addRow(QStringLiteral("Alto:"), alto);
    forma->addRow(botones);
    if (dialogo.exec() != QDialog::Accepted) return false;
    tamano = QSize(ancho->value(), alto->value());
    return true;
}

}  // namespace

QImage imagenGrafico(QChartView& vista, QSize tamano) {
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
    svg.setViewBox(QRect(QPoint(0, 0), tamano));
    svg.setTitle(vista.objectName());
    dibujarConTamano(vista, tamano, [&](auto pintar) {
        QPainter pintor(&svg);
        pintar(pintor);
    });
    return buffer.data();
}

void copiarGrafico(QChartView& vista) {
    const QSize tamano = tamanoEnPantalla(vista);
    const QImage imagen = imagenGrafico(vista, tamano);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");

    auto* datos = new QMimeData;
    datos->setImageData(imagen);
    datos->setData(QStringLiteral("image/png"), png);
    datos->setData(QStringLiteral("image/svg+xml"), svgGrafico(vista, tamano));
    QApplication::clipboard()->setMimeData(datos);
}

QString guardarGrafico(QChartView& vista, const QString& archivo, QSize tamano) {
    const bool esSvg =
        QFileInfo(archivo).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly)) return salida.errorString();
    if (esSvg) {
        salida.write(svgGrafico(vista, tamano));
    } else if (!imagenGrafico(vista, tamano).save(&salida, "PNG")) {
        salida.cancelWriting();
        return QStringLiteral("no se pudo codificar la imagen PNG");
    }
    if (!salida.commit()) return salida.errorString();
    return {};
}

void guardarGraficoComo(QChartView& vista, QWidget* padre) {
    const QString filtroPng = QStringLiteral("Imagen PNG (*.png)");
    const QString filtroSvg = QStringLiteral("Imagen SVG (*.svg)");
    QString filtro = filtroPng;
    QString archivo = QFileDialog::getSaveFileName(
        padre, QStringLiteral("Guardar gráfico"), vista.objectName() + QStringLiteral(".png"),
        filtroPng + QStringLiteral(";;") + filtroSvg, &filtro);
    if (archivo.isEmpty()) return;
    if (QFileInfo(archivo).suffix().isEmpty())
        archivo += filtro == filtroSvg ? QStringLiteral(".svg") : QStringLiteral(".png");

    QSize tamano = kTamanoGuardado;
    if (!pedirTamano(padre, tamano)) return;
    const QString error = guardarGrafico(vista, archivo, tamano);
    if (!error.isEmpty())
        QMessageBox::warning(padre, QStringLiteral("Pradelia"),
                             QStringLiteral("No se pudo guardar el gráfico en %1: %2")
                                 .arg(QDir::toNativeSeparators(archivo), error));
}

}  // namespace pradelia::ui
