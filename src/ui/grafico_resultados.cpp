#include "ui/grafico_resultados.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QContextMenuEvent>
#include <QDate>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/calendario.h"
#include "ui/copia_graficos.h"
#include "ui/marcas_eje.h"
#include "ui/titulo_eje.h"

namespace pradelia::ui {

namespace {

// Dynamic property that marks an area series drawing bars; holds the bar width.
constexpr char kPropiedadBarra[] = "anchoBarra";
constexpr int kMaximoIntervalosVerticales = 6;
constexpr int kMaximoIntervalosHorizontales = 12;
constexpr qreal kAnchoLinea = 1.5;
constexpr qreal kTamanoMarcador = 6;
constexpr qreal kAnchoFijada = 1.2;
constexpr double kMezclaFijada = 0.55;     // share of white in a pinned copy's colour
constexpr qreal kDistanciaHover = 30;      // px from a point for its hover text
constexpr qreal kOpacidadOculta = 0.35;    // legend entry of a hidden series
constexpr double kZoomRueda = 1.25;        // per wheel notch
constexpr double kAnchoMarcaLeyenda = 30;  // px of a legend entry besides its text
constexpr double kMargenLeyenda = 40;      // px of the chart's width a legend row never gets
constexpr int kBandaMinima = 5;            // px of a dragged rectangle that zooms
constexpr double kContrasteMinimo = 3;     // of a drawn series against white
// Pinned runs, one colour and dash each, oldest first. Dashes and gaps in
// px, the same on the curves and in the legend, whose line is 13 px long:
// each pattern shows there whole at least once.
constexpr QRgb kColoresFijadas[] = {0x555555, 0x8c4a00, 0x6a3d9a, 0x00796b, 0x9e2a2b};
const QList<qreal> kTrazosFijadas[] = {
    {4, 2}, {1.2, 1.8}, {7, 2, 1.2, 2}, {2, 2}, {4, 1.6, 1.2, 1.6, 1.2, 1.6}};
// px, the line of a pinned run's legend entry (its curves: kAnchoFijada).
constexpr qreal kAnchoLeyendaFijada = 1.8;
const char* const kMeses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                              "jul", "ago", "sep", "oct", "nov", "dic"};

QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Contrast of a colour against the white plot, as 1 (none) to 21 (black).
double contrasteConBlanco(const QColor& c) {
    const auto lineal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double luminancia =
        0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
    return 1.05 / (luminancia + 0.05);
}

// A series' colour as drawn on the white plot: one too pale to read there
// (the yellow of radiation) is darkened to a contrast of 3, yellows turning
// to gold rather than olive.
QColor color(ColorRgb c) {
    QColor q(c.r, c.g, c.b);
    if (contrasteConBlanco(q) >= kContrasteMinimo) return q;
    float h = 0, sat = 0, v = 0;
    q.getHsvF(&h, &sat, &v);
    if (h >= 40.0f / 360 && h <= 70.0f / 360) h = 43.0f / 360;
    while (v > 0 && contrasteConBlanco(QColor::fromHsvF(h, sat, v)) < kContrasteMinimo) v -= 0.01f;
    return QColor::fromHsvF(h, sat, std::max(v, 0.0f));
}

QFont fuente(int puntos, bool negrita = false) {
    QFont f;
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

// Value axes put their ticks at round multiples of an interval (dynamic
// ticks): the range stays where the data or a zoom puts it.
QValueAxis* crearEje(QChart* grafico, const DescripcionEje& d, Qt::Alignment lado) {
    QValueAxis* eje =
        lado == Qt::AlignBottom ? new QCategoryAxis(grafico) : new QValueAxis(grafico);
    eje->setTitleText(texto(d.titulo));
    eje->setTitleFont(fuente(7));
    eje->setLabelsFont(fuente(7));
    eje->setLabelFormat(kFormatoEtiquetas);
    if (auto* categorias = qobject_cast<QCategoryAxis*>(eje)) {
        categorias->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        eje->setRange(0, 1);
    } else {
        eje->setTickType(QValueAxis::TicksDynamic);
        eje->setTickAnchor(0);
        if (d.escala == EscalaEje::Fija) {
            eje->setRange(d.minimo, d.maximo);
            eje->setTickInterval(pasoRedondo(d.maximo - d.minimo, 5));
        } else {
            eje->setRange(0, 1);
            eje->setTickInterval(0.2);
        }
    }
    grafico->addAxis(eje, lado);
    return eje;
}

// A day's date on the axis: "1 nov".
QString textoFecha(const QDate& fecha) {
    return QStringLiteral("%1 %2").arg(fecha.day()).arg(QLatin1String(kMeses[fecha.month() - 1]));
}

QDate fechaDeDia(int dia, int diaIni) {
    // A year without a leap day, as the season table holds it.
    return QDate(2001, 1, 1).addDays(julianoDeDia(diaIni, dia) - 1);
}

// Whether a date takes a label when labels are `dias` days apart: ten-day
// periods, fortnights, months or groups of months.
bool fechaMarcada(const QDate& fecha, double dias) {
    if (dias <= 4) return true;
    if (dias <= 10) return fecha.day() == 1 || fecha.day() == 11 || fecha.day() == 21;
    if (dias <= 16) return fecha.day() == 1 || fecha.day() == 15;
    if (fecha.day() != 1) return false;
    const int meses = dias <= 31 ? 1 : dias <= 62 ? 2 : dias <= 92 ? 3 : 6;
    return (fecha.month() - 1) % meses == 0;
}

// An axis title that does not fit along its axis breaks in lines, the
// quantity over its unit, so that a short chart still says what it plots;
// only when no line fits does it show its unit alone. The whole title comes
// back when the chart grows.
void ajustarTitulo(QValueAxis* eje, const DescripcionEje& d, double largo) {
    if (!eje || d.titulo.empty()) return;
    ajustarTituloEje(eje, formasDeTitulo(texto(d.titulo)), largo);
}

}  // namespace

GraficoResultados::GraficoResultados(const DescripcionGrafico& descripcion, QWidget* parent)
    : QChartView(parent), descripcion_(descripcion) {
    setObjectName(texto(descripcion.nombre));
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    setProperty("nombreArchivo",
                texto(descripcion.titulo.empty() ? descripcion.nombreArchivo : descripcion.titulo));
    setMinimumSize(160, 100);

    auto* grafico = new QChart;
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(2, 2, 2, 2));
    grafico->layout()->setContentsMargins(0, 0, 0, 0);
    grafico->setTitle(texto(descripcion.titulo));
    grafico->setTitleFont(fuente(9, true));
    grafico->legend()->setVisible(descripcion.leyenda);
    grafico->legend()->setAlignment(Qt::AlignTop);
    grafico->legend()->setFont(fuente(7));
    grafico->legend()->setShowToolTips(true);
    // Numbers of every label in the session's locale, without thousands
    // separators (the summary line and the table write them the same way).
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(local);
    setChart(grafico);
    setRubberBand(QChartView::RectangleRubberBand);
    // The ticks follow the plot's size: as many labels as fit, never elided.
    connect(grafico, &QChart::plotAreaChanged, this, [this](const QRectF& zona) {
        ajustarTitulo(ejeIzquierdo_, descripcion_.izquierdo, zona.height());
        ajustarTitulo(ejeDerecho_, descripcion_.derecho, zona.height());
        if (ajustando_ || !ejeInferior_) return;
        if (intervalosVerticales() != intervalos_) marcarVerticales();
        etiquetarInferior();
    });

    bool usaDerecho = !descripcion.derecho.titulo.empty();
    for (const auto& d : catalogoSeries())
        if (d.grafico == descripcion.nombre && d.eje == EjeSerie::Derecho) usaDerecho = true;

    ejeInferior_ =
        static_cast<QCategoryAxis*>(crearEje(grafico, descripcion.inferior, Qt::AlignBottom));
    ejeIzquierdo_ = crearEje(grafico, descripcion.izquierdo, Qt::AlignLeft);
    if (usaDerecho) {
        ejeDerecho_ = crearEje(grafico, descripcion.derecho, Qt::AlignRight);
        // One grid per chart: the left axis's; the right one's ticks meet it.
        ejeDerecho_->setGridLineVisible(false);
        ejeDerecho_->setMinorGridLineVisible(false);
    }
    // A zoom or a pan moves the ranges: the ticks and labels follow.
    for (QValueAxis* eje : {static_cast<QValueAxis*>(ejeInferior_), ejeIzquierdo_, ejeDerecho_})
        if (eje)
            connect(eje, &QValueAxis::rangeChanged, this, [this, eje] {
                if (ajustando_) return;
                if (eje == ejeInferior_)
                    etiquetarInferior();
                else
                    marcarVerticales();
            });

    for (const auto& d : catalogoSeries())
        if (d.grafico == descripcion.nombre) crearSerie(d);
}

void GraficoResultados::crearSerie(const DescripcionSerie& d) {
    const QColor c = color(d.color);
    SerieGrafico s{d.serie, d.tipo, d.dibujada, 0, nullptr, nullptr, nullptr};
    switch (d.tipo) {
        case TipoSerie::Linea: {
            auto* linea = new QLineSeries;
            linea->setPen(QPen(c, kAnchoLinea));
            s.serie = s.datos = linea;
            break;
        }
        case TipoSerie::Puntos: {
            auto* puntos = new QScatterSeries;
            puntos->setColor(c);
            puntos->setBorderColor(c);
            puntos->setMarkerSize(kTamanoMarcador);
            s.serie = s.datos = puntos;
            break;
        }
        case TipoSerie::Area:
        case TipoSerie::Barra: {
            auto* area = new QAreaSeries;
            auto* superior = new QLineSeries(area);
            area->setUpperSeries(superior);
            area->setColor(c);
            area->setBorderColor(c);
            if (d.tipo == TipoSerie::Barra) {
                // Bars stand on a zero line spanning the series, so that the gaps
                // between them stay empty whatever the axis minimum.
                area->setLowerSeries(new QLineSeries(area));
                s.anchoBarra = anchoBarra(d.nombre);
                area->setProperty(kPropiedadBarra, s.anchoBarra);
            }
            s.serie = area;
            s.datos = superior;
            break;
        }
    }
    s.serie->setObjectName(texto(d.nombre));
    s.serie->setName(texto(leyendaSerie(d.serie)));
    chart()->addSeries(s.serie);
    s.eje = d.eje == EjeSerie::Derecho ? ejeDerecho_ : ejeIzquierdo_;
    s.serie->attachAxis(ejeInferior_);
    s.serie->attachAxis(s.eje);
    s.serie->setVisible(d.dibujada);
    for (QLegendMarker* marca : chart()->legend()->markers(s.serie)) marca->setVisible(d.dibujada);
    if (d.dibujada) conectarLeyenda(s.serie);
    series_.push_back(s);
}

// A click on a legend entry hides or shows its series; the entry stays, faded
// while its series is hidden, and the axes follow what is shown.
void GraficoResultados::conectarLeyenda(QAbstractSeries* serie) {
    for (QLegendMarker* marca : chart()->legend()->markers(serie)) {
        connect(marca, &QLegendMarker::clicked, this, [this, marca] {
            QAbstractSeries* s = marca->series();
            s->setVisible(!s->isVisible());
            marca->setVisible(true);
            const qreal alfa = s->isVisible() ? 1.0 : kOpacidadOculta;
            QColor c = marca->labelBrush().color();
            c.setAlphaF(alfa);
            marca->setLabelBrush(c);
            QBrush pincel = marca->brush();
            QColor relleno = pincel.color();
            relleno.setAlphaF(alfa);
            pincel.setColor(relleno);
            marca->setBrush(pincel);
            ajustarEjes();
        });
    }
}

void GraficoResultados::alimentar(Serie serie, const std::vector<Punto>& puntos) {
    auto it = std::find_if(series_.begin(), series_.end(),
                           [serie](const SerieGrafico& s) { return s.id == serie; });
    if (it == series_.end()) return;

    QList<QPointF> lista;
    const double factor = factorSerie(serie);
    if (it->tipo != TipoSerie::Barra) {
        lista.reserve(qsizetype(puntos.size()));
        for (const Punto& p : puntos) lista.append(QPointF(p.x, p.y * factor));
        it->datos->replace(lista);
        // Qt draws an area emptied by replace() as a stray line at the
        // axis origin: an empty area is not painted.
        if (it->tipo == TipoSerie::Area) it->serie->setOpacity(lista.isEmpty() ? 0.0 : 1.0);
        return;
    }
    // A bar is a thin rectangle: up from the zero line, across, and back down.
    const double mitad = it->anchoBarra / 2;
    lista.reserve(qsizetype(4 * puntos.size()));
    for (const Punto& p : puntos) {
        lista.append({p.x - mitad, 0});
        lista.append({p.x - mitad, p.y * factor});
        lista.append({p.x + mitad, p.y * factor});
        lista.append({p.x + mitad, 0});
    }
    it->datos->replace(lista);
    QList<QPointF> base;
    if (!lista.isEmpty()) base = {{lista.front().x(), 0}, {lista.back().x(), 0}};
    static_cast<QAreaSeries*>(it->serie)->lowerSeries()->replace(base);
}

void GraficoResultados::vaciar() {
    for (const SerieGrafico& s : series_) {
        s.datos->clear();
        if (auto* area = qobject_cast<QAreaSeries*>(s.serie); area && area->lowerSeries())
            area->lowerSeries()->clear();
    }
}

void GraficoResultados::actualizarEjes() {
    if (isVisible())
        ajustarEjes();
    else
        ejesPendientes_ = true;
}

void GraficoResultados::showEvent(QShowEvent* evento) {
    if (ejesPendientes_) ajustarEjes();
    QChartView::showEvent(evento);
}

void GraficoResultados::ajustarEjes() {
    ejesPendientes_ = false;
    zoomado_ = false;
    ajustando_ = true;
    intervalos_ = intervalosVerticales();
    ajustarInferior();
    ajustarVerticales();
    ajustando_ = false;
    etiquetarInferior();
}

namespace {

// The span of what an axis shows: the series attached to it, those the user
// sees (a chart that draws none, one never shown, follows all of them).
void abarcarSeries(const QChart& grafico, const QAbstractAxis* eje, bool horizontal, double& minimo,
                   double& maximo) {
    const QList<QAbstractSeries*> todas = grafico.series();
    const bool algunaVisible =
        std::any_of(todas.begin(), todas.end(), [](auto* s) { return s->isVisible(); });
    for (QAbstractSeries* s : todas) {
        if (algunaVisible && !s->isVisible()) continue;
        if (!s->attachedAxes().contains(const_cast<QAbstractAxis*>(eje))) continue;
        const QXYSeries* datos = qobject_cast<QXYSeries*>(s);
        if (!datos)
            if (auto* area = qobject_cast<QAreaSeries*>(s)) datos = area->upperSeries();
        if (!datos) continue;
        for (const QPointF& p : datos->points()) {
            const double v = horizontal ? p.x() : p.y();
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        }
    }
}

}  // namespace

int GraficoResultados::intervalosVerticales() const {
    const double alto = ejeIzquierdo_ ? chart()->plotArea().height() : 0;
    if (alto <= 0) return 5;  // not laid out yet
    return intervalosQueCaben(alto, QFontMetricsF(ejeIzquierdo_->labelsFont()).height(),
                              kMaximoIntervalosVerticales);
}

// Every change of an axis lays its labels out again, which is what a run's
// display time goes into: each value is set only when it changes.
void GraficoResultados::ajustarInferior() {
    QValueAxis* eje = ejeInferior_;
    const DescripcionEje& d = descripcion_.inferior;
    if (d.escala == EscalaEje::Fija) return;
    double minimo = std::numeric_limits<double>::infinity();
    double maximo = -minimo;
    abarcarSeries(*chart(), eje, true, minimo, maximo);
    if (minimo > maximo) {  // no points
        minimo = 0;
        maximo = 1;
    }
    if (d.escala == EscalaEje::DesdeCero) minimo = std::min(minimo, 0.0);
    if (maximo - minimo < 1e-12) maximo = minimo + 1;
    // Days: the exact span of the series.
    if (eje->min() != minimo || eje->max() != maximo) eje->setRange(minimo, maximo);
}

namespace {

// Every round range starts on a multiple of its interval, and a right axis
// over a zoomed left one ticks on multiples of its own: the ticks are
// anchored at 0.
void marcar(QValueAxis* eje, const MarcasEje& m, bool conRango) {
    if (conRango && (eje->min() != m.minimo || eje->max() != m.maximo))
        eje->setRange(m.minimo, m.maximo);
    if (eje->tickAnchor() != 0) eje->setTickAnchor(0);
    if (eje->tickInterval() != m.paso) eje->setTickInterval(m.paso);
}

}  // namespace

ValoresEje GraficoResultados::valoresDe(const QValueAxis* eje, const DescripcionEje& d) const {
    double minimo = std::numeric_limits<double>::infinity();
    double maximo = -minimo;
    abarcarSeries(*chart(), eje, false, minimo, maximo);
    if (minimo > maximo) {  // no points
        minimo = 0;
        maximo = 1;
    }
    return {minimo, maximo, d.escala == EscalaEje::DesdeCero};
}

// A fixed axis keeps its range with round ticks; otherwise the left axis
// alone takes round ticks over its values, and with a right axis the two
// take the pair of ranges that puts both on one grid.
void GraficoResultados::ajustarVerticales() {
    const DescripcionEje& di = descripcion_.izquierdo;
    const DescripcionEje& dd = descripcion_.derecho;
    if (di.escala == EscalaEje::Fija) {
        // The fixed range (again after a zoom), ticks at multiples of a round interval.
        const MarcasEje m = marcasRedondas(di.minimo, di.maximo, intervalos_, false);
        if (ejeIzquierdo_->min() != di.minimo || ejeIzquierdo_->max() != di.maximo)
            ejeIzquierdo_->setRange(di.minimo, di.maximo);
        marcar(ejeIzquierdo_, m, false);
        if (ejeDerecho_) {
            const ValoresEje v = valoresDe(ejeDerecho_, dd);
            marcar(
                ejeDerecho_,
                marcasEnIntervalos(v.minimo, v.maximo,
                                   int(std::lround((di.maximo - di.minimo) / m.paso)), v.desdeCero),
                true);
        }
        return;
    }
    const ValoresEje vi = valoresDe(ejeIzquierdo_, di);
    if (!ejeDerecho_) {
        marcar(ejeIzquierdo_, marcasRedondas(vi.minimo, vi.maximo, intervalos_, vi.desdeCero),
               true);
        return;
    }
    const MarcasPareadas par = marcasPareadas(vi, valoresDe(ejeDerecho_, dd), intervalos_);
    marcar(ejeIzquierdo_, par.izquierdo, true);
    marcar(ejeDerecho_, par.derecho, true);
}

// After a zoom or a pan the ranges are the user's: only the ticks change,
// round on the left axis, and on the right at the same heights.
void GraficoResultados::marcarVerticales() {
    intervalos_ = intervalosVerticales();
    if (!zoomado_) {
        ajustarEjes();
        return;
    }
    ajustando_ = true;
    QValueAxis* izq = ejeIzquierdo_;
    const double rango = izq->max() - izq->min();
    const double paso = pasoRedondo(rango, intervalos_);
    if (izq->tickAnchor() != 0) izq->setTickAnchor(0);
    if (izq->tickInterval() != paso) izq->setTickInterval(paso);
    // The right axis moves by less than one of its intervals, and widens or
    // narrows to a round interval, so that its ticks stay on the left's grid.
    if (ejeDerecho_ && rango > 0)
        marcar(ejeDerecho_,
               marcasSobreGrilla(ejeDerecho_->min(), ejeDerecho_->max(), izq->min(), rango, paso),
               true);
    ajustando_ = false;
}

// The horizontal axis labels days as the user chose (simulation day, date,
// days after sowing) at round intervals, as many as its width holds.
void GraficoResultados::etiquetarInferior() {
    QCategoryAxis* eje = ejeInferior_;
    const double a = eje->min();
    const double b = eje->max();
    const bool dias = ejeDeDias();
    const EjeTiempo modo = dias ? ejeTiempo_ : EjeTiempo::DiaSimulacion;
    const double ancho = chart()->plotArea().width() > 0 ? chart()->plotArea().width() : 600;
    const QFontMetricsF medidas(eje->labelsFont());
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString muestra = modo == EjeTiempo::Fecha
                                ? QStringLiteral("30 sep")
                                : local.toString(std::max(std::abs(a), std::abs(b)), 'g', 6);
    const int n =
        std::clamp(int(ancho / (medidas.horizontalAdvance(muestra) + 2.5 * medidas.height())), 2,
                   kMaximoIntervalosHorizontales);
    QString clave = QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(a)
                        .arg(b)
                        .arg(int(modo))
                        .arg(n)
                        .arg(diaIni_)
                        .arg(diaSiembra_);
    // An empty chart (before the first run) labels no day: its range holds none.
    const QList<QAbstractSeries*> todas = chart()->series();
    const bool vacio = std::none_of(todas.begin(), todas.end(), [](QAbstractSeries* s) {
        const QXYSeries* datos = qobject_cast<QXYSeries*>(s);
        if (auto* area = qobject_cast<QAreaSeries*>(s)) datos = area->upperSeries();
        return datos && datos->count() > 0;
    });
    if (vacio) clave = QStringLiteral("vacío");
    if (clave == claveInferior_) return;
    claveInferior_ = clave;

    QList<QPair<double, QString>> marcas;
    if (vacio) {
        // no labels
    } else if (modo == EjeTiempo::Fecha) {
        const double separacion = (b - a) / n;
        for (int x = int(std::ceil(a)); x <= int(std::floor(b)); ++x)
            if (const QDate f = fechaDeDia(x, diaIni_); fechaMarcada(f, separacion))
                marcas.append({double(x), textoFecha(f)});
    }
    if (marcas.isEmpty() && !vacio) {
        const double desde = modo == EjeTiempo::DiasDesdeSiembra ? diaSiembra_ : 0;
        // Days are whole: a zoom to a few days labels each day, no fraction.
        const double paso = dias ? std::max(1.0, pasoRedondo(b - a, n)) : pasoRedondo(b - a, n);
        const long long k0 = std::llround(std::ceil((a - desde) / paso - 1e-9));
        const long long k1 = std::llround(std::floor((b - desde) / paso + 1e-9));
        for (long long k = k0; k <= k1; ++k) {
            const double v = double(k) * paso;
            marcas.append({v + desde, local.toString(std::abs(v) < paso * 1e-9 ? 0.0 : v, 'g', 6)});
        }
    }
    if (dias) {
        const char* titulo = modo == EjeTiempo::Fecha              ? "Fecha"
                             : modo == EjeTiempo::DiasDesdeSiembra ? "Días después de la siembra"
                                                                   : "Día de simulación";
        if (eje->titleText() != QString::fromUtf8(titulo))
            eje->setTitleText(QString::fromUtf8(titulo));
    }
    ajustando_ = true;
    for (const QString& etiqueta : eje->categoriesLabels()) eje->remove(etiqueta);
    eje->setStartValue(a);
    QStringList usadas;
    for (auto [x, etiqueta] : marcas) {
        // Labels of an axis are unique: a date a year later gets a thin space.
        while (usadas.contains(etiqueta)) etiqueta += QChar(0x2009);
        usadas.append(etiqueta);
        eje->append(etiqueta, x);
    }
    ajustando_ = false;
}

QList<QPair<double, QString>> GraficoResultados::marcasInferiores() const {
    QList<QPair<double, QString>> marcas;
    for (const QString& etiqueta : ejeInferior_->categoriesLabels())
        if (const double x = ejeInferior_->endValue(etiqueta);
            x >= ejeInferior_->min() && x <= ejeInferior_->max())
            marcas.append({x, etiqueta.trimmed()});
    return marcas;
}

QValueAxis* GraficoResultados::ejeInferior() const {
    return ejeInferior_;
}

// Charts out of sight label their axis when they are next shown.
void GraficoResultados::setCalendario(int diaIni, int diaSiembra) {
    if (diaIni == diaIni_ && diaSiembra == diaSiembra_) return;
    diaIni_ = diaIni;
    diaSiembra_ = diaSiembra;
    const bool movidas = colocarFijadas();
    if (!isVisible())
        ejesPendientes_ = true;
    else if (movidas)
        ajustarEjes();
    else
        etiquetarInferior();
}

void GraficoResultados::setEjeTiempo(EjeTiempo eje) {
    if (eje == ejeTiempo_) return;
    ejeTiempo_ = eje;
    const bool movidas = colocarFijadas();
    if (!isVisible())
        ejesPendientes_ = true;
    else if (movidas)
        ajustarEjes();
    else
        etiquetarInferior();
}

bool GraficoResultados::ejeDeDias() const {
    return descripcion_.inferior.titulo == "Día de simulación";
}

// The current run's x is its simulation day. A pinned run sown another day
// sits where its own days after sowing fall on the axis; one that starts on
// another day of the year, where its own dates fall (the nearer way round
// the year).
double GraficoResultados::desplazamiento(const Fijada& f) const {
    if (!ejeDeDias()) return 0;
    switch (ejeTiempo_) {
        case EjeTiempo::DiasDesdeSiembra:
            return diaSiembra_ - f.diaSiembra;
        case EjeTiempo::Fecha: {
            const int mitad = kDiasAnio / 2;
            return ((f.diaIni - diaIni_) % kDiasAnio + kDiasAnio + mitad) % kDiasAnio - mitad;
        }
        case EjeTiempo::DiaSimulacion:
            break;
    }
    return 0;
}

bool GraficoResultados::colocarFijadas() {
    bool movidas = false;
    for (const Fijada& f : fijadas_) {
        const double dx = desplazamiento(f);
        const double ahora = f.serie->count() && !f.puntos.isEmpty()
                                 ? f.serie->at(0).x() - f.puntos.front().x()
                                 : dx;
        if (ahora == dx) continue;
        QList<QPointF> puntos = f.puntos;
        for (QPointF& p : puntos) p.rx() += dx;
        f.serie->replace(puntos);
        movidas = true;
    }
    return movidas;
}

void GraficoResultados::setPie(const QString& pie) {
    setProperty(kPropiedadPie, pie);
}

QString GraficoResultados::pie() const {
    return property(kPropiedadPie).toString();
}

void GraficoResultados::setAviso(const QString& texto) {
    if (texto.isEmpty()) {
        if (aviso_) aviso_->hide();
        return;
    }
    if (!aviso_) {
        aviso_ = new QLabel(this);
        aviso_->setObjectName(QStringLiteral("AvisoGrafico"));
        aviso_->setWordWrap(true);
        aviso_->setAlignment(Qt::AlignCenter);
        aviso_->setStyleSheet(QStringLiteral(
            "background: rgba(255, 255, 240, 230); border: 1px solid #b0a060; padding: 6px;"));
    }
    aviso_->setText(texto);
    aviso_->show();
    aviso_->raise();
    colocarAviso();
}

QString GraficoResultados::aviso() const {
    return aviso_ && !aviso_->isHidden() ? aviso_->text() : QString();
}

void GraficoResultados::colocarAviso() {
    if (!aviso_) return;
    const int ancho = std::min(width() - 20, 420);
    aviso_->setFixedWidth(std::max(ancho, 60));
    aviso_->adjustSize();
    aviso_->move((width() - aviso_->width()) / 2, (height() - aviso_->height()) / 2);
}

void GraficoResultados::resizeEvent(QResizeEvent* evento) {
    QChartView::resizeEvent(evento);
    colocarAviso();
    ubicarLeyenda();
}

bool GraficoResultados::sinDatosVisibles() const {
    return std::none_of(series_.begin(), series_.end(),
                        [](const SerieGrafico& s) { return s.dibujada && s.datos->count() > 0; });
}

QPen plumaFijada(int orden, qreal ancho) {
    const int i = ((orden % 5) + 5) % 5;
    if (ancho <= 0) ancho = kAnchoLeyendaFijada;
    QPen pluma(QColor::fromRgb(kColoresFijadas[i]), ancho);
    // Qt counts a dash in pen widths; flat ends keep the gaps open.
    QList<qreal> trazo;
    for (qreal largo : kTrazosFijadas[i]) trazo << largo / ancho;
    pluma.setDashPattern(trazo);
    pluma.setCapStyle(Qt::FlatCap);
    return pluma;
}

namespace {

// "IAF cultivo" for "IAF cultivo (m²/m²)": the series a pinned copy repeats,
// in hover texts.
QString sinUnidad(QString leyenda) {
    if (const qsizetype unidad = leyenda.lastIndexOf(QStringLiteral(" (")); unidad > 0)
        leyenda.truncate(unidad);
    return leyenda;
}

// "Fijada 2: Fecha de siembra 320,<br>eurGramon 4.3": the legend beside the
// plot elides a long line, so the differences go on lines of about
// kLargoLineaLeyenda characters, broken after a comma (legend labels are
// rich text).
constexpr qsizetype kLargoLineaLeyenda = 36;
QString leyendaDeFijada(int id, const QString& etiqueta) {
    QString texto = QStringLiteral("Fijada %1:").arg(id);
    qsizetype largo = texto.size();
    const QStringList partes = etiqueta.split(QStringLiteral(", "));
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString parte = partes[i] + (i + 1 < partes.size() ? QStringLiteral(",") : QString());
        if (i > 0 && largo + 1 + parte.size() > kLargoLineaLeyenda) {
            texto += QStringLiteral("<br>");
            largo = 0;
        } else {
            texto += QLatin1Char(' ');
            ++largo;
        }
        texto += parte;
        largo += parte.size();
    }
    return texto;
}

}  // namespace

void GraficoResultados::fijarCorrida(int id, const QString& etiqueta) {
    // Beyond kMaxFijadas runs the oldest goes, copies and legend entry.
    if (int(leyendasFijadas_.size()) >= kMaxFijadas) {
        const int vieja = leyendasFijadas_.front().id;
        for (auto it = fijadas_.begin(); it != fijadas_.end();) {
            if (it->id != vieja) {
                ++it;
                continue;
            }
            chart()->removeSeries(it->serie);
            delete it->serie;
            it = fijadas_.erase(it);
        }
        chart()->removeSeries(leyendasFijadas_.front().marca);
        delete leyendasFijadas_.front().marca;
        leyendasFijadas_.erase(leyendasFijadas_.begin());
    }
    const QPen pluma = plumaFijada(id - 1);
    bool alguna = false;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const SerieGrafico& s = series_[i];
        if (!s.serie->isVisible() || s.tipo == TipoSerie::Barra || s.datos->count() == 0) continue;
        // The series' own colour, lighter and turned toward the run's.
        const QColor serie = color(describir(s.id).color);
        const QColor corrida = pluma.color();
        const auto mezcla = [](double a, double b) {
            return (1 - kMezclaFijada) * (0.6 * a + 0.4 * b) + kMezclaFijada * 0.8;
        };
        QColor c;
        c.setRgbF(float(mezcla(serie.redF(), corrida.redF())),
                  float(mezcla(serie.greenF(), corrida.greenF())),
                  float(mezcla(serie.blueF(), corrida.blueF())));
        auto* copia = new QLineSeries;
        copia->setObjectName(s.serie->objectName() + QStringLiteral("Fijada"));
        QPen trazo = plumaFijada(id - 1, kAnchoFijada);
        trazo.setColor(c);
        copia->setPen(trazo);
        const QList<QPointF> puntos = s.datos->points();
        copia->replace(puntos);
        copia->setName(sinUnidad(s.serie->name()) + QStringLiteral(" — ") + etiqueta);
        chart()->addSeries(copia);
        copia->attachAxis(ejeInferior_);
        copia->attachAxis(s.eje);
        // The run is named once, by its own legend entry below.
        for (QLegendMarker* marca : chart()->legend()->markers(copia)) marca->setVisible(false);
        fijadas_.push_back({id, i, copia, s.eje, puntos, diaIni_, diaSiembra_});
        alguna = true;
    }
    if (alguna) {
        auto* marca = new QLineSeries;
        marca->setObjectName(QStringLiteral("LeyendaFijada%1").arg(id));
        marca->setPen(pluma);
        marca->setName(leyendaDeFijada(id, etiqueta));
        chart()->addSeries(marca);
        marca->attachAxis(ejeInferior_);
        marca->attachAxis(ejeIzquierdo_);
        leyendasFijadas_.push_back({id, marca, true});
        // A click on the run's entry hides or shows all of its lines.
        for (QLegendMarker* m : chart()->legend()->markers(marca)) {
            // The entry is a piece of the run's line, in its dash: a square
            // would match no curve.
            m->setShape(QLegend::MarkerShapeFromSeries);
            connect(m, &QLegendMarker::clicked, this, [this, m, id] {
                bool mostrar = false;
                for (const Fijada& f : fijadas_)
                    if (f.id == id && !f.serie->isVisible() &&
                        f.puntos != series_[f.origen].datos->points())
                        mostrar = true;
                for (const Fijada& f : fijadas_)
                    if (f.id == id)
                        f.serie->setVisible(mostrar &&
                                            f.puntos != series_[f.origen].datos->points());
                QColor c = m->labelBrush().color();
                c.setAlphaF(mostrar ? 1.0 : kOpacidadOculta);
                m->setLabelBrush(c);
                ajustarEjes();
            });
        }
    }
    ubicarLeyenda();
    actualizarEjes();
}

// Legends of pinned runs are long: with any, the legend stands beside the
// plot, one entry a line, whole; without, it is a row above it unless its
// entries are too wide for one row, which Qt would cut short.
void GraficoResultados::ubicarLeyenda() {
    const QFontMetricsF medidas(chart()->legend()->font());
    double fila = 0;  // px the visible entries take side by side
    for (QLegendMarker* marca : chart()->legend()->markers())
        if (marca->isVisible()) fila += anchoEnLineas(medidas, marca->label()) + kAnchoMarcaLeyenda;
    const bool cabe = fila <= chart()->size().width() - kMargenLeyenda;
    const Qt::Alignment lado = leyendasFijadas_.empty() && cabe ? Qt::AlignTop : Qt::AlignRight;
    if (chart()->legend()->alignment() != lado) chart()->legend()->setAlignment(lado);
}

void GraficoResultados::renombrarFijada(int id, const QString& etiqueta) {
    bool alguna = false;
    for (const Fijada& f : fijadas_) {
        if (f.id != id) continue;
        f.serie->setName(sinUnidad(series_[f.origen].serie->name()) + QStringLiteral(" — ") +
                         etiqueta);
        const bool igual = f.puntos == series_[f.origen].datos->points();
        f.serie->setVisible(!igual);
        alguna = alguna || !igual;
    }
    // A run that adds nothing to this chart (the same weather) has no entry.
    for (LeyendaFijada& l : leyendasFijadas_) {
        if (l.id != id) continue;
        l.marca->setName(leyendaDeFijada(id, etiqueta));
        l.visible = alguna;
        for (QLegendMarker* marca : chart()->legend()->markers(l.marca)) marca->setVisible(alguna);
    }
}

void GraficoResultados::quitarFijadas() {
    for (const Fijada& f : fijadas_) {
        chart()->removeSeries(f.serie);
        delete f.serie;
    }
    for (const LeyendaFijada& l : leyendasFijadas_) {
        chart()->removeSeries(l.marca);
        delete l.marca;
    }
    fijadas_.clear();
    leyendasFijadas_.clear();
    ubicarLeyenda();
    actualizarEjes();
}

QList<QLineSeries*> GraficoResultados::seriesFijadas() const {
    QList<QLineSeries*> lista;
    for (const Fijada& f : fijadas_) lista.append(f.serie);
    return lista;
}

QList<QLineSeries*> GraficoResultados::leyendasFijadas() const {
    QList<QLineSeries*> lista;
    for (const LeyendaFijada& l : leyendasFijadas_)
        if (l.visible) lista.append(l.marca);
    return lista;
}

QString textoDia(int dia, int diaIni) {
    const QDate fecha = fechaDeDia(dia, diaIni);
    return QStringLiteral("Día %1 (%2)").arg(dia).arg(fecha.toString(QStringLiteral("dd/MM")));
}

QString textoDiaEje(int dia, int diaIni, int diaSiembra, EjeTiempo eje) {
    const QDate fecha = fechaDeDia(dia, diaIni);
    const QString corta = fecha.toString(QStringLiteral("dd/MM"));
    switch (eje) {
        case EjeTiempo::Fecha:
            return QStringLiteral("%1 (día %2)").arg(textoFecha(fecha)).arg(dia);
        case EjeTiempo::DiasDesdeSiembra: {
            const int desde = dia - diaSiembra;
            if (desde == 0) return QStringLiteral("Día de la siembra (%1)").arg(corta);
            const int n = std::abs(desde);
            return QStringLiteral("%1 %2 %3 de la siembra (%4)")
                .arg(n)
                .arg(n == 1 ? QStringLiteral("día") : QStringLiteral("días"))
                .arg(desde > 0 ? QStringLiteral("después") : QStringLiteral("antes"))
                .arg(corta);
        }
        case EjeTiempo::DiaSimulacion:
            break;
    }
    return textoDia(dia, diaIni);
}

QString GraficoResultados::textoPuntoCercano(QPointF posicion) const {
    QChart* grafico = chart();
    if (!grafico->plotArea().contains(grafico->mapFromScene(mapToScene(posicion.toPoint()))))
        return {};
    const auto pantalla = [&](QPointF valor, QAbstractSeries* s) {
        return QPointF(mapFromScene(grafico->mapToScene(grafico->mapToPosition(valor, s))));
    };
    qreal mejor = kDistanciaHover;
    QString texto;
    const auto mirar = [&](QAbstractSeries* s) {
        if (!s->isVisible()) return;
        const QStringList propios = s->property(kPropiedadTextosPuntos).toStringList();
        const QList<QPointF> puntos = puntosDeSerie(s);
        for (qsizetype i = 0; i < puntos.size(); ++i) {
            const QPointF& p = puntos[i];
            const QPointF q = pantalla(p, s);
            const qreal distancia = std::hypot(q.x() - posicion.x(), q.y() - posicion.y());
            if (distancia >= mejor) continue;
            mejor = distancia;
            const int dia = int(std::lround(p.x()));
            texto = QStringLiteral("%1\n%2: %3")
                        .arg(s->name(),
                             ejeDeDias() ? textoDiaEje(dia, diaIni_, diaSiembra_, ejeTiempo_)
                                         : textoDia(dia, diaIni_),
                             i < propios.size() ? propios[i] : QLocale().toString(p.y(), 'g', 5));
        }
    };
    // Every series the chart holds: its own, pinned copies, and any another
    // part of the program added (observed points).
    for (QAbstractSeries* s : chart()->series()) mirar(s);
    return texto;
}

void GraficoResultados::mouseMoveEvent(QMouseEvent* evento) {
    if (paneando_) {
        const QPoint p = evento->position().toPoint();
        mostrarZona(chart()->plotArea().translated(arrastre_.x() - p.x(), arrastre_.y() - p.y()));
        arrastre_ = p;
        evento->accept();
        return;
    }
    const QString texto = textoPuntoCercano(evento->position());
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(evento->globalPosition().toPoint(), texto, this);
    QChartView::mouseMoveEvent(evento);
}

// Zoom and pan as in any plotting tool: the wheel zooms around the pointer,
// a dragged rectangle zooms into it (the chart view's rubber band), the
// middle button pans and a double click fits the axes to the data again.
void GraficoResultados::wheelEvent(QWheelEvent* evento) {
    const QRectF zona = chart()->plotArea();
    const QPointF p = chart()->mapFromScene(mapToScene(evento->position().toPoint()));
    if (evento->angleDelta().y() == 0 || !zona.contains(p)) return QChartView::wheelEvent(evento);
    const double f = evento->angleDelta().y() > 0 ? 1 / kZoomRueda : kZoomRueda;
    QRectF nueva(0, 0, zona.width() * f, zona.height() * f);
    nueva.moveCenter(p + (zona.center() - p) * f);
    mostrarZona(nueva);
    evento->accept();
}

// The axes show what lay under `zona` (chart coordinates, over the plot):
// every axis takes the same share of its range, so that the curves keep
// their place against each other. The ranges are the user's from now on:
// the ticks follow them, and nothing fits them back to the data until a
// double click or a new run.
void GraficoResultados::mostrarZona(const QRectF& zona) {
    const QRectF plot = chart()->plotArea();
    if (plot.width() < 1 || plot.height() < 1 || zona.width() < 1 || zona.height() < 1) return;
    const auto tramo = [](QValueAxis* eje, double desde, double hasta) {
        const double a = eje->min();
        const double b = eje->max();
        eje->setRange(a + desde * (b - a), a + hasta * (b - a));
    };
    const double x0 = (zona.left() - plot.left()) / plot.width();
    const double x1 = (zona.right() - plot.left()) / plot.width();
    const double y0 = (plot.bottom() - zona.bottom()) / plot.height();
    const double y1 = (plot.bottom() - zona.top()) / plot.height();
    zoomado_ = true;
    ajustando_ = true;
    tramo(ejeInferior_, x0, x1);
    tramo(ejeIzquierdo_, y0, y1);
    if (ejeDerecho_) tramo(ejeDerecho_, y0, y1);
    ajustando_ = false;
    marcarVerticales();
    etiquetarInferior();
}

void GraficoResultados::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::MiddleButton) {
        paneando_ = true;
        zoomado_ = true;
        arrastre_ = evento->position().toPoint();
        evento->accept();
        return;
    }
    QChartView::mousePressEvent(evento);
}

void GraficoResultados::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::MiddleButton) {
        paneando_ = false;
        evento->accept();
        return;
    }
    // The right button opens the menu; it does not zoom out.
    if (evento->button() == Qt::RightButton) {
        evento->accept();
        return;
    }
    if (evento->button() == Qt::LeftButton) {
        // A click (the press of a double click, a click on the legend) draws
        // no rectangle: it does not zoom.
        auto* banda = findChild<QRubberBand*>();
        if (banda && banda->isVisible() &&
            (banda->width() < kBandaMinima || banda->height() < kBandaMinima)) {
            banda->hide();
            evento->accept();
            return;
        }
        if (banda && banda->isVisible()) {
            banda->hide();
            const QRect r = banda->geometry();
            mostrarZona(QRectF(chart()->mapFromScene(mapToScene(r.topLeft())),
                               chart()->mapFromScene(mapToScene(r.bottomRight() + QPoint(1, 1)))));
            evento->accept();
            return;
        }
    }
    QChartView::mouseReleaseEvent(evento);
}

void GraficoResultados::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) {
        ajustarEjes();
        evento->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(evento);
}

QAbstractSeries* GraficoResultados::serie(const QString& nombre) const {
    for (const SerieGrafico& s : series_)
        if (s.serie->objectName() == nombre) return s.serie;
    return nullptr;
}

QMenu* GraficoResultados::crearMenuContextual(QWidget* padre) {
    auto* menu = new QMenu(padre);
    menu->addAction(QStringLiteral("Copiar"), this, [this] { copiarGrafico(*this); });
    menu->addAction(QStringLiteral("Guardar como…"), this,
                    [this] { guardarGraficoComo(*this, window()); });
    return menu;
}

void GraficoResultados::contextMenuEvent(QContextMenuEvent* evento) {
    QMenu* menu = crearMenuContextual(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
}

QList<QPointF> puntosDeSerie(const QAbstractSeries* serie) {
    if (const auto* xy = qobject_cast<const QXYSeries*>(serie)) return xy->points();
    const auto* area = qobject_cast<const QAreaSeries*>(serie);
    if (!area) return {};
    const QList<QPointF> contorno = area->upperSeries()->points();
    const QVariant ancho = area->property(kPropiedadBarra);
    if (!ancho.isValid()) return contorno;
    QList<QPointF> barras;
    barras.reserve(contorno.size() / 4);
    for (qsizetype i = 0; i + 3 < contorno.size(); i += 4)
        barras.append({contorno[i].x() + ancho.toDouble() / 2, contorno[i + 1].y()});
    return barras;
}

}  // namespace pradelia::ui
