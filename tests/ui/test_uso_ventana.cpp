// The window as a daily tool: refusals that change nothing and point at the
// field, either decimal separator, honest axes, the summary line, the water
// option's explanation, pinned runs, hover values, legend toggling, the
// third crop, parameters remembered and saved, Qt's Spanish texts.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QValueAxis>

#include "etiquetas_eje.h"
#include "io/escritor_csv.h"
#include "model/catalogos/catalogo_salidas.h"
#include "soporte_ui.h"
#include "ui/dialogo_clima.h"
#include "ui/lectura_parametros.h"
#include "ui/marcas_eje.h"
#include "ui/panel_escenarios.h"
#include "ui/panel_sensibilidad.h"
#include "ui/resumen_corrida.h"
#include "ui/tabla_resultados.h"
#include "ui/traducciones.h"
#include "ui/ventana_ayuda.h"

using pradelia::Serie;
using pradelia::ui::GraficoResultados;

namespace {

QAbstractButton* boton(const TForm1& v, const char* nombre) {
    return v.findChild<QAbstractButton*>(QLatin1String(nombre));
}

QLineEdit* edit(const TForm1& v, const char* nombre) {
    return v.findChild<QLineEdit*>(QLatin1String(nombre));
}

QString estado(const TForm1& v) {
    return v.statusBar()->findChild<QLabel*>(QStringLiteral("EstadoDirectorio"))->text();
}

QByteArray contenido(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestUsoVentana : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        QVERIFY(soporte::copiarEjemplos(dir_));
    }

    void focoEnCampoRechazado_data();
    void focoEnCampoRechazado();
    void separadores_data();
    void separadores();
    void ejesDesdeCero();
    void resumen();
    void sinFactorAgua();
    void corridasFijadas();
    void marcasRedondas_data();
    void marcasRedondas();
    void ejesRedondos_data();
    void ejesRedondos();
    void ejeHorizontal();
    void girasolSinDensidad();
    void separadorDeLaSesion();
    void ayuda();
    void valorAlPasar();
    void leyendaOcultaSerie();
    void girasol();
    void parametrosRecordados();
    void archivoParametros();
    void archivoParametrosRechazado_data();
    void archivoParametrosRechazado();
    void tablaSinReporte();
    void climaDatado();
    void observados();
    void tablaSinNavegador();
    void dialogoClima();
    void traduccionesQt();
    void capturas();

  private:
    QTemporaryDir dir_;
};

void TestUsoVentana::focoEnCampoRechazado_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("cultivo");
    QTest::addColumn<QString>("mensaje");  // the window's label and the catalogue's range
    QTest::newRow("no es un número") << "Edit6"
                                     << "abc"
                                     << "RadioButton3"
                                     << "Densidad (Pl/m2): «abc» no es un número válido";
    QTest::newRow("fuera de rango")
        << "Edit2"
        << "400"
        << "RadioButton3"
        << "Día Fin Simulación (jul): debe ser de 1 a 365 (día juliano); 400";
    QTest::newRow("vacío") << "EditMSA"
                           << ""
                           << "RadioButton3"
                           << "Biomasa Aérea (g) está vacío.";
    QTest::newRow("día de soja, en una corrida de soja")
        << "EditComLlen"
        << "0"
        << "RadioButton4"
        << "Día Comienzo Llenado (día de simulación) debe ser";
}

// The refused field gets the focus with its text selected, shown even when
// it lies on the hidden soybean strip; the previous run stays drawn.
void TestUsoVentana::focoEnCampoRechazado() {
    QFETCH(QString, control);
    QFETCH(QString, texto);
    QFETCH(QString, cultivo);
    QFETCH(QString, mensaje);
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    boton(v, cultivo.toLatin1().constData())->setChecked(true);
    soporte::escribir(v, control.toLatin1().constData(), texto);
    const QStringList mensajes = soporte::calcular(v);
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes[0].startsWith(mensaje), qPrintable(mensajes[0]));
    QLineEdit* e = edit(v, control.toLatin1().constData());
    QVERIFY(e->isVisible());
    // The window's focus field, focused whenever the window is active.
    QCOMPARE(v.focusWidget(), e);
    QCOMPARE(e->selectedText(), texto);
    QCOMPARE(soporte::puntos(v, Serie::LineSeries73).size(), 101);
}

void TestUsoVentana::separadores_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("densidad");
    const QLocale c = QLocale::c();
    const QLocale ar(QLocale::Spanish, QLocale::Argentina);
    QTest::newRow("C, coma") << c << "7,5";
    QTest::newRow("C, punto") << c << "7.5";
    QTest::newRow("es_AR, coma") << ar << "7,5";
    QTest::newRow("es_AR, punto") << ar << "7.5";
}

void TestUsoVentana::separadores() {
    QFETCH(QLocale, locale);
    QFETCH(QString, densidad);
    QLocale::setDefault(locale);
    auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    TForm1 v(dir_.path());
    soporte::escribir(v, "Edit6", densidad);
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(v.resultado().parametros.densidad, 7.5f);
    QVERIFY(edit(v, "Edit6")->toolTip().contains(QStringLiteral("coma o punto")));
}

// Without the crop the leaf area is zero all season: its axes still start
// at 0 and never show negative values; so does every other axis of a
// quantity that cannot be negative.
void TestUsoVentana::ejesDesdeCero() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    boton(v, "CheckBox4")->setChecked(false);
    QCOMPARE(soporte::calcular(v), QStringList());
    for (const char* item : {"Resultados1", "Gramon1", "ModeloCultivo1", "AguaUtil1",
                             "AguaenSuelo21", "EvaporacionSuelo1"}) {
        v.findChild<QAction*>(QLatin1String(item))->trigger();
        for (const auto& d : pradelia::ui::catalogoGraficos()) {
            GraficoResultados* g = v.grafico(QString::fromUtf8(d.nombre.data(), d.nombre.size()));
            if (!g->isVisible()) continue;
            for (QValueAxis* eje : {g->ejeIzquierdo(), g->ejeDerecho()}) {
                if (!eje || eje->titleText() == QStringLiteral("Temperatura (°C)")) continue;
                QVERIFY2(eje->min() == 0 && eje->max() > 0,
                         qPrintable(g->objectName() + QLatin1Char(' ') + eje->titleText()));
            }
        }
    }
    auto* g14 = v.grafico(QStringLiteral("Chart14"));
    QCOMPARE(g14->ejeDerecho()->min(), 0.0);
    QCOMPARE(g14->ejeDerecho()->max(), 1.0);
}

// The line under the charts holds the run's own figures.
void TestUsoVentana::resumen() {
    TForm1 v(dir_.path());
    QCOMPARE(soporte::calcular(v), QStringList());
    const pradelia::EstadoCorrida& e = *v.resultado().estado;
    const auto r = pradelia::ui::resumirCorrida(e);
    QCOMPARE(r.superficieFinal, double(e.gramon.supGramon[e.nDias]));
    QCOMPARE(r.biomasaAerea, double(e.gramon.biomasaAereaDia[e.nDias]));
    QCOMPARE(r.biomasaSubt, double(e.gramon.biomasaSubtDia[e.nDias]));
    double lluvia = 0, iaf = 0;
    for (int d = 1; d <= e.nDias; ++d) {
        lluvia += e.pp[d];
        iaf = qMax(iaf, double(e.iafCultivo[d]));
    }
    QCOMPARE(r.lluvia, lluvia);
    QCOMPARE(r.iafMaximo, iaf);
    QVERIFY(iaf > 1 && lluvia > 100);  // a real season, not zeros
    auto* linea = v.findChild<QLabel*>(QStringLiteral("LabelResumen"));
    QCOMPARE(linea->text(), pradelia::ui::textoResumen(r, QLocale()));
    QVERIFY(linea->text().contains(QLocale().toString(lluvia, 'f', 1) + QStringLiteral(" mm")));
}

// With the water option off the water charts say why they are empty; the
// next run with it on takes the words away.
void TestUsoVentana::sinFactorAgua() {
    TForm1 v(dir_.path());
    boton(v, "CheckBox5")->setChecked(false);
    QCOMPARE(soporte::calcular(v), QStringList());
    for (const char* g :
         {"Chart19", "Chart20", "Chart12", "Chart16", "Chart21", "Chart9", "Chart5"})
        QVERIFY2(v.grafico(QLatin1String(g))->aviso().contains("Considerar Factor Agua"), g);
    for (const char* g : {"Chart14", "Chart1", "Chart4", "Chart8"})
        QVERIFY2(v.grafico(QLatin1String(g))->aviso().isEmpty(), g);
    boton(v, "CheckBox5")->setChecked(true);
    QCOMPARE(soporte::calcular(v), QStringList());
    QVERIFY(v.grafico(QStringLiteral("Chart19"))->aviso().isEmpty());
}

// Six runs pinned, of six sowing dates, beside a seventh: the oldest goes,
// the five others stay drawn, each in a dash and colour of its own, named
// once in the legend by the date that sets it apart, in full, beside the
// plot; "Quitar corridas fijadas" clears them.
void TestUsoVentana::corridasFijadas() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QAction* fijar = v.findChild<QAction*>(QStringLiteral("FijarCorrida1"));
    QVERIFY(!fijar->isEnabled());
    const QList<int> siembras{290, 300, 310, 320, 330, 340, 350};
    QList<QList<QPointF>> iafs;
    for (int siembra : siembras) {
        soporte::escribir(v, "Edit4", QString::number(siembra));
        QCOMPARE(soporte::calcular(v), QStringList());
        iafs << soporte::puntos(v, Serie::Series15);
        if (siembra != siembras.last()) fijar->trigger();
    }
    GraficoResultados* g14 = v.grafico(QStringLiteral("Chart14"));
    const QList<QLineSeries*> fijadas = g14->seriesFijadas();
    QStringList nombres;
    for (QLineSeries* s : fijadas) nombres << s->name();
    for (int i = 1; i < 6; ++i) {
        const QString siembra = QStringLiteral("Fecha de siembra %1").arg(siembras[i]);
        QLineSeries* iaf = nullptr;
        for (QLineSeries* s : fijadas)
            if (s->name() == QStringLiteral("IAF cultivo — ") + siembra) iaf = s;
        QVERIFY2(iaf, qPrintable(nombres.join(QLatin1Char('\n'))));
        QCOMPARE(iaf->points(), iafs[i]);
        QVERIFY(iaf->isVisible());
        QVERIFY(iaf->pen().style() != Qt::SolidLine);
        QVERIFY(iaf->attachedAxes().contains(g14->ejeDerecho()));
    }
    QVERIFY(!nombres.join(QLatin1Char(' ')).contains(QStringLiteral("siembra 290")));

    // One legend entry per run, the whole text, each with its own pen.
    const QList<QLineSeries*> leyendas = g14->leyendasFijadas();
    QStringList textos;
    QSet<QString> plumas;
    for (QLineSeries* l : leyendas) {
        textos << l->name();
        QStringList trazo;
        for (qreal t : l->pen().dashPattern()) trazo << QString::number(t);
        plumas << l->pen().color().name() + trazo.join(QLatin1Char(','));
    }
    QStringList esperados;
    for (int i = 1; i < 6; ++i)
        esperados << QStringLiteral("Fijada %1: Fecha de siembra %2").arg(i + 1).arg(siembras[i]);
    QCOMPARE(textos, esperados);
    QCOMPARE(plumas.size(), 5);
    QCOMPARE(g14->chart()->legend()->alignment(), Qt::AlignRight);
    // The legend is not elided: the marker's label is the series' name.
    for (QLegendMarker* m : g14->chart()->legend()->markers())
        if (m->isVisible()) QVERIFY2(!m->label().contains(QChar(0x2026)), qPrintable(m->label()));
    // A copy's own series does not repeat in the legend.
    for (QLineSeries* s : fijadas)
        for (QLegendMarker* m : g14->chart()->legend()->markers(s)) QVERIFY(!m->isVisible());

    // The weather is the same for every sowing date: nothing pinned shows.
    GraficoResultados* g1 = v.grafico(QStringLiteral("Chart1"));
    for (QLineSeries* s : g1->seriesFijadas()) QVERIFY2(!s->isVisible(), qPrintable(s->name()));
    QVERIFY(g1->leyendasFijadas().isEmpty());

    v.findChild<QAction*>(QStringLiteral("QuitarCorridasFijadas1"))->trigger();
    QVERIFY(g14->seriesFijadas().isEmpty());
    QCOMPARE(g14->chart()->series().size(), 5);
    QCOMPARE(g14->chart()->legend()->alignment(), Qt::AlignTop);
}

void TestUsoVentana::marcasRedondas_data() {
    QTest::addColumn<double>("minimo");
    QTest::addColumn<double>("maximo");
    QTest::addColumn<int>("intervalos");
    QTest::addColumn<bool>("desdeCero");
    QTest::addColumn<double>("desde");
    QTest::addColumn<double>("hasta");
    QTest::addColumn<double>("paso");
    QTest::newRow("humedad") << 0.12 << 0.41 << 5 << true << 0.0 << 0.5 << 0.1;
    QTest::newRow("agua, 4 intervalos") << 0.0 << 187.0 << 4 << true << 0.0 << 200.0 << 50.0;
    QTest::newRow("agua, 2 intervalos") << 0.0 << 187.0 << 2 << true << 0.0 << 200.0 << 100.0;
    QTest::newRow("temperatura, 6") << 6.3 << 31.2 << 6 << false << 5.0 << 35.0 << 5.0;
    QTest::newRow("temperatura, 5") << 6.3 << 31.2 << 5 << false << 0.0 << 40.0 << 10.0;
    QTest::newRow("borde exacto") << 0.0 << 2.0 << 4 << true << 0.0 << 2.0 << 0.5;
    QTest::newRow("todo cero") << 0.0 << 0.0 << 5 << true << 0.0 << 1.0 << 0.2;
    QTest::newRow("negativo") << -3.0 << -2.5 << 5 << false << -3.0 << -2.5 << 0.1;
}

// Round intervals, the range widened to whole intervals, never more
// intervals than there is room for.
void TestUsoVentana::marcasRedondas() {
    QFETCH(double, minimo);
    QFETCH(double, maximo);
    QFETCH(int, intervalos);
    QFETCH(bool, desdeCero);
    const auto m = pradelia::ui::marcasRedondas(minimo, maximo, intervalos, desdeCero);
    QFETCH(double, desde);
    QFETCH(double, hasta);
    QFETCH(double, paso);
    QVERIFY2(qAbs(m.minimo - desde) < 1e-9 && qAbs(m.maximo - hasta) < 1e-9 &&
                 qAbs(m.paso - paso) < 1e-12,
             qPrintable(QStringLiteral("%1..%2 paso %3").arg(m.minimo).arg(m.maximo).arg(m.paso)));
    QVERIFY(m.intervalos <= intervalos);
}

void TestUsoVentana::ejesRedondos_data() {
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("por defecto") << QSize();
    QTest::newRow("640x420") << QSize(640, 420);
}

// Every value axis of every panel, at the default size and at a small one:
// ticks at 1, 2 or 5 times a power of ten from a round start, as many as the
// axis has room for (Qt leaves none out), and on two-axis charts one grid,
// the right axis's ticks at the left's heights.
void TestUsoVentana::ejesRedondos() {
    QFETCH(QSize, tamano);
    TForm1 v(dir_.path());
    v.show();
    if (tamano.isValid()) v.resize(tamano);
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    const auto redondo = [](double paso) {
        const double mantisa = paso / std::pow(10.0, std::floor(std::log10(paso)));
        for (double m : {1.0, 2.0, 5.0, 10.0})
            if (qAbs(mantisa - m) < 1e-6) return true;
        return false;
    };
    for (const char* item : {"Resultados1", "Gramon1", "ModeloCultivo1", "AguaUtil1",
                             "AguaenSuelo21", "EvaporacionSuelo1"}) {
        v.findChild<QAction*>(QLatin1String(item))->trigger();
        QCoreApplication::processEvents();
        for (const auto& d : pradelia::ui::catalogoGraficos()) {
            GraficoResultados* g = v.grafico(QString::fromUtf8(d.nombre.data(), d.nombre.size()));
            if (!g->isVisible()) continue;
            const QString quien = g->objectName();
            QValueAxis* izq = g->ejeIzquierdo();
            QCOMPARE(izq->tickType(), QValueAxis::TicksDynamic);
            QVERIFY2(redondo(izq->tickInterval()), qPrintable(quien));
            const double n = (izq->max() - izq->min()) / izq->tickInterval();
            QVERIFY2(n >= 0.99 && n <= 6.01, qPrintable(quien + QString::number(n)));
            // Room for each label: Qt draws them all.
            const double alto = g->chart()->plotArea().height();
            QVERIFY2(alto / n >= QFontMetricsF(izq->labelsFont()).height() * 1.2,
                     qPrintable(quien));
            QVERIFY2(soporte::etiquetasDibujadas(g, Qt::AlignLeft), qPrintable(quien));
            if (d.izquierdo.escala != pradelia::ui::EscalaEje::Fija)
                QVERIFY2(qAbs(n - std::round(n)) < 1e-6, qPrintable(quien));
            if (QValueAxis* der = g->ejeDerecho()) {
                QVERIFY2(!der->isGridLineVisible(), qPrintable(quien));
                QVERIFY2(soporte::etiquetasDibujadas(g, Qt::AlignRight), qPrintable(quien));
                QVERIFY2(redondo(der->tickInterval()), qPrintable(quien));
                const double m = (der->max() - der->min()) / der->tickInterval();
                QVERIFY2(qAbs(m - n) < 1e-6, qPrintable(quien));
            }
        }
    }
}

// The horizontal axis counts simulation days, dates or days after sowing,
// as chosen in the menu; the choice comes back in the next session.
void TestUsoVentana::ejeHorizontal() {
    {
        TForm1 v(dir_.path());
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QCOMPARE(soporte::calcular(v), QStringList());  // 304 to 40, sown on day 305
        GraficoResultados* g = v.grafico(QStringLiteral("Chart14"));
        v.findChild<QAction*>(QStringLiteral("EjeFecha1"))->trigger();
        QCOMPARE(g->ejeInferior()->titleText(), QStringLiteral("Fecha"));
        QStringList etiquetas;
        for (const auto& [x, etiqueta] : g->marcasInferiores()) {
            etiquetas << etiqueta;
            // Each label is the date of its day.
            QCOMPARE(pradelia::ui::textoDia(int(x), 304).section(QLatin1Char('('), 1).left(2),
                     etiqueta.section(QLatin1Char(' '), 0, 0).rightJustified(2, QLatin1Char('0')));
        }
        QVERIFY2(etiquetas.contains(QStringLiteral("1 dic")) &&
                     etiquetas.contains(QStringLiteral("1 ene")),
                 qPrintable(etiquetas.join(QLatin1Char(','))));

        v.findChild<QAction*>(QStringLiteral("EjeDiasDesdeSiembra1"))->trigger();
        QCOMPARE(g->ejeInferior()->titleText(), QStringLiteral("Días después de la siembra"));
        bool siembra = false;
        QStringList marcas;
        for (const auto& [x, etiqueta] : g->marcasInferiores()) {
            marcas << QStringLiteral("%1@%2").arg(etiqueta).arg(x);
            if (etiqueta == QStringLiteral("0")) siembra = qAbs(x - 2) < 1e-9;  // day 305
        }
        QVERIFY2(siembra, qPrintable(marcas.join(QLatin1Char(' '))));
        v.close();
    }
    TForm1 v(dir_.path());
    QVERIFY(v.findChild<QAction*>(QStringLiteral("EjeDiasDesdeSiembra1"))->isChecked());
    v.findChild<QAction*>(QStringLiteral("EjeDiaSimulacion1"))->trigger();
    QCOMPARE(v.grafico(QStringLiteral("Chart14"))->ejeInferior()->titleText(),
             QStringLiteral("Día de simulación"));
}

// Sunflower sets its own density and row spacing: their fields rest, and say
// why, while it is chosen; each crop's usual density shows under the field.
void TestUsoVentana::girasolSinDensidad() {
    TForm1 v(dir_.path());
    for (const char* campo : {"Edit6", "EditEsp"}) QVERIFY(edit(v, campo)->isEnabled());
    boton(v, "RadioButton5")->click();
    for (const char* campo : {"Edit6", "EditEsp"}) {
        QVERIFY(!edit(v, campo)->isEnabled());
        QVERIFY(edit(v, campo)->toolTip().startsWith(QStringLiteral("El girasol ")));
    }
    boton(v, "RadioButton4")->click();
    for (const char* campo : {"Edit6", "EditEsp"}) QVERIFY(edit(v, campo)->isEnabled());

    // Soybean keeps maize's 7 plants/m², shows its own usual range beside
    // the field, and the summary line warns after the run.
    auto* usual = v.findChild<QLabel*>(QStringLiteral("LabelUsualEdit6"));
    QCOMPARE(usual->text(), QStringLiteral("Usual: 25 a 40 plantas/m² en soja"));
    QCOMPARE(edit(v, "Edit6")->text(), QStringLiteral("7"));
    QCOMPARE(soporte::calcular(v), QStringList());
    const QString resumen = v.findChild<QLabel*>(QStringLiteral("LabelResumen"))->text();
    QVERIFY2(resumen.contains(QStringLiteral("Atención")) &&
                 resumen.contains(QStringLiteral("25 a 40 plantas/m² en soja")),
             qPrintable(resumen));
    soporte::escribir(v, "Edit6", QStringLiteral("30"));
    QCOMPARE(soporte::calcular(v), QStringList());
    QVERIFY(!v.findChild<QLabel*>(QStringLiteral("LabelResumen"))->text().contains("Atención"));
    boton(v, "RadioButton3")->click();
    QCOMPARE(usual->text(), QStringLiteral("Usual: 6 a 9 plantas/m² en maíz"));
}

// One decimal separator in the session: the charts' labels follow the
// locale, like the summary line.
void TestUsoVentana::separadorDeLaSesion() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    TForm1 v(dir_.path());
    QCOMPARE(soporte::calcular(v), QStringList());
    for (GraficoResultados* g : v.findChildren<GraficoResultados*>()) {
        QVERIFY(g->chart()->localizeNumbers());
        QCOMPARE(g->chart()->locale().decimalPoint(), QStringLiteral(","));
    }
    QVERIFY(
        v.findChild<QLabel*>(QStringLiteral("LabelResumen"))->text().contains(QLatin1Char(',')));
}

// F1 opens the help window; it names every parameter with its label, option,
// unit and meaning, and every daily output with its unit, as the catalogues
// have them today.
void TestUsoVentana::ayuda() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    QTest::keyClick(&v, Qt::Key_F1);
    auto* ventana = v.findChild<pradelia::ui::VentanaAyuda*>();
    QVERIFY(ventana && ventana->isVisible());
    const QString texto = ventana->texto()->toPlainText();
    for (const pradelia::DescripcionParametro& d : pradelia::catalogoParametros())
        for (const char* parte :
             {pradelia::etiquetaEnVentana(d), d.opcion, d.unidad, d.significado})
            QVERIFY2(texto.contains(QString::fromUtf8(parte)), parte);
    for (const pradelia::DescripcionSalida& s : pradelia::catalogoSalidas())
        for (const char* parte : {s.nombre, s.unidad, s.significado})
            QVERIFY2(texto.contains(QString::fromUtf8(parte)), parte);
    for (const char* seccion : {"La ventana", "Parámetros", "Salidas diarias", "El modelo",
                                "Manchón de gramón", "Agua del suelo"})
        QVERIFY2(texto.contains(QString::fromUtf8(seccion)), seccion);
    v.close();
}

// Hovering near a point tells its series, day, date and value.
void TestUsoVentana::valorAlPasar() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    GraficoResultados* g = v.grafico(QStringLiteral("Chart14"));
    auto* serie = soporte::serie(v, Serie::LineSeries73);
    const QPointF punto = soporte::puntos(v, Serie::LineSeries73)[49];  // day 50
    QCOMPARE(punto.x(), 50.0);
    const QPointF enVista =
        g->mapFromScene(g->chart()->mapToScene(g->chart()->mapToPosition(punto, serie)));
    const QString texto = g->textoPuntoCercano(enVista + QPointF(1, 1));
    // Day 50 of a season that starts on Julian day 304 is Julian day 353.
    const QString fecha = QDate(2001, 1, 1).addDays(352).toString(QStringLiteral("dd/MM"));
    QCOMPARE(fecha, QStringLiteral("19/12"));
    QVERIFY2(texto.contains(QStringLiteral("Día 50 (19/12)")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("Superficie gramón (m²)")), qPrintable(texto));
    QVERIFY2(texto.contains(QLocale().toString(punto.y(), 'g', 5)), qPrintable(texto));
    QVERIFY(g->textoPuntoCercano(QPointF(1, 1)).isEmpty());
}

// A click on a legend entry hides its series and the axis follows the rest;
// a second click shows it again.
void TestUsoVentana::leyendaOcultaSerie() {
    TForm1 v(dir_.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    v.findChild<QAction*>(QStringLiteral("Gramon1"))->trigger();
    GraficoResultados* g = v.grafico(QStringLiteral("Chart4"));
    auto* crecimiento = soporte::serie(v, Serie::LineSeries14);
    QLegendMarker* marca = g->chart()->legend()->markers(crecimiento).front();
    const double antes = g->ejeDerecho()->max();
    emit marca->clicked();
    QVERIFY(!crecimiento->isVisible());
    QVERIFY(marca->isVisible());
    QCOMPARE(g->ejeDerecho()->min(), 0.0);
    QVERIFY(g->ejeDerecho()->max() <= antes);
    emit marca->clicked();
    QVERIFY(crecimiento->isVisible());
    QCOMPARE(g->ejeDerecho()->max(), antes);
}

void TestUsoVentana::girasol() {
    TForm1 v(dir_.path());
    auto* girasol = boton(v, "RadioButton5");
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(girasol->isVisible());
    girasol->setChecked(true);
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(v.resultado().parametros.cultivo, pradelia::Cultivo::Girasol);
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("LabelCultivo1"))->text(),
             QString::fromStdString(v.resultado().etiquetaCultivo));
    double iaf = 0;
    for (const QPointF& p : soporte::puntos(v, Serie::Series15)) iaf = qMax(iaf, p.y());
    QVERIFY(iaf > 0);
}

// What the window shows when it is closed comes back in the next session.
void TestUsoVentana::parametrosRecordados() {
    {
        TForm1 v(dir_.path());
        soporte::escribir(v, "Edit4", QStringLiteral("320"));
        soporte::escribir(v, "Edit6", QStringLiteral("8,5"));
        soporte::escribir(v, "EditComLlen", QStringLiteral("120"));
        boton(v, "RadioButton4")->setChecked(true);
        boton(v, "CheckBox5")->setChecked(false);
        v.close();
    }
    TForm1 v(dir_.path());
    QCOMPARE(edit(v, "Edit4")->text(), QStringLiteral("320"));
    QCOMPARE(edit(v, "Edit6")->text(), QStringLiteral("8,5"));
    QCOMPARE(edit(v, "EditComLlen")->text(), QStringLiteral("120"));
    QCOMPARE(edit(v, "Edit1")->text(), QStringLiteral("304"));
    QVERIFY(boton(v, "RadioButton4")->isChecked());
    QVERIFY(!boton(v, "CheckBox5")->isChecked());
    // Back to the defaults for the tests that follow.
    v.aplicarValores(pradelia::ui::valoresPorDefecto());
    v.close();
}

// "Guardar parámetros…" writes the base-parameter table; "Abrir
// parámetros…" brings the window back to it.
void TestUsoVentana::archivoParametros() {
    TForm1 v(dir_.path());
    soporte::escribir(v, "Edit4", QStringLiteral("320"));
    soporte::escribir(v, "Edit6", QStringLiteral("7,5"));
    boton(v, "RadioButton5")->setChecked(true);
    const QString archivo = dir_.filePath(QStringLiteral("parametros.toml"));
    QCOMPARE(v.guardarParametros(archivo), QString());
    const QString texto = QString::fromUtf8(contenido(archivo));
    for (const char* linea : {"[parametros]", "fecha-siembra = 320", "densidad = 7.5",
                              "cultivo = 'girasol'", "dia-ini = 304", "sin-agua = false"})
        QVERIFY2(texto.contains(QLatin1String(linea)) ||
                     texto.contains(QString::fromLatin1(linea).replace('\'', '"')),
                 qPrintable(texto));

    soporte::escribir(v, "Edit4", QStringLiteral("1"));
    soporte::escribir(v, "Edit6", QStringLiteral("1"));
    boton(v, "RadioButton3")->setChecked(true);
    QCOMPARE(v.abrirParametros(archivo), QString());
    QCOMPARE(edit(v, "Edit4")->text(), QStringLiteral("320"));
    QCOMPARE(edit(v, "Edit6")->text(), QStringLiteral("7.5"));
    QVERIFY(boton(v, "RadioButton5")->isChecked());
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(v.resultado().parametros.fechaSiembra, 320);

    // The weather source and year go with the parameters, relative to the
    // file when beside it, and come back with them.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("clima")));
    const QString wth = dir_.filePath(QStringLiteral("clima"));
    for (const char* f : {"CNPE8501.WTH", "CNPE8601.WTH"})
        QFile::copy(QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima/") + QLatin1String(f),
                    wth + QLatin1Char('/') + QLatin1String(f));
    QCOMPARE(v.usarClima({wth}, 1985), QString());
    QCOMPARE(v.guardarParametros(archivo), QString());
    const QString conClima = QString::fromUtf8(contenido(archivo));
    QVERIFY2(conClima.contains(QStringLiteral("anio = 1985")), qPrintable(conClima));
    QVERIFY2(conClima.contains(QStringLiteral("clima = 'clima'")) ||
                 conClima.contains(QStringLiteral("clima = \"clima\"")),
             qPrintable(conClima));
    QCOMPARE(v.usarClima({}, 0), QString());
    QCOMPARE(v.abrirParametros(archivo), QString());
    QCOMPARE(v.clima().anio, 1985);
    QCOMPARE(QFileInfo(v.clima().rutas.value(0)).canonicalFilePath(),
             QFileInfo(wth).canonicalFilePath());
    QCOMPARE(v.usarClima({}, 0), QString());

    // The model's coefficients of a [coeficientes] table run the season, the
    // report's footer names them, and they are saved back; a file without
    // the table brings the defaults back.
    {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[parametros]\nfecha-siembra = 320\n[coeficientes]\neurGramon = 2.5\n");
    }
    QCOMPARE(v.abrirParametros(archivo), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(v.resultado().parametros.coef.eurGramon, 2.5);
    QVERIFY(contenido(dir_.filePath(QStringLiteral("salida1.htm"))).contains("eurGramon"));
    QCOMPARE(v.guardarParametros(archivo), QString());
    const QString conCoeficientes = QString::fromUtf8(contenido(archivo));
    QVERIFY2(conCoeficientes.contains(QStringLiteral("[coeficientes]\neurGramon = 2.5")),
             qPrintable(conCoeficientes));
    {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[parametros]\nfecha-siembra = 320\n");
    }
    QCOMPARE(v.abrirParametros(archivo), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(v.resultado().parametros.coef.eurGramon, pradelia::CoeficientesModelo{}.eurGramon);
    QVERIFY(!contenido(dir_.filePath(QStringLiteral("salida1.htm"))).contains("eurGramon"));
}

void TestUsoVentana::archivoParametrosRechazado_data() {
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("clave desconocida")
        << QByteArray("[parametros]\ndensidad = 9\ndensida = 8\n") << "línea 3: «densida»";
    QTest::newRow("clave cercana a una conocida")
        << QByteArray("[parametros]\nfecha-sienbra = 300\n") << "¿Quiso decir «fecha-siembra»?";
    QTest::newRow("archivo de escenarios")
        << QByteArray(
               "anios = [1975, 1982]\n[parametros]\ndensidad = 9\n[factores]\n"
               "densidad = [7, 9]\n")
        << "es un archivo de escenarios, no de parámetros: ábralo con «Escenarios";
    QTest::newRow("clima que no existe")
        << QByteArray("clima = \"no-existe.WTH\"\nanio = 1985\n[parametros]\ndensidad = 9\n")
        << "el clima no se pudo usar";
    QTest::newRow("texto en un número")
        << QByteArray("[parametros]\ndensidad = \"9\"\n") << "«densidad» debe ser un número";
    QTest::newRow("día con fracción") << QByteArray("[parametros]\nfecha-siembra = 300.5\n")
                                      << "«fecha-siembra» debe ser un número entero";
    QTest::newRow("cultivo desconocido")
        << QByteArray("[parametros]\ncultivo = \"trigo\"\n") << "«cultivo»";
    QTest::newRow("sin tabla") << QByteArray("densidad = 9\n") << "[parametros]";
    QTest::newRow("no es TOML") << QByteArray("[parametros]\ndensidad = = 9\n") << "línea 2";
    QTest::newRow("opción que la ventana no ofrece")
        << QByteArray("[parametros]\nlabranzas = true\n") << "«labranzas»";
    QTest::newRow("coeficiente desconocido")
        << QByteArray("[parametros]\n[coeficientes]\neurGramn = 3\n")
        << "línea 3: Coeficiente desconocido \"eurGramn\"; ¿quiso decir \"eurGramon\"?";
    QTest::newRow("coeficiente fuera de rango")
        << QByteArray("[parametros]\n[coeficientes]\neurGramon = 80\n")
        << "línea 3: eurGramon debe ser de 0.5 a 8";
    QTest::newRow("coeficiente con texto")
        << QByteArray("[parametros]\n[coeficientes]\neurGramon = \"3\"\n")
        << "«eurGramon» debe ser un número";
    QTest::newRow("nombre con acento")
        << QByteArray("[parametros]\naño = 1\n") << "línea 2: un carácter no ASCII";
}

// A file that cannot be read whole changes nothing in the window.
void TestUsoVentana::archivoParametrosRechazado() {
    QFETCH(QByteArray, texto);
    QFETCH(QString, mensaje);
    const QString archivo = dir_.filePath(QStringLiteral("malo.toml"));
    {
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    TForm1 v(dir_.path());
    const auto antes = v.valores();
    const QString error = v.abrirParametros(archivo);
    QVERIFY2(error.contains(mensaje), qPrintable(error));
    QCOMPARE(v.valores().numeros, antes.numeros);
    QCOMPARE(v.valores().cultivo, antes.cultivo);
    QCOMPARE(v.coeficientes().eurGramon, antes.coeficientes.eurGramon);
}

// "Tabla de resultados" before any run says so instead of doing nothing.
void TestUsoVentana::tablaSinReporte() {
    QTemporaryDir vacio;
    TForm1 v(vacio.path());
    soporte::CierreMensajes cierre;
    v.findChild<QPushButton*>(QStringLiteral("Button7"))->click();
    QCOMPARE(cierre.textos.size(), 1);
    QVERIFY2(cierre.textos.front().contains(QStringLiteral("Calcular")),
             qPrintable(cierre.textos.front()));
}

// Without a browser "Tabla de resultados" opens the table of the program:
// every daily output with its unit, the date beside the Julian day, the
// same numbers "Exportar CSV…" writes.
void TestUsoVentana::tablaSinNavegador() {
    TForm1 v(dir_.path());
    const auto anterior = TForm1::abrirUrl;
    TForm1::abrirUrl = [](const QUrl&) { return false; };
    auto restaurar = qScopeGuard([&] { TForm1::abrirUrl = anterior; });
    QCOMPARE(soporte::calcular(v), QStringList());
    soporte::CierreMensajes cierre;
    v.findChild<QPushButton*>(QStringLiteral("Button7"))->click();
    QCOMPARE(cierre.textos, QStringList());
    auto* tabla = v.tablaResultados();
    QVERIFY(tabla && tabla->isVisible());
    QStandardItemModel* m = tabla->modelo();
    QCOMPARE(m->rowCount(), 101);
    QStringList encabezados;
    for (int c = 0; c < m->columnCount(); ++c)
        encabezados << m->headerData(c, Qt::Horizontal).toString();
    QVERIFY2(encabezados.contains(QStringLiteral("pp (mm)")), qPrintable(encabezados.join(',')));
    QVERIFY(encabezados.contains(QStringLiteral("supGramon (m²)")));
    const int fecha = int(encabezados.indexOf(QStringLiteral("fecha (dd/mm)")));
    QCOMPARE(fecha, int(encabezados.indexOf(QStringLiteral("diaJuliano (día juliano)"))) + 1);
    // Every output header carries its unit, from the output catalogue.
    for (const pradelia::DescripcionSalida& s : pradelia::catalogoSalidas())
        QVERIFY2(encabezados.contains(QStringLiteral("%1 (%2)").arg(QLatin1String(s.nombre),
                                                                    QString::fromUtf8(s.unidad))),
                 s.nombre);
    QCOMPARE(m->item(0, fecha)->text(), QStringLiteral("31/10"));  // Julian day 304
    const int lluvia = int(encabezados.indexOf(QStringLiteral("pp (mm)")));
    QCOMPARE(m->item(16, lluvia)->data(Qt::DisplayRole).toDouble(),
             double(v.resultado().estado->pp[17]));

    // Copied selection: headers, then tab-separated values.
    tabla->vista()->selectionModel()->select(m->index(16, lluvia), QItemSelectionModel::Select);
    QCOMPARE(tabla->textoSeleccion(),
             QStringLiteral("pp (mm)\n") + m->item(16, lluvia)->data(Qt::DisplayRole).toString());

    // "fecha" sorts by the day in the season, across the new year.
    tabla->vista()->sortByColumn(fecha, Qt::DescendingOrder);
    QCOMPARE(m->item(0, fecha)->text(), QStringLiteral("08/02"));  // Julian day 39
    tabla->vista()->sortByColumn(fecha, Qt::AscendingOrder);
    QCOMPARE(m->item(0, fecha)->text(), QStringLiteral("31/10"));
    // Copied numbers are written as the cells show them: the locale's comma.
    tabla->vista()->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
    tabla->vista()->selectionModel()->clearSelection();
    const int etoCol = int(encabezados.indexOf(QStringLiteral("eto (mm)")));
    QVERIFY(etoCol >= 0);
    tabla->vista()->selectionModel()->select(m->index(40, etoCol), QItemSelectionModel::Select);
    const QString copia = tabla->textoSeleccion().section(QLatin1Char('\n'), 1);
    QVERIFY2(copia.contains(QLatin1Char(',')) && !copia.contains(QLatin1Char('.')),
             qPrintable(copia));

    const QString csv = dir_.filePath(QStringLiteral("salida.csv"));
    QCOMPARE(v.exportarCsv(csv), QString());
    QCOMPARE(contenido(csv),
             QByteArray::fromStdString(pradelia::generarCsv(*v.resultado().estado)));
    // Beside it, its sidecar: the columns in order, each with its unit, and
    // the weather the run read.
    const QJsonObject esquema = QJsonDocument::fromJson(contenido(csv + ".json")).object();
    QStringList nombres;
    for (const QJsonValue campo : esquema[QStringLiteral("fields")].toArray()) {
        nombres << campo[QStringLiteral("name")].toString();
        QVERIFY(!campo[QStringLiteral("unit")].toString().isEmpty());
    }
    QCOMPARE(nombres.join(QLatin1Char(',')),
             QString::fromUtf8(contenido(csv).left(contenido(csv).indexOf('\n'))));
    QVERIFY(QJsonDocument(esquema[QStringLiteral("pradelia")][QStringLiteral("entradas")].toArray())
                .toJson()
                .contains("weather.dat"));
}

// A DSSAT folder and a year: the runs take their weather from it, the
// status bar says so, a year outside the source changes nothing, and the
// choice comes back in the next session.
void TestUsoVentana::climaDatado() {
    const QString carpeta = QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima");
    {
        TForm1 v(dir_.path());
        QCOMPARE(soporte::calcular(v), QStringList());
        const double lluviaDat = pradelia::ui::resumirCorrida(*v.resultado().estado).lluvia;
        QCOMPARE(v.usarClima({carpeta}, 1985), QString());
        QVERIFY(estado(v).contains(QStringLiteral("DSSAT")));
        QVERIFY(estado(v).contains(QStringLiteral("Año: 1985")));
        QCOMPARE(soporte::calcular(v), QStringList());
        QCOMPARE(v.resultado().anioClima, 1985);
        QVERIFY(pradelia::ui::resumirCorrida(*v.resultado().estado).lluvia != lluviaDat);

        const QString error = v.usarClima({carpeta}, 1900);
        QVERIFY2(error.contains(QStringLiteral("1967")), qPrintable(error));
        QCOMPARE(v.clima().anio, 1985);
        QVERIFY(!v.usarClima({dir_.filePath(QStringLiteral("no-existe"))}, 1985).isEmpty());
        QCOMPARE(v.clima().anio, 1985);
        v.close();
    }
    TForm1 v(dir_.path());
    QCOMPARE(v.clima().anio, 1985);
    QCOMPARE(v.clima().rutas, QStringList{carpeta});
    QCOMPARE(v.usarClima({}, 0), QString());  // back to weather.dat
    QVERIFY(estado(v).contains(QStringLiteral("Clima: weather.dat")));
    v.close();
}

// "Archivo › Observados…": the measured points on the charts of their
// variable, in the chart's unit, on their simulation day, with error bars
// where the file gives a deviation; the summary line has the fit to them.
// They follow the run's season: another year meets none of them.
void TestUsoVentana::observados() {
    TForm1 v(dir_.path());
    const QString malo = dir_.filePath(QStringLiteral("obs-malo.csv"));
    {
        QFile f(malo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anio,dia,variable,valor\n1986,320,radio,1\n");
    }
    const QString error = v.abrirObservados(malo);
    QVERIFY2(error.contains(QStringLiteral("línea 2, variable")), qPrintable(error));
    QVERIFY(!v.observados().cargados());

    QCOMPARE(v.abrirObservados(QStringLiteral(PRADELIA_EXAMPLES_DIR "/observados/gramon_1986.csv")),
             QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    const pradelia::DescripcionSerie& area = pradelia::describir(Serie::LineSeries73);
    GraficoResultados* g = v.grafico(QString::fromLatin1(area.grafico.data(), area.grafico.size()));
    QScatterSeries* puntos = nullptr;
    for (QAbstractSeries* s : g->chart()->series())
        if (s->objectName() == QStringLiteral("Observados_LineSeries73"))
            puntos = qobject_cast<QScatterSeries*>(s);
    QVERIFY(puntos);
    // The file's first row: 1986, day 314, 0.121 m² ± 0.01; the season
    // starts on day 304.
    const double factor = pradelia::ui::factorSerie(Serie::LineSeries73);
    QCOMPARE(puntos->at(0), QPointF(11, 0.121 * factor));
    int barras = 0;
    for (QAbstractSeries* s : g->chart()->series())
        if (s->objectName() == QStringLiteral("ErrorObservado")) {
            const auto* barra = static_cast<QLineSeries*>(s);
            if (barra->at(0).x() == 11) {
                QCOMPARE(barra->at(0).y(), (0.121 - 0.01) * factor);
                QCOMPARE(barra->at(1).y(), (0.121 + 0.01) * factor);
            }
            ++barras;
        }
    QVERIFY(barras >= puntos->count());
    // RMSE of the area against the run's own values of those days.
    const pradelia::EstadoCorrida& e = *v.resultado().estado;
    double suma = 0;
    for (const QPointF& p : puntos->points()) {
        const double simulado = e.gramon.supGramon[int(p.x())];
        suma += std::pow(simulado - p.y() / factor, 2);
    }
    const QString rmse = QLocale().toString(std::sqrt(suma / puntos->count()), 'g', 3);
    auto* linea = v.findChild<QLabel*>(QStringLiteral("LabelResumen"));
    QVERIFY2(linea->text().contains(QStringLiteral("Observados (gramon_1986.csv): ")),
             qPrintable(linea->text()));
    QVERIFY2(linea->text().contains(
                 QStringLiteral("Superficie del manchón de gramón (m²) (n = %1): RMSE %2 m², d ")
                     .arg(puntos->count())
                     .arg(rmse)),
             qPrintable(linea->text()));

    const QString carpeta = QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima");
    QCOMPARE(v.usarClima({carpeta}, 1985), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    QVERIFY2(linea->text().contains(QStringLiteral("ninguna observación cae en la temporada de "
                                                   "esta corrida (1985)")),
             qPrintable(linea->text()));
    QCOMPARE(v.observados().series().size(), 0);
    QCOMPARE(v.usarClima({carpeta}, 1986), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    QVERIFY(v.observados().series().size() > 0);
    QVERIFY(linea->text().contains(QStringLiteral("Superficie del manchón de gramón (m²) (n = ")));

    v.quitarObservados();
    QCOMPARE(v.observados().series().size(), 0);
    QVERIFY(!linea->text().contains(QStringLiteral("Observados")));

    // weather.dat has no years: observations of two seasons cannot all be
    // this run's, and the line says how to choose one.
    QCOMPARE(v.usarClima({}, 0), QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    const QString dos = dir_.filePath(QStringLiteral("obs-dos.csv"));
    {
        QFile f(dos);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anio,dia,variable,valor\n1985,320,supGramon,1\n1986,320,supGramon,1\n");
    }
    QCOMPARE(v.abrirObservados(dos), QString());
    QVERIFY2(
        linea->text().contains(QStringLiteral("elija un clima con años en «Archivo › Clima…»")),
        qPrintable(linea->text()));
    QCOMPARE(v.observados().series().size(), 0);
    v.quitarObservados();
}

// The dialog offers the years whose whole season the source holds.
void TestUsoVentana::dialogoClima() {
    pradelia::ui::DialogoClima dialogo({}, 304, 40);
    // The pickers start in the working directory, then beside the source.
    dialogo.setCarpetaInicial(dir_.path());
    QCOMPARE(dialogo.carpetaDeBusqueda(), dir_.path());
    dialogo.usarRutas({QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima/CNPE8501.WTH")});
    QCOMPARE(dialogo.carpetaDeBusqueda(),
             QFileInfo(QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima")).absoluteFilePath());
    dialogo.usarRutas({QStringLiteral(PRADELIA_EXAMPLES_DIR "/clima")});
    auto* anios = dialogo.findChild<QComboBox*>(QStringLiteral("AniosClima"));
    QVERIFY(anios->findData(1967) >= 0 && anios->findData(1985) >= 0);
    QCOMPARE(anios->findData(2007), -1);  // the last file ends in June: no 2007/08 season
    anios->setCurrentIndex(anios->findData(1985));
    QCOMPARE(dialogo.eleccion().anio, 1985);
    QVERIFY(dialogo.eleccion().fuente);
}

// Qt's own dialogs speak Spanish under a Spanish locale.
void TestUsoVentana::traduccionesQt() {
    QVERIFY(pradelia::ui::cargarTraduccionesQt(*QCoreApplication::instance(),
                                               QLocale(QLocale::Spanish, QLocale::Argentina)));
    QDialogButtonBox botones(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

// For the README: PRADELIA_CAPTURAS=dir saves the window after a default
// run, after three sowing dates compared (two pinned), and the scenario
// panel's labelled box plot and exceedance curves for the example file.
void TestUsoVentana::capturas() {
    if (!qEnvironmentVariableIsSet("PRADELIA_CAPTURAS"))
        QSKIP("PRADELIA_CAPTURAS no está definida");
    const QDir destino(qEnvironmentVariable("PRADELIA_CAPTURAS"));
    QDir(dir_.path()).mkdir(QStringLiteral("ejemplos"));
    const QString trabajo = dir_.filePath(QStringLiteral("ejemplos"));
    for (const char* nombre : {"weather.dat", "soil.dat", "coordenadas.dat"})
        QFile::copy(dir_.filePath(QLatin1String(nombre)),
                    trabajo + QLatin1Char('/') + QLatin1String(nombre));
    TForm1 v(trabajo);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-corrida.png"))));
    QAction* fijar = v.findChild<QAction*>(QStringLiteral("FijarCorrida1"));
    fijar->trigger();
    soporte::escribir(v, "Edit4", QStringLiteral("320"));
    QCOMPARE(soporte::calcular(v), QStringList());
    fijar->trigger();
    soporte::escribir(v, "Edit4", QStringLiteral("335"));
    QCOMPARE(soporte::calcular(v), QStringList());
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-comparacion.png"))));
    v.quitarCorridasFijadas();
    soporte::escribir(v, "Edit4", QStringLiteral("305"));
    QCOMPARE(v.abrirObservados(QStringLiteral(PRADELIA_EXAMPLES_DIR "/observados/gramon_1986.csv")),
             QString());
    QCOMPARE(soporte::calcular(v), QStringList());
    QTest::qWait(300);
    QVERIFY(v.grab().save(destino.filePath(QStringLiteral("ventana-observados.png"))));
    v.quitarObservados();

    pradelia::ui::PanelEscenarios panel(v.resultado().parametros, trabajo);
    panel.resize(1180, 760);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.abrirEscenarios(
                 QStringLiteral(PRADELIA_EXAMPLES_DIR "/escenarios/siembra_densidad.toml")),
             QString());
    QSignalSpy terminado(&panel, &pradelia::ui::PanelEscenarios::terminado);
    panel.correr();
    QVERIFY(terminado.wait(120000));
    auto* pestanias = panel.findChild<QTabWidget*>();
    pestanias->setCurrentIndex(0);
    QTest::qWait(300);
    QVERIFY(panel.grab().save(destino.filePath(QStringLiteral("escenarios-cajas.png"))));
    pestanias->setCurrentIndex(1);
    QTest::qWait(300);
    QVERIFY(panel.grab().save(destino.filePath(QStringLiteral("escenarios-excedencia.png"))));

    pradelia::ui::PanelSensibilidad sensibilidad(trabajo);
    sensibilidad.resize(1000, 640);
    sensibilidad.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sensibilidad));
    QCOMPARE(sensibilidad.abrir(
                 QStringLiteral(PRADELIA_EXAMPLES_DIR "/sensibilidad/gramon_siembra.toml")),
             QString());
    QSignalSpy estudio(&sensibilidad, &pradelia::ui::PanelSensibilidad::terminado);
    sensibilidad.correr();
    QVERIFY(estudio.wait(300000));
    QTest::qWait(300);
    QVERIFY(sensibilidad.grab().save(destino.filePath(QStringLiteral("sensibilidad.png"))));
}

QTEST_MAIN(TestUsoVentana)
#include "test_uso_ventana.moc"
