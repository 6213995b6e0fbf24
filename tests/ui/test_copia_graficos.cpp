// Taking charts out of the window: the hidden "copiar" buttons and the
// context menu put the chart on the clipboard as PNG and SVG; "Guardar como…"
// writes it at the size asked for.
#include <QChart>
#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "soporte_ui.h"
#include "ui/copia_graficos.h"

namespace {

// Columns of the picture holding a pixel near pure blue (the weed area line
// of Chart14): first and last.
std::pair<int, int> columnasAzules(const QImage& imagen) {
    const QImage rgb = imagen.convertToFormat(QImage::Format_RGB32);
    int izquierda = rgb.width(), derecha = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* linea = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qBlue(linea[x]) > 200 && qRed(linea[x]) < 60 && qGreen(linea[x]) < 60) {
                izquierda = qMin(izquierda, x);
                derecha = qMax(derecha, x);
            }
    }
    return {izquierda, derecha};
}

void verificarPortapapeles(const QChartView& vista) {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    QVERIFY(datos);
    QImage png;
    QVERIFY(png.loadFromData(datos->data(QStringLiteral("image/png")), "PNG"));
    QVERIFY(!png.isNull());
    QVERIFY(datos->hasImage());
    const QByteArray svg = datos->data(QStringLiteral("image/svg+xml"));
    QVERIFY(svg.contains("<svg"));
    // The SVG is titled as the chart is, and says which run it shows.
    const QString titulo = pradelia::ui::tituloGrafico(vista);
    QVERIFY2(svg.contains("<title>" + titulo.toHtmlEscaped().toUtf8() + "</title>"),
             svg.left(400).constData());
    QVERIFY2(svg.contains("<desc>Pradelia · "), svg.left(600).constData());
    QVERIFY2(svg.contains("Clima: weather.dat"), svg.left(600).constData());
}

}  // namespace

class TestCopiaGraficos : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void botonesCopiar_data();
    void botonesCopiar();
    void menuContextual();
    void guardar_data();
    void guardar();
    void nombreYForma();
    void carpetaPropuesta();

  private:
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> ventana_;
};

void TestCopiaGraficos::initTestCase() {
    QLocale::setDefault(QLocale::c());
    QVERIFY(soporte::copiarEjemplos(dir_));
    ventana_ = std::make_unique<TForm1>(dir_.path());
    ventana_->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
    QCOMPARE(soporte::calcular(*ventana_), QStringList());
}

void TestCopiaGraficos::botonesCopiar_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("grafico");
    QTest::newRow("Button2") << "Button2"
                             << "Chart19";
    QTest::newRow("Button3") << "Button3"
                             << "Chart20";
    QTest::newRow("Button4") << "Button4"
                             << "Chart7";
    QTest::newRow("Button5") << "Button5"
                             << "Chart8";
}

void TestCopiaGraficos::botonesCopiar() {
    QFETCH(QString, boton);
    QFETCH(QString, grafico);
    QApplication::clipboard()->clear();
    ventana_->findChild<QPushButton*>(boton)->click();
    verificarPortapapeles(*ventana_->grafico(grafico));
}

void TestCopiaGraficos::menuContextual() {
    auto* g = ventana_->grafico(QStringLiteral("Chart14"));
    std::unique_ptr<QMenu> menu(g->crearMenuContextual(nullptr));
    QStringList textos;
    for (QAction* a : menu->actions()) textos << a->text();
    QCOMPARE(textos, (QStringList{QStringLiteral("Copiar"), QStringLiteral("Guardar como…")}));

    QApplication::clipboard()->clear();
    menu->actions().front()->trigger();
    verificarPortapapeles(*ventana_->grafico(QStringLiteral("Chart14")));
    QImage copia;
    copia.loadFromData(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")));
    QCOMPARE(copia.size(), g->size());  // a copy is the chart as it shows
}

void TestCopiaGraficos::guardar_data() {
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("png por defecto") << "grafico.png" << pradelia::ui::kTamanoGuardado;
    QTest::newRow("png pequeño") << "chico.PNG" << QSize(400, 300);
    QTest::newRow("svg") << "grafico.svg" << QSize(1600, 900);
}

// The chart is laid out afresh at the size asked for (the weed line is drawn
// across it, not a stretched screenshot) and then put back as it was.
void TestCopiaGraficos::guardar() {
    QFETCH(QString, archivo);
    QFETCH(QSize, tamano);
    QCOMPARE(pradelia::ui::kTamanoGuardado, QSize(1600, 900));
    auto* g = ventana_->grafico(QStringLiteral("Chart14"));
    const QSizeF antes = g->chart()->size();
    const QString ruta = dir_.filePath(archivo);
    QCOMPARE(pradelia::ui::guardarGrafico(*g, ruta, tamano), QString());
    QCOMPARE(g->chart()->size(), antes);

    if (archivo.endsWith(QLatin1String(".svg"))) {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray svg = f.readAll();
        QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"")
                                 .arg(tamano.width())
                                 .arg(tamano.height())
                                 .toUtf8()));
        QVERIFY(svg.contains("<title>Superficie gramón e IAF cultivo</title>"));
        return;
    }
    const QImage imagen(ruta);
    QCOMPARE(imagen.size(), tamano);
    // The blue line spans most of the picture's width.
    const auto [izquierda, derecha] = columnasAzules(imagen);
    QVERIFY2(derecha - izquierda > tamano.width() / 2,
             qPrintable(QStringLiteral("%1..%2").arg(izquierda).arg(derecha)));
    if (qEnvironmentVariableIsSet("PRADELIA_CAPTURAS"))
        imagen.save(QDir(qEnvironmentVariable("PRADELIA_CAPTURAS")).filePath(archivo));
}

// "Guardar como…" proposes the chart's title as the name, and the picture
// keeps the chart's shape on screen.
void TestCopiaGraficos::nombreYForma() {
    TForm1 v(QDir::tempPath());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(pradelia::ui::nombrePropuesto(*v.grafico(QStringLiteral("Chart14"))),
             QStringLiteral("Superficie gramón e IAF cultivo"));
    QCOMPARE(pradelia::ui::nombrePropuesto(*v.grafico(QStringLiteral("Chart19"))),
             QStringLiteral("Agua útil del cultivo (zona de raíces)"));
    auto* g1 = v.grafico(QStringLiteral("Chart1"));
    const QSize tamano = pradelia::ui::tamanoConForma(*g1, 1600);
    QCOMPARE(tamano.width(), 1600);
    QVERIFY(qAbs(double(tamano.height()) / 1600 - double(g1->height()) / g1->width()) < 0.01);
}

// "Guardar como…" proposes the working directory, then the folder of the
// last save, not whatever folder the program was started from.
void TestCopiaGraficos::carpetaPropuesta() {
    QTemporaryDir trabajo, otra;
    TForm1 v(trabajo.path());
    auto* g = v.grafico(QStringLiteral("Chart14"));
    // Reads the dialog's proposal, then saves to `destino` (or cancels).
    const auto propuesta = [&](const QString& destino) {
        QString texto;
        QTimer::singleShot(0, [&] {
            auto* d = v.findChild<QDialog*>(QStringLiteral("DialogoGuardarGrafico"));
            QVERIFY(d);
            auto* archivo = d->findChild<QLineEdit*>(QStringLiteral("ArchivoGrafico"));
            texto = archivo->text();
            archivo->setText(destino);
            destino.isEmpty() ? d->reject() : d->accept();
        });
        pradelia::ui::guardarGraficoComo(*g, &v);
        return texto;
    };
    const QString nombre = QStringLiteral("Superficie gramón e IAF cultivo.png");
    QCOMPARE(propuesta({}), QDir(trabajo.path()).filePath(nombre));
    QCOMPARE(propuesta(QDir(otra.path()).filePath(QStringLiteral("g.png"))),
             QDir(trabajo.path()).filePath(nombre));
    QVERIFY(QFileInfo::exists(QDir(otra.path()).filePath(QStringLiteral("g.png"))));
    QCOMPARE(propuesta({}), QDir(otra.path()).filePath(nombre));
}

QTEST_MAIN(TestCopiaGraficos)
#include "test_copia_graficos.moc"
