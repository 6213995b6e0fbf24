// The "Sensibilidad" panel: a study file runs on a worker thread and its
// indices are the command line's, drawn as bars sorted by importance with
// their intervals; Cancel leaves no indices; a bad file is answered with the
// reader's message.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <cmath>

#include "etiquetas_eje.h"
#include "textos_grafico.h"
#include "ui/menu_escenarios.h"
#include "ui/panel_sensibilidad.h"
#include "ui/ventana_principal.h"

using pradelia::ui::PanelSensibilidad;

namespace {

// The examples directory, fixed at build time; the study files written below point their weather
// and soil at it, and the window in elMenuAbreElPanel uses it as its working directory.
const QString kEjemplos = QStringLiteral(PRADELIA_EXAMPLES_DIR);

// Writes estudio.toml into dir with two years (1981 to 1982), three factors and two results,
// putting the method in %2 and the whole sample line in %3. It returns the path, or an empty
// string when the file cannot be opened for writing.
QString escribirEstudio(const QTemporaryDir& dir, const QString& metodo, const QString& muestras) {
    const QString ruta = dir.filePath(QStringLiteral("estudio.toml"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QStringLiteral("clima = \"%1/clima\"\n"
                           "anios = { desde = 1981, hasta = 1982 }\n"
                           "suelo = \"%1/soil.dat\"\n"
                           "[sensibilidad]\n"
                           "metodo = \"%2\"\n"
                           "%3\n"
                           "semilla = 3\n"
                           "resultados = [\"supGramon_final\", \"biomasaSubtDia_final\"]\n"
                           "[sensibilidad.factores]\n"
                           "fecha-siembra = { desde = 290, hasta = 320 }\n"
                           "coef.eurGramon = { desde = 2.5, hasta = 5 }\n"
                           "densidad = { desde = 5, hasta = 9 }\n")
                .arg(kEjemplos, metodo, muestras)
                .toUtf8());
    // f closes when it leaves scope here, so the text is on disk before the caller hands the path
    // to abrir.
    return ruta;
}

// Runs the study and waits up to 60 s. It is true only if terminado came within that time and its
// first argument was true.
bool correr(PanelSensibilidad& panel) {
    // The spy is made before correr() starts the worker, so an early emission is still counted.
    QSignalSpy terminado(&panel, &PanelSensibilidad::terminado);
    panel.correr();
    return terminado.wait(60000) && terminado.first().first().toBool();
}

}  // namespace

// Each slot builds its own panel or window on its own QTemporaryDir, so no case reads another's
// files.
class TestPanelSensibilidad : public QObject {
    Q_OBJECT

  private slots:
    // agregarMenuEscenarios puts the actions into the window's menus. Triggering the action found
    // by its object name must leave a visible PanelSensibilidad among the window's children, which
    // is closed again at the end.
    void elMenuAbreElPanel() {
        TForm1 ventana(kEjemplos);
        pradelia::ui::agregarMenuEscenarios(ventana);
        auto* accion = ventana.findChild<QAction*>(QStringLiteral("AccionSensibilidad"));
        QVERIFY(accion);
        QCOMPARE(accion->text(), QStringLiteral("Sensibilidad…"));
        accion->trigger();
        auto* panel = ventana.findChild<PanelSensibilidad*>();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        panel->close();
    }

    // Sobol: the indices are those of `pradelia-cli sensibilidad` for the
    // same file; the bars are ST and S1 of each factor, sorted by ST, named
    // by the factor's label and unit, with a whisker per interval.
    void sobolComoLaLineaDeComandos() {
        QTemporaryDir dir;
        const QString estudio =
            escribirEstudio(dir, QStringLiteral("sobol"), QStringLiteral("muestras = 16"));
        PanelSensibilidad panel(dir.path());
        QCOMPARE(panel.abrir(estudio), QString());
        // Before "Correr", the panel says what it will run.
        const QStringList descripcion = panel.descripcion()->text().split(QLatin1Char('\n'));
        QCOMPARE(descripcion.size(), 3);
        // Sobol needs N × (k + 2) points. Here 16 × (3 + 2) = 80 points, and 80 × 2 years = 160
        // seasons.
        QCOMPARE(descripcion[0],
                 QStringLiteral("Sobol (índices S1 y ST), N = 16 filas base: 16 × (3 factores + "
                                "2) = 80 puntos × 2 años (1981 a 1982) = 160 temporadas."));
        // Only the start of the factor line is fixed; on failure the whole line is printed.
        QVERIFY2(descripcion[1].startsWith(
                     QStringLiteral("Factores: Fecha de siembra (día juliano) de 290 a 320; "
                                    "Eficiencia de uso de la radiación del gramón")),
                 qPrintable(descripcion[1]));
        QCOMPARE(descripcion[2],
                 QStringLiteral("Resultados: Superficie del manchón al final de la temporada "
                                "(m²); Biomasa subterránea del manchón al final de la temporada "
                                "(g). Índices de la media de los años."));
        QVERIFY(correr(panel));

        // The command line reads the same file with one thread and writes into dir/salida, where
        // indices.csv is read back below.
        QProcess cli;
        cli.start(QStringLiteral(PRADELIA_CLI_PATH),
                  {QStringLiteral("sensibilidad"), estudio, QStringLiteral("--salida"),
                   dir.filePath(QStringLiteral("salida")), QStringLiteral("--hilos"),
                   QStringLiteral("1")});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QFile tabla(dir.filePath(QStringLiteral("salida/indices.csv")));
        QVERIFY(tabla.open(QIODevice::ReadOnly));
        const QStringList lineas =
            QString::fromUtf8(tabla.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // indices.csv has one header line, so the panel holds one index per remaining line, in the
        // same order.
        QCOMPARE(qsizetype(panel.indices().size()), lineas.size() - 1);
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const QStringList c = lineas[i].split(QLatin1Char(','));
            const auto& f = panel.indices()[std::size_t(i - 1)];
            QCOMPARE(c[2], QString::fromStdString(f.factor));
            QCOMPARE(c[3], QString::fromStdString(f.indice));
            // The tolerance is relative above 1 and absolute below it: a value of 0.42 may differ
            // by 1e-6, a value of 3 by 3e-6.
            QVERIFY2(std::abs(c[5].toDouble() - f.valor) <= 1e-6 * std::max(1.0, std::abs(f.valor)),
                     qPrintable(lineas[i]));
        }

        QChart* g = panel.grafico()->chart();
        // The most important factor on top: the last category.
        auto* barras = qobject_cast<QHorizontalBarSeries*>(g->series().first());
        QVERIFY(barras);
        QCOMPARE(barras->count(), 2);
        // Set 1 is ST and set 0 is S1.
        QVERIFY(barras->barSets()[1]->label().startsWith(QStringLiteral("ST")));
        QVERIFY(barras->barSets()[0]->label().startsWith(QStringLiteral("S1")));
        const QBarSet* st = barras->barSets()[1];
        QCOMPARE(st->count(), 3);
        // ST must not decrease from one category to the next, so the largest ST ends up in the top
        // bar.
        for (int i = 1; i < st->count(); ++i) QVERIFY(st->at(i - 1) <= st->at(i));
        auto* categorias = qobject_cast<QBarCategoryAxis*>(g->axes(Qt::Vertical).first());
        QVERIFY(categorias);
        // Factors by the catalogue's label or meaning, and unit, never by
        // the file's code name.
        QStringList nombres;
        // Category labels may carry markup. QTextDocument turns them into plain text, and
        // simplified() folds line breaks and runs of spaces, so only the visible words are
        // compared.
        for (const QString& c : categorias->categories()) {
            QTextDocument d;
            d.setHtml(c);
            nombres << d.toPlainText().simplified();
        }
        QVERIFY2(nombres.contains(QStringLiteral("Densidad (Pl/m2)")) &&
                     nombres.contains(QStringLiteral("Eficiencia de uso de la radiación del "
                                                     "gramón (g por MJ de PAR interceptada) "
                                                     "(g/MJ PAR)")),
                 qPrintable(nombres.join(QLatin1Char('|'))));
        QCOMPARE(panel.resultado()->itemText(0),
                 QStringLiteral("Superficie del manchón al final de la temporada (m²)"));
        int bigotes = 0;
        for (QAbstractSeries* s : g->series()) bigotes += qobject_cast<QLineSeries*>(s) != nullptr;
        // One line series per bar: 2 sets × 3 factors = 6 whiskers.
        QCOMPARE(bigotes, 6);  // ST and S1 of three factors
        QVERIFY(panel.leyenda()->text().contains(QStringLiteral("Suma de S1")));

        // The label and clipping checks need the panel laid out on screen.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(soporte::etiquetasDibujadas(panel.grafico(), Qt::AlignBottom));
        QVERIFY2(soporte::textosCortados(panel.grafico()).isEmpty(),
                 qPrintable(soporte::textosCortados(panel.grafico()).join(" | ")));
        // The second result redraws the chart.
        panel.resultado()->setCurrentIndex(1);
        // The title is read right after the index changes, with no event loop turn in between.
        QVERIFY(g->title().contains(QStringLiteral("subterránea")));
    }

    // Morris: μ* sorts the factors, σ stands beside it.
    void morris() {
        // Morris with 6 trajectories of 4 levels over the same three factors and two years.
        QTemporaryDir dir;
        const QString estudio =
            escribirEstudio(dir, QStringLiteral("morris"),
                            QStringLiteral("muestras = { trayectorias = 6, niveles = 4 }"));
        PanelSensibilidad panel(dir.path());
        QCOMPARE(panel.abrir(estudio), QString());
        QVERIFY(correr(panel));
        auto* barras =
            qobject_cast<QHorizontalBarSeries*>(panel.grafico()->chart()->series().first());
        // As with Sobol, set 1 holds the ordering measure (μ*), sorted ascending so the largest is
        // the top bar, and set 0 holds σ.
        QVERIFY(barras->barSets()[1]->label().startsWith(QStringLiteral("μ*")));
        QVERIFY(barras->barSets()[0]->label().startsWith(QStringLiteral("σ")));
        const QBarSet* mu = barras->barSets()[1];
        for (int i = 1; i < mu->count(); ++i) QVERIFY(mu->at(i - 1) <= mu->at(i));
    }

    // A coefficient without a unit says so; a study of every year of the
    // weather counts them before it runs.
    void morrisSinAniosDados() {
        // The file has no anios key, and densidad is given as a list of three levels instead of a
        // range.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("estudio.toml"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("clima = \"%1/clima\"\n"
                               "suelo = \"%1/soil.dat\"\n"
                               "[sensibilidad]\nmetodo = \"morris\"\n"
                               "muestras = { trayectorias = 6, niveles = 4 }\n"
                               "resultados = [\"supGramon_final\"]\n"
                               "[sensibilidad.factores]\n"
                               "coef.aguaAGramon = { desde = 2, hasta = 4.5 }\n"
                               "densidad = [5, 7, 9]\n")
                    .arg(kEjemplos)
                    .toUtf8());
        f.close();
        PanelSensibilidad panel(dir.path());
        // Before any file is opened, the description asks for one.
        QVERIFY(panel.descripcion()->text().contains(QStringLiteral("Abrir")));
        QCOMPARE(panel.abrir(ruta), QString());
        const QString texto = panel.descripcion()->text();
        // 2 factors + 1 = 3 points per trajectory, × 6 trajectories = 18 points. The year count
        // and the first and last years come from the weather, so they are captured, not fixed.
        const QRegularExpression forma(QStringLiteral(
            "^Morris \\(μ\\* y σ\\), r = 6 trayectorias de 4 niveles: 6 × \\(2 factores \\+ "
            "1\\) = 18 puntos × (\\d+) años \\(\\d+ a \\d+\\) = (\\d+) temporadas\\."));
        const QRegularExpressionMatch m = forma.match(texto);
        QVERIFY2(m.hasMatch(), qPrintable(texto));
        QVERIFY(m.captured(1).toInt() > 30);  // the example's weather, 1967 to 2007
        // Seasons are points times years: 40 years would give 18 × 40 = 720.
        QCOMPARE(m.captured(2).toInt(), 18 * m.captured(1).toInt());
        // aguaAGramon has no unit, so it is shown as "(adimensional)"; only the lower bound of its
        // range is fixed here.
        QVERIFY2(texto.contains(QStringLiteral("(adimensional) de 2 a ")) &&
                     texto.contains(QStringLiteral("Densidad (Pl/m2): 5, 7, 9")),
                 qPrintable(texto));
    }

    // 4096 base rows give 4096 × 5 = 20480 points × 2 years = 40960 seasons, so the run is still
    // going when cancelar is called.
    void canceladaSinIndices() {
        QTemporaryDir dir;
        const QString estudio =
            escribirEstudio(dir, QStringLiteral("sobol"), QStringLiteral("muestras = 4096"));
        PanelSensibilidad panel(dir.path());
        QCOMPARE(panel.abrir(estudio), QString());
        QSignalSpy terminado(&panel, &PanelSensibilidad::terminado);
        panel.correr();
        QVERIFY(panel.corriendo());
        panel.cancelar();
        QVERIFY(terminado.wait(60000));
        // A cancelled run emits terminado(false), keeps no indices and says so in the message.
        QCOMPARE(terminado.first().first().toBool(), false);
        QVERIFY(panel.indices().empty());
        QVERIFY(panel.mensaje()->text().startsWith(QStringLiteral("Cancelado")));
    }

    // The file names an unknown method, "fourier", and a weather path "x".
    void archivoMalo() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("malo.toml"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("clima = \"x\"\n[sensibilidad]\nmetodo = \"fourier\"\n");
        f.close();
        PanelSensibilidad panel(dir.path());
        const QString error = panel.abrir(ruta);
        // The reader's error must name the file.
        QVERIFY2(error.contains(QStringLiteral("malo.toml")), qPrintable(error));
        // The path field stays empty, so the refused file is never shown as the open study.
        QVERIFY(panel.archivo()->text().isEmpty());
    }
};

// QTEST_MAIN creates the application object the widgets need and runs each private slot in
// declaration order.
QTEST_MAIN(TestPanelSensibilidad)
#include "test_panel_sensibilidad.moc"
