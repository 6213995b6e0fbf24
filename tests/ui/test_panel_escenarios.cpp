// The "Escenarios" panel: its fields make a scenario file, the count follows
// the ticks, a run goes on a worker thread and fills the box plot, the summary
// table and the grid of medians; Cancel stops it; the file saves and loads.
#include <QAction>
#include <QBoxPlotSeries>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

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
        QCOMPARE(panel.mensaje()->text(), QStringLiteral("Cancelado."));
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

        PanelEscenarios otro({}, dir.path());
        QCOMPARE(otro.abrirEscenarios(archivo), QString());
        QCOMPARE(otro.textoEscenarios(), panel.textoEscenarios());
        QCOMPARE(otro.conteo()->text(), QStringLiteral("6 escenarios × 6 años = 36 temporadas"));
        QVERIFY(!otro.abrirEscenarios(dir.filePath(QStringLiteral("falta.toml"))).isEmpty());
    }
};

QTEST_MAIN(TestPanelEscenarios)
#include "test_panel_escenarios.moc"
