// What sets two runs apart, in the window's words: the run parameters (the
// weather modifications among them) and the model's coefficients whose
// values differ, walked from their catalogues so that a new row is never
// left out. Pinned runs are named by it; the stale-results note lists it.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include "model/parametros.h"

namespace pradelia::ui {

// One entry per differing field, with the value `una` has, in catalogue
// order: "Fecha de siembra 320", "Soja", "sin «Considerar Factor Agua»",
// "Multiplicador de la lluvia 0,8", "eurGramon 4,3". Parameters that
// neither run reads (a soybean day in two maize runs) do not count.
QStringList diferencias(const ParametrosCorrida& una, const ParametrosCorrida& otra,
                        const QLocale& locale);

// The pinned run's legend: its differences from the current run joined,
// or "mismos parámetros" when nothing differs.
QString diferenciasParametros(const ParametrosCorrida& fijada, const ParametrosCorrida& actual,
                              const QLocale& locale = QLocale());

}  // namespace pradelia::ui
