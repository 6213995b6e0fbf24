// The "Escenarios" panel: its fields make a scenario file, the count follows
// the ticks, a run goes on a worker thread and fills the box plot, the summary
// table and the grid of medians; Cancel stops it; the file saves and loads.
#include <QAction>
#include <QBoxPlotSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include "etiquetas_eje.h"
#include "ui/menu_escenarios.h"
#include "ui/panel_escenarios.h"
#include "ui/ventana_principal.h"

using pradelia::ui::PanelEscenarios;

namespace {

const QString kEjemplos = QStringLiteral(PRADELIA_EXAMPLES_DIR);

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

void prepararPergamino(PanelEscenarios& panel, int desde, int hasta) {
    panel.clima()->setText(kEjemplos + QStringLiteral("/clima"));
    panel.suelo()->setText(kEjemplos + QStringLiteral("/soil.dat"));
    panel.anioDesde()->setValue(desde);
    panel.anioHasta()->setValue(hasta);
}

}  // namespace

class TestPanelEscenarios : public QObject {
    Q_OBJECT

  private slots:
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

    void correrLlenaCajasResumenYGrilla() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1983);
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("305, 320"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5:9:2"));
        QCOMPARE(panel.conteo()->text(), QStringLiteral("6 escenarios × 3 años = 18 temporadas"));

        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        QTest::mouseClick(panel.botonCorrer(), Qt::LeftButton);
        QVERIFY(terminado.wait(20000));
        QCOMPARE(terminado.first().first().toBool(), true);
        QVERIFY(panel.mensaje()->text().isEmpty());
        QCOMPARE(panel.progreso()->value(), panel.progreso()->maximum());

        auto series = panel.cajas()->chart()->series();
        QCOMPARE(series.size(), 1);
        auto* cajas = qobject_cast<QBoxPlotSeries*>(series.first());
        QVERIFY(cajas);
        QCOMPARE(cajas->count(), 6);
        QCOMPARE(panel.resumen()->rowCount(), 6);
        QCOMPARE(panel.resumen()->horizontalHeaderItem(3)->text(), QStringLiteral("anios"));
        QCOMPARE(panel.resumen()->item(0, 3)->text(), QStringLiteral("3"));
        // Two factors: sowing dates down, densities across, each cell the
        // scenario's median, which is the box's median.
        QCOMPARE(panel.grilla()->rowCount(), 2);
        QCOMPARE(panel.grilla()->columnCount(), 3);
        const auto* caja = cajas->boxSets().at(4);  // sowing 320, density 7
        QCOMPARE(panel.grilla()->item(1, 1)->text(),
                 QString::number(caja->at(QBoxSet::Median), 'g', 6));
        QVERIFY(panel.grilla()->item(0, 0)->background() !=
                panel.grilla()->item(1, 0)->background());
    }

    void cancelarDetieneLaCorrida() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1968, 2005);
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("1:100:0.05"));
        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        panel.correr();
        QVERIFY(panel.corriendo());
        QVERIFY(panel.botonCancelar()->isEnabled());
        QTest::mouseClick(panel.botonCancelar(), Qt::LeftButton);
        QVERIFY(terminado.wait(20000));
        QCOMPARE(terminado.first().first().toBool(), false);
        QVERIFY2(panel.mensaje()->text().startsWith(QStringLiteral("Cancelado")),
                 qPrintable(panel.mensaje()->text()));
        // Nothing of the unfinished run is left to read.
        QVERIFY(panel.cajas()->chart()->series().isEmpty());
        QCOMPARE(panel.resumen()->rowCount(), 0);
        QVERIFY(!panel.botonGuardarResultados()->isEnabled());
        QVERIFY(panel.botonCorrer()->isEnabled());
    }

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

        PanelEscenarios otro({}, dir.path());
        QCOMPARE(otro.abrirEscenarios(archivo), QString());
        QCOMPARE(otro.textoEscenarios(), guardado);  // the file as it is
        QCOMPARE(otro.conteo()->text(), QStringLiteral("6 escenarios × 6 años = 36 temporadas"));
        QVERIFY(!otro.abrirEscenarios(dir.filePath(QStringLiteral("falta.toml"))).isEmpty());
    }

    // One file, run by the command line and by the panel: the same seasons
    // and the same summary, byte for byte; a year list, the seed and the
    // factors' order (which numbers the scenarios) survive an edit of the
    // fields too. The panel shows the file's base parameters.
    void mismasTablasQueLaLineaDeComandos() {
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
            f.write(
                "clima = \"clima\"\nanios = [1975, 1982]\nsuelo = \"soil.dat\"\n"
                "semilla = 7\n\n[parametros]\ndensidad = 9\n\n[factores]\n"
                "densidad = [6, 8]\nfecha-siembra = [300, 320]\n");
        }
        const auto tablas = [](const QString& carpeta) {
            QStringList t;
            for (const char* n : {"temporadas.csv", "resumen.csv"}) {
                QFile f(carpeta + QLatin1Char('/') + QLatin1String(n));
                t << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
            }
            return t;
        };
        QProcess cli;
        cli.start(QStringLiteral(PRADELIA_CLI_PATH),
                  {QStringLiteral("escenarios"), archivo, QStringLiteral("--salida"),
                   dir.filePath(QStringLiteral("cli"))});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QStringList esperadas = tablas(dir.filePath(QStringLiteral("cli")));
        QVERIFY(esperadas[1].count(QLatin1Char('\n')) == 5);  // header and 4 scenarios

        PanelEscenarios panel({}, dir.path());
        QCOMPARE(panel.abrirEscenarios(archivo), QString());
        QVERIFY2(panel.parametrosBase()->text().contains(QStringLiteral("densidad 9")),
                 qPrintable(panel.parametrosBase()->text()));
        QCOMPARE(panel.conteo()->text(), QStringLiteral("4 escenarios × 2 años = 8 temporadas"));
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
        const QRect pantalla = panel.screen()->availableGeometry();
        QVERIFY2(pantalla.contains(panel.geometry()),
                 qPrintable(QStringLiteral("%1x%2 en %3x%4")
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
        prepararPergamino(panel, 1981, 1984);
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("305, 320"));
        marcar(panel, QStringLiteral("densidad"), QStringLiteral("5, 7"));
        QSignalSpy terminado(&panel, &PanelEscenarios::terminado);
        panel.correr();
        QVERIFY(terminado.wait(20000));
        auto* cajas = qobject_cast<QBoxPlotSeries*>(panel.cajas()->chart()->series().first());
        QStringList etiquetas;
        for (QBoxSet* c : cajas->boxSets()) etiquetas << c->label();
        QCOMPARE(etiquetas, (QStringList{"305 · 5", "305 · 7", "320 · 5", "320 · 7"}));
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
                QVERIFY2(
                    QFontMetricsF(eje->titleFont()).horizontalAdvance(eje->titleText()) <= largo,
                    qPrintable(eje->titleText()));
            }
        }
        QVERIFY2(ejeY->titleText().endsWith(QStringLiteral("(m²)")) || ejeY->titleText() == unidad,
                 qPrintable(ejeY->titleText()));
        QVERIFY(panel.cajas()->chart()->title().endsWith(
            QStringLiteral("Superficie del manchón al final de la temporada (m²)")));

        QCOMPARE(panel.seleccionExcedencia()->count(), 4);
        auto curvas = panel.excedencia()->chart()->series();
        QCOMPARE(curvas.size(), 4);
        const auto puntos = qobject_cast<QLineSeries*>(curvas.first())->points();
        QCOMPARE(puntos.size(), 4);          // one a year
        QCOMPARE(puntos.first().y(), 80.0);  // the lowest year: 4 of 5
        QCOMPARE(puntos.last().y(), 20.0);
        panel.seleccionExcedencia()->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(panel.excedencia()->chart()->series().size(), 3);
    }

    // Counts of one read in the singular.
    void conteoEnSingular() {
        PanelEscenarios panel({}, kEjemplos);
        prepararPergamino(panel, 1981, 1981);
        QCOMPARE(panel.conteo()->text(), QStringLiteral("1 escenario × 1 año = 1 temporada"));
        marcar(panel, QStringLiteral("fecha-siembra"), QStringLiteral("305, 320"));
        QCOMPARE(panel.conteo()->text(), QStringLiteral("2 escenarios × 1 año = 2 temporadas"));
    }
};

QTEST_MAIN(TestPanelEscenarios)
#include "test_panel_escenarios.moc"
