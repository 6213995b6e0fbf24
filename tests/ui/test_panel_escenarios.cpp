// The "Escenarios" panel: its fields make a scenario file, the count follows
// the ticks, a run goes on a worker thread and fills the box plot, the summary
// table and the grid of medians; Cancel stops it; the file saves and loads.
#include <QAction>
#include <QBarCategoryAxis>
#include <QBoxPlotSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "etiquetas_eje.h"
#include "textos_grafico.h"
#include "ui/menu_escenarios.h"
#include "ui/panel_escenarios.h"
#include "ui/ventana_principal.h"

using pradelia::ui::PanelEscenarios;

namespace {

// The example data directory comes from the build; tests read climate and soil from it and give it
// to panels as their base folder.
const QString kEjemplos = QStringLiteral(PRADELIA_EXAMPLES_DIR);

// Finds the factor row whose first column shows the name, writes its values into column 4 and
// ticks it; if no row has that name, the failure is recorded.
void marcar(PanelEscenarios& panel, const QString& nombre, const QString& valores) {
    QTableWidget* t = panel.factores();
    for (int fila = 0; fila < t->rowCount(); ++fila)
        if (t->item(fila, 0)->text() == nombre) {
            t->item(fila, 4)->setText(valores);
            t->item(fila, 0)->setCheckState(Qt::Checked);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("sin fila ") + nombre));
}

// The year range is inclusive: 1981 to 1983 counts as 3 years in the scenario count.
void prepararPergamino(PanelEscenarios& panel, int desde, int hasta) {
    panel.clima()->setText(kEjemplos + QStringLiteral("/clima"));
    panel.suelo()->setText(kEjemplos + QStringLiteral("/soil.dat"));
    panel.anioDesde()->setValue(desde);
    panel.anioHasta()->setValue(hasta);
}

// The spy exists before correr, so an early terminado signal is not missed. The result is true
// only if the run finishes within 60 s and the signal's first argument is true.
bool correrHastaElFin(PanelEscenarios& panel) {
    QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
    panel.correr();
    return terminado.wait(60000) && terminado.first().first().toBool();
}

// The box plot is the chart's first series; value(0) gives null on an empty chart instead of
// failing.
QBoxPlotSeries* serieCajas(const PanelEscenarios& panel) {
    return qobject_cast<QBoxPlotSeries*>(panel.cajas()->chart()->series().value(0));
}

// The text of the rich-text labels Qt Charts draws, as plain lines.
QString textoPlano(const QString& html) {
    // Qt Charts titles can hold HTML, so they are converted to plain text, with line breaks as
    // newlines, before lengths or endings are compared.
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// The texts drawn under the box plot's plot area, left to right: the box
// labels, then the title under them.
QStringList rotulosBajoLasCajas(const PanelEscenarios& panel) {
    QChart* g = panel.cajas()->chart();
    // The bottom of the plot area in scene coordinates; only texts whose top is at or below it
    // count as under the boxes.
    const double abajo = g->mapToScene(g->plotArea()).boundingRect().bottom();
    QList<soporte::TextoDibujado> bajo;
    for (const auto& t : soporte::textosDibujados(panel.cajas()))
        if (t.lugar.top() >= abajo) bajo << t;
    // Texts whose tops differ by more than 2 px belong to different rows and sort top to bottom;
    // otherwise they sort left to right, so small baseline shifts do not reorder a row.
    std::sort(bajo.begin(), bajo.end(), [](const auto& a, const auto& b) {
        return std::abs(a.lugar.top() - b.lugar.top()) > 2 ? a.lugar.top() < b.lugar.top()
                                                           : a.lugar.left() < b.lugar.left();
    });
    QStringList textos;
    for (const auto& t : bajo) textos << t.texto;
    return textos;
}

}  // namespace

class TestPanelEscenarios : public QObject {
    Q_OBJECT

  private slots:
    // The menu must add an action named AccionEscenarios and a top-level "Escenarios" entry;
    // triggering it must show a panel inside the window with the soil file preset from the
    // window's folder.
    void elMenuAbreElPanel() {
        TForm1 ventana(kEjemplos);
        pradelia::ui::agregarMenuEscenarios(ventana);
        auto* accion = ventana.findChild<QAction*>(QStringLiteral("AccionEscenarios"));
        QVERIFY(accion);
        bool enLaBarra = false;
        for (QAction* a : ventana.menuBar()->actions())
            enLaBarra |= a->text() == QStringLiteral("Escenarios");
        QVERIFY(enLaBarra);
        accion->trigger();
        auto* panel = ventana.findChild<PanelEscenarios*>();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->suelo()->text(), kEjemplos + QStringLiteral("/soil.dat"));
    }

    // Two sowing dates times densities 5:9:2 (5, 7, 9) give 6 scenarios; over 1981 to 1983 that is
    // 6 × 3 = 18 seasons.
    void correrLlenaCajasResumenYGrilla() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1983);
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("305, 320"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5:9:2"));
        QCOMPARE(panel.conteo()->text(), QStringLiteral("6 escenarios × 3 años = 18 temporadas"));

        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        // Pressing the button, not calling correr, checks that the button is wired to the run.
        QTest::mouseClick(panel.botonCorrer(), Qt::LeftButton);
        QVERIFY(terminado.wait(20000));
        QCOMPARE(terminado.first().first().toBool(), true);
        QVERIFY(panel.mensaje()->text().isEmpty());
        // A finished run leaves no message and a full progress bar.
        QCOMPARE(panel.progreso()->value(), panel.progreso()->maximum());

        auto series = panel.cajas()->chart()->series();
        QCOMPARE(series.size(), 1);
        auto* cajas = qobject_cast<QBoxPlotSeries*>(series.first());
        QVERIFY(cajas);
        QCOMPARE(cajas->count(), 6);
        QCOMPARE(panel.resumen()->rowCount(), 6);
        // The summary's header tooltips name the underlying CSV column, here the years column.
        QCOMPARE(panel.resumen()->horizontalHeaderItem(3)->toolTip(),
                 QStringLiteral("Columna anios"));
        // Every scenario ran all 3 years.
        QCOMPARE(panel.resumen()->item(0, 3)->text(), QStringLiteral("3"));
        // Two factors: sowing dates down, densities across, each cell the
        // scenario's median, which is the box's median.
        QCOMPARE(panel.grilla()->rowCount(), 2);
        QCOMPARE(panel.grilla()->columnCount(), 3);
        // Densities vary fastest in scenario order (305·5, 305·7, 305·9, 320·5, 320·7, …), so
        // index 4 is sowing 320 with density 7, shown at grid row 1, column 1.
        const auto* caja = cajas->boxSets().at(4);  // sowing 320, density 7
        QCOMPARE(panel.grilla()->item(1, 1)->text(),
                 QString::number(caja->at(QBoxSet::Median), 'g', 6));
        // Rows for different sowing dates are shaded differently.
        QVERIFY(panel.grilla()->item(0, 0)->background() !=
                panel.grilla()->item(1, 0)->background());
    }

    // 38 years and densities from 1 to 100 in steps of 0.05 make a run long enough that the cancel
    // click arrives before it finishes.
    void cancelarDetieneLaCorrida() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1968, 2005);
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("1:100:0.05"));
        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        panel.correr();
        // correr returns while the run continues on the worker, so the panel is still running and
        // Cancel is enabled.
        QVERIFY(panel.corriendo());
        QVERIFY(panel.botonCancelar()->isEnabled());
        QTest::mouseClick(panel.botonCancelar(), Qt::LeftButton);
        QVERIFY(terminado.wait(20000));
        // A cancelled run still emits terminado, with false.
        QCOMPARE(terminado.first().first().toBool(), false);
        QVERIFY2(panel.mensaje()->text().startsWith(QStringLiteral("Cancelado")),
                 qPrintable(panel.mensaje()->text()));
        // Nothing of the unfinished run is left to read.
        QVERIFY(panel.cajas()->chart()->series().isEmpty());
        QCOMPARE(panel.resumen()->rowCount(), 0);
        QVERIFY(!panel.botonGuardarResultados()->isEnabled());
        QVERIFY(panel.botonCorrer()->isEnabled());
    }

    // Values out of range are reported as soon as they are typed. correr then starts nothing, so
    // no terminado signal is emitted.
    void errorEnLosValoresSeMuestraSinCorrer() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1983);
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5, 500"));
        QVERIFY(panel.mensaje()->text().contains(QStringLiteral("fuera del rango")));
        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        panel.correr();
        QVERIFY(!panel.corriendo());
        QCOMPARE(terminado.size(), 0);
    }

    // An empty string from guardarEscenarios means success; 2 crops × 3 spacings is 6 scenarios,
    // and 1975 to 1980 is 6 years, so 36 seasons.
    void guardaYAbreElArchivo() {
        QTemporaryDir dir;
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1975, 1980);
        marcar(panel, QStringLiteral("cultivo"), QStringLiteral("maiz, soja"));
        marcar(panel, QStringLiteral("espaciamiento"), QStringLiteral("35, 52.5, 70"));
        const QString archivo = dir.filePath(QStringLiteral("e.toml"));
        QCOMPARE(panel.guardarEscenarios(archivo), QString());

        // Paths beside the file are written relative to it.
        QFile::copy(kEjemplos + QStringLiteral("/soil.dat"),
                    dir.filePath(QStringLiteral("soil.dat")));
        panel.suelo()->setText(dir.filePath(QStringLiteral("soil.dat")));
        QCOMPARE(panel.guardarEscenarios(archivo), QString());
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString guardado = QString::fromUtf8(f.readAll());
        QVERIFY2(guardado.contains(QStringLiteral("suelo = \"soil.dat\"")), qPrintable(guardado));

        // A second panel whose base folder is the file's folder must read the relative path back.
        PanelEscenarios otro({}, dir.path());
        QCOMPARE(otro.abrirEscenarios(archivo), QString());
        QCOMPARE(otro.textoEscenarios(), guardado);  // the file as it is
        QCOMPARE(otro.conteo()->text(), QStringLiteral("6 escenarios × 6 años = 36 temporadas"));
        // Opening a missing file returns a non-empty error text.
        QVERIFY(!otro.abrirEscenarios(dir.filePath(QStringLiteral("falta.toml"))).isEmpty());
    }

    // One file, run by the command line and by the panel: the same seasons
    // and the same summary, byte for byte; a year list, the seed and the
    // factors' order (which numbers the scenarios) survive an edit of the
    // fields too. The panel shows the file's base parameters.
    void mismasTablasQueLaLineaDeComandos() {
        // A separate folder holds copies of only the weather files for the listed years, plus the
        // soil, so both runs read the same inputs.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("clima")));
        for (const char* f : {"CNPE7501.WTH", "CNPE7601.WTH", "CNPE8201.WTH", "CNPE8301.WTH"})
            QVERIFY(QFile::copy(kEjemplos + QStringLiteral("/clima/") + QLatin1String(f),
                                dir.filePath(QStringLiteral("clima/")) + QLatin1String(f)));
        QVERIFY(QFile::copy(kEjemplos + QStringLiteral("/soil.dat"),
                            dir.filePath(QStringLiteral("soil.dat"))));
        const QString archivo = dir.filePath(QStringLiteral("e.toml"));
        {
            QFile f(archivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // anios is a list of two years, not a range; the base density is 9, and two factors
            // with two values each give 4 scenarios × 2 years = 8 seasons.
            f.write(
                "clima = \"clima\"\nanios = [1975, 1982]\nsuelo = \"soil.dat\"\n"
                "semilla = 7\n\n[parametros]\ndensidad = 9\n\n[factores]\n"
                "densidad = [6, 8]\nfecha-siembra = [300, 320]\n");
        }
        // Reads both output tables; a missing file becomes an empty string, so the comparison
        // fails instead of the test stopping.
        const auto tablas = [](const QString& carpeta) {
            QStringList t;
            for (const char* n : {"temporadas.csv", "resumen.csv"}) {
                QFile f(carpeta + QLatin1Char('/') + QLatin1String(n));
                t << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
            }
            return t;
        };
        // The command-line tool runs the same file with the escenarios command and writes to the
        // cli folder; it must exit with 0.
        QProcess cli;
        cli.start(QStringLiteral(PRADELIA_CLI_PATH),
                  {QStringLiteral("escenarios"), archivo, QStringLiteral("--salida"),
                   dir.filePath(QStringLiteral("cli"))});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QStringList esperadas = tablas(dir.filePath(QStringLiteral("cli")));
        // Each line ends in a newline, so the header and 4 scenarios give 5 newlines.
        QVERIFY(esperadas[1].count(QLatin1Char('\n')) == 5);  // header and 4 scenarios

        PanelEscenarios panel({}, dir.path());
        QCOMPARE(panel.abrirEscenarios(archivo), QString());
        QVERIFY2(panel.parametrosBase()->text().contains(QStringLiteral("densidad 9")),
                 qPrintable(panel.parametrosBase()->text()));
        QCOMPARE(panel.conteo()->text(), QStringLiteral("4 escenarios × 2 años = 8 temporadas"));
        // The first round runs the file as opened. The second runs what the fields rebuilt after
        // the untick and tick, and must still match the command line byte for byte.
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
            panel.correr();
            QVERIFY(terminado.wait(60000));
            QVERIFY(terminado.first().first().toBool());
            const QString salida = dir.filePath(QStringLiteral("panel%1").arg(vuelta));
            QCOMPARE(panel.guardarResultadosEn(salida), QString());
            QCOMPARE(tablas(salida), esperadas);
            QCOMPARE(panel.resumen()->rowCount(), 4);
            // Edit the fields (untick and tick a factor): the file they make
            // is the same experiment, and the results of before are gone.
            QTableWidget* t = panel.factores();
            for (int fila = 0; fila < t->rowCount(); ++fila)
                if (t->item(fila, 0)->text() == QStringLiteral("densidad")) {
                    // Unticking and ticking again leaves the same experiment, but any edit of the
                    // fields discards earlier results and says so.
                    t->item(fila, 0)->setCheckState(Qt::Unchecked);
                    t->item(fila, 0)->setCheckState(Qt::Checked);
                }
            QCOMPARE(panel.resumen()->rowCount(), 0);
            QVERIFY(panel.mensaje()->text().contains(QStringLiteral("se borraron")));
        }
    }

    // However many factor rows, the panel opens inside the screen; the
    // fields scroll to reach them.
    void abreEnLaPantalla() {
        PanelEscenarios panel({}, kEjemplos);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // availableGeometry leaves out areas such as task bars, so the whole panel frame must fit
        // inside what the screen offers.
        const QRect pantalla = panel.screen()->availableGeometry();
        QVERIFY2(pantalla.contains(panel.geometry()), qPrintable(QStringLiteral("%1x%2 en %3x%4")
                                                                     .arg(panel.width())
                                                                     .arg(panel.height())
                                                                     .arg(pantalla.width())
                                                                     .arg(pantalla.height())));
    }

    // The box plot names each box by its factor values, says what the box
    // and whiskers are, puts the result's name and unit on its axis; the
    // exceedance curves draw the scenarios chosen.
    void cajasYCurvasDeExcedencia() {
        PanelEscenarios panel({}, kEjemplos);
        // 1981 to 1984 gives 4 years; 2 dates × 2 densities give 4 boxes, labelled 1 to 4 in
        // scenario order.
        prepararPergamino(panel, 1981, 1984);
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("305, 320"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5, 7"));
        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        panel.correr();
        QVERIFY(terminado.wait(20000));
        auto* cajas = qobject_cast<QBoxPlotSeries*>(panel.cajas()->chart()->series().first());
        QStringList etiquetas;
        for (QBoxSet* c : cajas->boxSets()) etiquetas << c->label();
        QCOMPARE(etiquetas, (QStringList{"1", "2", "3", "4"}));
        panel.resize(900, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Labels are laid out after the plot area gets its size, so a short wait lets them move
        // into place.
        QTest::qWait(50);  // the labels follow the plot area
        // Four boxes have room for their values one under the other.
        QCOMPARE(rotulosBajoLasCajas(panel).mid(0, 4),
                 (QStringList{"305\n5", "305\n7", "320\n5", "320\n7"}));
        // Boxes 0 and 2 have different sowing dates, so their fill colours differ.
        QVERIFY(cajas->boxSets()[0]->brush().color() != cajas->boxSets()[2]->brush().color());
        QVERIFY(panel.leyendaCajas()->text().contains(QStringLiteral("cuartil")));
        QVERIFY(panel.leyendaCajas()->text().contains(QStringLiteral("mínimo y máximo")));
        auto* ejeY = qobject_cast<QValueAxis*>(panel.cajas()->chart()->axes(Qt::Vertical).first());
        QCOMPARE(ejeY->tickType(), QValueAxis::TicksDynamic);
        // Shown, the value axes have their labels drawn and titles that fit:
        // the result's meaning and unit, or shorter forms of it, never cut.
        panel.resize(900, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* pestanias = panel.findChild<QTabWidget*>();
        const QString unidad = QStringLiteral("m²");
        // Each chart is checked while its tab is visible: axis labels drawn on the left and
        // bottom, and every line of every axis title no wider than the plot area along that axis.
        for (QChartView* vista : {panel.cajas(), panel.excedencia()}) {
            pestanias->setCurrentWidget(vista);
            QCoreApplication::processEvents();
            QVERIFY2(soporte::etiquetasDibujadas(vista, Qt::AlignLeft),
                     qPrintable(vista->objectName()));
            QVERIFY2(soporte::etiquetasDibujadas(vista, Qt::AlignBottom),
                     qPrintable(vista->objectName()));
            for (QAbstractAxis* eje : vista->chart()->axes()) {
                const QRectF zona = vista->chart()->plotArea();
                const double largo =
                    eje->orientation() == Qt::Vertical ? zona.height() : zona.width();
                for (const QString& linea : textoPlano(eje->titleText()).split(QLatin1Char('\n')))
                    QVERIFY2(QFontMetricsF(eje->titleFont()).horizontalAdvance(linea) <= largo,
                             qPrintable(eje->titleText()));
            }
        }
        // The vertical title either ends with the unit in parentheses or, when shortened all the
        // way, is the unit alone.
        QVERIFY2(ejeY->titleText().endsWith(QStringLiteral("(m²)")) || ejeY->titleText() == unidad,
                 qPrintable(ejeY->titleText()));
        QVERIFY(
            textoPlano(panel.cajas()->chart()->title())
                .simplified()
                .endsWith(QStringLiteral("Superficie del manchón al final de la temporada (m²)")));

        QCOMPARE(panel.seleccionExcedencia()->count(), 4);
        auto curvas = panel.excedencia()->chart()->series();
        QCOMPARE(curvas.size(), 4);
        const auto puntos = qobject_cast<QLineSeries*>(curvas.first())->points();
        // With 4 years, the ranks over n + 1 = 5 give 80, 60, 40 and 20 percent, so the lowest
        // value is exceeded with 80 and the highest with 20.
        QCOMPARE(puntos.size(), 4);          // one a year
        QCOMPARE(puntos.first().y(), 80.0);  // the lowest year: 4 of 5
        QCOMPARE(puntos.last().y(), 20.0);
        // Unticking one scenario in the list removes its curve at once.
        panel.seleccionExcedencia()->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(panel.excedencia()->chart()->series().size(), 3);
    }
    // Three factors, 30 scenarios on a page of 30 boxes: at 1280 px and at
    // 900 px every box label is drawn whole inside the chart and names its
    // box (its factor values one under the other, or its number beside the
    // table of the page's values); hovering a box tells every factor value
    // and the box's statistics.
    void cajasDeTresFactoresSeIdentifican() {
        // 5 dates × 3 densities × 2 spacings is 30 scenarios, exactly one page of boxes.
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1983);
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("258, 274, 289, 305, 320"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5:9:2"));
        marcar(panel, QStringLiteral("espaciamiento"), QStringLiteral("52.5, 70"));
        QVERIFY(correrHastaElFin(panel));
        auto* pestanias = panel.findChild<QTabWidget*>();
        pestanias->setCurrentIndex(0);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QBoxPlotSeries* cajas = serieCajas(panel);
        QCOMPARE(cajas->count(), PanelEscenarios::kCajasPorPagina);
        for (const QSize tamanio : {QSize(1280, 780), QSize(900, 700)}) {
            panel.resize(tamanio);
            QTRY_VERIFY(panel.cajas()->chart()->plotArea().width() > 0);
            QTest::qWait(50);  // the labels follow the plot area's width
            const QString tam = QStringLiteral("%1 px: ").arg(tamanio.width());
            // QTRY retries until the layout settles; the failure message lists the texts found
            // cut.
            QTRY_VERIFY2(soporte::textosCortados(panel.cajas()).isEmpty(),
                         qPrintable(tam + soporte::textosCortados(panel.cajas()).join(" | ")));
            const QStringList rotulos = rotulosBajoLasCajas(panel);
            // Boxes too narrow for a number each are numbered every paso-th.
            const int paso = rotulos.size() > 2 && rotulos[0] == QStringLiteral("1")
                                 ? rotulos[1].toInt() - 1
                                 : 1;
            QVERIFY2(paso >= 1, qPrintable(tam + rotulos.join(" ")));
            // One label per paso-th box, rounded up, plus the axis title: 30 boxes with paso 3
            // give 10 + 1 = 11.
            QCOMPARE(rotulos.size(), (cajas->count() + paso - 1) / paso + 1);  // and the title
            QTableWidget* tabla = panel.tablaFactores();
            QCOMPARE(tabla->rowCount(), cajas->count());
            QCOMPARE(tabla->columnCount(), 4);
            for (int i = 0; i < cajas->count(); ++i) {
                const QStringList valores{tabla->item(i, 1)->text(), tabla->item(i, 2)->text(),
                                          tabla->item(i, 3)->text()};
                QCOMPARE(tabla->item(i, 0)->text(), QString::number(i + 1));
                // Only every paso-th box carries a label; label i / paso must be either that box's
                // number or its three factor values one per line.
                if (i % paso != 0) continue;
                QVERIFY2(rotulos[i / paso] == QString::number(i + 1) ||
                             rotulos[i / paso] == valores.join(QLatin1Char('\n')),
                         qPrintable(tam + rotulos[i / paso]));
            }
            // Box 7 is scenario 7: 274 · 5 · 52.5.
            QCOMPARE(tabla->item(6, 1)->text(), QStringLiteral("274"));
            QCOMPARE(tabla->item(6, 2)->text(), QStringLiteral("5"));
            QCOMPARE(tabla->item(6, 3)->text(), QStringLiteral("52.5"));
            // Every text's ink within the chart, and no two labels overlap.
            const QRectF grafico = panel.cajas()->chart()->sceneBoundingRect();
            const auto textos = soporte::textosDibujados(panel.cajas());
            for (const auto& t : textos)
                QVERIFY2(grafico.contains(t.lugar), qPrintable(tam + t.texto));
            for (int a = 0; a < textos.size(); ++a)
                for (int b = a + 1; b < textos.size(); ++b)
                    QVERIFY2(!textos[a].lugar.intersects(textos[b].lugar),
                             qPrintable(tam + textos[a].texto + " / " + textos[b].texto));
        }

        // Hovering box 7.
        QBoxSet* caja = cajas->boxSets().at(6);
        // The point at box index 6 and its median is mapped from chart to scene to viewport; the
        // mouse goes one pixel below it to land on the box.
        const QPointF enGrafico =
            panel.cajas()->chart()->mapToPosition(QPointF(6, caja->at(QBoxSet::Median)), cajas);
        const QPoint enVista =
            panel.cajas()->mapFromScene(panel.cajas()->chart()->mapToScene(enGrafico));
        QTest::mouseMove(panel.cajas()->viewport(), enVista + QPoint(0, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        const QString descripcion = QToolTip::text();
        for (const char* parte : {"Escenario 7 de 30", "Fecha de siembra", ": 274",
                                  "Densidad (Pl/m2): 5", "Espaciamiento", ": 52.5",
                                  "Superficie del manchón al final de la temporada (m²), "
                                  "3 años",
                                  "mediana", "p25", "p75", "máximo", "mínimo"})
            QVERIFY2(descripcion.contains(QString::fromUtf8(parte)), qPrintable(descripcion));
        // The tooltip formats the median with the default locale, unlike the grid's
        // QString::number, so the expected text is built the same way.
        QVERIFY2(descripcion.contains(QLocale().toString(caja->at(QBoxSet::Median), 'g', 6)),
                 qPrintable(descripcion));
    }

    // One colour rule in both tabs: a scenario's box and its exceedance
    // curve have the colour of its first factor's value; curves sharing a
    // colour differ by their stroke; each tab's caption states the rule.
    void unaReglaDeColores() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1983);
        // 2 dates × 3 densities give 6 scenarios; all six are ticked so every curve can be
        // compared with its box.
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("274, 305"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5:9:2"));
        QVERIFY(correrHastaElFin(panel));
        const QList<QBoxSet*> cajas = serieCajas(panel)->boxSets();
        QCOMPARE(cajas.size(), 6);
        for (int k = 0; k < 6; ++k)
            panel.seleccionExcedencia()->item(k)->setCheckState(Qt::Checked);
        const auto curvas = panel.excedencia()->chart()->series();
        QCOMPARE(curvas.size(), 6);
        for (int k = 0; k < 6; ++k) {
            const QPen pluma = qobject_cast<QLineSeries*>(curvas[k])->pen();
            // Curve k and box k share a pen colour; scenarios 1 to 3 (date 274) share one colour
            // and 4 to 6 (date 305) another.
            QCOMPARE(pluma.color(), cajas[k]->pen().color());
            // 274 for scenarios 1 to 3, 305 for 4 to 6.
            QCOMPARE(cajas[k]->pen().color() == cajas[0]->pen().color(), k < 3);
            // Within one date, each curve's line style differs from the one before, so curves of
            // the same colour stay apart.
            if (k % 3 > 0)
                QVERIFY(pluma.style() != qobject_cast<QLineSeries*>(curvas[k - 1])->pen().style());
        }
        const QString regla = QStringLiteral(
            "Color, el mismo en «Años por escenario» y en «Probabilidad de excedencia»: Fecha de "
            "siembra");
        // Both captions state the rule and name the two date colours by their colour names.
        for (QLabel* leyenda : {panel.leyendaCajas(), panel.leyendaExcedencia()}) {
            QVERIFY2(leyenda->text().contains(regla), qPrintable(leyenda->text()));
            for (int k : {0, 3})
                QVERIFY2(leyenda->text().contains(cajas[k]->pen().color().name()),
                         qPrintable(leyenda->text()));
        }
        QVERIFY(panel.leyendaExcedencia()->text().contains(QStringLiteral("trazo")));
    }

    // Results are named by their meaning and unit, in the chooser, on the
    // exceedance chart (its title and axis drawn whole), over the columns of
    // resumen.csv (never cut) and over the grid of medians.
    void resultadosConSignificadoYUnidad() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1983);
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("274, 305"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5, 7"));
        QVERIFY(correrHastaElFin(panel));
        const QString superficie =
            QStringLiteral("Superficie del manchón al final de la temporada (m²)");
        // The chooser starts on the season-end surface, and its tooltip names the CSV column.
        QCOMPARE(panel.resultado()->currentText(), superficie);
        QCOMPARE(panel.resultado()->itemData(0, Qt::ToolTipRole).toString(),
                 QStringLiteral("Columna supGramon_final"));
        QVERIFY2(panel.tituloGrilla()->text().contains(superficie) &&
                     panel.tituloGrilla()->text().contains(QStringLiteral("Fecha de siembra")),
                 qPrintable(panel.tituloGrilla()->text()));

        panel.resize(900, 700);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* pestanias = panel.findChild<QTabWidget*>();
        pestanias->setCurrentIndex(1);
        QTRY_VERIFY(panel.excedencia()->chart()->plotArea().width() > 0);
        QCoreApplication::processEvents();
        // With the exceedance tab showing, no drawn text may be cut, and the axis and title must
        // include the result's full name and unit; texts are simplified so line breaks do not
        // matter.
        QTRY_VERIFY2(soporte::textosCortados(panel.excedencia()).isEmpty(),
                     qPrintable(soporte::textosCortados(panel.excedencia()).join(" | ")));
        QStringList dibujados;
        for (const auto& t : soporte::textosDibujados(panel.excedencia()))
            dibujados << t.texto.simplified();
        QVERIFY2(dibujados.contains(superficie), qPrintable(dibujados.join(" | ")));
        QVERIFY2(dibujados.contains(QStringLiteral("Probabilidad de alcanzar o superar cada "
                                                   "valor: ") +
                                    superficie),
                 qPrintable(dibujados.join(" | ")));

        pestanias->setCurrentIndex(2);
        QHeaderView* cabecera = panel.resumen()->horizontalHeader();
        int mediana = -1;
        // No header shows a raw column name with underscores, and each header line is narrower
        // than its section. The median column is found by its tooltip, not by its position.
        for (int j = 0; j < panel.resumen()->columnCount(); ++j) {
            const QTableWidgetItem* item = panel.resumen()->horizontalHeaderItem(j);
            QVERIFY2(!item->text().contains(QLatin1Char('_')), qPrintable(item->text()));
            for (const QString& linea : item->text().split(QLatin1Char('\n')))
                QVERIFY2(QFontMetrics(cabecera->font()).horizontalAdvance(linea) <
                             cabecera->sectionSize(j),
                         qPrintable(linea));
            if (item->toolTip() == QStringLiteral("Columna supGramon_final_p50")) mediana = j;
        }
        // Column 0 is never the median, so -1 or 0 means it was not found.
        QVERIFY(mediana > 0);
        QCOMPARE(panel.resumen()->horizontalHeaderItem(mediana)->text().simplified(),
                 QStringLiteral("Superficie del manchón al final de la temporada: mediana a "
                                "través de los años (m²)"));
        QCOMPARE(panel.resumen()->horizontalHeaderItem(3)->text().simplified(),
                 QStringLiteral("Temporadas del escenario que corrieron"));
        QCOMPARE(panel.resumen()->horizontalHeaderItem(2)->text().simplified(),
                 QStringLiteral("Densidad (Pl/m2)"));
    }

    // The count says one scenario, one year, one season in the singular.
    void conteoEnSingular_data() {
        // Only 1981 gives one year, and with no densities nothing is ticked, so the count is one
        // scenario.
        QTest::addColumn<int>("hasta");
        QTest::addColumn<QString>("densidades");
        QTest::addColumn<QString>("conteo");
        QTest::newRow("uno") << 1981 << ""
                             << "1 escenario × 1 año = 1 temporada";
        QTest::newRow("varios") << 1983 << "5, 7"
                                << "2 escenarios × 3 años = 6 temporadas";
    }
    void conteoEnSingular() {
        QFETCH(int, hasta);
        QFETCH(QString, densidades);
        QFETCH(QString, conteo);
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, hasta);
        if (!densidades.isEmpty()) marcar(panel, QStringLiteral("densidad"), densidades);
        QCOMPARE(panel.conteo()->text(), conteo);
    }
};

QTEST_MAIN(TestPanelEscenarios)
#include "test_panel_escenarios.moc"
