#include "ui/grafico_resultados.h"

#include <QAreaSeries>
#include <QContextMenuEvent>
#include <QDate>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/calendario.h"
#include "ui/copia_graficos.h"

namespace pradelia::ui {

namespace {

// Dynamic property that marks an area series drawing bars; holds the bar width.
constexpr char kPropiedadBarra[] = "anchoBarra";
constexpr int kMarcasHorizontales = 10;
constexpr int kMarcasVerticales = 5;
constexpr double kPasoInicial = 0.1;
constexpr qreal kAnchoLinea = 1.5;
constexpr qreal kTamanoMarcador = 6;
constexpr qreal kAnchoFijada = 1.2;
constexpr double kMezclaFijada = 0.55;   // share of white in a pinned copy's colour
constexpr qreal kDistanciaHover = 30;    // px from a point for its hover text
constexpr qreal kOpacidadOculta = 0.35;  // legend entry of a hidden series

QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QColor color(ColorRgb c) {
    return QColor(c.r, c.g, c.b);
}

// A round tick interval (1, 2 or 5 times a power of ten) giving about n ticks.
double pasoRedondo(double rango, int n) {
    const double bruto = rango / n;
    const double magnitud = std::pow(10.0, std::floor(std::log10(bruto)));
    const double f = bruto / magnitud;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * magnitud;
}

QFont fuente(int puntos, bool negrita = false) {
    QFont f;
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

QValueAxis* crearEje(QChart* grafico, const DescripcionEje& d, Qt::Alignment lado) {
    auto* eje = new QValueAxis(grafico);
    eje->setTitleText(texto(d.titulo));
    eje->setTitleFont(fuente(7));
    eje->setLabelsFont(fuente(7));
    eje->setLabelFormat("%g");
    if (lado == Qt::AlignBottom) {
        // Day ticks at round intervals from day 0.
        eje->setTickType(QValueAxis::TicksDynamic);
        eje->setTickAnchor(0);
        eje->setTickInterval(kPasoInicial);
        eje->setRange(0, 1);
    } else if (d.escala == EscalaEje::Fija) {
        eje->setRange(d.minimo, d.maximo);
        const double paso = pasoRedondo(d.maximo - d.minimo, kMarcasVerticales);
        eje->setTickCount(int(std::lround((d.maximo - d.minimo) / paso)) + 1);
    } else {
        eje->setRange(0, 1);
    }
    grafico->addAxis(eje, lado);
    return eje;
}

// An axis title that does not fit along its axis shows only its unit, the
// text in its last parentheses (the legend still names what is plotted);
// the whole title comes back when the chart grows.
void ajustarTitulo(QValueAxis* eje, const DescripcionEje& d, double largo) {
    if (!eje || d.titulo.empty()) return;
    const QString completo = texto(d.titulo);
    QString elegido = completo;
    constexpr double kHolgura = 6;  // px Qt keeps free at the ends of a title
    if (QFontMetricsF(eje->titleFont()).horizontalAdvance(completo) > largo - kHolgura) {
        const qsizetype abre = completo.lastIndexOf(QLatin1Char('('));
        const qsizetype cierra = completo.lastIndexOf(QLatin1Char(')'));
        if (abre >= 0 && cierra > abre) elegido = completo.mid(abre + 1, cierra - abre - 1);
    }
    if (eje->titleText() != elegido) eje->setTitleText(elegido);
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
    setChart(grafico);
    connect(grafico, &QChart::plotAreaChanged, this, [this](const QRectF& zona) {
        ajustarTitulo(ejeIzquierdo_, descripcion_.izquierdo, zona.height());
        ajustarTitulo(ejeDerecho_, descripcion_.derecho, zona.height());
    });

    bool usaDerecho = !descripcion.derecho.titulo.empty();
    for (const auto& d : catalogoSeries())
        if (d.grafico == descripcion.nombre && d.eje == EjeSerie::Derecho) usaDerecho = true;

    ejeInferior_ = crearEje(grafico, descripcion.inferior, Qt::AlignBottom);
    ejeIzquierdo_ = crearEje(grafico, descripcion.izquierdo, Qt::AlignLeft);
    if (usaDerecho) ejeDerecho_ = crearEje(grafico, descripcion.derecho, Qt::AlignRight);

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
    if (it->tipo != TipoSerie::Barra) {
        lista.reserve(qsizetype(puntos.size()));
        for (const Punto& p : puntos) lista.append(QPointF(p.x, p.y));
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
        lista.append({p.x - mitad, p.y});
        lista.append({p.x + mitad, p.y});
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
    ajustarEje(ejeInferior_, descripcion_.inferior, true);
    ajustarEje(ejeIzquierdo_, descripcion_.izquierdo, false);
    if (ejeDerecho_) ajustarEje(ejeDerecho_, descripcion_.derecho, false);
}

// Every change of an axis lays its labels out again, which is what a run's
// display time goes into: each value is set only when it changes.
void GraficoResultados::ajustarEje(QValueAxis* eje, const DescripcionEje& d, bool horizontal) {
    if (d.escala == EscalaEje::Fija) return;  // set once, when the axis was made

    // Axes follow the series the user sees; a chart that draws none (those
    // never shown) follows all of them.
    const bool algunaDibujada = std::any_of(series_.begin(), series_.end(),
                                            [](const auto& s) { return s.serie->isVisible(); }) ||
                                std::any_of(fijadas_.begin(), fijadas_.end(),
                                            [](const auto& f) { return f.serie->isVisible(); });
    double minimo = std::numeric_limits<double>::infinity();
    double maximo = -minimo;
    const auto abarcar = [&](const QXYSeries* datos) {
        for (const QPointF& p : datos->points()) {
            const double v = horizontal ? p.x() : p.y();
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        }
    };
    for (const SerieGrafico& s : series_) {
        if (algunaDibujada && !s.serie->isVisible()) continue;
        if (!horizontal && s.eje != eje) continue;
        abarcar(s.datos);
    }
    for (const Fijada& f : fijadas_)
        if (f.serie->isVisible() && (horizontal || f.eje == eje)) abarcar(f.serie);
    if (minimo > maximo) {  // no points
        minimo = 0;
        maximo = 1;
    }
    if (d.escala == EscalaEje::DesdeCero) {
        minimo = 0;
        if (maximo <= 0) maximo = 1;
    }
    if (maximo - minimo < 1e-12) {
        const double margen = std::max(std::abs(maximo) * 0.1, 1.0);
        minimo -= margen;
        maximo += margen;
    }

    const auto rango = [eje](double a, double b) {
        if (eje->min() != a || eje->max() != b) eje->setRange(a, b);
    };
    if (horizontal) {
        // Days: the exact span of the series, with round ticks. Range and
        // interval change in the order that never asks for more ticks than
        // either the old or the new state holds.
        const double paso = pasoRedondo(maximo - minimo, kMarcasHorizontales);
        if (paso < eje->tickInterval()) {
            rango(minimo, maximo);
            eje->setTickInterval(paso);
        } else {
            if (paso != eje->tickInterval()) eje->setTickInterval(paso);
            rango(minimo, maximo);
        }
    } else {
        // Values: widened to the round ticks around them.
        const double paso = pasoRedondo(maximo - minimo, kMarcasVerticales);
        minimo = std::floor(minimo / paso + 1e-9) * paso;
        maximo = std::ceil(maximo / paso - 1e-9) * paso;
        rango(minimo, maximo);
        const int marcas = int(std::lround((maximo - minimo) / paso)) + 1;
        if (eje->tickCount() != marcas) eje->setTickCount(marcas);
    }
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
}

bool GraficoResultados::sinDatosVisibles() const {
    return std::none_of(series_.begin(), series_.end(),
                        [](const SerieGrafico& s) { return s.dibujada && s.datos->count() > 0; });
}

void GraficoResultados::fijarCorrida(int id, const QString& etiqueta) {
    static constexpr Qt::PenStyle kTrazos[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                               Qt::DashDotDotLine};
    // Runs pinned before, counted once each, set the dash of this one.
    std::vector<int> corridas;
    for (const Fijada& f : fijadas_)
        if (std::find(corridas.begin(), corridas.end(), f.id) == corridas.end())
            corridas.push_back(f.id);
    if (int(corridas.size()) >= kMaxFijadas) {
        const int vieja = corridas.front();
        for (auto it = fijadas_.begin(); it != fijadas_.end();) {
            if (it->id != vieja) {
                ++it;
                continue;
            }
            chart()->removeSeries(it->serie);
            delete it->serie;
            it = fijadas_.erase(it);
        }
    }
    const Qt::PenStyle trazo = kTrazos[id % std::size(kTrazos)];
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const SerieGrafico& s = series_[i];
        if (!s.serie->isVisible() || s.tipo == TipoSerie::Barra || s.datos->count() == 0) continue;
        QColor c = color(describir(s.id).color);
        c.setRgbF(c.redF() + (1 - c.redF()) * kMezclaFijada,
                  c.greenF() + (1 - c.greenF()) * kMezclaFijada,
                  c.blueF() + (1 - c.blueF()) * kMezclaFijada);
        auto* copia = new QLineSeries;
        copia->setObjectName(s.serie->objectName() + QStringLiteral("Fijada"));
        QPen pluma(c, kAnchoFijada, trazo);
        copia->setPen(pluma);
        copia->replace(s.datos->points());
        chart()->addSeries(copia);
        copia->attachAxis(ejeInferior_);
        copia->attachAxis(s.eje);
        // The legend without its unit, so that the entry stays short.
        QString leyenda = s.serie->name();
        if (const qsizetype unidad = leyenda.lastIndexOf(QStringLiteral(" (")); unidad > 0)
            leyenda.truncate(unidad);
        Fijada f{id, i, copia, s.eje, leyenda};
        copia->setName(f.leyenda + QStringLiteral(" — ") + etiqueta);
        conectarLeyenda(copia);
        fijadas_.push_back(f);
    }
    actualizarEjes();
}

void GraficoResultados::renombrarFijada(int id, const QString& etiqueta) {
    for (const Fijada& f : fijadas_) {
        if (f.id != id) continue;
        f.serie->setName(f.leyenda + QStringLiteral(" — ") + etiqueta);
        const bool igual = f.serie->points() == series_[f.origen].datos->points();
        f.serie->setVisible(!igual);
        for (QLegendMarker* marca : chart()->legend()->markers(f.serie)) marca->setVisible(!igual);
    }
}

void GraficoResultados::quitarFijadas() {
    for (const Fijada& f : fijadas_) {
        chart()->removeSeries(f.serie);
        delete f.serie;
    }
    fijadas_.clear();
    actualizarEjes();
}

QList<QLineSeries*> GraficoResultados::seriesFijadas() const {
    QList<QLineSeries*> lista;
    for (const Fijada& f : fijadas_) lista.append(f.serie);
    return lista;
}

QString textoDia(int dia, int diaIni) {
    const int juliano = julianoDeDia(diaIni, dia);
    // A year without a leap day, as the season table holds it.
    const QDate fecha = QDate(2001, 1, 1).addDays(juliano - 1);
    return QStringLiteral("Día %1 (%2)").arg(dia).arg(fecha.toString(QStringLiteral("dd/MM")));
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
        for (const QPointF& p : puntosDeSerie(s)) {
            const QPointF q = pantalla(p, s);
            const qreal distancia = std::hypot(q.x() - posicion.x(), q.y() - posicion.y());
            if (distancia >= mejor) continue;
            mejor = distancia;
            texto = QStringLiteral("%1\n%2: %3")
                        .arg(s->name(), textoDia(int(std::lround(p.x())), diaIni_),
                             QLocale().toString(p.y(), 'g', 5));
        }
    };
    for (const SerieGrafico& s : series_) mirar(s.serie);
    for (const Fijada& f : fijadas_) mirar(f.serie);
    return texto;
}

void GraficoResultados::mouseMoveEvent(QMouseEvent* evento) {
    const QString texto = textoPuntoCercano(evento->position());
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(evento->globalPosition().toPoint(), texto, this);
    QChartView::mouseMoveEvent(evento);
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
