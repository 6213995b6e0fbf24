/*
 * Shows a sensitivity study in a separate window: a chosen .toml file is read and summarised in
 * words, then run on a std::jthread while a 50 ms timer polls the shared ControlEscenarios counter
 * to move the progress bar. When the worker sets hecho_, revisar joins it, computes the index rows
 * and fills the result combo. Each change of the combo's choice makes dibujar rebuild the chart,
 * with horizontal bar pairs, invisible-axis whiskers and a legend text. The members estudio_,
 * unitario_, preparados_ and resultados_ are written by correr before the thread starts, and the
 * UI thread reads them again only after the join.
 */
#include "ui/panel_sensibilidad.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <map>

#include "io/lector_sensibilidad.h"
#include "io/preparacion_escenarios.h"
#include "model/escenarios/escenario_resultados.h"
#include "ui/etiquetas_estudio.h"
#include "ui/marcas_eje.h"
#include "ui/texto_envuelto.h"
#include "ui/titulo_eje.h"
#include "ui/ventana_en_pantalla.h"

namespace pradelia::ui {

namespace {

// Builds the QString from the view's explicit length, so views with no terminating null convert
// correctly as UTF-8.
QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The two indices a result's chart shows for the study's method: the one
// factors are sorted by first.
struct IndicesMostrados {
    // Names of FilaIndice::indice values: principal sorts the factors and takes the upper bar of
    // each pair, secundario the lower one.
    const char* principal;
    const char* secundario;
    QString nombrePrincipal, nombreSecundario;
};

// Morris shows mu_estrella and sigma; every other method gets ST and S1.
IndicesMostrados indicesDe(MetodoSensibilidad m) {
    if (m == MetodoSensibilidad::Morris)
        return {"mu_estrella", "sigma", QStringLiteral("μ* (efecto medio absoluto)"),
                QStringLiteral("σ (interacciones y no linealidad)")};
    return {"ST", "S1", QStringLiteral("ST (índice total)"), QStringLiteral("S1 (primer orden)")};
}

// "Densidad (Pl/m2)", "Eficiencia de uso de la radiación del gramón (g/MJ
// PAR)": the factor by its catalogue label and unit.
QString etiquetaFactor(const FactorSensibilidad& f) {
    // A factor tied to a catalogue parameter takes that parameter's label; any other keeps the raw
    // name from the study file.
    return f.parametro ? etiquetaParametroEscenario(*f.parametro) : texto(f.nombre);
}

// Width of a factor's label beside its bars, in lines that fit it (px).
constexpr double kAnchoEtiquetaFactor = 230;
constexpr double kHolguraDosLineas = 40;  // px a line may lose to breaking at a space
constexpr double kParteEtiquetas = 0.35;  // of the chart's width, at most, for the labels

// What a study file will run, said before it runs: the method and its
// size, the points times the years, which is the seasons, the factors with
// their ranges and the results.
QString describirEstudio(const ArchivoSensibilidad& a) {
    const EstudioSensibilidad& e = a.estudio;
    const QLocale local;
    const std::size_t k = e.factores.size();
    // With N = 100 and 3 factors the Sobol text reads "100 × (3 factores + 2) = …", the total
    // being whatever nPuntos() returns.
    QString metodo = e.metodo == MetodoSensibilidad::Sobol
                         ? QStringLiteral(
                               "Sobol (índices S1 y ST), N = %1 filas base: %1 × (%2 factores + 2) "
                               "= %3 puntos")
                               .arg(e.muestras)
                               .arg(k)
                               .arg(e.nPuntos())
                         : QStringLiteral(
                               "Morris (μ* y σ), r = %1 trayectorias de %2 niveles: %1 × (%3 "
                               "factores + 1) = %4 puntos")
                               .arg(e.muestras)
                               .arg(e.niveles)
                               .arg(k)
                               .arg(e.nPuntos());
    // Years not given are every year of the weather source: read it to count them.
    std::vector<int> anios = a.escenarios.conjunto.anios;
    // The weather source is read only when the file names no years; if preparation fails, anios
    // stays empty and the generic sentence is used.
    if (!a.escenarios.aniosDados) {
        EscenariosPreparados preparados;
        if (prepararEscenarios(a.escenarios, preparados).empty())
            anios = preparados.archivo.conjunto.anios;
    }
    if (anios.empty()) {
        metodo += QStringLiteral(" por cada año de la fuente de clima.");
    } else {
        // For years {2003, 2001, 2002} and 500 points: "× 3 años (2001 a 2003) = 1500 temporadas".
        const auto [primero, ultimo] = std::minmax_element(anios.begin(), anios.end());
        metodo += QStringLiteral(" × %1 %2 (%3 a %4) = %5 temporadas.")
                      .arg(anios.size())
                      .arg(anios.size() == 1 ? QStringLiteral("año") : QStringLiteral("años"))
                      .arg(*primero)
                      .arg(*ultimo)
                      .arg(qulonglong(e.nPuntos() * anios.size()));
    }
    QStringList factores;
    // A factor with listed values shows the list; one without shows its desde–hasta range.
    for (const FactorSensibilidad& f : e.factores) {
        QStringList valores;
        for (double v : f.valores) valores << local.toString(v);
        factores << etiquetaFactor(f) +
                        (valores.isEmpty()
                             ? QStringLiteral(" de %1 a %2")
                                   .arg(local.toString(f.desde), local.toString(f.hasta))
                             : QStringLiteral(": %1").arg(valores.join(QStringLiteral(", "))));
    }
    QStringList resultados;
    // Each entry of resultados is an index into resultadosTemporada().
    for (std::size_t r : e.resultados) resultados << etiquetaResultado(resultadosTemporada()[r]);
    return QStringLiteral("%1\nFactores: %2.\nResultados: %3. %4")
        .arg(metodo, factores.join(QStringLiteral("; ")), resultados.join(QStringLiteral("; ")),
             e.porAnio ? QStringLiteral("Índices año por año.")
                       : QStringLiteral("Índices de la media de los años."));
}

// One bar's height and its optional interval; all zero by default, so a factor with no matching
// rows draws an empty bar.
struct Barra {
    double valor = 0;
    bool conIntervalo = false;
    double inferior = 0, superior = 0;
};

// An interval's whisker: a horizontal line at height y from lo to hi, with
// caps.
QLineSeries* bigote(double y, double lo, double hi, double ancho, const QColor& color) {
    // The points trace the low cap bottom to top, return to the centre, run across to hi, then
    // draw the high cap, so one polyline draws the whole whisker.
    auto* s = new QLineSeries;
    s->append(lo, y - ancho);
    s->append(lo, y + ancho);
    s->append(lo, y);
    s->append(hi, y);
    s->append(hi, y - ancho);
    s->append(hi, y + ancho);
    s->setPen(QPen(color, 1.2));
    return s;
}

// The same share places the whiskers in dibujar, so changing it keeps them centred on the bars.
constexpr double kAnchoBarras = 0.7;    // share of a category the bars take
constexpr int kIntervalosIndices = 10;  // ticks of the value axis, across the chart

}  // namespace

// Qt::Window makes the panel its own top-level window even when it has a parent.
PanelSensibilidad::PanelSensibilidad(const QString& directorio, QWidget* parent)
    : QWidget(parent, Qt::Window), directorio_(directorio) {
    setWindowTitle(QStringLiteral("Sensibilidad"));
    setObjectName(QStringLiteral("PanelSensibilidad"));
    auto* raiz = new QVBoxLayout(this);

    auto* filaArchivo = new QHBoxLayout;
    filaArchivo->addWidget(new QLabel(QStringLiteral("Estudio:")));
    archivo_ = new QLineEdit;
    archivo_->setPlaceholderText(QStringLiteral("archivo .toml con la tabla [sensibilidad]"));
    filaArchivo->addWidget(archivo_, 1);
    auto* examinar = new QPushButton(QStringLiteral("Abrir…"));
    filaArchivo->addWidget(examinar);
    raiz->addLayout(filaArchivo);

    descripcion_ = new QLabel(
        QStringLiteral("Ningún estudio abierto: «Abrir…» elige un archivo .toml con la tabla "
                       "[sensibilidad]."));
    descripcion_->setObjectName(QStringLiteral("DescripcionEstudio"));
    descripcion_->setWordWrap(true);
    raiz->addWidget(descripcion_);

    auto* filaCorrida = new QHBoxLayout;
    correr_ = new QPushButton(QStringLiteral("Correr"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"));
    cancelar_->setEnabled(false);
    progreso_ = new QProgressBar;
    // 0–1000 gives the bar tenths of a percent.
    progreso_->setRange(0, 1000);
    progreso_->setValue(0);
    filaCorrida->addWidget(correr_);
    filaCorrida->addWidget(cancelar_);
    filaCorrida->addWidget(progreso_, 1);
    raiz->addLayout(filaCorrida);

    mensaje_ = new QLabel;
    mensaje_->setWordWrap(true);
    mensaje_->setStyleSheet(QStringLiteral("color: #a00000"));
    raiz->addWidget(mensaje_);

    auto* filaResultado = new QHBoxLayout;
    filaResultado->addWidget(new QLabel(QStringLiteral("Resultado:")));
    resultado_ = new QComboBox;
    resultado_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filaResultado->addWidget(resultado_);
    filaResultado->addStretch();
    raiz->addLayout(filaResultado);

    grafico_ = new QChartView(new QChart);
    grafico_->setObjectName(QStringLiteral("ChartSensibilidad"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setMinimumHeight(300);
    raiz->addWidget(grafico_, 1);
    leyenda_ = new QLabel;
    leyenda_->setWordWrap(true);
    raiz->addWidget(leyenda_);

    // Polling, rather than signals from the worker, keeps every widget update on the UI thread.
    reloj_ = new QTimer(this);
    reloj_->setInterval(50);
    connect(reloj_, &QTimer::timeout, this, &PanelSensibilidad::revisar);
    connect(correr_, &QPushButton::clicked, this, &PanelSensibilidad::correr);
    connect(cancelar_, &QPushButton::clicked, this, &PanelSensibilidad::cancelar);
    connect(examinar, &QPushButton::clicked, this, &PanelSensibilidad::elegirArchivo);
    // Clearing the combo emits this with index −1, which empties the chart through dibujar's range
    // check.
    connect(resultado_, &QComboBox::currentIndexChanged, this, &PanelSensibilidad::dibujar);
    mantenerEnPantalla(this, {960, 680});
}

PanelSensibilidad::~PanelSensibilidad() {
    // trabajador_ is the last member declared, so it is destroyed first and its join finishes
    // before the state the worker uses goes away.
    control_.cancelar = true;  // the worker stops at its next season; jthread joins
}

void PanelSensibilidad::elegirArchivo() {
    // The dialog opens in the panel's directory until a file is chosen, then in that file's
    // folder.
    const QString inicio =
        archivo_->text().isEmpty() ? directorio_ : QFileInfo(archivo_->text()).absolutePath();
    const QString elegido = QFileDialog::getOpenFileName(
        this, QStringLiteral("Abrir estudio de sensibilidad"), inicio,
        QStringLiteral("Estudios de sensibilidad (*.toml);;Todos los archivos (*)"));
    if (elegido.isEmpty()) return;
    const QString error = abrir(elegido);
    mensaje_->setText(error);
}

QString PanelSensibilidad::abrir(const QString& archivo) {
    // Opening while running would replace the description of the study the worker still uses, so
    // it is refused.
    if (corriendo()) return QStringLiteral("Hay una corrida en curso.");
    const LecturaSensibilidad l = leerSensibilidad(archivo.toStdString());
    if (!l.archivo) return QString::fromStdString(l.error);
    archivo_->setText(archivo);
    descripcion_->setText(describirEstudio(*l.archivo));
    mensaje_->clear();
    return {};
}

void PanelSensibilidad::correr() {
    if (corriendo()) return;
    // The file is read again here, so edits made to it since abrir take effect.
    LecturaSensibilidad l = leerSensibilidad(archivo_->text().toStdString());
    std::string error = l.error;
    auto preparados = std::make_unique<EscenariosPreparados>();
    EstudioSensibilidad estudio;
    std::vector<double> unitario;
    if (l.archivo) {
        estudio = l.archivo->estudio;
        // disponerEstudio must run before escenarios is moved into prepararEscenarios, as it reads
        // conjunto.
        unitario = disponerEstudio(estudio, l.archivo->escenarios.conjunto);
        error = prepararEscenarios(std::move(l.archivo->escenarios), *preparados);
    }
    // Validation runs only after reading and preparing succeeded, so the first error found is the
    // one shown.
    if (error.empty()) error = validarEscenarios(*preparados);
    // On any error the previous run's rows and chart stay as they were.
    if (!error.empty()) {
        mensaje_->setText(QString::fromStdString(error));
        return;
    }
    mensaje_->clear();
    filas_.clear();
    resultado_->clear();
    grafico_->chart()->removeAllSeries();
    leyenda_->clear();
    // Everything the worker reads is set before the thread starts; the lambda captures only this.
    estudio_ = std::move(estudio);
    unitario_ = std::move(unitario);
    preparados_ = std::move(preparados);
    resultados_ = resultadosVacios(estudio_, preparados_->archivo.conjunto);
    control_.hechas = 0;
    control_.cancelar = false;
    hecho_ = false;
    progreso_->setValue(0);
    correr_->setEnabled(false);
    cancelar_->setEnabled(true);
    // fallo_ is written before the atomic hecho_, so the UI thread sees the final message once it
    // sees hecho_ true.
    trabajador_ = std::jthread([this] {
        fallo_ = correrEstudio(preparados_->entradas(), estudio_, 0, resultados_.nPuntos,
                               hilosPorDefecto(), resultados_, control_);
        hecho_ = true;
    });
    reloj_->start();
}

void PanelSensibilidad::cancelar() {
    control_.cancelar = true;
}

void PanelSensibilidad::revisar() {
    // Progress counts seasons: 500 points × 4 years is 2000, and 700 done shows 350 of 1000.
    const std::uint64_t total = std::uint64_t(resultados_.nPuntos) * resultados_.nAnios;
    if (total > 0) progreso_->setValue(static_cast<int>(1000 * control_.hechas.load() / total));
    if (!hecho_) return;
    reloj_->stop();
    // Joining empties trabajador_, so corriendo() turns false before terminado is emitted.
    trabajador_.join();
    trabajador_ = {};
    correr_->setEnabled(true);
    cancelar_->setEnabled(false);
    const bool completa = fallo_.empty();
    if (completa) {
        progreso_->setValue(1000);
        filas_ =
            calcularIndices(estudio_, unitario_, resultados_, preparados_->archivo.conjunto.anios);
        // Blocking keeps each addItem and setCurrentIndex from calling dibujar; one explicit call
        // draws once, after every item is in.
        QSignalBlocker bloqueo(resultado_);
        for (std::size_t r : estudio_.resultados) {
            const ResultadoTemporadaDef& d = resultadosTemporada()[r];
            resultado_->addItem(etiquetaResultado(d));
            resultado_->setItemData(resultado_->count() - 1,
                                    QStringLiteral("Columna %1").arg(texto(d.nombre)),
                                    Qt::ToolTipRole);
        }
        resultado_->setCurrentIndex(0);
        dibujar();
    } else {
        // A cancelled run leaves filas_ empty, as correr cleared it, and the chart blank.
        mensaje_->setText(fallo_ == kCorridaCancelada
                              ? QStringLiteral("Cancelado: la corrida no terminó y no hay "
                                               "índices.")
                              : QString::fromStdString(fallo_));
    }
    emit terminado(completa);
}

// One chart per result: a pair of bars a factor, sorted by the first index,
// each with its bootstrap interval drawn as a whisker.
void PanelSensibilidad::dibujar() {
    // Each call rebuilds the chart from nothing, for the result chosen in the combo.
    QChart* g = grafico_->chart();
    g->removeAllSeries();
    for (QAbstractAxis* eje : g->axes()) {
        g->removeAxis(eje);  // hands the axis back: it is ours to delete
        delete eje;
    }
    const int elegido = resultado_->currentIndex();
    // −1 comes from an empty combo, for instance while correr clears it.
    if (elegido < 0 || std::size_t(elegido) >= estudio_.resultados.size()) return;
    const ResultadoTemporadaDef& def = resultadosTemporada()[estudio_.resultados[elegido]];
    const std::string nombre(def.nombre);
    const std::string anio = estudio_.porAnio ? "entre-anios" : "todos";
    const IndicesMostrados ind = indicesDe(estudio_.metodo);

    std::map<std::string, std::pair<Barra, Barra>> porFactor;
    // −1 marks "no suma_S1 row", since a real sum is never negative; the sentence below then stays
    // out.
    double sumaS1 = -1;
    for (const FilaIndice& f : filas_) {
        if (f.resultado != nombre || f.anio != anio) continue;
        if (f.indice == "suma_S1") sumaS1 = f.valor;
        Barra b{f.valor, f.conIntervalo, f.inferior, f.superior};
        if (f.indice == ind.principal) porFactor[f.factor].first = b;
        if (f.indice == ind.secundario) porFactor[f.factor].second = b;
    }
    std::vector<const FactorSensibilidad*> orden;
    for (const FactorSensibilidad& f : estudio_.factores) orden.push_back(&f);
    // operator[] gives absent factors zero bars; stable_sort keeps ties in study order, e.g. ST
    // 0.4, 0.1, 0.4 sorts to the first, third, then second factor.
    std::stable_sort(orden.begin(), orden.end(), [&](const auto* a, const auto* b) {
        return porFactor[a->nombre].first.valor > porFactor[b->nombre].first.valor;
    });

    // Horizontal bars, the most important factor on top: labels of any
    // length stand whole at the left.
    std::reverse(orden.begin(), orden.end());
    auto* principal = new QBarSet(ind.nombrePrincipal);
    auto* secundario = new QBarSet(ind.nombreSecundario);
    const QColor colorPrincipal(0x2f, 0x6d, 0xb5), colorSecundario(0xe0, 0x8a, 0x2c);
    principal->setColor(colorPrincipal);
    secundario->setColor(colorSecundario);
    QStringList categorias;
    // Starting both at 0 keeps zero on the value axis even when every index is positive.
    double menor = 0, mayor = 0;
    for (const auto* f : orden) {
        const auto& [a, b] = porFactor[f->nombre];
        *principal << a.valor;
        *secundario << b.valor;
        categorias << etiquetaFactor(*f);
        for (const Barra& x : {a, b}) {
            menor = std::min({menor, x.valor, x.conIntervalo ? x.inferior : x.valor});
            mayor = std::max({mayor, x.valor, x.conIntervalo ? x.superior : x.valor});
        }
    }
    auto* barras = new QHorizontalBarSeries;
    barras->setBarWidth(kAnchoBarras);
    barras->append(secundario);  // drawn below the first index in each pair
    barras->append(principal);
    g->addSeries(barras);

    QLocale local;
    // No thousands separator, as in the other charts.
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    g->setLocalizeNumbers(true);
    g->setLocale(local);
    auto* ejeFactores = new QBarCategoryAxis;
    // Long labels in two lines at most beside the bars (a third would not
    // fit a factor's height and Qt would cut it), as narrow as that allows.
    const QFontMetricsF medidas(ejeFactores->labelsFont());
    // A 500 px label needs 250 + 40 = 290 px for two lines; with a 960 px chart the cap is 336, so
    // 290 is used.
    double ancho = kAnchoEtiquetaFactor;
    for (const QString& c : categorias)
        ancho = std::max(ancho, medidas.horizontalAdvance(c) / 2 + kHolguraDosLineas);
    ancho = std::min(ancho, kParteEtiquetas * grafico_->width());
    for (QString& c : categorias)
        c = htmlEnLineas(lineasQueCaben(c, ejeFactores->labelsFont(), ancho));
    ejeFactores->append(categorias);
    g->addAxis(ejeFactores, Qt::AlignLeft);
    barras->attachAxis(ejeFactores);

    // marcasRedondas supplies the range, anchor and step of the ten ticks.
    const MarcasEje m = marcasRedondas(menor, mayor, kIntervalosIndices, false);
    auto* ejeValores = new QValueAxis;
    ejeValores->setRange(m.minimo, m.maximo);
    ejeValores->setTickType(QValueAxis::TicksDynamic);
    ejeValores->setTickAnchor(m.minimo);
    ejeValores->setTickInterval(m.paso);
    ejeValores->setLabelFormat(kFormatoEtiquetas);
    const QString unidad = texto(def.unidad);
    const QStringList titulos =
        estudio_.metodo == MetodoSensibilidad::Morris
            ? QStringList{QStringLiteral("Efecto elemental (") + unidad + QLatin1Char(')'), unidad}
            : QStringList{QStringLiteral("Parte de la varianza (índice de Sobol)"),
                          QStringLiteral("Índice de Sobol"), QStringLiteral("Índice")};
    ejeValores->setTitleText(titulos.first());
    g->addAxis(ejeValores, Qt::AlignBottom);
    barras->attachAxis(ejeValores);
    // The lambda is tied to the axis, so it stops when the axis is deleted on the next redraw; the
    // candidate titles go with the current plot width.
    connect(g, &QChart::plotAreaChanged, ejeValores, [ejeValores, titulos](const QRectF& zona) {
        ajustarTituloEje(ejeValores, titulos, zona.width());
    });

    // The whiskers share the bars' heights: category i spans i - 0.5 to
    // i + 0.5, and its two bars split kAnchoBarras around i.
    auto* ejeBigotes = new QValueAxis;
    ejeBigotes->setRange(-0.5, double(categorias.size()) - 0.5);
    ejeBigotes->setVisible(false);
    g->addAxis(ejeBigotes, Qt::AlignLeft);
    // With kAnchoBarras 0.7 each bar is 0.35 high, so the secondary bar's centre is i − 0.175, the
    // principal's i + 0.175, and caps reach 0.058 either way.
    const double mitad = kAnchoBarras / 4;
    for (int i = 0; i < int(orden.size()); ++i) {
        const auto& [a, b] = porFactor[orden[std::size_t(i)]->nombre];
        // Each whisker goes to its own bar, and either side may lack an interval.
        const std::pair<const Barra*, double> lados[] = {{&b, i - mitad}, {&a, i + mitad}};
        for (const auto& [barra, y] : lados) {
            if (!barra->conIntervalo) continue;
            QLineSeries* s = bigote(y, barra->inferior, barra->superior, mitad / 3, Qt::black);
            g->addSeries(s);
            s->attachAxis(ejeValores);
            s->attachAxis(ejeBigotes);
        }
    }
    // Only the bars are named in the legend.
    for (QLegendMarker* marca : g->legend()->markers())
        marca->setVisible(marca->series() == barras);
    g->legend()->setAlignment(Qt::AlignTop);
    ponerTituloEnvuelto(g,
                        QStringLiteral("%1: %2").arg(estudio_.metodo == MetodoSensibilidad::Morris
                                                         ? QStringLiteral("Morris")
                                                         : QStringLiteral("Sobol"),
                                                     etiquetaResultado(def)));

    // The legend text explains the method's indices and how the whiskers were computed.
    QString texto = estudio_.metodo == MetodoSensibilidad::Morris
                        ? QStringLiteral(
                              "Factores ordenados por μ*, la media del valor absoluto de sus "
                              "efectos elementales; σ mide cuánto cambia el efecto según los "
                              "otros factores. Bigotes: intervalo bootstrap del 95 % de μ*.")
                        : QStringLiteral(
                              "Factores ordenados por ST, la parte de la varianza del resultado "
                              "que el factor explica solo y con sus interacciones; S1, la que "
                              "explica solo. Bigotes: intervalos bootstrap del 95 %.");
    if (estudio_.porAnio)
        texto += QStringLiteral(
            " Año por año: las barras son la media de los índices de cada "
            "año y los bigotes van del percentil 10 al 90 entre años.");
    else
        texto += QStringLiteral(" Índices de la media de los años.");
    // With sumaS1 = 0.823 this reads "0,823" and "82,3 %" in a Spanish locale, through the default
    // QLocale.
    if (sumaS1 >= 0)
        texto +=
            QStringLiteral(
                " Suma de S1: %1 (los factores solos explican el %2 % de la "
                "varianza).")
                .arg(QLocale().toString(sumaS1, 'f', 3), QLocale().toString(100 * sumaS1, 'f', 1));
    leyenda_->setText(texto);
}

}  // namespace pradelia::ui
