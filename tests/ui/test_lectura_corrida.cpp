// What the window says about the run it shows: the coefficients that differ
// (status bar, summary, pinned-run legends, kept or not between sessions),
// results marked stale once the fields change, pinned-run legends drawn in
// their run's dash, observations on every chart of their variable with a
// hover that reads, and the fields sunflower rests.
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStatusBar>
#include <QValueAxis>
#include <cmath>

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"
#include "soporte_ui.h"
#include "ui/corridas_fijadas.h"
#include "ui/resumen_corrida.h"

using pradelia::Serie;
using pradelia::ui::GraficoResultados;

namespace {

QLabel* etiqueta(const TForm1& v, const char* nombre) {
    return v.findChild<QLabel*>(QLatin1String(nombre));
}

QAbstractButton* boton(const TForm1& v, const char* nombre) {
    return v.findChild<QAbstractButton*>(QLatin1String(nombre));
}

QLineEdit* campo(const TForm1& v, const char* nombre) {
    return v.findChild<QLineEdit*>(QLatin1String(nombre));
}

// A parameter file that only sets coefficients ("eurGramon = 4.3" lines);
// the window's fields stay as they are.
QString archivoCoeficientes(const QTemporaryDir& dir, const char* nombre, const char* tabla) {
    const QString archivo = dir.filePath(QLatin1String(nombre));
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QByteArray("[parametros]\n[coeficientes]\n") + tabla);
    return archivo;
}

QString defecto(const char* coeficiente) {
    return QLocale().toString(pradelia::coeficientePorNombre(coeficiente)->defecto, 'g', 6);
}

// The series another part of the program added to a chart, by object name.
template <class T>
T* buscar(const GraficoResultados& g, const QString& nombre) {
    for (QAbstractSeries* s : g.chart()->series())
        if (s->objectName() == nombre) return qobject_cast<T*>(s);
    return nullptr;
}

// Where a point of a series lies in the chart view's coordinates.
QPointF enVista(const GraficoResultados& g, QPointF punto, QAbstractSeries* s) {
    return g.mapFromScene(g.chart()->mapToScene(g.chart()->mapToPosition(punto, s)));
}

}  // namespace

class TestLecturaCorrida : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        QVERIFY(soporte::copiarEjemplos(dir_));
    }

    void diferenciasDeCatalogo_data();
    void diferenciasDeCatalogo();
    void todaFilaCuenta();
    void coeficientesALaVista();
    void coeficientesEntreSesiones();
    void resultadosViejos();
    void leyendaFijadaConSuTrazo();
    void observadosEnCadaGrafico();
    void observadoSobreArea();
    void girasolDiceLoQueUsa();
    void resumenSinMiles();
    void capturas();

  private:
    QTemporaryDir dir_;
};

void TestLecturaCorrida::diferenciasDeCatalogo_data() {
    QTest::addColumn<QString>("campo");  // a parameter field or "coef.NAME"
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("cultivo");  // of both runs
    QTest::addColumn<QString>("esperado");
    const int maiz = int(pradelia::Cultivo::Maiz), soja = int(pradelia::Cultivo::Soja);
    QTest::newRow("fecha") << "fechaSiembra" << 320.0 << maiz << "Fecha de siembra 320";
    QTest::newRow("cultivo") << "cultivo" << double(soja) << maiz << "Soja";
    QTest::newRow("agua") << "considerarFactorAgua" << 0.0 << maiz
                          << "sin «Considerar Factor Agua»";
    QTest::newRow("clima modificado")
        << "multLluvia" << 0.8 << maiz << "Multiplicador de la lluvia 0.8";
    QTest::newRow("coeficiente") << "coef.eurGramon" << 4.3 << maiz << "eurGramon 4.3";
    QTest::newRow("día de soja en maíz") << "diaComLlen" << 100.0 << maiz << "mismos parámetros";
    QTest::newRow("día de soja en soja")
        << "diaComLlen" << 100.0 << soja << "Día Comienzo Llenado (día de simulación) 100";
}

// A pinned run is named by the window's labels, coefficients and weather
// modifications included, with the pinned run's own value.
void TestLecturaCorrida::diferenciasDeCatalogo() {
    QFETCH(QString, campo);
    QFETCH(double, valor);
    QFETCH(int, cultivo);
    QFETCH(QString, esperado);
    pradelia::ParametrosCorrida fijada, actual;
    fijada.cultivo = actual.cultivo = pradelia::Cultivo(cultivo);
    if (campo.startsWith(QLatin1String("coef.")))
        QCOMPARE(pradelia::asignarCoeficiente(fijada.coef, campo.mid(5).toStdString(), valor),
                 std::string());
    else
        pradelia::parametroPorCampo(campo.toStdString())->escribir(fijada, valor);
    QCOMPARE(pradelia::ui::diferenciasParametros(fijada, actual), esperado);
}

// Every row of the parameter and coefficient catalogues sets two runs
// apart when it differs: a new row cannot be left out of the legend.
void TestLecturaCorrida::todaFilaCuenta() {
    for (const pradelia::DescripcionParametro& d : pradelia::catalogoParametros()) {
        pradelia::ParametrosCorrida una, otra;
        // Soybean, so that its own days are read too.
        una.cultivo = otra.cultivo = pradelia::Cultivo::Soja;
        const double valor = d.leer(una) == d.maximo ? d.minimo : d.maximo;
        d.escribir(una, valor);
        if (d.leer(una) == d.leer(otra)) continue;  // the crop row: soybean is its maximum
        QVERIFY2(pradelia::ui::diferencias(una, otra, QLocale()).size() == 1, d.campo);
    }
    for (const pradelia::DescripcionCoeficiente& d : pradelia::catalogoCoeficientes()) {
        pradelia::ParametrosCorrida una, otra;
        d.escribir(una.coef, d.defecto == d.maximo ? d.minimo : d.maximo);
        QCOMPARE(pradelia::ui::diferencias(una, otra, QLocale()),
                 QStringList{QString::fromLatin1(d.nombre) + QLatin1Char(' ') +
                             QLocale().toString(d.leer(una.coef), 'g', 6)});
    }
}

// A file's [coeficientes] shows in the status bar at once, in the summary
// of every run, and in the legend of a pinned run beside a default one;
// "Coeficientes por defecto" takes them back.
void TestLecturaCorrida::coeficientesALaVista() {
    TForm1 v(dir_.path());
    QLabel* estado = v.statusBar()->findChild<QLabel*>(QStringLiteral("EstadoCoeficientes"));
    QVERIFY(estado && estado->isHidden());
    QCOMPARE(soporte::calcular(v), QStringList());
    v.fijarCorrida();

    const QString archivo =
        archivoCoeficientes(dir_, "calibrado.toml", "eurGramon = 4.3\nluzAGramon = 0.2\n");
    QCOMPARE(v.abrirParametros(archivo), QString());
    QVERIFY(!estado->isHidden());
    QVERIFY2(estado->text().startsWith(
                 QStringLiteral("Coeficientes: eurGramon = 4.3, luzAGramon = 0.2 (")),
             qPrintable(estado->text()));
    QCOMPARE(soporte::calcular(v), QStringList());
    const QString resumen = etiqueta(v, "LabelResumen")->text();
    QVERIFY2(resumen.contains(QStringLiteral("Coeficientes distintos de los por defecto: "
                                             "eurGramon = 4.3 (por defecto %1), luzAGramon = 0.2 "
                                             "(por defecto %2)")
                                  .arg(defecto("eurGramon"), defecto("luzAGramon"))),
             qPrintable(resumen));
    const QList<QLineSeries*> leyendas = v.grafico(QStringLiteral("Chart14"))->leyendasFijadas();
    QCOMPARE(leyendas.size(), 1);
    // Long legends break into lines after a comma.
    QCOMPARE(leyendas[0]->name(), QStringLiteral("Fijada 1: eurGramon %1,<br>luzAGramon %2")
                                      .arg(defecto("eurGramon"), defecto("luzAGramon")));

    QAction* porDefecto = v.findChild<QAction*>(QStringLiteral("CoeficientesPorDefecto1"));
    QVERIFY(porDefecto->isEnabled());
    porDefecto->trigger();
    QVERIFY(estado->isHidden());
    QVERIFY(pradelia::coeficientesCambiados(v.coeficientes()).empty());
    QVERIFY(!porDefecto->isEnabled());
}

// Whether the coefficients outlive the session is the user's visible
// choice: kept, the next window starts with them and says so; not kept,
// the status bar said they would go, and they are gone.
void TestLecturaCorrida::coeficientesEntreSesiones() {
    const QString archivo = archivoCoeficientes(dir_, "sesion.toml", "eurGramon = 4.3\n");
    for (const bool recordar : {true, false}) {
        {
            TForm1 v(dir_.path());
            QAction* accion = v.findChild<QAction*>(QStringLiteral("RecordarCoeficientes1"));
            QVERIFY(accion->isCheckable());
            accion->setChecked(recordar);
            QCOMPARE(v.abrirParametros(archivo), QString());
            const QString estado =
                v.statusBar()->findChild<QLabel*>(QStringLiteral("EstadoCoeficientes"))->text();
            QVERIFY2(estado.endsWith(recordar ? QStringLiteral("(se recuerdan al cerrar)")
                                              : QStringLiteral("(vuelven a los por defecto al "
                                                               "cerrar)")),
                     qPrintable(estado));
            v.close();
        }
        TForm1 siguiente(dir_.path());
        QCOMPARE(
            siguiente.findChild<QAction*>(QStringLiteral("RecordarCoeficientes1"))->isChecked(),
            recordar);
        const auto cambiados = pradelia::coeficientesCambiados(siguiente.coeficientes());
        QCOMPARE(cambiados.size(), recordar ? std::size_t(1) : std::size_t(0));
        QCOMPARE(siguiente.statusBar()
                     ->findChild<QLabel*>(QStringLiteral("EstadoCoeficientes"))
                     ->isHidden(),
                 !recordar);
    }
    // The next tests start from the defaults, remembered.
    TForm1 v(dir_.path());
    v.findChild<QAction*>(QStringLiteral("RecordarCoeficientes1"))->setChecked(true);
    v.findChild<QAction*>(QStringLiteral("CoeficientesPorDefecto1"))->trigger();
    v.close();
}

// Charts of maize beside fields that say soybean carry a note until the
// next run; fields put back as they were, or a field the run does not read,
// leave the results current.
void TestLecturaCorrida::resultadosViejos() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QLabel* nota = etiqueta(v, "AvisoDesactualizado");
    QLabel* resumen = etiqueta(v, "LabelResumen");
    QVERIFY(!nota->isVisible());
    QCOMPARE(soporte::calcular(v), QStringList());
    QVERIFY(!nota->isVisible());

    boton(v, "RadioButton4")->click();
    soporte::escribir(v, "Edit4", QStringLiteral("335"));
    QVERIFY(nota->isVisible());
    QVERIFY2(nota->text().contains(QStringLiteral("(la corrida tenía Fecha de siembra 305, Maíz)")),
             qPrintable(nota->text()));
    QVERIFY(!resumen->isEnabled());
    QCOMPARE(soporte::calcular(v), QStringList());
    QVERIFY(!nota->isVisible());
    QVERIFY(resumen->isEnabled());

    // A field left unreadable is a change too; writing it back is not.
    soporte::escribir(v, "Edit6", QStringLiteral("abc"));
    QVERIFY(nota->isVisible());
    soporte::escribir(v, "Edit6", QStringLiteral("7"));
    QVERIFY(!nota->isVisible());
    // The soybean days count in a soybean run, not in a maize one.
    soporte::escribir(v, "EditComLlen", QStringLiteral("100"));
    QVERIFY(nota->isVisible());
    boton(v, "RadioButton3")->click();
    soporte::escribir(v, "Edit4", QStringLiteral("305"));
    QCOMPARE(soporte::calcular(v), QStringList());
    soporte::escribir(v, "EditComLlen", QStringLiteral("112"));
    QVERIFY(!nota->isVisible());
    // Coefficients and weather are part of the run.
    QCOMPARE(v.abrirParametros(archivoCoeficientes(dir_, "viejo.toml", "eurGramon = 4.3\n")),
             QString());
    QVERIFY2(nota->text().contains(QStringLiteral("eurGramon ") + defecto("eurGramon")),
             qPrintable(nota->text()));
    v.findChild<QAction*>(QStringLiteral("CoeficientesPorDefecto1"))->trigger();
    QVERIFY(!nota->isVisible());
    QCOMPARE(v.usarClima({QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima")}, 1985), QString());
    QVERIFY(nota->text().contains(QStringLiteral("otro clima")));
    QCOMPARE(v.usarClima({}, 0), QString());
    QVERIFY(!nota->isVisible());
}

// The legend entry of a pinned run is drawn as a piece of its line: its
// colour and its dash, the dashes as long as on its curves and short enough
// that the whole pattern fits the 13 px of the entry.
void TestLecturaCorrida::leyendaFijadaConSuTrazo() {
    TForm1 v(dir_.path());
    for (const char* siembra : {"290", "305", "320"}) {
        soporte::escribir(v, "Edit4", QLatin1String(siembra));
        QCOMPARE(soporte::calcular(v), QStringList());
        if (QByteArray(siembra) != "320") v.fijarCorrida();
    }
    // Dashes and gaps in px: Qt counts them in pen widths.
    const auto enPx = [](const QPen& p) {
        QList<qreal> px;
        for (qreal t : p.dashPattern()) px << std::round(t * p.widthF() * 100) / 100;
        return px;
    };
    GraficoResultados* g = v.grafico(QStringLiteral("Chart14"));
    QList<QList<qreal>> deCurvas;
    for (QLineSeries* s : g->seriesFijadas()) deCurvas << enPx(s->pen());
    const QList<QLineSeries*> leyendas = g->leyendasFijadas();
    QCOMPARE(leyendas.size(), 2);
    for (QLineSeries* l : leyendas) {
        const QList<QLegendMarker*> marcas = g->chart()->legend()->markers(l);
        QCOMPARE(marcas.size(), 1);
        QCOMPARE(marcas.first()->shape(), QLegend::MarkerShapeFromSeries);
        const QPen pluma = l->pen();
        QCOMPARE(pluma.style(), Qt::CustomDashLine);
        QCOMPARE(pluma.capStyle(), Qt::FlatCap);
        QVERIFY2(deCurvas.contains(enPx(pluma)), qPrintable(l->name()));
        qreal periodo = 0;
        for (qreal t : enPx(pluma)) periodo += t;
        QVERIFY2(periodo <= 13, qPrintable(l->name()));
    }
    QVERIFY(enPx(leyendas[0]->pen()) != enPx(leyendas[1]->pen()));
}

// The example's observations: the patch area on the main chart and on the
// weed panel's, in m² on both; shoot biomass on the weed panel's biomass
// axis; legends and hover in the catalogue's words, with the unit, ± de and
// the simulated value.
void TestLecturaCorrida::observadosEnCadaGrafico() {
    TForm1 v(dir_.path());
    v.resize(1100, 700);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.abrirObservados(QStringLiteral(PRADELIA_EXAMPLES_DIR "/observados/gramon_1986.csv")),
             QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    GraficoResultados* g14 = v.grafico(QStringLiteral("Chart14"));
    GraficoResultados* g10 = v.grafico(QStringLiteral("Chart10"));
    auto* principal = buscar<QScatterSeries>(*g14, QStringLiteral("Observados_LineSeries73"));
    auto* panel = buscar<QScatterSeries>(*g10, QStringLiteral("Observados_LineSeries33"));
    auto* biomasa =
        buscar<QScatterSeries>(*g10, QStringLiteral("Observados_LineSeriesBiomasaAerea"));
    QVERIFY(principal && panel && biomasa);
    QCOMPARE(panel->points(), principal->points());
    QCOMPARE(principal->at(0), QPointF(11, 0.121));  // 1986, day 314, 0.121 m²
    QCOMPARE(biomasa->at(0), QPointF(11, 50.3));     // 50.3 g
    QVERIFY(biomasa->attachedAxes().contains(g10->ejeDerecho()));
    // Legends in lines short enough not to be elided.
    QCOMPARE(principal->name(),
             QStringLiteral("Observado: Superficie del manchón de<br>gramón (m²)"));
    QCOMPARE(biomasa->name(),
             QStringLiteral("Observado: Biomasa aérea del manchón<br>de gramón (g)"));
    // Rhizome biomass has its chart, beside shoot biomass.
    QVERIFY(g10->serie(QStringLiteral("LineSeriesBiomasaSubt"))->isVisible());

    // Hovering the point farthest from its simulated value (so that the
    // simulated curve is not as near): unit, deviation and the run's value.
    v.findChild<QAction*>(QStringLiteral("Gramon1"))->trigger();
    QTRY_VERIFY(g10->isVisible());
    QTest::qWait(50);
    // Six entries do not fit a row above the plot: the legend stands beside
    // it, every entry whole.
    QCOMPARE(g10->chart()->legend()->alignment(), Qt::AlignRight);
    const pradelia::EstadoCorrida& e = *v.resultado().estado;
    const auto lejania = [&e](QPointF p) {
        return std::abs(p.y() - e.gramon.supGramon[int(p.x())]);
    };
    QPointF lejano = panel->at(0);
    for (const QPointF& p : panel->points())
        if (lejania(p) > lejania(lejano)) lejano = p;
    const QString texto = g10->textoPuntoCercano(enVista(*g10, lejano, panel));
    const double simulado = e.gramon.supGramon[int(lejano.x())];
    QVERIFY2(texto.startsWith(principal->name()), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral(": observado %1 ± ").arg(lejano.y())),
             qPrintable(texto));
    QVERIFY2(texto.endsWith(
                 QStringLiteral(" m²; simulado %1 m²").arg(QLocale().toString(simulado, 'g', 4))),
             qPrintable(texto));
}

// On a filled area an observed point is white, ringed in the area's
// colour, and its error bar lies on a white halo: both stand out from the
// fill of either colour.
void TestLecturaCorrida::observadoSobreArea() {
    TForm1 v(dir_.path());
    const QString archivo = dir_.filePath(QStringLiteral("agua.csv"));
    {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anio,dia,variable,valor,de\n1986,320,aguaUtil,40,8\n");
    }
    QCOMPARE(v.abrirObservados(archivo), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    GraficoResultados* g = v.grafico(QStringLiteral("Chart19"));
    auto* punto = buscar<QScatterSeries>(*g, QStringLiteral("Observados_LineSeries34"));
    auto* halo = buscar<QLineSeries>(*g, QStringLiteral("HaloErrorObservado"));
    auto* barra = buscar<QLineSeries>(*g, QStringLiteral("ErrorObservado"));
    QVERIFY(punto && halo && barra);
    QCOMPARE(punto->brush().color(), QColor(Qt::white));
    QCOMPARE(punto->pen().color(), QColor(255, 0, 0));  // the area's red
    QCOMPARE(halo->points(), barra->points());
    QCOMPARE(halo->pen().color(), QColor(Qt::white));
    QVERIFY(halo->pen().widthF() > barra->pen().widthF() + 2);
    // Drawn in that order: the halo over the fill, the bar over the halo.
    const QList<QAbstractSeries*> orden = g->chart()->series();
    QVERIFY(orden.indexOf(halo) < orden.indexOf(barra));
    QVERIFY(orden.indexOf(g->serie(QStringLiteral("LineSeries34"))) < orden.indexOf(halo));
}

// Sunflower's resting fields show what it uses: its density coefficient
// (7 plants/m², or what a file sets) and no row spacing; the user's own
// values come back with the next crop.
void TestLecturaCorrida::girasolDiceLoQueUsa() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    soporte::escribir(v, "Edit6", QStringLiteral("9"));
    soporte::escribir(v, "EditEsp", QStringLiteral("52"));
    boton(v, "RadioButton5")->click();
    const QString densidad =
        QLocale().toString(pradelia::coeficientePorNombre("densidadGirasol")->defecto, 'g', 6);
    QCOMPARE(densidad, QStringLiteral("7"));
    QVERIFY(!campo(v, "Edit6")->isVisible() && !campo(v, "EditEsp")->isVisible());
    QLineEdit* densidadGirasol = campo(v, "Edit6Propio");
    QLineEdit* espaciamiento = campo(v, "EditEspPropio");
    QVERIFY(densidadGirasol->isVisible() && !densidadGirasol->isEnabled());
    QCOMPARE(densidadGirasol->text(), densidad);
    QVERIFY(espaciamiento->isVisible());
    QCOMPARE(espaciamiento->text(), QStringLiteral("—"));
    QVERIFY(espaciamiento->toolTip().contains(QStringLiteral("no lee la distancia entre surcos")));
    QVERIFY(densidadGirasol->toolTip().contains(QStringLiteral("(9)")));
    const QString usual = etiqueta(v, "LabelUsualEdit6")->text();
    QVERIFY2(usual.contains(QStringLiteral("7 plantas/m² (coeficiente densidadGirasol)")),
             qPrintable(usual));

    QCOMPARE(v.abrirParametros(archivoCoeficientes(dir_, "girasol.toml", "densidadGirasol = 5\n")),
             QString());
    QCOMPARE(densidadGirasol->text(), QStringLiteral("5"));
    v.findChild<QAction*>(QStringLiteral("CoeficientesPorDefecto1"))->trigger();

    boton(v, "RadioButton3")->click();
    QVERIFY(campo(v, "Edit6")->isVisible() && !densidadGirasol->isVisible());
    QCOMPARE(campo(v, "Edit6")->text(), QStringLiteral("9"));
    QCOMPARE(campo(v, "EditEsp")->text(), QStringLiteral("52"));
}

// The summary writes numbers as the charts do, without a thousands
// separator, and calls the rain the season's, as the command line does.
void TestLecturaCorrida::resumenSinMiles() {
    pradelia::ui::ResumenCorrida r;
    r.biomasaAerea = 1234.5;
    r.lluvia = 1002.25;
    const QString texto =
        pradelia::ui::textoResumen(r, QLocale(QLocale::Spanish, QLocale::Argentina));
    QVERIFY2(texto.contains(QStringLiteral("Biomasa aérea: 1234,5 g")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("Lluvia de la temporada: 1002,3 mm")) ||
                 texto.contains(QStringLiteral("Lluvia de la temporada: 1002,2 mm")),
             qPrintable(texto));
}

// Pictures of the real window for a reader to look at, when
// PRADELIA_CAPTURAS names a folder: coefficients and a pinned default run,
// stale results, the weed panel with observations, sunflower's fields.
void TestLecturaCorrida::capturas() {
    if (!qEnvironmentVariableIsSet("PRADELIA_CAPTURAS"))
        QSKIP("PRADELIA_CAPTURAS no está definida");
    const QDir destino(qEnvironmentVariable("PRADELIA_CAPTURAS"));
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    v.fijarCorrida();
    soporte::escribir(v, "Edit4", QStringLiteral("320"));
    QCOMPARE(soporte::calcular(v), QStringList());
    v.fijarCorrida();
    QCOMPARE(v.abrirParametros(
                 archivoCoeficientes(dir_, "captura.toml", "eurGramon = 4.3\nluzAGramon = 0.2\n")),
             QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-coeficientes.png"))));
    boton(v, "RadioButton4")->click();
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-desactualizada.png"))));
    v.quitarCorridasFijadas();
    boton(v, "RadioButton3")->click();
    v.findChild<QAction*>(QStringLiteral("CoeficientesPorDefecto1"))->trigger();
    QCOMPARE(v.abrirObservados(QStringLiteral(PRADELIA_EXAMPLES_DIR "/observados/gramon_1986.csv")),
             QString());
    soporte::escribir(v, "Edit4", QStringLiteral("305"));
    QCOMPARE(soporte::calcular(v), QStringList());
    v.findChild<QAction*>(QStringLiteral("Gramon1"))->trigger();
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-gramon-observados.png"))));
    boton(v, "RadioButton5")->click();
    v.findChild<QAction*>(QStringLiteral("Resultados1"))->trigger();
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-girasol.png"))));
    v.quitarObservados();
    boton(v, "RadioButton3")->click();

    // Observations of filled areas: the useful water and the top layer.
    const QString areas = dir_.filePath(QStringLiteral("areas.csv"));
    {
        QFile f(areas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "anio,dia,variable,valor,de\n1986,320,aguaUtil,40,8\n1986,340,aguaUtil,30,6\n"
            "1986,330,hv1,0.25,0.03\n1986,350,hv1,0.2,0.03\n");
    }
    QCOMPARE(v.abrirObservados(areas), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    v.findChild<QAction*>(QStringLiteral("AguaUtil1"))->trigger();
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-agua-observados.png"))));
    v.findChild<QAction*>(QStringLiteral("AguaenSuelo21"))->trigger();
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-humedad-observados.png"))));
    v.quitarObservados();
}

QTEST_MAIN(TestLecturaCorrida)
#include "test_lectura_corrida.moc"
