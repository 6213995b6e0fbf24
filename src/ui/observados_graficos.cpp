/*
 * Loads a file of field observations, draws them over a run's result charts and summarises how
 * well the run fits them. cargar only reads and stores the rows and the file name. mostrar removes
 * earlier points, pairs the observations with the run's season, fills in the simulated values, and
 * adds one scatter series per chart and variable, plus an error-bar line per point that has a
 * deviation. Every series added is recorded in series_, and borrarPuntos takes each live one off
 * its chart and deletes it. mostrar, quitar and the destructor all call borrarPuntos. The returned
 * text is a status line: an error, a note that nothing fell in the season, or the RMSE and d of
 * each variable.
 */
#include "ui/observados_graficos.h"

#include <QChart>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "io/lector_observados.h"
#include "model/ajuste/pares_observados.h"
#include "model/catalogos/catalogo_salidas.h"
#include "model/escenarios/escenario_resultados.h"
#include "ui/catalogo_graficos.h"
#include "ui/grafico_resultados.h"

namespace pradelia::ui {

namespace {

constexpr qreal kTamanoPunto = 9;
constexpr qreal kAnchoBarraError = 1.5;
const QColor kBordePunto(0, 0, 0);
// On a filled area a point in the area's colour would vanish: it is white,
// ringed in that colour, and its error bar has a white halo under it.
constexpr qreal kBordeSobreArea = 2.5;
// Wider than the bar's pen, so a white rim shows on each side of the black bar: (4.5 − 1.5) / 2 =
// 1.5 on each side.
constexpr qreal kAnchoHalo = 4.5;

QString numero(double v) {
    // Three significant digits in the session's locale, for the fit summary: 0.31623 becomes
    // 0.316, written with the locale's decimal separator.
    return QLocale().toString(v, 'g', 3);
}

QString texto(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// "Superficie del manchón de gramón (m²)": what a variable is, from its
// catalogue, and its unit.
QString nombreConUnidad(std::size_t variable) {
    // Daily variables index the output catalogue directly. Higher indices are season results
    // numbered after the daily ones, so index catalogoSalidas().size() is the first season result.
    QString significado =
        esVariableDiaria(variable)
            ? QString::fromUtf8(catalogoSalidas()[variable].significado)
            : texto(resultadosTemporada()[variable - catalogoSalidas().size()].significado);
    while (significado.endsWith(QLatin1Char('.'))) significado.chop(1);
    const std::string_view unidad = unidadVariable(variable);
    return unidad.empty() ? significado : significado + QStringLiteral(" (") + texto(unidad) + ')';
}

// A legend entry on lines of about kLargoLineaLeyenda characters, broken
// between words: the legend above the plot elides a longer one (its labels
// are rich text).
constexpr qsizetype kLargoLineaLeyenda = 36;
// Greedy wrap: a word joins the current line unless the line is non-empty and the word plus one
// space would pass 36 characters. A 30-character line followed by a 7-letter word gives 30 + 1 + 7
// = 38, so "<br>" goes first. A single word longer than 36 still stays whole on its own line.
QString enLineas(const QString& texto) {
    QString lineas;
    qsizetype largo = 0;
    for (const QString& palabra : texto.split(QLatin1Char(' '))) {
        if (largo > 0 && largo + 1 + palabra.size() > kLargoLineaLeyenda) {
            lineas += QStringLiteral("<br>");
            largo = 0;
        } else if (largo > 0) {
            lineas += QLatin1Char(' ');
            ++largo;
        }
        lineas += palabra;
        largo += palabra.size();
    }
    return lineas;
}

// "observado 0,316 ± 0,026 m²; simulado 0,302 m²": the hover text of an
// observed point, in the variable's unit.
QString textoObservado(const Observacion& o, double simulado) {
    const QString unidad = unidadVariable(o.variable).empty()
                               ? QString()
                               : QLatin1Char(' ') + texto(unidadVariable(o.variable));
    const QLocale l;
    QString t = QStringLiteral("observado ") + l.toString(o.valor, 'g', 4);
    if (o.de) t += QStringLiteral(" ± ") + l.toString(*o.de, 'g', 3);
    t += unidad;
    // A non-finite simulated value leaves only the observation in the text.
    if (std::isfinite(simulado))
        t += QStringLiteral("; simulado ") + l.toString(simulado, 'g', 4) + unidad;
    return t;
}

// The axes a chart's own series of this kind is drawn on.
QValueAxis* ejeVertical(const GraficoResultados& g, Serie serie) {
    // A right-axis series falls back to the left axis when the chart has no right axis.
    if (describir(serie).eje == EjeSerie::Derecho && g.ejeDerecho()) return g.ejeDerecho();
    return g.ejeIzquierdo();
}

}  // namespace

ObservadosGraficos::~ObservadosGraficos() {
    borrarPuntos();
}

QString ObservadosGraficos::cargar(const QString& archivo) {
    Observaciones leidas;
    const LecturaObservados lectura = leerObservados(archivo.toStdString(), leidas);
    // On a failed read, the earlier observations and file name stay as they were. An empty return
    // means success.
    if (!lectura.ok()) return QString::fromStdString(lectura.error);
    obs_ = std::move(leidas);
    archivo_ = archivo;
    return {};
}

void ObservadosGraficos::quitar() {
    borrarPuntos();
    obs_ = {};
    archivo_.clear();
}

QList<QAbstractSeries*> ObservadosGraficos::series() const {
    QList<QAbstractSeries*> vivas;
    // Entries whose series no longer exists read as null and are skipped.
    for (const auto& s : series_)
        if (s) vivas << s.data();
    return vivas;
}

void ObservadosGraficos::borrarPuntos() {
    std::set<GraficoResultados*> tocados;
    for (const auto& s : series_) {
        if (!s) continue;
        // A series may belong to no chart. When it does, the chart's first view is noted if it is
        // a GraficoResultados, so that its legend can be placed again.
        if (QChart* grafico = s->chart()) {
            grafico->removeSeries(s);
            if (grafico->scene() && !grafico->scene()->views().isEmpty())
                if (auto* g = qobject_cast<GraficoResultados*>(grafico->scene()->views().first()))
                    tocados.insert(g);
        }
        // Deleted whether or not it was on a chart; removeSeries hands ownership back to the
        // caller.
        delete s.data();
    }
    series_.clear();
    // Without the observations' entries the legend may fit a row again.
    for (GraficoResultados* g : tocados) g->ubicarLeyenda();
}

QString ObservadosGraficos::mostrar(const ResultadoCorrida& r,
                                    const std::function<GraficoResultados*(Serie)>& graficoDe) {
    // Old points go first, so that repeated calls never stack series. With nothing loaded, the
    // charts are left clean and the status text is empty.
    borrarPuntos();
    if (!cargados()) return {};
    const QString nombre =
        QStringLiteral("Observados (%1)")
            .arg(QString::fromStdString(
                std::filesystem::path(archivo_.toStdString()).filename().string()));

    // The season of this run: its year when the weather has years.
    const int anio = r.fuenteClima.empty() ? 0 : r.anioClima;
    TemporadasObservadas temporadas;
    // The span points at the local anio, so temporadas must not outlive this call. With no weather
    // source the span is empty.
    temporadas.anios = anio ? std::span<const int>(&anio, 1) : std::span<const int>();
    // Every season gets this run's parameters, whatever its key.
    temporadas.parametros = [&r](std::uint64_t) { return r.parametros; };
    PlanPares plan;
    std::size_t ignoradas = 0;
    if (const std::string error = planificarPares(obs_, temporadas, plan, ignoradas);
        !error.empty()) {
        // The window chooses the weather from its menu, not with options.
        QString motivo = QString::fromStdString(error);
        motivo.replace(QStringLiteral("elija el año con --clima y --anio"),
                       QStringLiteral("elija un clima con años en «Archivo › Clima…»"));
        return nombre + QStringLiteral(": ") + motivo;
    }
    // The message ends with the run's year in parentheses when the weather has years.
    if (plan.pares.empty())
        return nombre +
               QStringLiteral(": ninguna observación cae en la temporada de esta corrida") +
               (anio ? QStringLiteral(" (%1).").arg(anio) : QStringLiteral("."));
    // Fills in each pair's simulated value from the run's state. This must come after planning and
    // before drawing, because the hover texts and the fit both use it.
    medirPares(plan.pares, obs_, *r.estado, r.parametros);

    // One series of points per chart and variable; its error bars beside it.
    std::map<std::pair<GraficoResultados*, std::size_t>, QScatterSeries*> puntos;
    std::set<GraficoResultados*> tocados;
    for (const ParObservado& par : plan.pares) {
        const Observacion& o = obs_.filas[par.fila];
        if (!esVariableDiaria(o.variable)) continue;  // a season result has no chart
        const QString hover = textoObservado(o, par.simulado);
        // A variable may be drawn by several series, each with its own factor. The point is drawn
        // on each chart that shows one of them, scaled by that factor: 0.3 with factor 100 is
        // placed at 30.
        for (const auto [s, factor] : seriesDeSalida(catalogoSalidas()[o.variable])) {
            GraficoResultados* g = graficoDe(s);
            const DescripcionSerie& d = describir(s);
            // A series that maps to no chart, or is not drawn, gets no points.
            if (!g || !d.dibujada) continue;
            QValueAxis* ejeY = ejeVertical(*g, s);
            // The scatter series is created only for the first point of a variable on a chart;
            // later points for the same chart and variable are appended to it.
            auto [it, nueva] = puntos.try_emplace({g, o.variable}, nullptr);
            const QColor color(d.color.r, d.color.g, d.color.b);
            if (nueva) {
                auto* serie = new QScatterSeries;
                serie->setName(
                    enLineas(QStringLiteral("Observado: ") + nombreConUnidad(o.variable)));
                serie->setObjectName(QStringLiteral("Observados_") +
                                     QLatin1String(d.nombre.data(), qsizetype(d.nombre.size())));
                serie->setMarkerSize(kTamanoPunto);
                // On an area series the point is white with a coloured ring. Elsewhere it takes
                // the series' colour with a black edge.
                if (d.tipo == TipoSerie::Area) {
                    serie->setBrush(Qt::white);
                    serie->setPen(QPen(color, kBordeSobreArea));
                } else {
                    serie->setColor(color);
                    serie->setBorderColor(kBordePunto);
                }
                g->chart()->addSeries(serie);
                serie->attachAxis(g->ejeInferior());
                serie->attachAxis(ejeY);
                series_ << serie;
                it->second = serie;
                tocados.insert(g);
            }
            const double x = par.diaSim;
            const double y = o.valor * factor;
            it->second->append(x, y);
            // The hover texts form a list property that grows by one per appended point, so entry
            // i is the text of point i.
            it->second->setProperty(kPropiedadTextosPuntos,
                                    it->second->property(kPropiedadTextosPuntos).toStringList()
                                        << hover);
            // A point gets an error bar only when its deviation is positive.
            if (!o.de || *o.de <= 0) continue;
            // A value of 0.3 with deviation 0.02 and factor 1 gives a bar from 0.28 to 0.32.
            const QList<QPointF> extremos{{x, y - *o.de * factor}, {x, y + *o.de * factor}};
            if (d.tipo == TipoSerie::Area) {
                // The halo is added before the bar, so that the black bar sits over the white
                // halo.
                auto* halo = new QLineSeries;
                halo->setObjectName(QStringLiteral("HaloErrorObservado"));
                halo->setName(it->second->name() + QStringLiteral(", ± de"));
                // Two entries, one for each end of the line, matching its two points.
                halo->setProperty(kPropiedadTextosPuntos, QStringList{hover, hover});
                halo->setPen(QPen(Qt::white, kAnchoHalo));
                halo->replace(extremos);
                g->chart()->addSeries(halo);
                halo->attachAxis(g->ejeInferior());
                halo->attachAxis(ejeY);
                // Hides the halo's legend entry, so that only the points appear in the legend.
                for (QLegendMarker* marca : g->chart()->legend()->markers(halo))
                    marca->setVisible(false);
                series_ << halo;
            }
            auto* barra = new QLineSeries;
            barra->setName(it->second->name() + QStringLiteral(", ± de"));
            barra->setProperty(kPropiedadTextosPuntos, QStringList{hover, hover});
            barra->setObjectName(QStringLiteral("ErrorObservado"));
            barra->setPen(QPen(kBordePunto, kAnchoBarraError));
            barra->replace(extremos);
            g->chart()->addSeries(barra);
            barra->attachAxis(g->ejeInferior());
            barra->attachAxis(ejeY);
            for (QLegendMarker* marca : g->chart()->legend()->markers(barra))
                marca->setVisible(false);
            series_ << barra;
        }
    }
    // Each chart that received series has its axes and legend updated once, after all the points
    // are added.
    for (GraficoResultados* g : tocados) {
        g->actualizarEjes();
        g->ubicarLeyenda();
    }

    QStringList partes;
    for (const AjusteVariable& a : ajustePorVariable(plan, obs_)) {
        const EstadisticasAjuste& s = a.estadisticas;
        // Variables with no pairs are left out; a missing RMSE or d is shown as "—".
        if (s.n == 0) continue;
        const std::string_view unidad = unidadVariable(a.variable);
        QString linea = nombreConUnidad(a.variable) + QStringLiteral(" (n = %1): RMSE ").arg(s.n) +
                        (s.rmse ? numero(*s.rmse) : QStringLiteral("—"));
        if (s.rmse && !unidad.empty()) linea += QLatin1Char(' ') + texto(unidad);
        linea += QStringLiteral(", d ") + (s.d ? numero(*s.d) : QStringLiteral("—"));
        partes << linea;
    }
    QString linea = nombre + QStringLiteral(": ") + partes.join(QStringLiteral("; "));
    // Counts the observations from other years that were left out of the comparison.
    if (ignoradas) linea += QStringLiteral(" (%1 de otros años no se comparan)").arg(ignoradas);
    return linea;
}

}  // namespace pradelia::ui
