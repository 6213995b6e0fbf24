// The mechanics of the result charts, driven as a user drives them: zoom,
// pan and fit on every chart, pinned runs on their own days, hover texts
// that count days as the axis does, round ticks on both axes, empty charts,
// readable titles and series, the exported footer and windows that fit the
// screen.
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QImage>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QValueAxis>
#include <QWheelEvent>
#include <cmath>

#include "soporte_ui.h"
#include "ui/copia_graficos.h"
#include "ui/marcas_eje.h"
#include "ui/menu_escenarios.h"
#include "ui/titulo_eje.h"

using pradelia::Serie;
using pradelia::ui::GraficoResultados;

namespace {

struct Rangos {
    double x0, x1, y0, y1;
};

Rangos rangos(const GraficoResultados* g) {
    return {g->ejeInferior()->min(), g->ejeInferior()->max(), g->ejeIzquierdo()->min(),
            g->ejeIzquierdo()->max()};
}

QString texto(const Rangos& r) {
    return QStringLiteral("x %1..%2 y %3..%4").arg(r.x0).arg(r.x1).arg(r.y0).arg(r.y1);
}

bool iguales(const Rangos& a, const Rangos& b) {
    const auto cerca = [](double u, double v) {
        return std::abs(u - v) <= 1e-9 * std::max(1.0, std::abs(u));
    };
    return cerca(a.x0, b.x0) && cerca(a.x1, b.x1) && cerca(a.y0, b.y0) && cerca(a.y1, b.y1);
}

// A point of the plot in the view's coordinates, at fractions of its width
// and height from its top left corner.
QPoint enPlot(const GraficoResultados* g, double fx, double fy) {
    const QRectF zona = g->chart()->plotArea();
    const QPointF escena =
        g->chart()->mapToScene(zona.topLeft() + QPointF(zona.width() * fx, zona.height() * fy));
    return g->mapFromScene(escena);
}

void raton(GraficoResultados* g, QEvent::Type tipo, QPoint donde, Qt::MouseButton boton,
           Qt::MouseButtons apretados) {
    QMouseEvent e(tipo, donde, g->viewport()->mapToGlobal(donde), boton, apretados, Qt::NoModifier);
    QCoreApplication::sendEvent(g->viewport(), &e);
}

void arrastrar(GraficoResultados* g, Qt::MouseButton boton, QPoint desde, QPoint hasta) {
    raton(g, QEvent::MouseButtonPress, desde, boton, boton);
    for (int i = 1; i <= 4; ++i)
        raton(g, QEvent::MouseMove, desde + (hasta - desde) * i / 4, Qt::NoButton, boton);
    raton(g, QEvent::MouseButtonRelease, hasta, boton, Qt::NoButton);
}

void rueda(GraficoResultados* g, QPoint donde, int notches) {
    QWheelEvent e(donde, g->viewport()->mapToGlobal(donde), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(g->viewport(), &e);
}

// Whether a tick interval is 1, 2 or 5 times a power of ten.
bool redondo(double paso) {
    const double mantisa = paso / std::pow(10.0, std::floor(std::log10(paso) + 1e-12));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(mantisa - m) < 1e-6) return true;
    return false;
}

// The right axis ticks on the left's grid lines, at a round interval.
void verificarGrilla(const GraficoResultados* g) {
    const QValueAxis* izq = g->ejeIzquierdo();
    const QValueAxis* der = g->ejeDerecho();
    QVERIFY2(redondo(izq->tickInterval()), qPrintable(QString::number(izq->tickInterval())));
    if (!der) return;
    QVERIFY2(redondo(der->tickInterval()), qPrintable(QString::number(der->tickInterval())));
    // The left's first tick, as a fraction of the height, holds a right tick.
    const double k = std::ceil((izq->min() - izq->tickAnchor()) / izq->tickInterval() - 1e-9);
    const double fraccion =
        (izq->tickAnchor() + k * izq->tickInterval() - izq->min()) / (izq->max() - izq->min());
    const double enDerecho = der->min() + fraccion * (der->max() - der->min());
    const double resto = (enDerecho - der->tickAnchor()) / der->tickInterval();
    QVERIFY2(std::abs(resto - std::round(resto)) < 1e-6, qPrintable(g->objectName()));
    const double escala = (der->max() - der->min()) / (izq->max() - izq->min());
    QVERIFY2(
        std::abs(der->tickInterval() - izq->tickInterval() * escala) < 1e-9 * der->tickInterval(),
        qPrintable(g->objectName()));
}

const char* const kPaneles[] = {"Resultados1", "Gramon1",       "ModeloCultivo1",
                                "AguaUtil1",   "AguaenSuelo21", "EvaporacionSuelo1"};

void usarEje(TForm1& v, const char* accion) {
    v.findChild<QAction*>(QLatin1String(accion))->trigger();
    QCoreApplication::processEvents();
}

}  // namespace

class TestGraficosVentana : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        QVERIFY(soporte::copiarEjemplos(dir_));
    }

    void zoomEnCadaGrafico();
    void marcasPareadas_data();
    void marcasPareadas();
    void fijadaEnSusDias_data();
    void fijadaEnSusDias();
    void textoAlPasar_data();
    void textoAlPasar();
    void graficosVacios();
    void titulosYRadiacion();
    void pieEntero();
    void ventanasEnPantalla();

  private:
    QTemporaryDir dir_;
};

// On every chart the user can see: the wheel zooms in around the pointer, a
// dragged rectangle zooms into it, the middle button pans, a double click
// fits the axes again; the ticks stay round and on one grid meanwhile.
void TestGraficosVentana::zoomEnCadaGrafico() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    usarEje(v, "EjeDiaSimulacion1");
    QCOMPARE(soporte::calcular(v), QStringList());
    int probados = 0;
    for (const char* panel : kPaneles) {
        usarEje(v, panel);
        for (const auto& d : pradelia::ui::catalogoGraficos()) {
            GraficoResultados* g = v.grafico(QString::fromUtf8(d.nombre.data(), d.nombre.size()));
            if (!g->isVisible()) continue;
            ++probados;
            const QString quien = g->objectName();
            const Rangos ajustados = rangos(g);
            QValueAxis* der = g->ejeDerecho();
            const double anchoDerecho = der ? der->max() - der->min() : 0;

            // The wheel: every range narrower, around the pointer; the right
            // axis keeps about its scale against the left one.
            for (int i = 0; i < 3; ++i) rueda(g, enPlot(g, 0.5, 0.5), 1);
            Rangos r = rangos(g);
            QVERIFY2(r.x1 - r.x0 < (ajustados.x1 - ajustados.x0) * 0.6 &&
                         r.y1 - r.y0 < (ajustados.y1 - ajustados.y0) * 0.6,
                     qPrintable(quien + QLatin1Char(' ') + texto(r)));
            if (der)
                QVERIFY2(
                    der->max() - der->min() < anchoDerecho * 0.9,
                    qPrintable(quien +
                               QStringLiteral(" derecho %1..%2").arg(der->min()).arg(der->max())));
            QVERIFY2(r.x0 > ajustados.x0 && r.x1 < ajustados.x1, qPrintable(quien + texto(r)));
            verificarGrilla(g);
            // Nothing fits them back behind the user's back: a relayout keeps them.
            g->resize(g->size() + QSize(0, 1));
            QCoreApplication::processEvents();
            QVERIFY2(iguales(rangos(g), r), qPrintable(quien + texto(rangos(g))));
            for (int i = 0; i < 3; ++i) rueda(g, enPlot(g, 0.5, 0.5), -1);
            QVERIFY2(std::abs((rangos(g).x1 - rangos(g).x0) - (ajustados.x1 - ajustados.x0)) <
                         1e-6 * (ajustados.x1 - ajustados.x0),
                     qPrintable(quien + texto(rangos(g))));

            // The double click fits the axes to the data again.
            raton(g, QEvent::MouseButtonPress, enPlot(g, 0.5, 0.5), Qt::LeftButton, Qt::LeftButton);
            raton(g, QEvent::MouseButtonRelease, enPlot(g, 0.5, 0.5), Qt::LeftButton, Qt::NoButton);
            QVERIFY2(iguales(rangos(g), r = rangos(g)), qPrintable(quien));
            raton(g, QEvent::MouseButtonDblClick, enPlot(g, 0.5, 0.5), Qt::LeftButton,
                  Qt::LeftButton);
            raton(g, QEvent::MouseButtonRelease, enPlot(g, 0.5, 0.5), Qt::LeftButton, Qt::NoButton);
            QVERIFY2(iguales(rangos(g), ajustados),
                     qPrintable(quien + texto(rangos(g)) + texto(ajustados)));

            // A rectangle over the middle half of the plot: its values become the ranges.
            const double xa = ajustados.x0 + (ajustados.x1 - ajustados.x0) * 0.25;
            const double xb = ajustados.x0 + (ajustados.x1 - ajustados.x0) * 0.75;
            const double ya = ajustados.y0 + (ajustados.y1 - ajustados.y0) * 0.25;
            const double yb = ajustados.y0 + (ajustados.y1 - ajustados.y0) * 0.75;
            arrastrar(g, Qt::LeftButton, enPlot(g, 0.25, 0.25), enPlot(g, 0.75, 0.75));
            r = rangos(g);
            const double px = (ajustados.x1 - ajustados.x0) / g->chart()->plotArea().width();
            const double py = (ajustados.y1 - ajustados.y0) / g->chart()->plotArea().height();
            QVERIFY2(std::abs(r.x0 - xa) < 3 * px && std::abs(r.x1 - xb) < 3 * px &&
                         std::abs(r.y0 - ya) < 3 * py && std::abs(r.y1 - yb) < 3 * py,
                     qPrintable(quien + texto(r)));
            verificarGrilla(g);

            // The middle button pans: the same widths, moved.
            const Rangos antes = rangos(g);
            arrastrar(g, Qt::MiddleButton, enPlot(g, 0.6, 0.5), enPlot(g, 0.4, 0.5));
            r = rangos(g);
            QVERIFY2(r.x0 > antes.x0 + (antes.x1 - antes.x0) * 0.1 &&
                         std::abs((r.x1 - r.x0) - (antes.x1 - antes.x0)) < 1e-6 * (r.x1 - r.x0),
                     qPrintable(quien + texto(r)));
            verificarGrilla(g);

            // A new run fits the axes again.
            g->ajustarEjes();
            QVERIFY2(iguales(rangos(g), ajustados), qPrintable(quien));
        }
    }
    QVERIFY(probados >= 10);
}

void TestGraficosVentana::marcasPareadas_data() {
    QTest::addColumn<double>("izq0");
    QTest::addColumn<double>("izq1");
    QTest::addColumn<double>("der0");
    QTest::addColumn<double>("der1");
    QTest::addColumn<int>("intervalos");
    // Ranges that forced 0.8, 1.5, 8, 15 or 150 as the right interval before.
    QTest::newRow("temperatura y radiación") << 6.3 << 31.2 << 3.1 << 27.4 << 5;
    QTest::newRow("superficie e IAF") << 0.0 << 1.93 << 0.0 << 4.6 << 6;
    QTest::newRow("agua y lluvia") << 0.0 << 7.2 << 0.0 << 137.0 << 4;
    QTest::newRow("expansión y crecimiento") << 0.0 << 2.4 << 0.0 << 0.74 << 3;
    QTest::newRow("negativos") << -4.2 << 12.9 << 0.0 << 1450.0 << 6;
    QTest::newRow("un intervalo") << 0.0 << 1.0 << 0.0 << 3.0 << 1;
}

// Both axes of a chart take round intervals and the same number of them,
// covering their values, without leaving either mostly empty.
void TestGraficosVentana::marcasPareadas() {
    QFETCH(double, izq0);
    QFETCH(double, izq1);
    QFETCH(double, der0);
    QFETCH(double, der1);
    QFETCH(int, intervalos);
    const bool cero = izq0 >= 0;
    const auto par =
        pradelia::ui::marcasPareadas({izq0, izq1, cero}, {der0, der1, true}, intervalos);
    const auto& a = par.izquierdo;
    const auto& b = par.derecho;
    const QString t = QStringLiteral("%1..%2/%3 %4..%5/%6")
                          .arg(a.minimo)
                          .arg(a.maximo)
                          .arg(a.paso)
                          .arg(b.minimo)
                          .arg(b.maximo)
                          .arg(b.paso);
    QVERIFY2(redondo(a.paso) && redondo(b.paso), qPrintable(t));
    QCOMPARE(a.intervalos, b.intervalos);
    QVERIFY2(a.intervalos <= intervalos && 2 * a.intervalos >= intervalos, qPrintable(t));
    QVERIFY2(std::abs((a.maximo - a.minimo) / a.paso - a.intervalos) < 1e-6, qPrintable(t));
    QVERIFY2(std::abs((b.maximo - b.minimo) / b.paso - b.intervalos) < 1e-6, qPrintable(t));
    QVERIFY2(a.minimo <= izq0 && a.maximo >= izq1 && b.minimo <= der0 && b.maximo >= der1,
             qPrintable(t));
    // Each axis ticks from a multiple of its interval.
    QVERIFY(std::abs(a.minimo / a.paso - std::round(a.minimo / a.paso)) < 1e-6);
    QVERIFY(std::abs(b.minimo / b.paso - std::round(b.minimo / b.paso)) < 1e-6);
    QVERIFY2(
        (izq1 - izq0) / (a.maximo - a.minimo) > 0.3 && (der1 - der0) / (b.maximo - b.minimo) > 0.3,
        qPrintable(t));
}

void TestGraficosVentana::fijadaEnSusDias_data() {
    QTest::addColumn<QString>("eje");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("fijada");
    QTest::addColumn<int>("actual");
    QTest::addColumn<double>("desplazamiento");  // of the pinned points, in days
    // Sown on 305 (day 2) and on 335 (day 32) of seasons starting on 304.
    QTest::newRow("días desde la siembra") << "EjeDiasDesdeSiembra1"
                                           << "Edit4" << 305 << 335 << 30.0;
    QTest::newRow("fecha, otra siembra") << "EjeFecha1"
                                         << "Edit4" << 305 << 335 << 0.0;
    QTest::newRow("día de simulación") << "EjeDiaSimulacion1"
                                       << "Edit4" << 305 << 335 << 0.0;
    // Seasons starting on 304 and on 274, both sown on 305.
    QTest::newRow("fecha, otro inicio") << "EjeFecha1"
                                        << "Edit1" << 304 << 274 << 30.0;
    QTest::newRow("siembra, otro inicio") << "EjeDiasDesdeSiembra1"
                                          << "Edit1" << 304 << 274 << 30.0;
}

// A pinned run is drawn on its own days after sowing, or on its own dates,
// whatever the current run's calendar; changing the axis moves it.
void TestGraficosVentana::fijadaEnSusDias() {
    QFETCH(QString, eje);
    QFETCH(QString, campo);
    QFETCH(int, fijada);
    QFETCH(int, actual);
    QFETCH(double, desplazamiento);
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    usarEje(v, "EjeDiaSimulacion1");
    soporte::escribir(v, qPrintable(campo), QString::number(fijada));
    QCOMPARE(soporte::calcular(v), QStringList());
    const QList<QPointF> propios = soporte::puntos(v, Serie::Series15);
    v.findChild<QAction*>(QStringLiteral("FijarCorrida1"))->trigger();
    soporte::escribir(v, qPrintable(campo), QString::number(actual));
    QCOMPARE(soporte::calcular(v), QStringList());
    usarEje(v, qPrintable(eje));

    GraficoResultados* g = v.grafico(QStringLiteral("Chart14"));
    QLineSeries* iaf = nullptr;
    for (QLineSeries* s : g->seriesFijadas())
        if (s->objectName() == soporte::nombre(Serie::Series15) + QStringLiteral("Fijada")) iaf = s;
    QVERIFY(iaf);
    const QList<QPointF> dibujados = iaf->points();
    QCOMPARE(dibujados.size(), propios.size());
    for (qsizetype i = 0; i < propios.size(); ++i) {
        QCOMPARE(dibujados[i].y(), propios[i].y());
        QCOMPARE(dibujados[i].x(), propios[i].x() + desplazamiento);
    }
    // The axis spans the pinned run too.
    QVERIFY(g->ejeInferior()->max() >= dibujados.last().x());
    // Back to simulation days: the pinned run on its own simulation days.
    usarEje(v, "EjeDiaSimulacion1");
    QCOMPARE(iaf->points().first().x(), propios.first().x());
    soporte::escribir(v, qPrintable(campo), QString::number(fijada));
    v.close();
}

void TestGraficosVentana::textoAlPasar_data() {
    QTest::addColumn<QString>("eje");
    QTest::addColumn<QString>("esperado");
    // Day 50 of a season starting on 304, sown on 305 (day 2).
    QTest::newRow("día de simulación") << "EjeDiaSimulacion1"
                                       << "Día 50 (19/12)";
    QTest::newRow("días desde la siembra") << "EjeDiasDesdeSiembra1"
                                           << "48 días después de la siembra (19/12)";
    QTest::newRow("fecha") << "EjeFecha1"
                           << "19 dic (día 50)";
}

// The hover text counts the day as the horizontal axis does.
void TestGraficosVentana::textoAlPasar() {
    QFETCH(QString, eje);
    QFETCH(QString, esperado);
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    usarEje(v, qPrintable(eje));
    GraficoResultados* g = v.grafico(QStringLiteral("Chart14"));
    const QPointF punto = soporte::puntos(v, Serie::LineSeries73)[49];
    QCOMPARE(punto.x(), 50.0);
    const QPointF enVista = g->mapFromScene(g->chart()->mapToScene(
        g->chart()->mapToPosition(punto, soporte::serie(v, Serie::LineSeries73))));
    const QString texto = g->textoPuntoCercano(enVista + QPointF(1, 1));
    QVERIFY2(texto.contains(esperado + QStringLiteral(": ")), qPrintable(texto));
    if (eje == QStringLiteral("EjeDiasDesdeSiembra1")) {
        // The axis labels day 50 the same way.
        for (const auto& [x, etiqueta] : g->marcasInferiores())
            if (etiqueta == QStringLiteral("0")) QCOMPARE(x, 2.0);
    }
    usarEje(v, "EjeDiaSimulacion1");
}

// Before any run the charts label no day: no fractions of a day, no day 0 or
// before sowing, no dates across the new year.
void TestGraficosVentana::graficosVacios() {
    for (const char* eje : {"EjeDiaSimulacion1", "EjeDiasDesdeSiembra1", "EjeFecha1"}) {
        TForm1 v(dir_.path());
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        usarEje(v, eje);
        for (const char* panel : kPaneles) {
            usarEje(v, panel);
            for (const auto& d : pradelia::ui::catalogoGraficos()) {
                GraficoResultados* g =
                    v.grafico(QString::fromUtf8(d.nombre.data(), d.nombre.size()));
                if (!g->isVisible()) continue;
                QStringList etiquetas;
                for (const auto& m : g->marcasInferiores()) etiquetas << m.second;
                QVERIFY2(etiquetas.isEmpty(),
                         qPrintable(g->objectName() + QLatin1Char(' ') + eje + QLatin1Char(' ') +
                                    etiquetas.join(QLatin1Char(','))));
            }
        }
        // After a run, whole days only, even zoomed in to a few days.
        QCOMPARE(soporte::calcular(v), QStringList());
        usarEje(v, "Resultados1");
        GraficoResultados* g = v.grafico(QStringLiteral("Chart14"));
        for (int i = 0; i < 20; ++i) rueda(g, enPlot(g, 0.5, 0.5), 1);
        QVERIFY(g->ejeInferior()->max() - g->ejeInferior()->min() < 6);
        for (const auto& [x, etiqueta] : g->marcasInferiores())
            QVERIFY2(std::abs(x - std::round(x)) < 1e-9, qPrintable(etiqueta));
        usarEje(v, "EjeDiaSimulacion1");
    }
}

// At the default size and at the size a 150 % scale leaves on a 1280×800
// screen, every vertical axis title still names its quantity, not its unit
// alone, and the radiation series reads on the white plot.
void TestGraficosVentana::titulosYRadiacion() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    const auto pen = static_cast<QLineSeries*>(soporte::serie(v, Serie::Series2))->pen();
    const QColor c = pen.color();
    const auto lineal = [](double x) {
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double luminancia =
        0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
    QVERIFY2(1.05 / (luminancia + 0.05) >= 3, qPrintable(c.name()));
    QVERIFY2(c.red() > c.blue() && c.green() > c.blue(), qPrintable(c.name()));  // still a yellow

    for (QSize tamano : {QSize(), QSize(853, 500)}) {
        if (tamano.isValid()) v.resize(tamano);
        for (const char* panel : kPaneles) {
            usarEje(v, panel);
            for (const auto& d : pradelia::ui::catalogoGraficos()) {
                GraficoResultados* g =
                    v.grafico(QString::fromUtf8(d.nombre.data(), d.nombre.size()));
                if (!g->isVisible()) continue;
                for (const auto& [eje, desc] :
                     {std::pair{g->ejeIzquierdo(), d.izquierdo}, {g->ejeDerecho(), d.derecho}}) {
                    if (!eje || desc.titulo.empty()) continue;
                    const QString completo =
                        QString::fromUtf8(desc.titulo.data(), desc.titulo.size());
                    const QString cantidad = completo.section(QLatin1Char(' '), 0, 0);
                    if (cantidad == completo || cantidad.startsWith(QLatin1Char('('))) continue;
                    QVERIFY2(eje->titleText().startsWith(cantidad),
                             qPrintable(g->objectName() + QLatin1Char(' ') + eje->titleText()));
                    // Every line of it fits along the axis: Qt cuts none short.
                    const QFontMetricsF medidas(eje->titleFont());
                    for (const QString& linea : eje->titleText().split(QStringLiteral("<br>")))
                        QVERIFY2(
                            medidas.horizontalAdvance(linea) <= g->chart()->plotArea().height(),
                            qPrintable(g->objectName() + QLatin1Char(' ') + linea));
                }
            }
        }
        QVERIFY(v.grafico(QStringLiteral("Chart1"))
                    ->ejeDerecho()
                    ->titleText()
                    .startsWith(QStringLiteral("Radiación")));
    }
    usarEje(v, "Resultados1");
}

// The line under an exported chart wraps rather than losing its middle; it
// names the weather by its path in the working directory.
void TestGraficosVentana::pieEntero() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    const QString pie = v.grafico(QStringLiteral("Chart14"))->pie();
    QVERIFY2(pie.contains(QStringLiteral("Clima: weather.dat")), qPrintable(pie));
    QVERIFY2(!pie.contains(dir_.path()), qPrintable(pie));

    // On a chart that draws nothing, the footer is all the ink: how many
    // pixel rows it spans in a picture 360 px wide.
    QChartView vista(new QChart);
    vista.chart()->setBackgroundVisible(false);
    vista.chart()->legend()->hide();
    const auto alto = [&vista](const QString& texto) {
        vista.setProperty(pradelia::ui::kPropiedadPie, texto);
        const QImage imagen = pradelia::ui::imagenGrafico(vista, QSize(360, 300));
        int primera = -1, ultima = -1;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (qGray(imagen.pixel(x, y)) < 200) {
                    if (primera < 0) primera = y;
                    ultima = y;
                    break;
                }
        return ultima - primera + 1;
    };
    const int linea = alto(QStringLiteral("Pradelia · Maíz"));
    const int larga = alto(
        QStringLiteral("Pradelia · Maíz · Clima: DSSAT clima/PERG.WTH, año 1998 · Coeficientes: "
                       "densidadGirasol = 7,5 · corrida del 12/12/2026 23:50"));
    // Wrapped over at least two lines, nothing cut.
    QVERIFY2(linea > 3 && larga > 2 * linea,
             qPrintable(QStringLiteral("%1 %2").arg(linea).arg(larga)));
}

// The windows the menus open stay whole on the screen, and the scenario
// panel's fields keep a fair share of its height.
void TestGraficosVentana::ventanasEnPantalla() {
    TForm1 v(dir_.path());
    pradelia::ui::agregarMenuEscenarios(v);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QRect pantalla = v.screen()->availableGeometry();
    for (const char* accion : {"AccionEscenarios", "AccionSensibilidad", "AyudaPradelia1"}) {
        QAction* a = v.findChild<QAction*>(QLatin1String(accion));
        QVERIFY2(a, accion);
        a->trigger();
        QCoreApplication::processEvents();
        QWidget* ventana = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &v && w->isVisible() && w->isWindow() && w->parentWidget() == &v) ventana = w;
        QVERIFY2(ventana, accion);
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        QCoreApplication::processEvents();
        QVERIFY2(pantalla.contains(ventana->frameGeometry()),
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5 en %6x%7")
                                .arg(QLatin1String(accion))
                                .arg(ventana->frameGeometry().x())
                                .arg(ventana->frameGeometry().y())
                                .arg(ventana->frameGeometry().width())
                                .arg(ventana->frameGeometry().height())
                                .arg(pantalla.width())
                                .arg(pantalla.height())));
        if (auto* campos = ventana->findChild<QScrollArea*>(QStringLiteral("DesplazamientoCampos")))
            QVERIFY2(campos->height() >= ventana->height() / 4,
                     qPrintable(QString::number(campos->height())));
        ventana->close();
        QCoreApplication::processEvents();
    }
}

QTEST_MAIN(TestGraficosVentana)
#include "test_graficos_ventana.moc"
