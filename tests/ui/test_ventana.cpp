// The main window as the user first sees it: caption and default size, the
// parameter column in order with its labels and default texts, the hidden
// controls and their fixed states, the menu switching the panels, the
// soybean options panel, the About window, and every chart with its series.
#include <QAbstractButton>
#include <QAreaSeries>
#include <QChart>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QStatusBar>
#include <QValueAxis>
#include <cmath>

#include "soporte_ui.h"
#include "ui/titulo_eje.h"

namespace {

// Checks the main window against fixed expectations through Qt Test, finding each control by its
// object name and comparing text, state, geometry and chart content. A single TForm1 is built once
// in initTestCase over a temporary working directory and shared by every test; init shows it and
// returns it to the default view before each test function and each data row, so tests that switch
// panels or resize must not rely on state left by others and restore the size themselves.
// Data-driven tests pair a `_data` function, which adds the columns and rows, with a test body
// that reads one row through QFETCH. The helpers in the anonymous namespace map positions into a
// common widget, find a line edit's label, list the numbered panels that are shown, and judge
// series colours by their contrast against white.
QPoint posicion(const QWidget* w, const QWidget* ventana) {
    return w->mapTo(ventana, QPoint());
}

QLabel* etiquetaDe(const TForm1& v, const QWidget* edit) {
    // Scans every label of the window and returns the first whose buddy is the edit, or nullptr
    // when no label names it as buddy.
    for (QLabel* l : v.findChildren<QLabel*>())
        if (l->buddy() == edit) return l;
    return nullptr;
}

QStringList panelesVisibles(const TForm1& v) {
    QStringList visibles;
    // Panel1 to Panel7 must all exist, since findChild returning null would be dereferenced.
    // isHidden reads each panel's own hidden flag, so the result does not depend on whether the
    // window itself is shown.
    for (int i = 1; i <= 7; ++i) {
        const QString nombre = QStringLiteral("Panel%1").arg(i);
        if (!v.findChild<QWidget*>(nombre)->isHidden()) visibles << nombre;
    }
    return visibles;
}

QString texto(std::string_view s) {
    // The size is passed explicitly because a string_view need not end in a null byte.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A menu text as shown, without its accelerator mark.
QString sinAcelerador(QString t) {
    // Every ampersand is removed, so "&Archivo" compares as "Archivo".
    return t.remove(QLatin1Char('&'));
}

// An axis shows its whole title, or where it does not fit, the same broken
// in lines, or only the unit.
bool muestraTitulo(const QValueAxis* eje, const QString& titulo) {
    // The axis title must match one of the listed forms exactly; a partly broken or elided text
    // matches none.
    return pradelia::ui::formasDeTitulo(titulo).contains(eje->titleText());
}

// Contrast against white, 1 (none) to 21 (black).
double contraste(const QColor& c) {
    // sRGB channel values are turned into linear light, then weighted into relative luminance L,
    // and the ratio is (1 + 0.05) / (L + 0.05). White gives L = 1 and a ratio of 1; black gives L
    // = 0 and 1.05 / 0.05 = 21; pure blue gives L = 0.0722 and about 8.6; pure yellow gives L =
    // 0.9278 and about 1.07.
    const auto lineal = [](double x) {
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 1.05 / (0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) +
                   0.0722 * lineal(c.blueF()) + 0.05);
}

// A series is drawn in its catalogue colour, or where that one is too pale to
// read on white, in a darker one that reads.
bool colorDibujado(const QColor& dibujado, const QColor& catalogo) {
    // A catalogue colour at ratio 3 or above must be drawn unchanged. One below 3, such as yellow
    // at about 1.07, may be replaced only by a colour that reaches 3.
    return dibujado == catalogo || (contraste(catalogo) < 3 && contraste(dibujado) >= 3);
}

}  // namespace

class TestVentana : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();

    void ventana();
    void redimensionar();
    void columnaEnOrden();
    void edits_data();
    void edits();
    void botonesYCasillas_data();
    void botonesYCasillas();
    void ocultosFijos();
    void vistaPorDefecto();
    void menu();
    void paneles_data();
    void paneles();
    void clicEnRegistroVuelveAResultados();
    void cerrarTerminaConAcercaDe();
    void panelSoja();
    void acercaDe();
    void graficos_data();
    void graficos();
    void titulosQueNoCaben();
    void series();

  private:
    // Created with the test object and deleted with it; ventana_ is declared after it and is
    // therefore destroyed first, while the directory still exists.
    QTemporaryDir dir_;
    // The shared window, created only in initTestCase and reused by every test.
    std::unique_ptr<TForm1> ventana_;
};

void TestVentana::initTestCase() {
    // Runs once before any test; the window takes the temporary directory as its working
    // directory, which ventana() and the status bar label check.
    ventana_ = std::make_unique<TForm1>(dir_.path());
}

// One window serves every test; each starts from the default view. No test
// changes an edit or an option.
void TestVentana::init() {
    TForm1& v = *ventana_;
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Form1onClick is the same handler that clicEnRegistroVuelveAResultados triggers by clicking
    // the log, and that test expects it to leave no numbered panel shown.
    v.Form1onClick();
    // The soybean strip and the About window are reset separately because panelSoja shows that
    // panel items leave the strip shown and the About window is a separate top-level window.
    v.findChild<QWidget*>(QStringLiteral("PanelOpcionesSoja"))->hide();
    v.findChild<QWidget*>(QStringLiteral("TForm3"))->close();
}

void TestVentana::ventana() {
    TForm1& v = *ventana_;
    QCOMPARE(v.windowTitle(), QStringLiteral("Pradelia - 2007"));
    // The default client area where the screen holds it, and all of the
    // window on the screen whatever its size.
    const QRect pantalla = v.screen()->availableGeometry();
    // Holds on any screen: the whole window geometry must lie within the available area.
    QVERIFY(pantalla.contains(v.geometry()));
    // The exact 932 x 562 client area is checked only when the available screen is at least 960 x
    // 680; on smaller screens only the containment above is required.
    if (pantalla.width() >= 960 && pantalla.height() >= 680)
        QCOMPARE(v.centralWidget()->size(), QSize(932, 562));
    QVERIFY(v.minimumSize() != v.maximumSize());  // resizable
    // A minimum size hint under 800 x 500 lets the window be shrunk well below its default size.
    QVERIFY(v.minimumSizeHint().width() < 800 && v.minimumSizeHint().height() < 500);
    QCOMPARE(v.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(v.directorioTrabajo(), dir_.path());
    auto* columna = v.findChild<QWidget*>(QStringLiteral("Bevel1"));
    // The column starts 10 px into the client area and is 207 px wide, so it ends at x = 217, the
    // bound columnaEnOrden uses.
    QCOMPARE(posicion(columna, v.centralWidget()).x(), 10);
    QCOMPARE(columna->width(), 207);
    // The working directory stays in the status bar while menus are browsed.
    auto* estado = v.statusBar()->findChild<QLabel*>(QStringLiteral("EstadoDirectorio"));
    QVERIFY(estado->text().contains(QDir::toNativeSeparators(dir_.path())));
    // A temporary message, like a menu item's status tip, must not push the directory label out
    // nor change its text.
    v.statusBar()->showMessage(QStringLiteral("Guardar los parámetros en un archivo"));
    QVERIFY(estado->isVisibleTo(&v));
    QVERIFY(estado->text().contains(QDir::toNativeSeparators(dir_.path())));
    // Cleared so the message does not remain for later tests on the shared window.
    v.statusBar()->clearMessage();
}

// Resizing the window resizes the charts, the default pair and a panel's.
void TestVentana::redimensionar() {
    TForm1& v = *ventana_;
    const QSize antes = v.size();
    auto* g14 = v.grafico(QStringLiteral("Chart14"));
    // shrunkBy takes left, top, right and bottom margins, so this cuts 200 px from the width and
    // 150 px from the height.
    v.resize(antes.shrunkBy({0, 0, 200, 150}));
    // QTRY_ retries while events are processed, because the layout settles after the resize.
    // Chart14 must end under 641 - 100 = 541 px wide.
    QTRY_VERIFY(g14->width() < 641 - 100);
    const QSize chico = g14->size();
    v.resize(antes);
    // Restoring the size must widen the chart by more than 100 px and heighten it by more than 60
    // px over its shrunk size.
    QTRY_VERIFY(g14->width() > chico.width() + 100 && g14->height() > chico.height() + 60);
    // Gramon1 shows Panel5, so the same check is repeated for a chart inside a panel.
    v.findChild<QAction*>(QStringLiteral("Gramon1"))->trigger();
    auto* g4 = v.grafico(QStringLiteral("Chart4"));
    const QSize panel = g4->size();
    v.resize(antes.shrunkBy({0, 0, 200, 150}));
    QTRY_VERIFY(g4->width() < panel.width() && g4->height() < panel.height());
    // Restored because the window is shared and init does not reset its size.
    v.resize(antes);
}

// The visible controls of the left column, top to bottom, all inside it.
void TestVentana::columnaEnOrden() {
    // Expected order of the visible column controls from top to bottom; hidden controls are left
    // out.
    const QStringList orden = {"Edit1",   "Edit2",   "CheckBox3", "Editdiagramon", "EditSinGrilla",
                               "EditMSA", "EditMSS", "CheckBox4", "RadioButton3",  "Edit4",
                               "Edit6",   "EditEsp", "CheckBox5", "CalcButton",    "Button7"};
    TForm1& v = *ventana_;
    QWidget* cliente = v.centralWidget();
    // Starts at -1 so that a first control at y = 0 still passes the strictly increasing check.
    int y = -1;
    for (const QString& nombre : orden) {
        QWidget* w = v.findChild<QWidget*>(nombre);
        QVERIFY2(w && w->isVisible(), qPrintable(nombre));
        const QPoint p = posicion(w, cliente);
        QVERIFY2(p.y() > y, qPrintable(nombre));
        // Each control must lie between x = 10 and x = 217, the left and right edges of Bevel1.
        QVERIFY2(p.x() >= 10 && p.x() + w->width() <= 217, qPrintable(nombre));
        y = p.y();
    }
    // "Maiz" and "Soja" share one row; the third crop is hidden in it.
    auto* maiz = v.findChild<QWidget*>(QStringLiteral("RadioButton3"));
    auto* soja = v.findChild<QWidget*>(QStringLiteral("RadioButton4"));
    // Same row means equal y, which is why RadioButton4 is absent from the ordered list: it would
    // fail the strictly increasing check against RadioButton3.
    QCOMPARE(posicion(soja, cliente).y(), posicion(maiz, cliente).y());
    QVERIFY(posicion(soja, cliente).x() > posicion(maiz, cliente).x());
    // Sharing a parent with Maiz puts the third crop in the same row container.
    QCOMPARE(v.findChild<QWidget*>(QStringLiteral("RadioButton5"))->parentWidget(),
             maiz->parentWidget());
    // The model check boxes head their group boxes.
    QCOMPARE(v.findChild<QWidget*>(QStringLiteral("CheckBox3"))->parentWidget()->objectName(),
             QStringLiteral("GroupBox1"));
    QCOMPARE(v.findChild<QWidget*>(QStringLiteral("CheckBox4"))->parentWidget()->objectName(),
             QStringLiteral("GroupBox2"));
}

void TestVentana::edits_data() {
    // One row per line edit: object name, label text ("" when no label is checked), default text,
    // whether it is visible at start, and the unit and range its tooltip must contain.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("defecto");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("ayuda");  // unit and range, in the tooltip
    QTest::newRow("Edit1") << "Edit1"
                           << "Día Inicio Simulación (jul):"
                           << "304" << true << "Unidad: día juliano. Valores: 1 a 365.";
    QTest::newRow("Edit2") << "Edit2"
                           << "Día Fin Simulación (jul):"
                           << "40" << true << "Unidad: día juliano. Valores: 1 a 365.";
    QTest::newRow("Editdiagramon")
        << "Editdiagramon"
        << "Inicio Simulación Gramón (días):"
        << "10" << true << "Unidad: día de simulación. Valores: 0 a 365.";
    QTest::newRow("EditSinGrilla") << "EditSinGrilla"
                                   << "Radio Inicial (cm)"
                                   << "20" << true << "Unidad: cm. Valores: 0 a 1000.";
    QTest::newRow("EditMSA") << "EditMSA"
                             << "Biomasa Aérea (g)"
                             << "50" << true << "Unidad: g. Valores: 0 a 1000000.";
    QTest::newRow("EditMSS") << "EditMSS"
                             << "Biomasa Subterránea (g)"
                             << "20" << true << "Unidad: g. Valores: 0 a 1000000.";
    QTest::newRow("Edit4") << "Edit4"
                           << "Fecha de siembra:"
                           << "305" << true << "Unidad: día juliano. Valores: 1 a 365.";
    QTest::newRow("Edit6") << "Edit6"
                           << "Densidad (Pl/m2):"
                           << "7" << true << "Unidad: plantas/m². Valores: 0 a 100.";
    QTest::newRow("EditEsp") << "EditEsp"
                             << "Espaciamiento (cm):"
                             << "70" << true << "Unidad: cm. Valores: mayor que 0 y hasta 200.";
    // Edit3 has an empty label, so the test body checks its text, visibility and tooltip but skips
    // the label lookup.
    QTest::newRow("Edit3") << "Edit3"
                           << ""
                           << "10" << false << "Unidad: cm/celda. Valores: 0.1 a 100.";
    // On the soybean panel, hidden at start.
    QTest::newRow("EditFinExp") << "EditFinExp"
                                << "Día Finalización expansión (día de simulación)"
                                << "98" << false << "Unidad: día de simulación. Valores: 1 a 365.";
    QTest::newRow("EditComLlen") << "EditComLlen"
                                 << "Día Comienzo Llenado (día de simulación)"
                                 << "112" << false
                                 << "Unidad: día de simulación. Valores: 1 a 365.";
}

void TestVentana::edits() {
    QFETCH(QString, edit);
    QFETCH(QString, etiqueta);
    QFETCH(QString, defecto);
    QFETCH(bool, visible);
    QFETCH(QString, ayuda);
    auto* e = ventana_->findChild<QLineEdit*>(edit);
    QVERIFY(e);
    // Compares the text exactly; the tooltips promise a comma or a point as decimal separator, but
    // the defaults here hold whole numbers only.
    QCOMPARE(e->text(), defecto);
    // isVisible is false when the edit or any ancestor is hidden, so the soybean edits read false
    // while their panel is hidden.
    QCOMPARE(e->isVisible(), visible);
    QVERIFY2(e->toolTip().contains(ayuda), qPrintable(e->toolTip()));
    QVERIFY(e->toolTip().contains(QStringLiteral("coma o punto decimal")));
    // An empty label in the data row ends the test here.
    if (etiqueta.isEmpty()) return;
    QLabel* l = etiquetaDe(*ventana_, e);
    QVERIFY(l);
    QCOMPARE(l->text(), etiqueta);
}

void TestVentana::botonesYCasillas_data() {
    // One row per button or check box: object name, text, checked state and visibility at start.
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("marcado");
    QTest::addColumn<bool>("visible");
    QTest::newRow("CheckBox3") << "CheckBox3"
                               << "Modelo Gramón" << true << true;
    QTest::newRow("CheckBox4") << "CheckBox4"
                               << "Modelo Cultivo" << true << true;
    QTest::newRow("RadioButton3") << "RadioButton3"
                                  << "Maíz" << true << true;
    QTest::newRow("RadioButton4") << "RadioButton4"
                                  << "Soja" << false << true;
    QTest::newRow("CheckBox5") << "CheckBox5"
                               << "Considerar Factor Agua" << true << true;
    QTest::newRow("CalcButton") << "CalcButton"
                                << "Calcular" << false << true;
    QTest::newRow("Button7") << "Button7"
                             << "Tabla de resultados" << false << true;
    QTest::newRow("RadioButton5") << "RadioButton5"
                                  << "Girasol" << false << true;
    QTest::newRow("CheckSinGrilla") << "CheckSinGrilla"
                                    << "SinGrilla" << true << false;
    QTest::newRow("CheckBox1") << "CheckBox1"
                               << "Labranzas" << false << false;
    QTest::newRow("RadioButton1") << "RadioButton1"
                                  << "Cincel" << true << false;
    QTest::newRow("RadioButton2") << "RadioButton2"
                                  << "Rastra + rolo" << false << false;
    QTest::newRow("RadioButton8") << "RadioButton8"
                                  << "Denso" << true << false;
    QTest::newRow("RadioButton9") << "RadioButton9"
                                  << "Ralo" << false << false;
    QTest::newRow("CheckBox2") << "CheckBox2"
                               << "Submodelo Emergencia" << false << false;
    QTest::newRow("Button1") << "Button1"
                             << "Salida" << false << false;
    QTest::newRow("Button8") << "Button8"
                             << "Sal2" << false << false;
    // The four copy buttons share one text and one state, so a loop adds their rows.
    for (const char* copiar : {"Button2", "Button3", "Button4", "Button5"})
        QTest::newRow(copiar) << copiar << "copiar" << false << false;
    QTest::newRow("Button6") << "Button6"
                             << "Cambiar" << false << false;
}

void TestVentana::botonesYCasillas() {
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    QFETCH(bool, marcado);
    QFETCH(bool, visible);
    auto* b = ventana_->findChild<QAbstractButton*>(nombre);
    QVERIFY(b);
    QCOMPARE(b->text(), texto);
    // For push buttons that are not checkable isChecked is always false, which is why their rows
    // expect false.
    QCOMPARE(b->isChecked(), marcado);
    // Visibility uses isVisible, so a button inside a hidden group box reads false even when its
    // own flag is not set.
    QCOMPARE(b->isVisible(), visible);
}

// Controls the user never sees, in the places the window keeps them.
void TestVentana::ocultosFijos() {
    TForm1& v = *ventana_;
    QCOMPARE(v.findChild<QWidget*>(QStringLiteral("CheckBox2"))->parentWidget()->objectName(),
             QStringLiteral("GroupBox1"));
    auto* grupo4 = v.findChild<QGroupBox*>(QStringLiteral("GroupBox4"));
    // GroupBox4 is itself hidden, so the RadioButton8 checked below is hidden through it.
    QVERIFY(grupo4 && grupo4->isHidden());
    QCOMPARE(v.findChild<QWidget*>(QStringLiteral("RadioButton8"))->parentWidget(), grupo4);
    for (const char* nombre : {"LabelEscala", "LabelCmPixel"}) {
        auto* l = v.findChild<QLabel*>(QLatin1String(nombre));
        QVERIFY(l && l->isHidden());
    }
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("LabelEscala"))->text(), QStringLiteral("Escala"));
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("LabelCmPixel"))->text(),
             QStringLiteral("cm/pixel"));
    auto* memo = v.findChild<QPlainTextEdit*>(QStringLiteral("ResultMemo"));
    // The log stays empty, hidden and read-only at start; its vertical scroll bar is always shown
    // rather than appearing with content.
    QVERIFY(memo && memo->isHidden() && memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(memo->toPlainText().isEmpty());
    // These images are checked with isVisible, so either their own flag or a hidden ancestor
    // satisfies the test.
    for (const char* imagen : {"Image1", "Image6", "Image2", "Image3"})
        QVERIFY2(!v.findChild<QLabel*>(QLatin1String(imagen))->isVisible(), imagen);
}

void TestVentana::vistaPorDefecto() {
    TForm1& v = *ventana_;
    auto* titulo = v.findChild<QLabel*>(QStringLiteral("LabelSalidas"));
    QCOMPARE(titulo->text(), QStringLiteral("Salidas del modelo"));
    QVERIFY(titulo->font().bold() && titulo->isVisible());
    auto* g14 = v.grafico(QStringLiteral("Chart14"));
    auto* g1 = v.grafico(QStringLiteral("Chart1"));
    QVERIFY(g14->isVisible() && g1->isVisible());
    // In the default view Chart14 sits above Chart1, with the same width and a greater height.
    QCOMPARE(g14->width(), g1->width());
    QVERIFY(g14->height() > g1->height());
    // Chart14 starts below the heading and Chart1 starts at or below Chart14's bottom edge, so the
    // two do not overlap.
    QVERIFY(g14->y() > titulo->y() && g1->y() >= g14->y() + g14->height());
    // Right of the parameter column.
    auto* columna = v.findChild<QWidget*>(QStringLiteral("Bevel1"));
    // Both positions are mapped into the window so the check holds whatever containers sit between
    // them.
    QVERIFY(posicion(g14, &v).x() > posicion(columna, &v).x() + columna->width());
    QCOMPARE(panelesVisibles(v), QStringList());
    QVERIFY(v.findChild<QWidget*>(QStringLiteral("PanelOpcionesSoja"))->isHidden());
    // No series has points before any calculation has run.
    for (const auto& d : pradelia::catalogoSeries()) QVERIFY(soporte::puntos(v, d.serie).isEmpty());
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("LabelCultivo1"))->text(),
             QStringLiteral("Salidas Cultivo"));
}

// Every menu and item has an accelerator; the panels have shortcuts too.
void TestVentana::menu() {
    QMenuBar* barra = ventana_->menuBar();
    QStringList arriba;
    for (QAction* a : barra->actions()) {
        arriba << sinAcelerador(a->text());
        // A top-level item without '&' would have no keyboard accelerator.
        QVERIFY2(a->text().contains(QLatin1Char('&')), qPrintable(a->text()));
    }
    QCOMPARE(arriba, (QStringList{"Archivo", "Gráficos", "Opciones", "Acerca de…", "Ayuda"}));
    // Index 3 is the plain "Acerca de…" action, which has no submenu.
    QVERIFY(!barra->actions()[3]->menu());  // an item of the bar itself
    // Separators are skipped so positions in the list count only real items.
    auto textos = [](QMenu* menu) {
        QStringList lista;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) lista << sinAcelerador(a->text());
        return lista;
    };
    QStringList graficos = textos(barra->actions()[1]->menu());
    // Only the first six items of the Gráficos menu are fixed in order; the others are only
    // required to be present.
    QCOMPARE(graficos.mid(0, 6),
             (QStringList{"Resultados", "Gramón", "Modelo Cultivo", "Agua útil",
                          "Humedad del suelo (cm³/cm³)", "Evaporación y transpiración"}));
    QVERIFY(graficos.contains("Eje horizontal"));
    QVERIFY(graficos.contains("Fijar corrida") && graficos.contains("Quitar corridas fijadas"));
    QCOMPARE(textos(barra->actions()[2]->menu()), QStringList{"Soja"});
    const QStringList archivo = textos(ventana_->menuArchivo());
    for (const char* item :
         {"Directorio de trabajo…", "Abrir parámetros…", "Guardar parámetros…", "Salir"})
        QVERIFY2(archivo.contains(QString::fromUtf8(item)), item);
    // The panel shortcut is checked for Gramón only.
    QCOMPARE(ventana_->findChild<QAction*>(QStringLiteral("Gramon1"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_2));

    // Other parts of the program add their menus before "Acerca de…".
    QMenu* nuevo = ventana_->agregarMenu(QStringLiteral("&Nuevo"));
    QCOMPARE(barra->actions()[3]->menu(), nuevo);
    QCOMPARE(sinAcelerador(barra->actions()[4]->text()), QStringLiteral("Acerca de…"));
    // The added menu is removed from the bar and deleted so later tests on the shared window see
    // the original bar.
    barra->removeAction(nuevo->menuAction());
    delete nuevo;
}

void TestVentana::paneles_data() {
    // One row per Gráficos item: action name, panel it shows ("" for the default view), that
    // panel's bold heading, and the charts that must be seen, in catalogue order.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("encabezado");
    QTest::addColumn<QStringList>("graficos");
    QTest::newRow("Resultados") << "Resultados1"
                                << ""
                                << "" << QStringList{"Chart14", "Chart1"};
    QTest::newRow("Gramon") << "Gramon1"
                            << "Panel5"
                            << "Crecimiento Gramón" << QStringList{"Chart4", "Chart10"};
    QTest::newRow("Modelo Cultivo") << "ModeloCultivo1"
                                    << "Panel3"
                                    << "Salidas Cultivo" << QStringList{"Chart8", "Chart9"};
    QTest::newRow("Agua Util") << "AguaUtil1"
                               << "Panel6"
                               << "Evolución del nivel de agua útil de cultivo y maleza"
                               << QStringList{"Chart19", "Chart20", "Chart13"};
    QTest::newRow("Agua en Suelo (%)") << "AguaenSuelo21"
                                       << "Panel4"
                                       << "Evolución del contenido de humedad volumétrico del suelo"
                                       << QStringList{"Chart12", "Chart16", "Chart21"};
    QTest::newRow("Evaporacion Suelo")
        << "EvaporacionSuelo1"
        << "Panel7"
        << "Transpiración, evaporación, lluvia y ETo" << QStringList{"Chart5"};
}

// Each item shows exactly its panel whatever was shown before, over the
// whole result area, with its heading and charts.
void TestVentana::paneles() {
    QFETCH(QString, item);
    QFETCH(QString, panel);
    QFETCH(QString, encabezado);
    QFETCH(QStringList, graficos);
    TForm1& v = *ventana_;
    // Each item is triggered after three different starting views, so the result cannot depend on
    // what was shown before.
    for (const char* antes : {"AguaenSuelo21", "Gramon1", "Resultados1"}) {
        v.findChild<QAction*>(QLatin1String(antes))->trigger();
        v.findChild<QAction*>(item)->trigger();
        // Exactly one panel, or none for Resultados, must be shown.
        QCOMPARE(panelesVisibles(v), panel.isEmpty() ? QStringList() : QStringList{panel});
    }
    QStringList vistos;
    for (const auto& d : pradelia::ui::catalogoGraficos()) {
        auto* g = v.grafico(texto(d.nombre));
        // Shown means not covered by a panel either.
        const bool cubierto = d.panel.empty() && !panel.isEmpty();
        if (g->isVisible() && !cubierto) vistos << g->objectName();
    }
    // Order matters: the charts seen are collected in catalogue order and compared with the row's
    // list.
    QCOMPARE(vistos, graficos);
    if (panel.isEmpty()) return;
    auto* p = v.findChild<QWidget*>(panel);
    // In the default view's place, which it hides.
    QCOMPARE(p->geometry(), v.findChild<QWidget*>(QStringLiteral("VistaResultados"))->geometry());
    QVERIFY(v.findChild<QWidget*>(QStringLiteral("VistaResultados"))->isHidden());
    QStringList encabezados;
    // Only direct bold labels of the panel count as headings, and there must be exactly one.
    for (QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->font().bold()) encabezados << l->text();
    QCOMPARE(encabezados, QStringList{encabezado});
}

void TestVentana::clicEnRegistroVuelveAResultados() {
    TForm1& v = *ventana_;
    v.findChild<QAction*>(QStringLiteral("AguaUtil1"))->trigger();
    auto* memo = v.findChild<QPlainTextEdit*>(QStringLiteral("ResultMemo"));
    // A left-button press at (5, 5) is built directly; sendEvent delivers it synchronously even
    // though the log itself is hidden.
    QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // QPlainTextEdit receives mouse input through its viewport, so the event is sent there rather
    // than to the edit.
    QCoreApplication::sendEvent(memo->viewport(), &clic);
    QCOMPARE(panelesVisibles(v), QStringList());
}

// Closing the main window leaves no window of the program open.
void TestVentana::cerrarTerminaConAcercaDe() {
    TForm1& v = *ventana_;
    // The About window is opened first so the close must also hide it.
    v.findChild<QAction*>(QStringLiteral("Acercade1"))->trigger();
    v.close();
    QVERIFY(v.isHidden());
    QVERIFY(v.findChild<QWidget*>(QStringLiteral("TForm3"))->isHidden());
    // Every top-level widget of the application must be hidden; init shows the main window again
    // for the next test.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

// "Soja" shows the options strip above the result area: it pushes the
// charts down and covers no heading, whatever panel shows; the panel items
// leave it alone; "Cambiar" hides it.
void TestVentana::panelSoja() {
    TForm1& v = *ventana_;
    auto* soja = v.findChild<QWidget*>(QStringLiteral("PanelOpcionesSoja"));
    auto* vistas = v.findChild<QWidget*>(QStringLiteral("Vistas"));
    v.findChild<QAction*>(QStringLiteral("Soja1"))->trigger();
    QVERIFY(soja->isVisible());
    QCOMPARE(soja->findChild<QLabel*>(QStringLiteral("LabelSoja"))->text(), QStringLiteral("Soja"));
    for (const char* item : {"Resultados1", "Gramon1", "ModeloCultivo1"}) {
        v.findChild<QAction*>(QLatin1String(item))->trigger();
        QVERIFY(soja->isVisible());
        // The result views must begin at or below the strip's bottom edge; QTRY_ waits for the
        // layout to move them.
        QTRY_VERIFY(posicion(vistas, &v).y() >= posicion(soja, &v).y() + soja->height());
        // For every bold label shown outside the strip, the deepest widget at its centre must be
        // the label itself, so nothing, the strip included, covers it.
        for (QLabel* l : v.findChildren<QLabel*>())
            if (l->isVisible() && l->font().bold() && !soja->isAncestorOf(l))
                QVERIFY2(v.centralWidget()->childAt(
                             l->mapTo(v.centralWidget(), l->rect().center())) == l,
                         qPrintable(l->text()));
    }
    // The last item triggered was ModeloCultivo1, so Panel3 is the one shown.
    QCOMPARE(panelesVisibles(v), QStringList{"Panel3"});
    QTest::mouseClick(v.findChild<QWidget*>(QStringLiteral("Button6")), Qt::LeftButton);
    QVERIFY(soja->isHidden());
    // Hiding the strip with Cambiar leaves the current panel in place.
    QCOMPARE(panelesVisibles(v), QStringList{"Panel3"});
}

void TestVentana::acercaDe() {
    TForm1& v = *ventana_;
    auto* acerca = v.findChild<QWidget*>(QStringLiteral("TForm3"));
    QVERIFY(acerca && acerca->isHidden());
    v.findChild<QAction*>(QStringLiteral("Acercade1"))->trigger();
    QVERIFY(acerca->isVisible() && acerca->isWindow());
    // The About window is not modal and no modal widget is active, so the main window keeps taking
    // input.
    QCOMPARE(acerca->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(acerca->windowTitle(), QStringLiteral("Acerca de Pradelia"));
    QCOMPARE(acerca->size(), QSize(518, 271));
    // Over the main window, not wherever the window manager puts a new window.
    const QPoint desvio = acerca->frameGeometry().center() - v.frameGeometry().center();
    // The centres of the two frames may differ by under 40 px in total across x and y; the message
    // gives the offset when they do not.
    QVERIFY2(desvio.manhattanLength() < 40,
             qPrintable(QStringLiteral("%1, %2").arg(desvio.x()).arg(desvio.y())));
    auto* nombre = acerca->findChild<QLabel*>(QStringLiteral("LabelNombre"));
    QCOMPARE(nombre->text(), QStringLiteral("Pradelia."));
    QVERIFY(nombre->font().bold() && nombre->font().underline());
    QCOMPARE(acerca->findChild<QLabel*>(QStringLiteral("LabelVersion"))->text(),
             QStringLiteral("Versión 1.0"));
    auto* creditos = acerca->findChild<QPlainTextEdit*>(QStringLiteral("MemoCreditos"));
    // The credits can be neither edited nor focused, yet must hold text.
    QVERIFY(creditos->isReadOnly() && !creditos->isEnabled());
    QVERIFY(!creditos->toPlainText().isEmpty());
    QVERIFY(acerca->findChild<QLabel*>(QStringLiteral("LabelDerechos"))->text().contains("2007"));
    // The main window stays usable.
    v.findChild<QAction*>(QStringLiteral("Gramon1"))->trigger();
    QCOMPARE(panelesVisibles(v), QStringList{"Panel5"});
    acerca->close();
    QVERIFY(acerca->isHidden());

    // A "Cerrar" button and Escape close it too.
    auto* cerrar = acerca->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    QCOMPARE(cerrar->text(), QStringLiteral("Cerrar"));
    v.findChild<QAction*>(QStringLiteral("Acercade1"))->trigger();
    QTest::mouseClick(cerrar, Qt::LeftButton);
    QVERIFY(acerca->isHidden());
    v.findChild<QAction*>(QStringLiteral("Acercade1"))->trigger();
    // Escape is sent only once the About window is active, so the key reaches it and not the main
    // window.
    QVERIFY(QTest::qWaitForWindowActive(acerca));
    QTest::keyClick(acerca, Qt::Key_Escape);
    QVERIFY(acerca->isHidden());
}

void TestVentana::graficos_data() {
    // One row per chart: object name, parent panel ("" for the default view), whether the chart
    // itself is hidden, chart title, axis titles and whether the legend shows.
    QTest::addColumn<QString>("grafico");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("oculto");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("ejes");  // bottom, left, right ("-" when there is none)
    QTest::addColumn<bool>("leyenda");
    const QString n = QStringLiteral("-");
    // The legend flag defaults to true; only Chart13 passes false.
    auto fila = [](const char* g, const char* panel, bool oculto, const char* titulo,
                   QStringList ejes, bool leyenda = true) {
        QTest::newRow(g) << g << panel << oculto << titulo << ejes << leyenda;
    };
    const QString dia = QStringLiteral("Día de simulación");
    fila("Chart14", "", false, "",
         {dia, "Superficie del manchón de gramón (m²)", "IAF del cultivo (m²/m²)"});
    fila("Chart1", "", false, "", {dia, "Temperatura (°C)", "Radiación (MJ/m²/día)"});
    fila("Chart4", "Panel5", false, "", {dia, "Expansión (cm/día)", "Crecimiento (g/día)"});
    fila("Chart10", "Panel5", false, "", {dia, "Superficie (m²)", "Biomasa (g)"});
    fila("Chart8", "Panel3", false, "", {dia, "fIPAR (fracción)", "IAF (m²/m²)"});
    fila("Chart9", "Panel3", false, "", {dia, "Transpiración (mm/día)", n});
    // These hidden charts use their own axis titles rather than the shared day-of-simulation text.
    fila("Chart7", "Panel3", true, "", {"días", "IPAR", "LAI"});
    fila("Chart22", "Panel3", true, "", {"días", "IPAR", n});
    fila("Chart19", "Panel6", false, "Agua útil del cultivo (zona de raíces)",
         {dia, "Agua (mm)", n});
    fila("Chart20", "Panel6", false, "Agua útil del gramón (0–40 cm)", {dia, "Agua (mm)", n});
    fila("Chart13", "Panel6", false, "Profundidad radical del cultivo",
         {dia, "Profundidad (mm)", n}, false);
    const QString humedad = QStringLiteral("Humedad volumétrica (cm³/cm³)");
    fila("Chart12", "Panel4", false, "0-20 cm", {dia, humedad, n});
    fila("Chart16", "Panel4", false, "20-40 cm", {dia, humedad, n});
    fila("Chart21", "Panel4", false, "40-200 cm", {dia, humedad, n});
    fila("Chart17", "Panel4", true, "", {dia, "Precipitación (mm)", n});
    fila("Chart18", "Panel4", true, "", {dia, "mm/día", n});
    fila("Chart5", "Panel7", false, "Transpiración, evaporación, lluvia y ETo",
         {dia, "Agua (mm/día)", "Precipitación (mm)"});
    // An empty left title here must be one of the forms formasDeTitulo gives for an empty text.
    fila("Chart2", "Panel1", false, "Nivel de agua en el suelo", {dia, "", n});
    fila("Chart3", "Panel1", false, "Agua útil (mm)", {dia, "", n});
    fila("Chart6", "Panel2", false, "", {"Distancia", "", n});
}

// A title longer than its axis breaks in lines, its quantity kept, instead
// of an elided text that hides it; the whole title returns when the chart
// grows.
void TestVentana::titulosQueNoCaben() {
    TForm1& v = *ventana_;
    const QSize antes = v.size();
    auto* g = v.grafico(QStringLiteral("Chart1"));
    const QString titulo = QStringLiteral("Radiación (MJ/m²/día)");
    // A large size gives the right axis room for its whole title on one line.
    v.resize(1600, 1100);
    QTRY_COMPARE(g->ejeDerecho()->titleText(), titulo);
    // The minimum size hint is the smallest the window allows, where the same title must come back
    // broken at "<br>" with its unit on the second line.
    v.resize(v.minimumSizeHint());
    QTRY_COMPARE(g->ejeDerecho()->titleText(), QStringLiteral("Radiación<br>(MJ/m²/día)"));
    // Restored because the window is shared.
    v.resize(antes);
}

void TestVentana::graficos() {
    QFETCH(QString, grafico);
    QFETCH(QString, panel);
    QFETCH(bool, oculto);
    QFETCH(QString, titulo);
    QFETCH(QStringList, ejes);
    QFETCH(bool, leyenda);
    auto* g = ventana_->grafico(grafico);
    QVERIFY(g);
    // A chart not in a panel must sit directly in VistaResultados.
    QCOMPARE(g->parentWidget()->objectName(), panel.isEmpty() ? "VistaResultados" : panel);
    // isHidden reads the chart's own flag, so charts inside a hidden panel still read false here.
    QCOMPARE(g->isHidden(), oculto);
    QCOMPARE(g->chart()->title(), titulo);
    QCOMPARE(g->chart()->legend()->isVisible(), leyenda);
    // The bottom title must match exactly, while left and right titles may take any form
    // muestraTitulo accepts.
    QCOMPARE(g->ejeInferior()->titleText(), ejes[0]);
    QVERIFY2(muestraTitulo(g->ejeIzquierdo(), ejes[1]), qPrintable(g->ejeIzquierdo()->titleText()));
    if (ejes[2] == QLatin1String("-"))
        QVERIFY(!g->ejeDerecho());
    else
        QVERIFY2(muestraTitulo(g->ejeDerecho(), ejes[2]), qPrintable(g->ejeDerecho()->titleText()));
    // The chart holds exactly the bottom and left axes plus the right one when it exists, with no
    // extra axis.
    QCOMPARE(g->chart()->axes().size(), g->ejeDerecho() ? 3 : 2);
}

// Every series of the catalogue, once, on its chart, as the catalogue says.
void TestVentana::series() {
    TForm1& v = *ventana_;
    int total = 0;
    // Series are counted over all charts; a total equal to kNumSeries leaves no room for a series
    // outside the catalogue.
    for (const auto& d : pradelia::ui::catalogoGraficos())
        total += int(v.grafico(texto(d.nombre))->chart()->series().size());
    QCOMPARE(total, int(pradelia::kNumSeries));

    // Legends take the unit of the daily output they plot, per day for flows.
    const std::pair<pradelia::Serie, const char*> leyendas[] = {
        {pradelia::Serie::LineSeries73, "Superficie gramón (m²)"},
        {pradelia::Serie::Series2, "Radiación (MJ/m²/día)"},
        {pradelia::Serie::Series3, "Temperatura media (°C)"},
        {pradelia::Serie::LineSeries14, "Crecimiento (g/día)"},
        {pradelia::Serie::LineSeries43, "Transpiración potencial (mm/día)"},
        {pradelia::Serie::Series16, "Límite superior (cm³/cm³)"},
        {pradelia::Serie::LineSeriesSenescGirasol, "Senescencia (m²/m² por día)"},
    };
    // The expected legend texts are UTF-8 literals and are converted the same way as the catalogue
    // names.
    for (const auto& [serie, esperada] : leyendas)
        QCOMPARE(texto(pradelia::ui::leyendaSerie(serie)), QString::fromUtf8(esperada));

    for (const auto& d : pradelia::catalogoSeries()) {
        const QString nombre = texto(d.nombre);
        QAbstractSeries* s = soporte::serie(v, d.serie);
        QVERIFY2(s, qPrintable(nombre));
        QCOMPARE(s->name(), texto(pradelia::ui::leyendaSerie(d.serie)));
        // A series not drawn exists but stays invisible.
        QCOMPARE(s->isVisible(), d.dibujada);
        // The catalogue colour is built from 8-bit channels for the contrast check.
        const QColor color(d.color.r, d.color.g, d.color.b);
        switch (d.tipo) {
            case pradelia::TipoSerie::Linea:
                QVERIFY2(s->type() == QAbstractSeries::SeriesTypeLine, qPrintable(nombre));
                QVERIFY2(colorDibujado(static_cast<QLineSeries*>(s)->color(), color),
                         qPrintable(nombre));
                break;
            case pradelia::TipoSerie::Puntos:
                QVERIFY2(s->type() == QAbstractSeries::SeriesTypeScatter, qPrintable(nombre));
                QVERIFY2(colorDibujado(static_cast<QScatterSeries*>(s)->color(), color),
                         qPrintable(nombre));
                break;
            // Area and bar series are both area series; a bar is told apart only by its
            // "anchoBarra" property being set.
            case pradelia::TipoSerie::Area:
            case pradelia::TipoSerie::Barra:
                QVERIFY2(s->type() == QAbstractSeries::SeriesTypeArea, qPrintable(nombre));
                QVERIFY2(colorDibujado(static_cast<QAreaSeries*>(s)->color(), color),
                         qPrintable(nombre));
                QCOMPARE(s->property("anchoBarra").isValid(), d.tipo == pradelia::TipoSerie::Barra);
                break;
        }
        auto* g = v.grafico(texto(d.grafico));
        // The catalogue chooses the right or left axis as the series' vertical axis; every series
        // must also be attached to the bottom axis.
        QValueAxis* vertical =
            d.eje == pradelia::EjeSerie::Derecho ? g->ejeDerecho() : g->ejeIzquierdo();
        QVERIFY2(s->attachedAxes().contains(vertical), qPrintable(nombre));
        QVERIFY(s->attachedAxes().contains(g->ejeInferior()));
        // Legend markers are checked only when the legend shows, and each marker of the series
        // must be visible exactly when the series is drawn.
        if (g->chart()->legend()->isVisible())
            for (QLegendMarker* m : g->chart()->legend()->markers(s))
                QVERIFY2(m->isVisible() == d.dibujada, qPrintable(nombre));
    }
}

// QTEST_MAIN supplies main with an application object; the moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVentana)
#include "test_ventana.moc"
