// Runs from the window: "Calcular" on a working directory fills every chart
// with exactly the points the model recorded, the run log with its lines and
// the crop heading; refusals leave the outputs empty and the report untouched.
#include <QCheckBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QValueAxis>
#include <ctime>
#include <sstream>

#include "io/corrida_en_directorio.h"
#include "soporte_ui.h"

using pradelia::Serie;

namespace {

QByteArray contenido(const QString& archivo) {
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The same season run straight through the model, for comparison.
std::unique_ptr<pradelia::ResultadoCorrida> correrModelo(const pradelia::ParametrosCorrida& p) {
    QTemporaryDir dir;
    auto r = std::make_unique<pradelia::ResultadoCorrida>();
    if (!soporte::copiarEjemplos(dir)) return nullptr;
    std::ostringstream consola;
    const auto d = pradelia::correrEnDirectorio(p, dir.path().toStdString(), 1, *r, consola);
    return d.hecha() ? std::move(r) : nullptr;
}

int lineasMemo(const TForm1& v) {
    const QString texto = v.findChild<QPlainTextEdit*>(QStringLiteral("ResultMemo"))->toPlainText();
    return texto.isEmpty() ? 0 : int(texto.count(QLatin1Char('\n'))) + 1;
}

double tiempoCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool todoVacio(const TForm1& v) {
    for (const auto& d : pradelia::catalogoSeries())
        if (!soporte::puntos(v, d.serie).isEmpty()) return false;
    return lineasMemo(v) == 0;
}

}  // namespace

class AperturaArchivos : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void abrir(const QUrl& url) { urls.append(url); }
};

class TestCorridaVentana : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void corrida_data();
    void corrida();
    void rechazo_data();
    void rechazo();
    void rechazoSinReportePrevio();
    void reporteNoEscribible();
    void avisosNoBloquean();
    void localeConComa();
    void botones_data();
    void botones();
};

void TestCorridaVentana::corrida_data() {
    QTest::addColumn<QString>("cultivo");
    QTest::addColumn<bool>("agua");
    QTest::addColumn<int>("diaFin");
    QTest::addColumn<int>("dias");
    QTest::addColumn<int>("puntosAgua");
    QTest::newRow("defecto") << "maiz" << true << 40 << 101 << 101;
    QTest::newRow("soja") << "soja" << true << 40 << 101 << 101;
    QTest::newRow("girasol") << "girasol" << true << 40 << 101 << 101;
    QTest::newRow("sin factor agua") << "maiz" << false << 40 << 101 << 0;
    QTest::newRow("temporada corta") << "maiz" << true << 20 << 81 << 81;
}

// Every row follows a default run in the same window, so each also shows that
// a second run empties every series before refilling it.
void TestCorridaVentana::corrida() {
    QFETCH(QString, cultivo);
    QFETCH(bool, agua);
    QFETCH(int, diaFin);
    QFETCH(int, dias);
    QFETCH(int, puntosAgua);

    QTemporaryDir dir;
    QVERIFY(soporte::copiarEjemplos(dir));
    TForm1 v(dir.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(soporte::puntos(v, Serie::LineSeries73).size(), 101);

    pradelia::ParametrosCorrida p;
    p.diaFin = diaFin;
    p.considerarFactorAgua = agua;
    p.cultivo = cultivo == "soja"      ? pradelia::Cultivo::Soja
                : cultivo == "girasol" ? pradelia::Cultivo::Girasol
                                       : pradelia::Cultivo::Maiz;
    soporte::escribir(v, "Edit2", QString::number(diaFin));
    v.findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->setChecked(agua);
    v.findChild<QRadioButton*>(cultivo == "soja"      ? QStringLiteral("RadioButton4")
                               : cultivo == "girasol" ? QStringLiteral("RadioButton5")
                                                      : QStringLiteral("RadioButton3"))
        ->setChecked(true);

    // From the click to the main view painted with the new points; the
    // thread's processor time too, which the machine's load does not inflate.
    QElapsedTimer reloj;
    reloj.start();
    const double cpu0 = tiempoCpuMs();
    QCOMPARE(soporte::calcular(v), QStringList());
    const double cpuCorrida = tiempoCpuMs() - cpu0;
    const qint64 corrida = reloj.elapsed();
    // The pending layouts and repaints of the shown charts.
    QCoreApplication::processEvents();
    qInfo(
        "Calcular: corrida y series %lld ms (cpu %.0f ms); vista principal repintada %lld ms "
        "(cpu %.0f ms)",
        corrida, cpuCorrida, reloj.elapsed(), tiempoCpuMs() - cpu0);

    const auto ref = correrModelo(p);
    QVERIFY(ref);
    for (const auto& d : pradelia::catalogoSeries()) {
        const QList<QPointF> dibujados = soporte::puntos(v, d.serie);
        const auto& esperados = ref->puntos(d.serie);
        QVERIFY2(dibujados.size() == qsizetype(esperados.size()),
                 qPrintable(soporte::nombre(d.serie)));
        for (std::size_t i = 0; i < esperados.size(); ++i) {
            const QPointF& q = dibujados[qsizetype(i)];
            // The window shows some quantities in another unit (cm² as m²).
            QVERIFY2(qAbs(q.x() - esperados[i].x) < 1e-9 &&
                         q.y() == esperados[i].y * pradelia::ui::factorSerie(d.serie),
                     qPrintable(QStringLiteral("%1[%2]").arg(soporte::nombre(d.serie)).arg(i)));
        }
        QCOMPARE(soporte::serie(v, d.serie)->isVisible(), d.dibujada);
    }

    // Counts the season fixes, whatever the model's values.
    QCOMPARE(soporte::puntos(v, Serie::LineSeries73).size(), dias);
    QCOMPARE(soporte::puntos(v, Serie::Series3).size(), dias);
    QCOMPARE(soporte::puntos(v, Serie::LineSeries36).size(), dias);
    QCOMPARE(soporte::puntos(v, Serie::LineSeries32).size(), puntosAgua);
    QCOMPARE(soporte::puntos(v, Serie::LineSeries8).size(), 2 * puntosAgua);
    if (agua) {
        // Every point of day d at x = d, soil water and rain as the rest.
        for (Serie s : {Serie::Series9, Serie::LineSeries43, Serie::LineSeries22, Serie::Series3}) {
            const QList<QPointF> pts = soporte::puntos(v, s);
            QCOMPARE(pts.size(), qsizetype(dias));
            for (qsizetype i = 0; i < pts.size(); ++i) QCOMPARE(pts[i].x(), double(i + 1));
        }
    }

    QCOMPARE(lineasMemo(v), int(ref->registro.entradas().size()));
    const QString heading = v.findChild<QLabel*>(QStringLiteral("LabelCultivo1"))->text();
    QCOMPARE(heading, ref->etiquetaCultivo.empty() ? QStringLiteral("Salidas Cultivo")
                                                   : QString::fromStdString(ref->etiquetaCultivo));
    if (cultivo == "maiz") QCOMPARE(heading, QStringLiteral("Cultivo: Maíz"));
    // The crop panel adds the chart of the run's own crop, and only that one.
    QCOMPARE(v.grafico(QStringLiteral("ChartSoja"))->isHidden(), cultivo != "soja");
    QCOMPARE(v.grafico(QStringLiteral("ChartGirasol"))->isHidden(), cultivo != "girasol");

    // Axes are fitted after feeding (panel charts when their panel shows):
    // the series lie within them, "from 0" axes start at 0, fixed ones stay.
    auto maximoY = [&](Serie id) {
        double m = 0;
        for (const QPointF& q : soporte::puntos(v, id)) m = qMax(m, q.y());
        return m;
    };
    auto* g14 = v.grafico(QStringLiteral("Chart14"));
    QVERIFY(g14->ejeIzquierdo()->max() >= maximoY(Serie::LineSeries73));
    QVERIFY(g14->ejeDerecho()->max() >= maximoY(Serie::Series15));
    QCOMPARE(g14->ejeInferior()->min(), 1.0);
    QCOMPARE(g14->ejeInferior()->max(), double(dias));
    v.findChild<QAction*>(QStringLiteral("AguaUtil1"))->trigger();
    auto* g19 = v.grafico(QStringLiteral("Chart19"));
    QCOMPARE(g19->ejeIzquierdo()->min(), 0.0);
    QCOMPARE(g19->ejeInferior()->min(), 0.0);
    QVERIFY(g19->ejeIzquierdo()->max() >= maximoY(Serie::LineSeries32));
    if (!agua) {
        // Areas emptied by this run leave nothing in the plot, not even a
        // stray line of their colour at the origin.
        QCoreApplication::processEvents();
        const QImage imagen = g19->grab().toImage();
        const QRect zona = g19->chart()->plotArea().toAlignedRect().adjusted(-3, -3, 3, 3);
        int pintados = 0;
        for (int y = zona.top(); y <= zona.bottom(); ++y)
            for (int x = zona.left(); x <= zona.right(); ++x) {
                const QColor c = imagen.pixelColor(x, y);
                if (c.red() > 160 && c.green() < 100 && c.blue() < 100) ++pintados;
            }
        QCOMPARE(pintados, 0);
    }
    v.findChild<QAction*>(QStringLiteral("AguaenSuelo21"))->trigger();
    QCOMPARE(v.grafico(QStringLiteral("Chart12"))->ejeIzquierdo()->min(), 0.0);
    QCOMPARE(v.grafico(QStringLiteral("Chart12"))->ejeIzquierdo()->max(), 0.5);
    v.findChild<QAction*>(QStringLiteral("Resultados1"))->trigger();

    // For the documentation: PRADELIA_CAPTURAS=dir saves the window after a
    // default run, in the default view and on every panel of the menu.
    if (QTest::currentDataTag() == QLatin1String("defecto") &&
        qEnvironmentVariableIsSet("PRADELIA_CAPTURAS")) {
        const QDir destino(qEnvironmentVariable("PRADELIA_CAPTURAS"));
        for (const char* item : {"Resultados1", "Gramon1", "ModeloCultivo1", "AguaUtil1",
                                 "AguaenSuelo21", "EvaporacionSuelo1", "Soja1"}) {
            v.findChild<QAction*>(QLatin1String(item))->trigger();
            QVERIFY(v.grab().save(destino.filePath(QLatin1String(item) + QStringLiteral(".png"))));
        }
        v.findChild<QPushButton*>(QStringLiteral("Button6"))->click();
        v.findChild<QAction*>(QStringLiteral("Resultados1"))->trigger();
        v.findChild<QAction*>(QStringLiteral("Acercade1"))->trigger();
        auto* acerca = v.findChild<QWidget*>(QStringLiteral("TForm3"));
        QVERIFY(acerca->grab().save(destino.filePath(QStringLiteral("Acercade1.png"))));
        acerca->close();
    }
}

void TestCorridaVentana::rechazo_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("borrar");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("vacia");  // the refusal empties the charts and the log
    QTest::newRow("densidad no numérica") << "Edit6"
                                          << "abc"
                                          << ""
                                          << "Densidad (Pl/m2): «abc»" << false;
    QTest::newRow("día vacío") << "Edit1"
                               << ""
                               << ""
                               << "Día Inicio Simulación (jul): está vacío." << false;
    QTest::newRow("día juliano 400") << "Edit2"
                                     << "400"
                                     << ""
                                     << "Día Fin Simulación (jul): debe ser" << false;
    QTest::newRow("escala 0") << "Edit3"
                              << "0"
                              << ""
                              << "Escala" << false;
    // A missing input file is found by the run, which then empties the outputs.
    QTest::newRow("sin weather.dat") << ""
                                     << ""
                                     << "weather.dat"
                                     << "weather.dat" << true;
    QTest::newRow("sin soil.dat") << ""
                                  << ""
                                  << "soil.dat"
                                  << "soil.dat" << true;
}

// After a good run, a refused one shows one message naming the field or the
// file and leaves the report as it was; a refused field (not a number, empty
// or out of its range) leaves the previous charts and log too.
void TestCorridaVentana::rechazo() {
    QFETCH(QString, control);
    QFETCH(QString, texto);
    QFETCH(QString, borrar);
    QFETCH(QString, mensaje);
    QFETCH(bool, vacia);

    QTemporaryDir dir;
    QVERIFY(soporte::copiarEjemplos(dir));
    TForm1 v(dir.path());
    QCOMPARE(soporte::calcular(v), QStringList());
    const QString reporte = dir.filePath(QStringLiteral("salida1.htm"));
    const QByteArray antes = contenido(reporte);
    QVERIFY(!antes.isEmpty());
    QVERIFY(!todoVacio(v));

    // The previous report must stay byte for byte: make it differ from what a
    // run would write.
    {
        QFile f(reporte);
        QVERIFY(f.open(QIODevice::Append));
        f.write("<!-- anterior -->\n");
    }
    const QByteArray marcado = contenido(reporte);
    if (!control.isEmpty()) soporte::escribir(v, control.toLatin1().constData(), texto);
    if (!borrar.isEmpty()) QVERIFY(QFile::remove(dir.filePath(borrar)));

    const QStringList mensajes = soporte::calcular(v);
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes.front().contains(mensaje), qPrintable(mensajes.front()));
    QCOMPARE(todoVacio(v), vacia);
    QCOMPARE(contenido(reporte), marcado);
}

void TestCorridaVentana::rechazoSinReportePrevio() {
    QTemporaryDir dir;
    QVERIFY(soporte::copiarEjemplos(dir));
    TForm1 v(dir.path());
    soporte::escribir(v, "Edit6", QStringLiteral("siete"));
    const QStringList mensajes = soporte::calcular(v);
    QCOMPARE(mensajes.size(), 1);
    QVERIFY(mensajes.front().contains(QStringLiteral("Densidad (Pl/m2):")));
    QVERIFY(mensajes.front().contains(QStringLiteral("siete")));
    QVERIFY(todoVacio(v));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The season ran, so its charts show; the report failure is told by name.
void TestCorridaVentana::reporteNoEscribible() {
    QTemporaryDir dir;
    QVERIFY(soporte::copiarEjemplos(dir));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("salida1.htm")));
    TForm1 v(dir.path());
    const QStringList mensajes = soporte::calcular(v);
    QCOMPARE(mensajes.size(), 1);
    QVERIFY2(mensajes.front().contains(QStringLiteral("salida1.htm")),
             qPrintable(mensajes.front()));
    QCOMPARE(soporte::puntos(v, Serie::LineSeries73).size(), 101);
    QVERIFY(lineasMemo(v) > 0);
}

// Ignored input does not stop the run: it is told in a window that leaves
// the main one usable, and the next clean run takes it away.
void TestCorridaVentana::avisosNoBloquean() {
    QTemporaryDir dir;
    QVERIFY(soporte::copiarEjemplos(dir));
    {
        QFile clima(dir.filePath(QStringLiteral("weather.dat")));
        QVERIFY(clima.open(QIODevice::Append));
        clima.write("366   8.1  17.9  13.2   0.0\n");
    }
    TForm1 v(dir.path());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(soporte::puntos(v, Serie::LineSeries73).size(), 101);
    auto* avisos = v.findChild<QMessageBox*>(QStringLiteral("MensajeAvisos"));
    QVERIFY(avisos && avisos->isVisible());
    QCOMPARE(avisos->windowModality(), Qt::NonModal);
    QVERIFY(avisos->informativeText().contains(QStringLiteral("weather.dat")));

    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("weather.dat"))));
    QVERIFY(QFile::copy(QStringLiteral(PRADELIA_EXAMPLES_DIR "/weather.dat"),
                        dir.filePath(QStringLiteral("weather.dat"))));
    QCOMPARE(soporte::calcular(v), QStringList());
    QTRY_VERIFY(!v.findChild<QMessageBox*>(QStringLiteral("MensajeAvisos")));
}

// Edits are read with the user's locale, and the run log writes reals with
// its decimal separator.
void TestCorridaVentana::localeConComa() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    auto restaurar = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });

    QTemporaryDir dir;
    QVERIFY(soporte::copiarEjemplos(dir));
    TForm1 v(dir.path());
    soporte::escribir(v, "Edit6", QStringLiteral("7,5"));
    soporte::escribir(v, "Edit1", QStringLiteral("304,9"));
    soporte::escribir(v, "EditSinGrilla", QStringLiteral("20,5"));
    QCOMPARE(soporte::calcular(v), QStringList());
    QCOMPARE(v.resultado().parametros.densidad, 7.5f);
    QCOMPARE(v.resultado().parametros.diaIni, 304);

    const QStringList lineas = v.findChild<QPlainTextEdit*>(QStringLiteral("ResultMemo"))
                                   ->toPlainText()
                                   .split(QLatin1Char('\n'));
    QCOMPARE(lineas.last(), QStringLiteral("20,5"));  // the initial radius closes the log
    for (const QString& linea : lineas)
        QVERIFY2(!QRegularExpression(QStringLiteral("^-?\\d+\\.\\d")).match(linea).hasMatch(),
                 qPrintable(linea));
}

void TestCorridaVentana::botones_data() {
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("Tabla de resultados") << "Button7"
                                         << "salida1.htm";
    QTest::newRow("Sal2") << "Button8"
                          << "salidasim.htm";
    QTest::newRow("Salida") << "Button1"
                            << "";
}

void TestCorridaVentana::botones() {
    QFETCH(QString, boton);
    QFETCH(QString, archivo);
    QTemporaryDir dir;
    QFile reporte(dir.filePath(QStringLiteral("salida1.htm")));
    QVERIFY(reporte.open(QIODevice::WriteOnly));
    reporte.close();
    TForm1 v(dir.path());
    AperturaArchivos apertura;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &apertura, "abrir");
    auto quitar = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });

    const QList<QUrl> esperadas =
        archivo.isEmpty() ? QList<QUrl>()
                          : QList<QUrl>{QUrl::fromLocalFile(QDir(dir.path()).filePath(archivo))};
    if (boton == QLatin1String("Button7")) {
        // A report left by an earlier session is not shown as this one's.
        soporte::CierreMensajes cierre;
        v.findChild<QPushButton*>(boton)->click();
        QCOMPARE(apertura.urls, QList<QUrl>());
        QVERIFY(
            cierre.textos.value(0).contains(QStringLiteral("no hay una corrida en esta sesión")));
        QVERIFY(soporte::copiarEjemplos(dir));
        QCOMPARE(soporte::calcular(v), QStringList());
    }
    v.findChild<QPushButton*>(boton)->click();
    QCOMPARE(apertura.urls, esperadas);
}

QTEST_MAIN(TestCorridaVentana)
#include "test_corrida_ventana.moc"
