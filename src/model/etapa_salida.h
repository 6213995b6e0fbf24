// The output stage: what a finished run shows, made from its state. The
// steps of the day write state only; the chart points of every series come
// from here, read through the output catalogue where a series plots a daily
// output, through a reader of its own otherwise.
#pragma once

#include "model/parametros.h"
#include "model/resultado.h"

namespace pradelia {

// Appends to r.series the points of every chart series of the run held in e
// (days 1 .. e.nDias, then the tillage steps), in the order the charts draw them.
void producirPuntos(const ParametrosCorrida& p, const EstadoCorrida& e, ResultadoCorrida& r);

// The tillage charts alone (LineSeries24/25): one point per step of each file
// patch with a band, at most kPuntosLabranzaMaximos per series.
void producirPuntosLabranzas(const ParametrosCorrida& p, const EstadoGrilla& g,
                             ResultadoCorrida& r);

}  // namespace pradelia
