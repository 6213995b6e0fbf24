// One result chart: a chart view holding the series of the model's catalogue
// that belong to it, with its axes. A run feeds every series at once and then
// the chart sets its own axis ranges. Pinned runs are drawn beside the
// current one as dashed copies; hovering shows the nearest point; a click on
// a legend entry hides or shows its series.
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>
#include <vector>

#include "model/catalogo_series.h"
#include "model/resultado.h"
#include "ui/catalogo_graficos.h"

class QAbstractSeries;
class QLabel;
class QLineSeries;
class QMenu;
class QValueAxis;
class QXYSeries;

namespace pradelia::ui {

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

    // The first Julian day of the season shown, for the dates of hover texts.
    void setDiaInicio(int diaIni) { diaIni_ = diaIni; }
    // A text over the plot telling why it is empty; empty text removes it.
    void setAviso(const QString& texto);
    QString aviso() const;
    // True when no series the user sees holds a point.
    bool sinDatosVisibles() const;

    // Pins what the visible series hold now, drawn dashed and lighter, with
    // `etiqueta` after each legend; the oldest goes beyond kMaxFijadas. A
    // pinned copy equal to what its series shows now (the weather of two
    // sowing dates) is hidden, legend entry included.
    static constexpr int kMaxFijadas = 5;
    void fijarCorrida(int id, const QString& etiqueta);
    void renombrarFijada(int id, const QString& etiqueta);
    void quitarFijadas();
    QList<QLineSeries*> seriesFijadas() const;

    // The text hovering at `posicion` (view coordinates) shows, or empty when
    // no point is near.
    QString textoPuntoCercano(QPointF posicion) const;

    // The series with this component name, or nullptr.
    QAbstractSeries* serie(const QString& nombre) const;
    QValueAxis* ejeInferior() const { return ejeInferior_; }
    QValueAxis* ejeIzquierdo() const { return ejeIzquierdo_; }
    QValueAxis* ejeDerecho() const { return ejeDerecho_; }

    // The menu a right click opens: "Copiar" and "Guardar como…".
    QMenu* crearMenuContextual(QWidget* padre);

  protected:
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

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
        QString leyenda;  // the legend of the series it copies
    };

    void crearSerie(const DescripcionSerie& d);
    void conectarLeyenda(QAbstractSeries* serie);
    void ajustarEje(QValueAxis* eje, const DescripcionEje& d, bool horizontal);
    void colocarAviso();

    const DescripcionGrafico& descripcion_;
    std::vector<SerieGrafico> series_;
    std::vector<Fijada> fijadas_;
    QValueAxis* ejeInferior_ = nullptr;
    QValueAxis* ejeIzquierdo_ = nullptr;
    QValueAxis* ejeDerecho_ = nullptr;
    QLabel* aviso_ = nullptr;
    int diaIni_ = 1;
    bool ejesPendientes_ = false;
};

// The points a series shows, as the run recorded them: the plain points of a
// line, point or area series, one point (x, height) per bar of a bar series.
QList<QPointF> puntosDeSerie(const QAbstractSeries* serie);

// "Día 17 (20/11)": the simulation day and its date, for Julian start diaIni.
QString textoDia(int dia, int diaIni);

}  // namespace pradelia::ui
