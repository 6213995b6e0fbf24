// Field observations on the window's charts ("Archivo › Observados…"): each
// measured value of a daily output is a point on every chart that plots that
// output, in the chart's unit, with an error bar of ± one standard deviation
// where the file gives one; the fit of the run to them (RMSE and Willmott's d
// per variable) goes to the summary line. The points follow the run: its
// year, weather source and season window decide which observations it meets,
// and the simulated values are read from the run's own state.
//
// Usage:
//   ObservadosGraficos obs;
//   if (QString error = obs.cargar(archivo); !error.isEmpty()) ...  // nothing changed
//   QString linea = obs.mostrar(resultado, [&](Serie s) { return graficoDe(s); });
//   obs.borrarPuntos();  // a failed run: no points, the file stays loaded
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "model/ajuste/observaciones.h"
#include "model/resultado.h"

class QAbstractSeries;

namespace pradelia::ui {

class GraficoResultados;

class ObservadosGraficos {
  public:
    ObservadosGraficos() = default;
    ObservadosGraficos(const ObservadosGraficos&) = delete;
    ObservadosGraficos& operator=(const ObservadosGraficos&) = delete;
    ~ObservadosGraficos();

    // Reads the observations file; an empty string, or the reader's message
    // naming the line and field (the loaded file, if any, stays).
    QString cargar(const QString& archivo);
    // Forgets the file and removes its points.
    void quitar();
    bool cargados() const { return !archivo_.isEmpty(); }
    const QString& archivo() const { return archivo_; }

    // Replaces the points with those the run meets and returns the line for
    // the summary: RMSE and d of each variable, or why no observation could
    // be compared; empty when no file is loaded. graficoDe gives the chart
    // of a series (nullptr when none).
    QString mostrar(const ResultadoCorrida& r,
                    const std::function<GraficoResultados*(Serie)>& graficoDe);
    // Removes the points from the charts.
    void borrarPuntos();

    // The series added to the charts: observed points and error bars.
    QList<QAbstractSeries*> series() const;

  private:
    Observaciones obs_;
    QString archivo_;
    QList<QPointer<QAbstractSeries>> series_;
};

}  // namespace pradelia::ui
