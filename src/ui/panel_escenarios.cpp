/*
 * Lets the user describe a factorial study (weather, soil, years, and which parameters vary over
 * which values), runs every season of every scenario on a worker thread, and shows the results as
 * paged box plots, exceedance curves, the resumen.csv table and a two-factor grid of medians. The
 * count and the run both parse the TOML text that textoEscenarios gives, and saving writes the
 * same kind of text for the chosen folder. correr hands a prepared set to a jthread that fills
 * temporadas_; a timer polls in revisar, joins the thread and only then draws. Every view reads
 * preparados_, temporadas_ and completa_, and borrarResultados empties them together.
 */
#include "ui/panel_escenarios.h"

#include <QBarCategoryAxis>
#include <QBoxPlotSeries>
#include <QBoxSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "io/escritor_escenarios.h"
#include "io/flujo_escenarios.h"
#include "io/lector_escenarios.h"
#include "io/preparacion_escenarios.h"
#include "model/catalogos/escenario_parametros.h"
#include "ui/copia_graficos.h"
#include "ui/etiquetas_estudio.h"
#include "ui/marcas_eje.h"
#include "ui/texto_envuelto.h"
#include "ui/titulo_eje.h"
#include "ui/ventana_en_pantalla.h"

namespace pradelia::ui {

namespace {

// Period of reloj_, which calls revisar to move the progress bar and to notice that the worker has
// finished.
constexpr int kIntervaloProgresoMs = 100;
constexpr int kPrimerAnio = 1800;
constexpr int kUltimoAnio = 9999;        // generated weather years run from 3001
constexpr int kAltoMinimoGrafico = 300;  // px of each results chart
// Column indices of the factors table, in header order; kColumnas is their count and sizes the
// table when it is created.
enum Columna { kFactor, kParametro, kUnidad, kRango, kValores, kColumnas };

// Builds the QString from pointer and length, so the view need not end in a null character.
QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
// Ten significant digits in the C locale, so the TOML reads back the value the parameter holds,
// e.g. 0.1 is written "0.1" and 1e-12 is written "1e-12".
QString numero(double v) {
    return QString::number(v, 'g', 10);
}

// The path as TOML writes a string: backslashes and quotes escaped.
QString cadenaToml(const QString& s) {
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: C:\a"b becomes "C:\\a\"b".
    QString r = s;
    r.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

// "280, 300, 320" as a TOML list, "5:9:2" as a range { desde, hasta, paso }.
QString valoresToml(const QString& valores, bool cadenas) {
    // The range form is used only for numeric factors with exactly two colons. Example: "5:9:2"
    // gives { desde = 5, hasta = 9, paso = 2 }. "280, ,300" gives [280, 300], because empty
    // entries are dropped. With cadenas, "maiz, trigo" gives ["maiz", "trigo"]. An empty cell
    // gives []. Whether the parts are valid numbers is left to the parser.
    const QStringList rango = valores.split(QLatin1Char(':'));
    if (!cadenas && rango.size() == 3)
        return QStringLiteral("{ desde = %1, hasta = %2, paso = %3 }")
            .arg(rango[0].trimmed(), rango[1].trimmed(), rango[2].trimmed());
    QStringList lista;
    for (const QString& v : valores.split(QLatin1Char(','), Qt::SkipEmptyParts))
        lista << (cadenas ? cadenaToml(v.trimmed()) : v.trimmed());
    return QLatin1Char('[') + lista.join(QLatin1String(", ")) + QLatin1Char(']');
}

// Colours of the first factor's values, for the boxes and the exceedance
// curves alike.
constexpr QRgb kPaleta[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                            0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
constexpr int kCurvasIniciales = 5;  // exceedance curves shown after a run
// At most this many scenarios are listed for the exceedance curves; scenarios past the cap get no
// list item, so no curve can be drawn for them.
constexpr int kMaxItemsSeleccion = 2000;

// The palette repeats past ten colours: value index 12 gets the colour of index 2, so colour alone
// does not tell values apart past the tenth.
QColor colorPaleta(std::size_t i) {
    return QColor::fromRgb(kPaleta[i % std::size(kPaleta)]);
}

// A path as the file should write it: relative to `carpeta` when inside it.
QString rutaRelativa(const QString& ruta, const QString& anclaje, const QString& carpeta) {
    // The path is first made absolute against anclaje, the folder the fields' relative paths are
    // read from, and then re-expressed from carpeta. Example: anclaje /d, ruta "clima", carpeta /d
    // gives "clima"; with carpeta /d/sub the relative path "../clima" climbs out, so "/d/clima" is
    // written. A relative path that still comes out absolute (another drive) also keeps the
    // absolute form. An empty path stays empty.
    if (ruta.isEmpty()) return ruta;
    const QString absoluta = QDir::cleanPath(QDir(anclaje).absoluteFilePath(ruta));
    const QString relativa = QDir(carpeta).relativeFilePath(absoluta);
    return relativa.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relativa) ? absoluta
                                                                                      : relativa;
}

// Whether the years are every year from the first to the last.
bool esRango(const std::vector<int>& anios) {
    // An empty list or a single year counts as a range. Gaps, repeats or descending order (2001
    // before 2000) do not, and the caller then keeps the explicit list.
    for (std::size_t i = 1; i < anios.size(); ++i)
        if (anios[i] != anios[i - 1] + 1) return false;
    return true;
}

// A number of the tables as the session's locale writes it; other text as is.
QString textoLocal(const QString& campo) {
    bool ok = false;
    const double v = campo.toDouble(&ok);
    if (!ok) return campo;
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    return local.toString(v, 'g', 6);
}

// Colour from pale to deep green as valor goes from menor to mayor.
QColor colorDeValor(double valor, double menor, double mayor) {
    // t runs from 0 at menor to 1 at mayor: t = 0 gives white (1, 1, 1) and t = 1 gives (0.25,
    // 0.65, 0.25). When every value is equal, t is 0.5, a middle green, so there is no division by
    // zero.
    const double t = mayor > menor ? (valor - menor) / (mayor - menor) : 0.5;
    return QColor::fromRgbF(1.0 - 0.75 * t, 1.0 - 0.35 * t, 1.0 - 0.75 * t);
}

}  // namespace

// Qt::Window makes the panel its own top-level window even with a parent. A vertical splitter
// holds the scrollable fields above and the scrollable results below.
PanelEscenarios::PanelEscenarios(const ParametrosCorrida& base, const QString& directorio,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window), base_(base), directorio_(directorio) {
    setWindowTitle(QStringLiteral("Escenarios"));
    // Fields above, results below, the split where the user wants it.
    auto* exterior = new QVBoxLayout(this);
    auto* division = new QSplitter(Qt::Vertical, this);
    exterior->addWidget(division);
    auto* arriba = new QWidget;
    auto* raiz = new QVBoxLayout(arriba);
    raiz->setContentsMargins(0, 0, 0, 0);

    auto* entradas = new QFormLayout;
    // Defaults before any file is opened: a "clima" folder and "soil.dat" in directorio_.
    // generarTexto later writes them relative to the file's folder.
    clima_ = new QLineEdit(QDir(directorio).filePath(QStringLiteral("clima")));
    suelo_ = new QLineEdit(QDir(directorio).filePath(QStringLiteral("soil.dat")));
    auto* filaClima = new QHBoxLayout;
    auto* elegirClima = new QPushButton(QStringLiteral("Clima…"));
    filaClima->addWidget(clima_);
    filaClima->addWidget(elegirClima);
    entradas->addRow(QStringLiteral("Clima (archivo o carpeta):"), filaClima);
    entradas->addRow(QStringLiteral("Suelo:"), suelo_);
    auto* filaAnios = new QHBoxLayout;
    desde_ = new QSpinBox;
    hasta_ = new QSpinBox;
    // Both year boxes share the same allowed range, so a range read from a file outside 1800..9999
    // would be clamped by the spin boxes.
    for (QSpinBox* s : {desde_, hasta_}) s->setRange(kPrimerAnio, kUltimoAnio);
    desde_->setValue(1970);
    hasta_->setValue(2005);
    filaAnios->addWidget(desde_);
    filaAnios->addWidget(new QLabel(QStringLiteral("a")));
    filaAnios->addWidget(hasta_);
    filaAnios->addStretch();
    // Hidden until a file brings years that are not one contiguous run; camposEditados and
    // abrirEscenarios show or hide it.
    aniosTexto_ = new QLabel;
    aniosTexto_->setWordWrap(true);
    aniosTexto_->hide();
    filaAnios->addWidget(aniosTexto_, 1);
    entradas->addRow(QStringLiteral("Años:"), filaAnios);
    baseTexto_ = new QLabel;
    baseTexto_->setObjectName(QStringLiteral("ParametrosBase"));
    baseTexto_->setWordWrap(true);
    baseTexto_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    entradas->addRow(QStringLiteral("Parámetros base:"), baseTexto_);
    raiz->addLayout(entradas);

    factores_ = new QTableWidget(0, kColumnas);
    factores_->setHorizontalHeaderLabels({QStringLiteral("Factor"), QStringLiteral("Parámetro"),
                                          QStringLiteral("Unidad"), QStringLiteral("Rango"),
                                          QStringLiteral("Valores (lista, o desde:hasta:paso)")});
    factores_->horizontalHeader()->setStretchLastSection(true);
    factores_->verticalHeader()->hide();
    // Only the Factor cell can be checked, and it cannot be edited. Parameter, unit and range
    // cells are enabled but read-only. The Valores cell keeps a new item's default flags, so it is
    // the one the user types into.
    const auto agregarFila = [&](const QString& nombre, const QString& etiqueta,
                                 const QString& unidad, const QString& rango) {
        const int fila = factores_->rowCount();
        factores_->insertRow(fila);
        auto* marca = new QTableWidgetItem(nombre);
        marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        marca->setCheckState(Qt::Unchecked);
        factores_->setItem(fila, kFactor, marca);
        for (const auto& [columna, valor] :
             {std::pair{kParametro, etiqueta}, std::pair{kUnidad, unidad},
              std::pair{kRango, rango}}) {
            auto* item = new QTableWidgetItem(valor);
            item->setFlags(Qt::ItemIsEnabled);
            factores_->setItem(fila, columna, item);
        }
        factores_->setItem(fila, kValores, new QTableWidgetItem);
    };
    // One row per scenario parameter except the Opcion ones, then the "cultivo" and "suelo" rows.
    // generarTexto quotes the values of those two rows by these exact names.
    for (const auto& p : parametrosEscenario())
        if (p.tipo != TipoParametro::Opcion)
            agregarFila(texto(p.nombre), texto(p.etiqueta), texto(p.unidad),
                        QString::fromStdString(textoRango(*p.descripcion)));
    QStringList cultivos;
    for (const char* nombre : kNombresCultivos) cultivos << QLatin1String(nombre);
    agregarFila(QStringLiteral("cultivo"), QStringLiteral("Cultivo"), {},
                cultivos.join(QStringLiteral(", ")));
    agregarFila(QStringLiteral("suelo"), QStringLiteral("Archivos de suelo"), {}, {});
    factores_->resizeColumnsToContents();
    // Every row in sight: the table is as tall as its rows.
    factores_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Header, frame and every row height are added so that the minimum height shows every row
    // without a scroll bar.
    int alto = factores_->horizontalHeader()->sizeHint().height() + 2 * factores_->frameWidth();
    for (int fila = 0; fila < factores_->rowCount(); ++fila) alto += factores_->rowHeight(fila);
    factores_->setMinimumHeight(alto);
    raiz->addWidget(factores_, 1);

    auto* botones = new QHBoxLayout;
    conteo_ = new QLabel;
    correr_ = new QPushButton(QStringLiteral("Correr"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    // Cancelar is enabled only while a run is going, and saving results only after a complete run;
    // correr and revisar switch them.
    cancelar_->setEnabled(false);
    auto* abrir = new QPushButton(QStringLiteral("Abrir…"));
    auto* guardar = new QPushButton(QStringLiteral("Guardar…"));
    guardarResultados_ = new QPushButton(QStringLiteral("Guardar resultados…"));
    guardarResultados_->setObjectName(QStringLiteral("GuardarResultados"));
    guardarResultados_->setEnabled(false);
    progreso_ = new QProgressBar;
    // The count and the progress on a line of their own: the buttons' line
    // then fits a narrow screen.
    auto* avance = new QHBoxLayout;
    avance->addWidget(conteo_);
    avance->addWidget(progreso_, 1);
    for (QPushButton* b : {correr_, cancelar_, abrir, guardar, guardarResultados_})
        botones->addWidget(b);
    botones->addStretch();
    mensaje_ = new QLabel;
    mensaje_->setWordWrap(true);
    // The message line carries errors, notices about discarded results and the outcome of saving.
    mensaje_->setStyleSheet(QStringLiteral("color: #a00000"));
    // The fields scroll when the screen is shorter than them: the panel
    // stays on the screen with every factor row within reach.
    auto* desplazamiento = new QScrollArea;
    desplazamiento->setObjectName(QStringLiteral("DesplazamientoCampos"));
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setWidgetResizable(true);
    desplazamiento->setWidget(arriba);
    division->addWidget(desplazamiento);
    auto* abajo = new QWidget;
    // raiz is reused for the lower half: from here on, widgets go into the results pane.
    raiz = new QVBoxLayout(abajo);
    raiz->setContentsMargins(0, 0, 0, 0);
    // The buttons and messages stay in sight, below the fields.
    raiz->addLayout(avance);
    raiz->addLayout(botones);
    raiz->addWidget(mensaje_);

    auto* filaResultado = new QHBoxLayout;
    resultado_ = new QComboBox;
    // Each result by its meaning and unit; its column name in temporadas.csv
    // and resumen.csv on hover.
    for (const auto& r : resultadosTemporada()) {
        // The item's index is the result's index in resultadosTemporada(), and the drawing code
        // uses currentIndex() as the index r into each season's values.
        resultado_->addItem(etiquetaResultado(r));
        resultado_->setItemData(resultado_->count() - 1,
                                QStringLiteral("Columna %1").arg(texto(r.nombre)), Qt::ToolTipRole);
    }
    filaResultado->addWidget(new QLabel(QStringLiteral("Resultado:")));
    filaResultado->addWidget(resultado_);
    filaResultado->addStretch();
    raiz->addLayout(filaResultado);
    auto* pestanias = new QTabWidget;
    cajas_ = new QChartView(new QChart);
    cajas_->setObjectName(QStringLiteral("ChartEscenarios"));
    // Tall enough for two-line axis titles and the labels under the boxes;
    // on a short or scaled screen the results scroll rather than squeeze the
    // fields.
    cajas_->setMinimumHeight(kAltoMinimoGrafico);
    // The right-click menu built at the end of the constructor copies the box chart or saves it to
    // a file.
    cajas_->setContextMenuPolicy(Qt::CustomContextMenu);
    resumen_ = new QTableWidget;
    grilla_ = new QTableWidget;
    for (QTableWidget* t : {resumen_, grilla_})
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The box plot with what its parts mean, a page at a time, beside the
    // table of the page's scenarios and their factor values.
    auto* hojaCajas = new QWidget;
    auto* pilaCajas = new QVBoxLayout(hojaCajas);
    auto* cajasYTabla = new QSplitter(Qt::Horizontal);
    cajasYTabla->setChildrenCollapsible(false);
    tablaFactores_ = new QTableWidget;
    tablaFactores_->setObjectName(QStringLiteral("TablaFactores"));
    tablaFactores_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablaFactores_->verticalHeader()->hide();
    tablaFactores_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    cajasYTabla->addWidget(cajas_);
    cajasYTabla->addWidget(tablaFactores_);
    tablaFactores_->hide();  // until there are boxes
    cajasYTabla->setStretchFactor(0, 4);
    cajasYTabla->setStretchFactor(1, 1);
    pilaCajas->addWidget(cajasYTabla, 1);
    leyendaCajas_ = new QLabel;
    leyendaCajas_->setObjectName(QStringLiteral("LeyendaCajas"));
    leyendaCajas_->setWordWrap(true);
    pilaCajas->addWidget(leyendaCajas_);
    auto* filaPagina = new QHBoxLayout;
    pagina_ = new QSpinBox;
    pagina_->setObjectName(QStringLiteral("PaginaCajas"));
    // The page range stays 1..1 until dibujarCajas knows how many scenarios there are.
    pagina_->setRange(1, 1);
    textoPagina_ = new QLabel;
    filaPagina->addWidget(new QLabel(QStringLiteral("Página:")));
    filaPagina->addWidget(pagina_);
    filaPagina->addWidget(textoPagina_);
    filaPagina->addStretch();
    pilaCajas->addLayout(filaPagina);
    // Exceedance curves: the chance, across years, of reaching each value.
    auto* hojaExcedencia = new QSplitter(Qt::Horizontal);
    excedencia_ = new QChartView(new QChart);
    excedencia_->setMinimumHeight(kAltoMinimoGrafico);
    excedencia_->setObjectName(QStringLiteral("ChartExcedencia"));
    excedencia_->setRenderHint(QPainter::Antialiasing);
    seleccion_ = new QListWidget;
    seleccion_->setObjectName(QStringLiteral("SeleccionExcedencia"));
    seleccion_->setToolTip(QStringLiteral("Escenarios cuyas curvas se dibujan"));
    auto* graficoYLeyenda = new QWidget;
    auto* pilaExcedencia = new QVBoxLayout(graficoYLeyenda);
    pilaExcedencia->setContentsMargins(0, 0, 0, 0);
    pilaExcedencia->addWidget(excedencia_, 1);
    leyendaExcedencia_ = new QLabel;
    leyendaExcedencia_->setObjectName(QStringLiteral("LeyendaExcedencia"));
    leyendaExcedencia_->setWordWrap(true);
    pilaExcedencia->addWidget(leyendaExcedencia_);
    hojaExcedencia->addWidget(graficoYLeyenda);
    hojaExcedencia->addWidget(seleccion_);
    hojaExcedencia->setStretchFactor(0, 3);
    hojaExcedencia->setStretchFactor(1, 1);
    // The grid of medians under a title naming the result and its unit.
    auto* hojaGrilla = new QWidget;
    auto* pilaGrilla = new QVBoxLayout(hojaGrilla);
    tituloGrilla_ = new QLabel;
    tituloGrilla_->setObjectName(QStringLiteral("TituloGrilla"));
    tituloGrilla_->setWordWrap(true);
    QFont negrita = tituloGrilla_->font();
    negrita.setBold(true);
    tituloGrilla_->setFont(negrita);
    leyendaGrilla_ = new QLabel;
    leyendaGrilla_->setWordWrap(true);
    pilaGrilla->addWidget(tituloGrilla_);
    pilaGrilla->addWidget(grilla_, 1);
    pilaGrilla->addWidget(leyendaGrilla_);
    pestanias->addTab(hojaCajas, QStringLiteral("Años por escenario"));
    pestanias->addTab(hojaExcedencia, QStringLiteral("Probabilidad de excedencia"));
    pestanias->addTab(resumen_, QStringLiteral("resumen.csv"));
    pestanias->addTab(hojaGrilla, QStringLiteral("Medianas de dos factores"));
    raiz->addWidget(pestanias, 2);
    // On a short or scaled screen the results scroll too, rather than
    // squeeze the fields into a strip.
    auto* desplazamientoResultados = new QScrollArea;
    desplazamientoResultados->setFrameShape(QFrame::NoFrame);
    desplazamientoResultados->setWidgetResizable(true);
    desplazamientoResultados->setWidget(abajo);
    division->addWidget(desplazamientoResultados);
    // Extra height goes to the results pane; the fields' share is set once the window is shown.
    division->setStretchFactor(1, 1);

    reloj_ = new QTimer(this);
    reloj_->setInterval(kIntervaloProgresoMs);
    connect(reloj_, &QTimer::timeout, this, &PanelEscenarios::revisar);
    connect(correr_, &QPushButton::clicked, this, &PanelEscenarios::correr);
    connect(cancelar_, &QPushButton::clicked, this, &PanelEscenarios::cancelar);
    // Changing the result redraws every view; mostrarResultados returns at once while there are no
    // complete results.
    connect(resultado_, &QComboBox::currentIndexChanged, this, &PanelEscenarios::mostrarResultados);
    // The result's label and unit name every axis that shows it.
    connect(factores_, &QTableWidget::itemChanged, this, &PanelEscenarios::camposEditados);
    // The years boxes, paths and factor cells all lead to camposEditados, which marks the text as
    // edited and either discards the shown results or flags the run in progress.
    for (QSpinBox* s : {desde_, hasta_})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            // Years set by hand replace a list of years from the file.
            if (!cargando_) aniosLista_.clear();
            camposEditados();
        });
    for (QLineEdit* e : {clima_, suelo_})
        connect(e, &QLineEdit::textChanged, this, &PanelEscenarios::camposEditados);
    // The labels follow the room each box has.
    connect(cajas_->chart(), &QChart::plotAreaChanged, this, &PanelEscenarios::etiquetarCajas,
            Qt::QueuedConnection);
    // Only the box chart depends on the page. dibujarCajas sets the page range with signals
    // blocked, so this handler is not re-entered by it.
    connect(pagina_, &QSpinBox::valueChanged, this, [this] {
        if (preparados_ && completa_) dibujarCajas();
    });
    // Checking or unchecking a scenario redraws the curves. llenarSeleccion fills the list with
    // signals blocked, so it does not redraw once per item.
    connect(seleccion_, &QListWidget::itemChanged, this, [this] {
        if (preparados_ && completa_) dibujarExcedencia();
    });
    // Writes temporadas.csv and resumen.csv into a chosen folder; the message names the folder or
    // gives the writer's error.
    connect(guardarResultados_, &QPushButton::clicked, this, [this] {
        const QString carpeta = QFileDialog::getExistingDirectory(
            this, QStringLiteral("Guardar temporadas.csv y resumen.csv en"), directorio_);
        if (carpeta.isEmpty()) return;
        const QString error = guardarResultadosEn(carpeta);
        mensaje_->setText(error.isEmpty() ? QStringLiteral("Resultados guardados en %1.")
                                                .arg(QDir::toNativeSeparators(carpeta))
                                          : error);
    });
    // The dialog picks only folders; a single weather file has to be typed into the field.
    connect(elegirClima, &QPushButton::clicked, this, [this] {
        const QString carpeta =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Clima"), clima_->text());
        if (!carpeta.isEmpty()) clima_->setText(carpeta);
    });
    // An empty string from abrirEscenarios clears the message line; on failure it shows why and
    // leaves the fields as they were.
    connect(abrir, &QPushButton::clicked, this, [this] {
        const QString archivo =
            QFileDialog::getOpenFileName(this, QStringLiteral("Abrir escenarios"), directorio_,
                                         QStringLiteral("Escenarios (*.toml)"));
        if (!archivo.isEmpty()) mensaje_->setText(abrirEscenarios(archivo));
    });
    // On success the saved file becomes the one relative paths are read from and the one copied
    // verbatim while it stays unedited.
    connect(guardar, &QPushButton::clicked, this, [this] {
        const QString archivo =
            QFileDialog::getSaveFileName(this, QStringLiteral("Guardar escenarios"), directorio_,
                                         QStringLiteral("Escenarios (*.toml)"));
        if (!archivo.isEmpty()) mensaje_->setText(guardarEscenarios(archivo));
    });
    connect(cajas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& donde) {
        QMenu menu;
        menu.addAction(QStringLiteral("Copiar"), [this] { copiarGrafico(*cajas_); });
        menu.addAction(QStringLiteral("Guardar como…"),
                       [this] { guardarGraficoComo(*cajas_, this); });
        menu.exec(cajas_->mapToGlobal(donde));
    });
    // The parameter summary, the count and any parse message are filled in before the window first
    // appears.
    mostrarBase();
    actualizarConteo();
    // Fully on the screen, however large the table.
    mantenerEnPantalla(this, sizeHint().expandedTo({900, 700}));
    // The fields get the height they ask for, up to two fifths of the window's as it
    // opened on this screen; the results take the rest.
    QTimer::singleShot(0, division, [division, arriba] {
        // The layout is activated so that height() is the size the window is shown at, not the
        // size before layout. singleShot(0) runs this once the event loop starts.
        division->parentWidget()->layout()->activate();  // the height it is shown at
        const int alto = division->height();
        // Example: a 900 px splitter whose fields ask for 500 px gives the fields min(500, 360) =
        // 360 px and the results 540 px.
        const int campos = std::min(arriba->sizeHint().height(), alto * 2 / 5);
        division->setSizes({campos, alto - campos});
    });
}

PanelEscenarios::~PanelEscenarios() {
    control_.cancelar = true;  // the jthread joins
}

// A linear search by the name in the Factor column. It returns -1 for a factor the file names but
// the table has no row for; abrirEscenarios then skips its values but keeps it in the order.
int PanelEscenarios::filaDeParametro(const QString& nombre) const {
    for (int fila = 0; fila < factores_->rowCount(); ++fila)
        if (factores_->item(fila, kFactor)->text() == nombre) return fila;
    return -1;
}

// The file whose folder the fields' relative paths are read from: the one last opened or saved,
// else escenarios.toml in directorio_, which need not exist.
QString PanelEscenarios::archivoDeAnclaje() const {
    return rutaArchivo_.isEmpty() ? QDir(directorio_).filePath(QStringLiteral("escenarios.toml"))
                                  : rutaArchivo_;
}

// While an opened file is unedited, its own text is used as it is, with its comments and layout;
// any edit switches to text generated from the fields.
QString PanelEscenarios::textoEscenarios() const {
    if (!editado_ && !rutaArchivo_.isEmpty()) return textoArchivo_;
    return generarTexto(QFileInfo(archivoDeAnclaje()).absolutePath());
}

// carpeta is where the text will be written, and paths are expressed from there. anclaje is where
// the fields' relative paths currently point from. The two differ when saving elsewhere.
QString PanelEscenarios::generarTexto(const QString& carpeta) const {
    const QString anclaje = QFileInfo(archivoDeAnclaje()).absolutePath();
    QString t;
    t += QStringLiteral("clima = %1\n")
             .arg(cadenaToml(rutaRelativa(clima_->text(), anclaje, carpeta)));
    // A non-contiguous year list from the file survives as a list; setting the years by hand
    // clears it, and the range is written instead.
    if (!aniosLista_.empty()) {
        QStringList anios;
        for (int a : aniosLista_) anios << QString::number(a);
        t += QStringLiteral("anios = [%1]\n").arg(anios.join(QStringLiteral(", ")));
    } else {
        t += QStringLiteral("anios = { desde = %1, hasta = %2 }\n")
                 .arg(desde_->value())
                 .arg(hasta_->value());
    }
    t += QStringLiteral("suelo = %1\n")
             .arg(cadenaToml(rutaRelativa(suelo_->text(), anclaje, carpeta)));
    if (!coordenadas_.isEmpty())
        t += QStringLiteral("coordenadas = %1\n")
                 .arg(cadenaToml(rutaRelativa(coordenadas_, anclaje, carpeta)));
    // The seed is written only when it differs from 1, so a file that states semilla = 1 is
    // regenerated without the line.
    if (semilla_ != 1) t += QStringLiteral("semilla = %1\n").arg(semilla_);
    t += QStringLiteral("\n[parametros]\n");
    // Every parameter is written from base_: options as true or false, numbers with ten
    // significant digits.
    for (const auto& p : parametrosEscenario())
        t += texto(p.nombre) + QStringLiteral(" = ") +
             (p.tipo == TipoParametro::Opcion
                  ? QString::fromLatin1(p.leer(base_) != 0 ? "true" : "false")
                  : numero(p.leer(base_))) +
             QLatin1Char('\n');
    t += QStringLiteral("cultivo = \"%1\"\n\n[factores]\n")
             .arg(QLatin1String(filaCultivo(base_.cultivo).nombre));
    // The factors in the file's order (it numbers the scenarios), new ones after.
    std::vector<int> filas;
    for (int fila = 0; fila < factores_->rowCount(); ++fila)
        if (factores_->item(fila, kFactor)->checkState() == Qt::Checked) filas.push_back(fila);
    // Sort key of a checked row: its place in the opened file's factor list, else that list's
    // length plus the row number. Example: list {suelo, dosis}; checked dosis, riego (row 1) and
    // suelo give keys 1, 3 and 0, so the order is suelo, dosis, riego. The stable sort keeps table
    // order among ties.
    const auto orden = [&](int fila) {
        const qsizetype i = ordenFactores_.indexOf(factores_->item(fila, kFactor)->text());
        return i < 0 ? ordenFactores_.size() + fila : i;
    };
    std::stable_sort(filas.begin(), filas.end(), [&](int x, int y) { return orden(x) < orden(y); });
    for (int fila : filas) {
        const QTableWidgetItem* marca = factores_->item(fila, kFactor);
        // Only these two rows are quoted as strings, and valoresToml never gives them the range
        // form.
        const bool cadenas =
            marca->text() == QLatin1String("cultivo") || marca->text() == QLatin1String("suelo");
        t += marca->text() + QStringLiteral(" = ") +
             valoresToml(factores_->item(fila, kValores)->text(), cadenas) + QLatin1Char('\n');
    }
    return t;
}

void PanelEscenarios::camposEditados() {
    // Changes made while abrirEscenarios fills the fields do not count as edits.
    if (cargando_) return;
    editado_ = true;
    if (!aniosLista_.empty()) {
        QStringList anios;
        for (int a : aniosLista_) anios << QString::number(a);
        aniosTexto_->setText(QStringLiteral("del archivo: %1 (cambiar el rango los reemplaza)")
                                 .arg(anios.join(QStringLiteral(", "))));
    }
    aniosTexto_->setVisible(!aniosLista_.empty());
    // Results of a run in progress cannot be cleared while the worker still writes temporadas_;
    // the flag makes revisar discard them when it finishes.
    if (corriendo())
        cambiosEnCorrida_ = true;
    else
        borrarResultados(
            QStringLiteral("Los campos cambiaron: se borraron los resultados "
                           "anteriores. Pulse «Correr» para los nuevos."));
    // Re-parsing updates the count or shows the new text's error at once.
    actualizarConteo();
}

void PanelEscenarios::borrarResultados(const QString& motivo) {
    // Nothing to clear means no notice either: motivo is kept only when results existed.
    if (!preparados_) return;
    preparados_.reset();
    temporadas_.clear();
    completa_ = false;
    // Series and axes are taken off both charts and the titles emptied; the next draw starts
    // through graficoLocal.
    for (QChartView* v : {cajas_, excedencia_}) {
        v->chart()->removeAllSeries();
        for (QAbstractAxis* eje : v->chart()->axes()) v->chart()->removeAxis(eje);
        ponerTituloEnvuelto(v->chart(), {});
    }
    // The box labels are child items of the chart, drawn by etiquetarCajas, and are deleted here.
    for (QGraphicsTextItem* t : rotulos_) delete t;
    rotulos_.clear();
    for (QLabel* l : {leyendaCajas_, leyendaExcedencia_, tituloGrilla_, leyendaGrilla_}) l->clear();
    tablaFactores_->clear();
    tablaFactores_->setRowCount(0);
    tablaFactores_->setColumnCount(0);
    tablaFactores_->hide();
    textoPagina_->clear();
    {
        // Clearing the list with signals blocked keeps its itemChanged handler from firing.
        QSignalBlocker bloqueo(seleccion_);
        seleccion_->clear();
    }
    for (QTableWidget* t : {resumen_, grilla_}) {
        t->clear();
        t->setRowCount(0);
        t->setColumnCount(0);
    }
    progreso_->setValue(0);
    guardarResultados_->setEnabled(false);
    // An empty motivo keeps the previous notice.
    if (!motivo.isEmpty()) avisoResultados_ = motivo;
}

// The summary starts with the crop, then each parameter: options as sí or no, numbers in the
// session's locale with ten digits. The tooltip says whether they came from the main window or
// from an opened file.
void PanelEscenarios::mostrarBase() {
    QStringList partes;
    for (const auto& p : parametrosEscenario())
        partes << texto(p.nombre) + QLatin1Char(' ') +
                      (p.tipo == TipoParametro::Opcion
                           ? QString::fromLatin1(p.leer(base_) != 0 ? "sí" : "no")
                           : QLocale().toString(p.leer(base_), 'g', 10));
    partes.prepend(QStringLiteral("cultivo ") + QLatin1String(filaCultivo(base_.cultivo).nombre));
    baseTexto_->setText(partes.join(QStringLiteral(" · ")));
    baseTexto_->setToolTip(rutaArchivo_.isEmpty()
                               ? QStringLiteral("Los parámetros de la ventana principal.")
                               : QStringLiteral("Los de la tabla [parametros] de %1.")
                                     .arg(QDir::toNativeSeparators(rutaArchivo_)));
}

void PanelEscenarios::actualizarConteo() {
    const QString archivo = archivoDeAnclaje();
    // The same text a run would use is parsed, so the count shows the sizes the run would have.
    const LecturaEscenarios l =
        analizarEscenarios(textoEscenarios().toStdString(), archivo.toStdString());
    if (!l.archivo) {
        conteo_->setText(QStringLiteral("—"));
        // The place in the generated text means nothing here: keep the reason.
        const std::string& e = l.error;
        // When the text is generated, the error's place in it means nothing to the user, so the
        // part up to the first ": " past the file name is dropped. The search starts one character
        // past the name, so a ": " inside the name is not the cut. Example:
        // "/d/escenarios.toml:4:7: valor no válido" keeps "valor no válido". Unedited files keep
        // their whole message.
        const auto corte =
            editado_ ? e.find(": ", archivo.toStdString().size() + 1) : std::string::npos;
        mensaje_->setText(
            QString::fromStdString(corte == std::string::npos ? e : e.substr(corte + 2)));
        return;
    }
    const ConjuntoEscenarios& c = l.archivo->conjunto;
    // The singular form only for exactly one; zero takes the plural.
    const auto cuenta = [](std::uint64_t n, const char* uno, const char* varios) {
        return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? uno : varios));
    };
    // The line reads like "4 escenarios × 30 años = 120 temporadas".
    conteo_->setText(QStringLiteral("%1 × %2 = %3")
                         .arg(cuenta(c.nEscenarios(), "escenario", "escenarios"),
                              cuenta(c.nAniosPorEscenario(), "año", "años"),
                              cuenta(c.nTemporadas(), "temporada", "temporadas")));
    // A successful parse replaces any earlier error with the pending notice about results, which
    // may be empty.
    mensaje_->setText(avisoResultados_);
}

QString PanelEscenarios::guardarEscenarios(const QString& archivo) {
    const QString carpeta = QFileInfo(archivo).absolutePath();
    // A file opened and not edited is copied as it is where its paths still hold.
    const bool comoEsta =
        !editado_ && !rutaArchivo_.isEmpty() && QFileInfo(rutaArchivo_).absolutePath() == carpeta;
    const QString texto = comoEsta ? textoArchivo_ : generarTexto(carpeta);
    // QSaveFile writes a temporary file and only replaces the target on commit, so a failed write
    // leaves the old file and the panel's state unchanged.
    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(texto.toUtf8()) < 0 || !salida.commit())
        return QStringLiteral("No se pudo escribir el archivo ") + archivo;
    rutaArchivo_ = QFileInfo(archivo).absoluteFilePath();
    textoArchivo_ = texto;
    editado_ = false;
    mostrarBase();
    return {};
}

QString PanelEscenarios::abrirEscenarios(const QString& archivo) {
    // The file is read and validated before any field changes, so a bad file leaves the panel as
    // it was.
    const LecturaEscenarios l = leerEscenarios(archivo.toStdString());
    if (!l.archivo) return QString::fromStdString(l.error);
    QFile entrada(archivo);
    if (!entrada.open(QIODevice::ReadOnly)) return entrada.errorString();
    const ArchivoEscenarios& a = *l.archivo;
    // cargando_ makes camposEditados and the years handler ignore the setters' signals; the
    // blocker silences the factor table entirely.
    cargando_ = true;
    QSignalBlocker bloqueo(factores_);
    base_ = a.conjunto.base;
    semilla_ = a.conjunto.semilla;
    // The coordinates path has no field; it is kept only to be written back by generarTexto.
    coordenadas_ = QString::fromStdString(a.coordenadas.string());
    clima_->setText(QString::fromStdString(a.clima.string()));
    // Only the first soil fills the field. The soil factor's values are indices into the whole
    // list of soils.
    if (!a.suelos.empty()) suelo_->setText(QString::fromStdString(a.suelos.front().string()));
    aniosLista_.clear();
    // The spin boxes get the lowest and highest year. Example: [1990, 1991, 1995] shows 1990 to
    // 1995 and keeps the list, because the years are not contiguous.
    if (!a.conjunto.anios.empty()) {
        const auto [menor, mayor] =
            std::minmax_element(a.conjunto.anios.begin(), a.conjunto.anios.end());
        desde_->setValue(*menor);
        hasta_->setValue(*mayor);
        if (!esRango(a.conjunto.anios)) aniosLista_ = a.conjunto.anios;
    }
    // Every row is unchecked and emptied first, so only the file's factors stay checked.
    for (int fila = 0; fila < factores_->rowCount(); ++fila) {
        factores_->item(fila, kFactor)->setCheckState(Qt::Unchecked);
        factores_->item(fila, kValores)->setText({});
    }
    ordenFactores_.clear();
    for (const Factor& f : a.conjunto.factores) {
        ordenFactores_ << QString::fromStdString(f.nombre);
        const int fila = filaDeParametro(QString::fromStdString(f.nombre));
        if (fila < 0) continue;
        QStringList valores;
        // Soil values are numbers into a.suelos and are shown as their paths; other factors show
        // their text.
        for (const ValorFactor& v : f.valores)
            valores << (f.clase == ClaseFactor::Suelo
                            ? QString::fromStdString(
                                  a.suelos[static_cast<std::size_t>(v.numero)].string())
                            : QString::fromStdString(v.texto));
        factores_->item(fila, kFactor)->setCheckState(Qt::Checked);
        factores_->item(fila, kValores)->setText(valores.join(QLatin1String(", ")));
    }
    // Unblocking emits nothing for the changes already made; cargando_ is cleared only after the
    // state is consistent.
    bloqueo.unblock();
    rutaArchivo_ = QFileInfo(archivo).absoluteFilePath();
    textoArchivo_ = QString::fromUtf8(entrada.readAll());
    editado_ = false;
    cargando_ = false;
    QStringList anios;
    for (int x : aniosLista_) anios << QString::number(x);
    aniosTexto_->setText(QStringLiteral("del archivo: %1 (cambiar el rango los reemplaza)")
                             .arg(anios.join(QStringLiteral(", "))));
    aniosTexto_->setVisible(!aniosLista_.empty());
    // Old results belong to the previous file, so they go; the notice is kept only if there were
    // results.
    borrarResultados(QStringLiteral("Se abrió %1: pulse «Correr» para sus resultados.")
                         .arg(QDir::toNativeSeparators(archivo)));
    mostrarBase();
    actualizarConteo();
    return {};
}

void PanelEscenarios::correr() {
    // A second click during a run is ignored.
    if (corriendo()) return;
    const QString archivo = archivoDeAnclaje();
    LecturaEscenarios l =
        analizarEscenarios(textoEscenarios().toStdString(), archivo.toStdString());
    auto preparados = std::make_unique<EscenariosPreparados>();
    std::string error = l.error;
    // prepararEscenarios takes the parsed file by move. The first error from parsing, preparing or
    // validating is shown, and any earlier results stay.
    if (l.archivo) error = prepararEscenarios(std::move(*l.archivo), *preparados);
    if (error.empty()) error = validarEscenarios(*preparados);
    if (!error.empty()) {
        mensaje_->setText(QString::fromStdString(error));
        return;
    }
    // Old results are cleared only once the new set is known to be valid.
    borrarResultados({});
    avisoResultados_.clear();
    mensaje_->clear();
    // Only edits made from now on can make revisar discard this run.
    cambiosEnCorrida_ = false;
    preparados_ = std::move(preparados);
    const std::uint64_t n = preparados_->archivo.conjunto.nTemporadas();
    // One slot per season, filled by the worker. Its size is also revisar's progress denominator.
    temporadas_.assign(n, Temporada{});
    // Counter and flag are reset before the thread starts, so the bar and a stale cancel do not
    // carry over.
    control_.hechas = 0;
    control_.cancelar = false;
    hecho_ = false;
    progreso_->setRange(0, 1000);
    progreso_->setValue(0);
    correr_->setEnabled(false);
    cancelar_->setEnabled(true);
    // The worker writes completa_ and then hecho_. revisar reads completa_ only after join(),
    // which makes the worker's writes visible. preparados_ must stay alive until then, which is
    // why camposEditados does not clear results during a run.
    trabajador_ = std::jthread([this, n] {
        completa_ = correrEscenarios(preparados_->entradas(), {0, n}, hilosPorDefecto(),
                                     temporadas_, control_);
        hecho_ = true;
    });
    reloj_->start();
}

// Only the flag is set; the buttons and messages change when revisar sees the worker finish.
void PanelEscenarios::cancelar() {
    control_.cancelar = true;
}

void PanelEscenarios::revisar() {
    const std::uint64_t n = temporadas_.size();
    // Per mille, multiplied before dividing in 64 bits: 108 of 432 seasons done gives 1000 × 108 /
    // 432 = 250, a quarter of the bar.
    if (n > 0) progreso_->setValue(static_cast<int>(1000 * control_.hechas.load() / n));
    if (!hecho_) return;
    reloj_->stop();
    // The finished thread is joined and replaced by an empty jthread, ready for the next run.
    trabajador_.join();
    trabajador_ = {};
    correr_->setEnabled(true);
    cancelar_->setEnabled(false);
    // Results are shown only from a run that completed with no edits during it; otherwise they are
    // discarded.
    if (completa_ && !cambiosEnCorrida_) {
        progreso_->setValue(1000);
        guardarResultados_->setEnabled(true);
        llenarSeleccion();
        mostrarResultados();
    } else {
        // completa_ is copied because borrarResultados sets it to false before the message is
        // chosen.
        const bool completa = completa_;
        borrarResultados({});
        mensaje_->setText(completa ? QStringLiteral("Los campos cambiaron durante la corrida: "
                                                    "sus resultados se descartaron. Pulse "
                                                    "«Correr» de nuevo.")
                                   : QStringLiteral("Cancelado: la corrida no terminó y no "
                                                    "hay resultados."));
        completa_ = false;
    }
    // True only when the results were shown.
    emit terminado(completa_);
}

QString PanelEscenarios::guardarResultadosEn(const QString& carpeta) {
    // With no complete results, nothing is written.
    if (!preparados_ || !completa_)
        return QStringLiteral("Todavía no hay resultados: pulse «Correr».");
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    const std::vector<std::string>& mensajes = preparados_->clima.mensajes;
    // The same writer as the command line's sweep: both tables and their
    // sidecars replace the previous ones together, or nothing changes.
    FlujoEscenarios flujo(c, {0, temporadas_.size()}, std::string(), EsquemaTabla{});
    std::string error =
        flujo.abrir(std::filesystem::path(QFile::encodeName(carpeta).toStdString()));
    // Seasons are added in order, and the first error stops the loop and skips confirmar.
    for (std::size_t t = 0; error.empty() && t < temporadas_.size(); ++t) {
        const Temporada& temporada = temporadas_[t];
        // A rejected season's reason is the weather message its rechazo indexes. An accepted
        // season, or an index past the messages, gives an empty reason.
        const std::string_view motivo =
            temporada.ok() || static_cast<std::size_t>(temporada.rechazo) >= mensajes.size()
                ? std::string_view()
                : std::string_view(mensajes[static_cast<std::size_t>(temporada.rechazo)]);
        error = flujo.agregar(temporada, motivo);
    }
    if (error.empty()) error = flujo.confirmar();
    return QString::fromStdString(error);
}

void PanelEscenarios::mostrarResultados() {
    // Drawing needs prepared and complete results, and no run in progress.
    if (!preparados_ || corriendo() || !completa_) return;
    dibujarCajas();
    dibujarExcedencia();
    llenarResumen();
    llenarGrilla();
}

// The values of each factor for scenario k, joined, e.g. "300 · maiz"; "base" when nothing varies.
QString PanelEscenarios::etiquetaEscenario(std::uint64_t k) const {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    if (c.factores.empty()) return QStringLiteral("base");
    QStringList partes;
    for (std::size_t f = 0; f < c.factores.size(); ++f)
        partes << QString::fromStdString(c.factores[f].valores[indiceValor(c, k, f)].texto);
    return partes.join(QStringLiteral(" · "));
}

void PanelEscenarios::llenarSeleccion() {
    // The list is rebuilt silently, and drawing happens once in mostrarResultados.
    QSignalBlocker bloqueo(seleccion_);
    seleccion_->clear();
    const std::uint64_t n = preparados_->archivo.conjunto.nEscenarios();
    for (std::uint64_t k = 0; k < n && k < kMaxItemsSeleccion; ++k) {
        auto* item =
            new QListWidgetItem(QStringLiteral("%1: %2").arg(k + 1).arg(etiquetaEscenario(k)));
        item->setData(Qt::UserRole, qulonglong(k));
        // The curve's colour and stroke beside its name.
        QPixmap muestra(28, 12);
        muestra.fill(Qt::transparent);
        QPainter pintor(&muestra);
        QPen pluma(colorEscenario(k), 2.5);
        pluma.setStyle(trazoEscenario(k));
        pintor.setPen(pluma);
        pintor.drawLine(1, 6, 27, 6);
        pintor.end();
        item->setIcon(QIcon(muestra));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // Only the first kCurvasIniciales scenarios are drawn at first, to keep the chart
        // readable.
        item->setCheckState(k < kCurvasIniciales ? Qt::Checked : Qt::Unchecked);
        seleccion_->addItem(item);
    }
}

// The seasons of scenario k sit together at k × nAnios; e.g. with 30 years, scenario 2 holds slots
// 60 to 89. Rejected seasons are skipped, so there may be fewer values than years, or none. They
// are sorted ascending for percentiles and whisker ends.
void PanelEscenarios::valoresEscenario(std::uint64_t k, std::size_t r,
                                       std::vector<double>& valores) const {
    const std::uint64_t nAnios = preparados_->archivo.conjunto.nAniosPorEscenario();
    valores.clear();
    for (std::uint64_t y = 0; y < nAnios; ++y)
        if (const Temporada& t = temporadas_[k * nAnios + y]; t.ok())
            valores.push_back(t.valores[r]);
    std::sort(valores.begin(), valores.end());
}

namespace {

// A value axis with round ticks for the values from menor to mayor, titled
// with `titulo` wrapped along it as the chart's plot area changes (its unit
// alone when even that does not fit).
QValueAxis* ejeRedondo(QChart* grafico, Qt::Alignment lado, double menor, double mayor,
                       const QString& titulo) {
    // The axis spans the round ticks, not the raw values, with dynamic ticks anchored at the
    // lowest mark. The title is escaped because axis titles are rich text.
    const MarcasEje m = marcasRedondas(menor, mayor, 5, false);
    auto* eje = new QValueAxis;
    eje->setRange(m.minimo, m.maximo);
    eje->setTickType(QValueAxis::TicksDynamic);
    eje->setTickAnchor(m.minimo);
    eje->setTickInterval(m.paso);
    eje->setLabelFormat(kFormatoEtiquetas);
    eje->setTitleText(titulo.toHtmlEscaped());
    grafico->addAxis(eje, lado);
    const bool vertical = lado == Qt::AlignLeft || lado == Qt::AlignRight;
    const auto ajustar = [eje, titulo, vertical](const QRectF& zona) {
        ponerTituloEjeEnvuelto(eje, titulo, vertical ? zona.height() : zona.width());
    };
    // The connection's context is the axis, so it ends when graficoLocal deletes the axis. The
    // first call sets the title before any plot area change.
    QObject::connect(grafico, &QChart::plotAreaChanged, eje, ajustar);
    ajustar(grafico->plotArea());
    return eje;
}

// Each redraw starts here: numbers in the session's locale without group separators, and the
// previous series and axes gone.
QChart* graficoLocal(QChartView* vista) {
    QChart* g = vista->chart();
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    g->setLocalizeNumbers(true);
    g->setLocale(local);
    // removeAllSeries also deletes the old series, and with them the box series' hover connection.
    g->removeAllSeries();
    for (QAbstractAxis* eje : g->axes()) {
        g->removeAxis(eje);  // hands the axis back: it is ours to delete
        delete eje;
    }
    return g;
}

QString valorLocal(double v) {
    return textoLocal(QString::number(v, 'g', 6));
}

// Strokes that tell apart the exceedance curves of one colour.
constexpr Qt::PenStyle kTrazos[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                    Qt::DashDotDotLine};

// Space between a box label and its neighbours, the plot and the title.
constexpr double kMargenEtiqueta = 4;     // px
constexpr double kParteRotulos = 0.2;     // of the chart's height, at most, for stacked labels
constexpr double kPuntosMinimos = 5;      // smallest type of a box label, in points
constexpr double kAnchoMinimoCajas = 60;  // px of plot under which the labels wait

}  // namespace

// Colour follows the index of the first factor's value, so every scenario sharing that value
// shares the colour; with no factors, all take the first colour.
QColor PanelEscenarios::colorEscenario(std::uint64_t k) const {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    return colorPaleta(c.factores.empty() ? 0 : indiceValor(c, k, 0));
}

// Scenarios sharing the first factor's value come in a run of the others'
// combinations: the place in that run picks the stroke.
Qt::PenStyle PanelEscenarios::trazoEscenario(std::uint64_t k) const {
    // porColor is the number of scenarios per value of the first factor. Example: factors of 3 and
    // 4 values give 12 scenarios and porColor 4, so k = 6 gives 6 % 4 = 2, a dotted line. Past
    // five scenarios per colour the strokes repeat.
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    const std::uint64_t porColor =
        c.factores.empty() ? 1 : c.nEscenarios() / c.factores.front().valores.size();
    return kTrazos[(k % porColor) % std::size(kTrazos)];
}

// HTML for the legend labels: a square in each value's colour, at most 40 values. Factor and value
// texts are escaped.
QString PanelEscenarios::reglaColores() const {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    if (c.factores.empty()) return {};
    const Factor& f = c.factores.front();
    QStringList colores;
    for (std::size_t i = 0; i < f.valores.size() && i < 40; ++i)
        colores << QStringLiteral("<span style=\"color:%1\">■</span> %2")
                       .arg(colorPaleta(i).name(),
                            QString::fromStdString(f.valores[i].texto).toHtmlEscaped());
    return QStringLiteral(
               "Color, el mismo en «Años por escenario» y en «Probabilidad de excedencia»: "
               "%1 — %2.")
        .arg(etiquetaFactor(f).toHtmlEscaped(), colores.join(QStringLiteral(", ")));
}

// The hover and table text of a box: scenario number, factor values, then the count of years with
// values and five statistics from the same sorted values the box uses.
QString PanelEscenarios::descripcionCaja(std::uint64_t k, std::size_t r) const {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    QStringList lineas{QStringLiteral("Escenario %1 de %2").arg(k + 1).arg(c.nEscenarios())};
    for (std::size_t f = 0; f < c.factores.size(); ++f)
        lineas << QStringLiteral("%1: %2").arg(
            etiquetaFactor(c.factores[f]),
            QString::fromStdString(c.factores[f].valores[indiceValor(c, k, f)].texto));
    std::vector<double> valores;
    valoresEscenario(k, r, valores);
    const ResultadoTemporadaDef& d = resultadosTemporada()[r];
    lineas << QStringLiteral("%1, %2 años:").arg(etiquetaResultado(d)).arg(valores.size());
    if (!valores.empty())
        lineas << QStringLiteral("máximo %1 · p75 %2 · mediana %3 · p25 %4 · mínimo %5")
                      .arg(valorLocal(valores.back()), valorLocal(percentil(valores, 0.75)),
                           valorLocal(percentil(valores, 0.5)),
                           valorLocal(percentil(valores, 0.25)), valorLocal(valores.front()));
    return lineas.join(QLatin1Char('\n'));
}

// One box per scenario, a page of kCajasPorPagina at a time: the box spans
// the quartiles, the line inside is the median, the whiskers reach the
// lowest and the highest year. Each box is coloured by the value of the
// first factor and tells its factor values and statistics on hover.
void PanelEscenarios::dibujarCajas() {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    // An empty combo gives -1, which is read as result 0.
    const std::size_t r = static_cast<std::size_t>(std::max(0, resultado_->currentIndex()));
    const std::uint64_t n = c.nEscenarios();
    // Ceiling division: 41 scenarios at 20 per page give 3 pages.
    const int paginas = int((n + kCajasPorPagina - 1) / kCajasPorPagina);
    {
        // Blocked so that a range change that clamps the value does not call dibujarCajas again
        // through valueChanged.
        QSignalBlocker bloqueo(pagina_);
        pagina_->setRange(1, std::max(1, paginas));
    }
    pagina_->setEnabled(paginas > 1);
    // The value is already clamped to the range, so the first box lies inside the set whenever it
    // has scenarios.
    const std::uint64_t desde = std::uint64_t(pagina_->value() - 1) * kCajasPorPagina;
    const std::uint64_t hasta = std::min<std::uint64_t>(n, desde + kCajasPorPagina);
    // etiquetarCajas and the hover handler read the page's first scenario from here.
    primeraCaja_ = desde;
    textoPagina_->setText(
        QStringLiteral("escenarios %1 a %2 de %3").arg(desde + 1).arg(hasta).arg(n));

    auto* serie = new QBoxPlotSeries;
    serie->setName(resultado_->currentText());
    // With no box holding values, the axis still gets a 0 to 1 span; the first box with values
    // replaces both ends.
    double menor = 0, mayor = 1;
    bool primero = true;
    std::vector<double> valores;
    for (std::uint64_t k = desde; k < hasta; ++k) {
        valoresEscenario(k, r, valores);
        auto* caja = new QBoxSet(QString::number(k + 1));
        const QColor color = colorEscenario(k);
        caja->setBrush(color.lighter(150));
        caja->setPen(QPen(color, 1.5));
        // A scenario with no accepted season keeps an empty box, so the positions still match
        // scenario numbers.
        if (!valores.empty()) {
            caja->setValue(QBoxSet::LowerExtreme, valores.front());
            caja->setValue(QBoxSet::LowerQuartile, percentil(valores, 0.25));
            caja->setValue(QBoxSet::Median, percentil(valores, 0.5));
            caja->setValue(QBoxSet::UpperQuartile, percentil(valores, 0.75));
            caja->setValue(QBoxSet::UpperExtreme, valores.back());
            menor = primero ? valores.front() : std::min(menor, valores.front());
            mayor = primero ? valores.back() : std::max(mayor, valores.back());
            primero = false;
        }
        serie->append(caja);
    }
    QChart* grafico = graficoLocal(cajas_);
    grafico->addSeries(serie);
    // The box labels are drawn by the panel under each box (etiquetarCajas):
    // Qt Charts cuts a category label to "..." once it is wider than a
    // share of the chart it computes on its own.
    auto* ejeX = new QBarCategoryAxis;
    QStringList numeros;
    for (std::uint64_t k = desde; k < hasta; ++k) numeros << QString::number(k + 1);
    ejeX->append(numeros);
    ejeX->setLabelsVisible(false);
    grafico->addAxis(ejeX, Qt::AlignBottom);
    const QString titulo = etiquetaResultado(resultadosTemporada()[r]);
    QValueAxis* ejeY = ejeRedondo(grafico, Qt::AlignLeft, menor, mayor, titulo);
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
    // Labelled now, and again whenever the plot area changes.
    etiquetarCajas();
    ponerTituloEnvuelto(grafico, QStringLiteral("Años por escenario: %1").arg(titulo));
    grafico->legend()->hide();
    connect(serie, &QBoxPlotSeries::hovered, this, [this, serie, r](bool dentro, QBoxSet* caja) {
        // The set's place on the page, plus primeraCaja_, is the scenario number; the result index
        // r is captured when the chart is drawn.
        const qsizetype i = serie->boxSets().indexOf(caja);
        if (!dentro || i < 0) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), descripcionCaja(primeraCaja_ + std::uint64_t(i), r),
                           cajas_);
    });

    // The page's scenarios with their factor values, first factor's cell in
    // the scenario's colour.
    tablaFactores_->clear();
    // One column for the number, then one per factor; one row per box on the page.
    tablaFactores_->setColumnCount(int(c.factores.size()) + 1);
    tablaFactores_->setRowCount(int(hasta - desde));
    QStringList cabecera{QStringLiteral("N.º")};
    const QFont fuente = tablaFactores_->horizontalHeader()->font();
    for (const Factor& f : c.factores)
        cabecera << lineasQueCaben(etiquetaFactor(f), fuente, 110).join(QLatin1Char('\n'));
    tablaFactores_->setHorizontalHeaderLabels(cabecera);
    for (std::uint64_t k = desde; k < hasta; ++k) {
        const int fila = int(k - desde);
        const QString descripcion = descripcionCaja(k, r);
        auto* numero = new QTableWidgetItem(QString::number(k + 1));
        numero->setToolTip(descripcion);
        tablaFactores_->setItem(fila, 0, numero);
        for (std::size_t f = 0; f < c.factores.size(); ++f) {
            auto* celda = new QTableWidgetItem(
                QString::fromStdString(c.factores[f].valores[indiceValor(c, k, f)].texto));
            celda->setToolTip(descripcion);
            if (f == 0) celda->setBackground(colorEscenario(k).lighter(150));
            tablaFactores_->setItem(fila, int(f) + 1, celda);
        }
    }
    tablaFactores_->resizeColumnsToContents();
    // As wide as its columns: the chart keeps the rest.
    int ancho = 2 * tablaFactores_->frameWidth() +
                tablaFactores_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int j = 0; j < tablaFactores_->columnCount(); ++j) ancho += tablaFactores_->columnWidth(j);
    tablaFactores_->setMaximumWidth(ancho);
    tablaFactores_->setVisible(!c.factores.empty());
    // The splitter gives the table just its width and the chart the rest.
    if (auto* division = qobject_cast<QSplitter*>(tablaFactores_->parentWidget()))
        division->setSizes({division->width() - ancho, ancho});

    QString leyenda = QStringLiteral(
        "Cada caja resume los años de un escenario: la caja va del primer al tercer cuartil "
        "(p25 a p75), la línea interior es la mediana y los bigotes llegan al año más bajo y al "
        "más alto (mínimo y máximo). Al pasar el puntero sobre una caja se ven los valores de "
        "sus factores y sus estadísticos.");
    if (!c.factores.empty()) leyenda += QLatin1Char(' ') + reglaColores();
    leyendaCajas_->setText(leyenda);
}

void PanelEscenarios::etiquetarCajas() {
    // The old labels go first in every case, so none are left after results are cleared.
    for (QGraphicsTextItem* t : rotulos_) delete t;
    rotulos_.clear();
    if (!preparados_ || !completa_) return;
    QChart* grafico = cajas_->chart();
    const auto ejes = grafico->axes(Qt::Horizontal);
    auto* ejeX = ejes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(ejes.first());
    const QRectF zona = grafico->plotArea();
    // Not laid out yet: the labels come with the first real plot area.
    if (!ejeX || zona.width() < kAnchoMinimoCajas) return;
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    const std::uint64_t hasta =
        std::min<std::uint64_t>(c.nEscenarios(), primeraCaja_ + kCajasPorPagina);
    // At least one box, so the division below never divides by zero.
    const int cajas = std::max(1, int(hasta - primeraCaja_));
    const double anchoCaja = zona.width() / cajas;
    const QFont fuenteEje = ejeX->labelsFont();
    const QFontMetricsF medidas(fuenteEje);
    // The values one under the other when each fits its box and the lines
    // leave the plot most of the chart's height; else the numbers.
    bool apiladas = !c.factores.empty() && double(c.factores.size()) * medidas.lineSpacing() <=
                                               kParteRotulos * grafico->size().height();
    double masAncho = 0;
    QStringList textos;
    for (std::uint64_t k = primeraCaja_; k < hasta; ++k) {
        QStringList lineas;
        for (std::size_t f = 0; f < c.factores.size(); ++f) {
            lineas << QString::fromStdString(c.factores[f].valores[indiceValor(c, k, f)].texto);
            // A single value wider than its box turns stacking off for the whole page.
            apiladas =
                apiladas && medidas.horizontalAdvance(lineas.last()) + kMargenEtiqueta <= anchoCaja;
        }
        textos << lineas.join(QLatin1Char('\n'));
        masAncho = std::max(masAncho, medidas.horizontalAdvance(QString::number(k + 1)));
    }
    // Numbers lie on end when the widest one, with its margin, does not fit its box: a 22 px "100"
    // fits a 30 px box, but not a 24 px one.
    const bool deCanto = !apiladas && masAncho + kMargenEtiqueta > anchoCaja;
    // Numbers on end side by side: a smaller type when a line is taller
    // than a box is wide.
    QFont fuente = fuenteEje;
    // The type shrinks so that a rotated line fits a box, down to kPuntosMinimos: a 16 px line
    // under 9 px boxes scales 10 pt by 8 / 16 to 5 pt.
    if (deCanto && medidas.height() + 1 > anchoCaja)
        fuente.setPointSizeF(
            std::max(kPuntosMinimos, fuente.pointSizeF() * (anchoCaja - 1) / medidas.height()));
    // Boxes narrower than even the smallest type's line: every paso-th box
    // is numbered, so that the numbers never overlap (the table beside the
    // chart and the hover name every box).
    const double altoLinea = QFontMetricsF(fuente).height() + 1;
    // Example: 9 px lines over 3 px boxes give paso = 3, so only every third box is numbered.
    const int paso = deCanto && altoLinea > anchoCaja ? int(std::ceil(altoLinea / anchoCaja)) : 1;
    double alto = 0;
    for (int i = 0; i < int(hasta - primeraCaja_); i += paso) {
        auto* rotulo = new QGraphicsTextItem(grafico);
        rotulo->setFont(fuente);
        rotulo->document()->setDocumentMargin(0);
        rotulo->setPlainText(apiladas ? textos[i] : QString::number(primeraCaja_ + i + 1));
        if (apiladas) {
            rotulo->setTextWidth(anchoCaja);
            QTextOption centrado = rotulo->document()->defaultTextOption();
            centrado.setAlignment(Qt::AlignHCenter);
            rotulo->document()->setDefaultTextOption(centrado);
        }
        const QRectF r = rotulo->boundingRect();
        // The middle of box i across the plot area.
        const double centro = zona.left() + (i + 0.5) * anchoCaja;
        if (deCanto) {
            // Turned a quarter left: its end just under the plot.
            rotulo->setRotation(-90);
            // Rotated -90 degrees about its corner, the text reads upward and covers from its
            // position up by its width, so this position puts its top just under the plot, centred
            // on the box.
            rotulo->setPos(centro - r.height() / 2, zona.bottom() + kMargenEtiqueta + r.width());
            // alto is the deepest label below the plot; the title and the margin use it.
            alto = std::max(alto, r.width());
        } else {
            rotulo->setPos(centro - r.width() / 2, zona.bottom() + kMargenEtiqueta);
            alto = std::max(alto, r.height());
        }
        rotulos_ << rotulo;
    }
    QStringList nombres;
    for (const Factor& f : c.factores) nombres << etiquetaFactor(f);
    // The title tells how to read the labels: factor names from top down when stacked, otherwise a
    // pointer to the table.
    const QString titulo =
        c.factores.empty() ? QStringLiteral("Escenario")
        : apiladas ? QStringLiteral("De arriba abajo: %1").arg(nombres.join(QStringLiteral(" · ")))
                   : QStringLiteral("Escenario (sus factores en la tabla de al lado)");
    auto* rotuloTitulo = new QGraphicsTextItem(grafico);
    rotuloTitulo->setFont(ejeX->titleFont());
    rotuloTitulo->document()->setDocumentMargin(0);
    // As wide as the chart: a long title wraps only when the chart is narrow.
    const double anchoTitulo =
        grafico->size().width() - grafico->margins().left() - grafico->margins().right();
    rotuloTitulo->setTextWidth(anchoTitulo);
    QTextOption centrado = rotuloTitulo->document()->defaultTextOption();
    centrado.setAlignment(Qt::AlignHCenter);
    rotuloTitulo->document()->setDefaultTextOption(centrado);
    rotuloTitulo->setPlainText(titulo);
    // Below the labels, across the chart's inner width.
    rotuloTitulo->setPos(grafico->margins().left(), zona.bottom() + 2 * kMargenEtiqueta + alto);
    rotulos_ << rotuloTitulo;
    // Room under the plot for the labels and the title: the chart's bottom
    // margin, changed only when it must be (the plot area follows it).
    QMargins margenes = grafico->margins();
    // Example: labels 40 px deep and a 16 px title give ceil(3 × 4 + 40 + 16) = 68 px.
    const int abajo =
        int(std::ceil(3 * kMargenEtiqueta + alto + rotuloTitulo->boundingRect().height()));
    // Setting the margins changes the plot area and calls this again; within 1 px, nothing is set,
    // so the calls stop.
    if (std::abs(margenes.bottom() - abajo) > 1) {
        margenes.setBottom(abajo);
        grafico->setMargins(margenes);
    }
}

// The exceedance curve of a scenario: for each year's value, the share of
// years that reach it or more (plotting position i / (n + 1)), in %. Its
// colour is its box's; scenarios of one colour differ by their stroke.
void PanelEscenarios::dibujarExcedencia() {
    // Only checked scenarios with at least one value get a curve.
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    const std::size_t r = static_cast<std::size_t>(std::max(0, resultado_->currentIndex()));
    QChart* grafico = graficoLocal(excedencia_);
    double menor = 0, mayor = 1;
    bool primero = true;
    std::vector<double> valores;
    QList<QLineSeries*> curvas;
    for (int i = 0; i < seleccion_->count(); ++i) {
        const QListWidgetItem* item = seleccion_->item(i);
        if (item->checkState() != Qt::Checked) continue;
        const std::uint64_t k = item->data(Qt::UserRole).toULongLong();
        valoresEscenario(k, r, valores);
        if (valores.empty()) continue;
        auto* curva = new QLineSeries;
        curva->setName(item->text());
        QPen pluma(colorEscenario(k), 1.8);
        pluma.setStyle(trazoEscenario(k));
        curva->setPen(pluma);
        curva->setPointsVisible(true);
        const double n = double(valores.size());
        for (std::size_t j = 0; j < valores.size(); ++j)
            curva->append(valores[j], 100.0 * (n - double(j)) / (n + 1));
        // The x axis spans the lowest and highest values of all drawn curves; with none drawn it
        // spans 0 to 1.
        menor = primero ? valores.front() : std::min(menor, valores.front());
        mayor = primero ? valores.back() : std::max(mayor, valores.back());
        primero = false;
        curvas << curva;
    }
    const QString titulo = etiquetaResultado(resultadosTemporada()[r]);
    QValueAxis* ejeX = ejeRedondo(grafico, Qt::AlignBottom, menor, mayor, titulo);
    QValueAxis* ejeY = ejeRedondo(grafico, Qt::AlignLeft, 0, 100,
                                  QStringLiteral("Probabilidad de excedencia (%)"));
    // Series are added after the axes and attached to both.
    for (QLineSeries* curva : curvas) {
        grafico->addSeries(curva);
        curva->attachAxis(ejeX);
        curva->attachAxis(ejeY);
    }
    ponerTituloEnvuelto(
        grafico, QStringLiteral("Probabilidad de alcanzar o superar cada valor: %1").arg(titulo));
    grafico->legend()->setVisible(true);
    grafico->legend()->setAlignment(Qt::AlignRight);
    // Legend markers take each series' pen, so the stroke style shows in the legend.
    grafico->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QString leyenda = QStringLiteral(
        "Cada curva es un escenario: para cada valor, la parte de los años que lo alcanzan o "
        "superan.");
    if (!c.factores.empty())
        leyenda += QLatin1Char(' ') + reglaColores() +
                   QStringLiteral(
                       " Los escenarios del mismo color se distinguen por el trazo (continuo, "
                       "guiones, puntos…).");
    leyendaExcedencia_->setText(leyenda);
}

// The command line's resumen.csv, each column headed by its meaning and
// unit from the table's own schema, its column name on hover.
void PanelEscenarios::llenarResumen() {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    std::ostringstream texto;
    // The same writer as the command line's resumen.csv writes into memory, and the text is split
    // back into cells by commas.
    escribirResumen({c, {0, temporadas_.size()}, temporadas_, preparados_->clima.mensajes}, texto);
    std::istringstream lineas(texto.str());
    std::string linea;
    resumen_->clear();
    resumen_->setRowCount(0);
    const std::vector<CampoTabla> campos = camposResumen(c);
    const QFont fuente = resumen_->horizontalHeader()->font();
    // fila starts at -1, so the first line is read as the header and data rows start at 0.
    for (int fila = -1; std::getline(lineas, linea); ++fila) {
        const QStringList valores = QString::fromStdString(linea).split(QLatin1Char(','));
        if (fila < 0) {
            resumen_->setColumnCount(static_cast<int>(valores.size()));
            for (int j = 0; j < valores.size(); ++j) {
                QString cabecera = valores[j];
                // Columns 1 to the number of factors are named by their factor. Every other column
                // takes its schema field's description, with the unit appended unless the
                // description already has it in parentheses.
                if (j >= 1 && std::size_t(j) <= c.factores.size()) {
                    cabecera = etiquetaFactor(c.factores[std::size_t(j) - 1]);
                } else if (std::size_t(j) < campos.size()) {
                    const CampoTabla& campo = campos[std::size_t(j)];
                    cabecera = QString::fromStdString(campo.descripcion);
                    const QString unidad = QString::fromStdString(campo.unidad);
                    if (!unidad.isEmpty() && !cabecera.contains(QLatin1Char('(') + unidad))
                        cabecera += QStringLiteral(" (") + unidad + QLatin1Char(')');
                }
                auto* item = new QTableWidgetItem(
                    lineasQueCaben(cabecera, fuente, 170).join(QLatin1Char('\n')));
                item->setToolTip(QStringLiteral("Columna %1").arg(valores[j]));
                resumen_->setHorizontalHeaderItem(j, item);
            }
            continue;
        }
        resumen_->insertRow(fila);
        for (int j = 0; j < valores.size(); ++j)
            resumen_->setItem(fila, j, new QTableWidgetItem(textoLocal(valores[j])));
    }
    resumen_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    resumen_->resizeColumnsToContents();
}

void PanelEscenarios::llenarGrilla() {
    const ConjuntoEscenarios& c = preparados_->archivo.conjunto;
    grilla_->clear();
    tituloGrilla_->clear();
    leyendaGrilla_->clear();
    // The grid needs exactly two factors; otherwise the title says how many the study has, and the
    // table is emptied.
    if (c.factores.size() != 2) {
        grilla_->setRowCount(0);
        grilla_->setColumnCount(0);
        tituloGrilla_->setText(
            QStringLiteral("La grilla de medianas cruza dos factores: este estudio tiene %1.")
                .arg(c.factores.size()));
        return;
    }
    const std::size_t r = static_cast<std::size_t>(std::max(0, resultado_->currentIndex()));
    const Factor& filas = c.factores[0];
    const Factor& columnas = c.factores[1];
    tituloGrilla_->setText(QStringLiteral("Mediana entre años de %1: %2 en las filas, %3 en las "
                                          "columnas")
                               .arg(etiquetaResultado(resultadosTemporada()[r]),
                                    etiquetaFactor(filas), etiquetaFactor(columnas)));
    grilla_->setRowCount(static_cast<int>(filas.valores.size()));
    grilla_->setColumnCount(static_cast<int>(columnas.valores.size()));
    QStringList cabecera;
    for (const auto& v : columnas.valores) cabecera << QString::fromStdString(v.texto);
    grilla_->setHorizontalHeaderLabels(cabecera);
    cabecera.clear();
    for (const auto& v : filas.valores) cabecera << QString::fromStdString(v.texto);
    grilla_->setVerticalHeaderLabels(cabecera);
    // One median per scenario, taken from the same values as its box.
    std::vector<double> medianas(c.nEscenarios(), 0);
    std::vector<double> valores;
    for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
        valoresEscenario(k, r, valores);
        medianas[k] = calcularEstadisticos(valores).p50;
    }
    // The lowest and highest medians set the colour scale, and the legend names them.
    const auto [menor, mayor] = std::minmax_element(medianas.begin(), medianas.end());
    for (std::uint64_t k = 0; k < c.nEscenarios(); ++k) {
        auto* celda = new QTableWidgetItem(textoLocal(QString::number(medianas[k], 'g', 6)));
        celda->setBackground(colorDeValor(medianas[k], *menor, *mayor));
        celda->setToolTip(descripcionCaja(k, r));
        // The row is the scenario's value index in the first factor, the column its index in the
        // second, so each scenario lands in its own cell.
        grilla_->setItem(static_cast<int>(indiceValor(c, k, 0)),
                         static_cast<int>(indiceValor(c, k, 1)), celda);
    }
    leyendaGrilla_->setText(
        QStringLiteral("Color: la mediana, de verde claro (la menor, %1) a verde oscuro (la "
                       "mayor, %2); aquí no distingue escenarios.")
            .arg(valorLocal(*menor), valorLocal(*mayor)));
}

}  // namespace pradelia::ui
