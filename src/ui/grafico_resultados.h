// One result chart: a chart view holding the series of the model's catalogue
// that belong to it, with its axes. A run feeds every series at once and then
// the chart sets its own axis ranges, with round ticks on one grid. Pinned
// runs are drawn beside the current one, each in a dash of its own with one
// legend entry; hovering shows the nearest point; a click on a legend entry
// hides or shows its series; the wheel and a dragged rectangle zoom, the
// middle button pans and a double click fits the axes again. Other parts of
// the program may add series of their own (observed points): attach them to
// ejeInferior() and an axis, they are fitted like the rest.
#pragma once

#include <QChartView>
#include <QList>
#include <QPen>
#include <QPointF>
#include <vector>

#include "model/catalogos/catalogo_series.h"
#include "model/resultado.h"
#include "ui/catalogo_graficos.h"
#include "ui/marcas_eje.h"

class QAbstractSeries;
class QCategoryAxis;
class QLabel;
class QLineSeries;
class QMenu;
class QValueAxis;
class QXYSeries;

namespace pradelia::ui {

// Dynamic property of a series another part of the program adds (observed
// points): a QStringList with the hover text of each point, in point order,
// shown in place of the bare value.
inline constexpr char kPropiedadTextosPuntos[] = "textosPuntos";

// What the horizontal axis of the season charts counts.
enum class EjeTiempo {
    DiaSimulacion,     // 1 = first simulated day
    Fecha,             // calendar date of each day
    DiasDesdeSiembra,  // 0 = sowing day
};

class GraficoResultados : public QChartView {
    Q_OBJECT

  public:
    explicit GraficoResultados(const DescripcionGrafico& descripcion, QWidget* parent = nullptr);

    const DescripcionGrafico& descripcion() const { return descripcion_; }

    // Replaces every point of one of this chart's series.
    void alimentar(Serie serie, const std::vector<Punto>& puntos);
    // Empties every series; the axes keep their ranges until actualizarEjes.
    void vaciar();
    // Fits the axes to the drawn series (feeding does not rescale): now when
    // the chart shows, otherwise when it is next shown.
    void actualizarEjes();
    // Fits the axes now.
    void ajustarEjes();

    // The first Julian day of the season shown and the simulation day of
    // sowing, for the dates of hover texts and the horizontal axis.
    void setDiaInicio(int diaIni) { setCalendario(diaIni, diaSiembra_); }
    void setCalendario(int diaIni, int diaSiembra);
    // What the horizontal axis counts; charts whose x is not a day ignore it.
    void setEjeTiempo(EjeTiempo eje);
    EjeTiempo ejeTiempo() const { return ejeTiempo_; }
    // Labels of the horizontal axis as shown, with their x values.
    QList<QPair<double, QString>> marcasInferiores() const;
    // The line exported pictures carry under the chart: the run's crop,
    // weather and date. Empty: no line.
    void setPie(const QString& pie);
    QString pie() const;
    // A text over the plot telling why it is empty; empty text removes it.
    void setAviso(const QString& texto);
    QString aviso() const;
    // True when no series the user sees holds a point.
    bool sinDatosVisibles() const;

    // Pins what the visible series hold now: each copy in its series' colour,
    // lighter, and the run's dash (plumaFijada); the run gets one legend
    // entry, "Fijada N: etiqueta", and the legend moves beside the plot. The
    // oldest goes beyond kMaxFijadas. A pinned copy equal to what its series
    // shows now (the weather of two sowing dates) is hidden, and a run with
    // nothing left to show loses its entry.
    static constexpr int kMaxFijadas = 5;
    void fijarCorrida(int id, const QString& etiqueta);
    void renombrarFijada(int id, const QString& etiqueta);
    void quitarFijadas();
    QList<QLineSeries*> seriesFijadas() const;
    // The legend entries of the pinned runs this chart shows, oldest first.
    QList<QLineSeries*> leyendasFijadas() const;

    // The text hovering at `posicion` (view coordinates) shows, or empty when
    // no point is near. The day is counted as the horizontal axis counts it.
    QString textoPuntoCercano(QPointF posicion) const;

    // The series with this component name, or nullptr.
    QAbstractSeries* serie(const QString& nombre) const;
    QValueAxis* ejeInferior() const;
    QValueAxis* ejeIzquierdo() const { return ejeIzquierdo_; }
    QValueAxis* ejeDerecho() const { return ejeDerecho_; }

    // The menu a right click opens: "Copiar" and "Guardar como…".
    QMenu* crearMenuContextual(QWidget* padre);

    // The legend as a row above the plot while its entries fit one row;
    // beside the plot, one entry a line and whole, when they do not (long
    // names of pinned runs, observations) .
    void ubicarLeyenda();

  protected:
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

  private:
    struct SerieGrafico {
        Serie id;
        TipoSerie tipo;
        bool dibujada;
        double anchoBarra;       // bars only, in x units
        QAbstractSeries* serie;  // what the chart holds
        QXYSeries* datos;        // where the points go (an area's upper line)
        QValueAxis* eje;         // vertical axis
    };
    struct Fijada {
        int id;
        std::size_t origen;  // index in series_ of the series it copies
        QLineSeries* serie;
        QValueAxis* eje;
        QList<QPointF> puntos;  // as the run recorded them, x = its simulation day
        int diaIni;             // the pinned run's calendar
        int diaSiembra;
    };
    // One legend entry per pinned run: an empty line in the run's dash.
    struct LeyendaFijada {
        int id;
        QLineSeries* marca;
        bool visible;  // false while the run adds nothing to this chart
    };

    void crearSerie(const DescripcionSerie& d);
    void conectarLeyenda(QAbstractSeries* serie);
    // Fits the horizontal axis to the series' days.
    void ajustarInferior();
    // Fits the vertical axes to the series, with round ticks on one grid.
    void ajustarVerticales();
    // What the series drawn against a vertical axis span.
    ValoresEje valoresDe(const QValueAxis* eje, const DescripcionEje& d) const;
    // Ticks of the vertical axes for their current ranges (after a zoom).
    void marcarVerticales();
    void etiquetarInferior();
    int intervalosVerticales() const;
    void colocarAviso();
    // Zooms or pans to what lies under `zona`, in the chart's coordinates.
    void mostrarZona(const QRectF& zona);
    // Puts each pinned run's points on its own days after sowing or its own
    // dates, as the horizontal axis counts; true when any moved.
    bool colocarFijadas();
    // Days from the current run's x to a pinned run's on the axis shown.
    double desplazamiento(const Fijada& f) const;
    bool ejeDeDias() const;

    const DescripcionGrafico& descripcion_;
    std::vector<SerieGrafico> series_;
    std::vector<Fijada> fijadas_;
    std::vector<LeyendaFijada> leyendasFijadas_;
    QCategoryAxis* ejeInferior_ = nullptr;
    QValueAxis* ejeIzquierdo_ = nullptr;
    QValueAxis* ejeDerecho_ = nullptr;
    QLabel* aviso_ = nullptr;
    int diaIni_ = 1;
    int diaSiembra_ = 1;
    EjeTiempo ejeTiempo_ = EjeTiempo::DiaSimulacion;
    QString claveInferior_;  // what the bottom labels were made for
    int intervalos_ = 0;     // of the vertical axes, for the plot's height
    bool ajustando_ = false;
    bool zoomado_ = false;  // the ranges are the user's zoom or pan
    bool ejesPendientes_ = false;
    QPoint arrastre_;  // last position of a middle-button pan
    bool paneando_ = false;
};

// The points a series shows, as the run recorded them: the plain points of a
// line, point or area series, one point (x, height) per bar of a bar series.
QList<QPointF> puntosDeSerie(const QAbstractSeries* serie);

// "Día 17 (20/11)": the simulation day and its date, for Julian start diaIni.
QString textoDia(int dia, int diaIni);
// The day of x as an axis counting `eje` names it: "Día 17 (20/11)",
// "20 nov (día 17)", "15 días después de la siembra (20/11)".
QString textoDiaEje(int dia, int diaIni, int diaSiembra, EjeTiempo eje);

// The pen of pinned run number `orden` (0 = oldest shown) in a fixed palette
// of colours and dashes; a series' copy keeps its own colour, lightened,
// and takes the run's dash.
// `ancho` in px (0: the legend entry's); dashes keep their length in px
// whatever the width.
QPen plumaFijada(int orden, qreal ancho = 0);

}  // namespace pradelia::ui
