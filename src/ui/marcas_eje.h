// Round ticks for a value axis: an interval of 1, 2 or 5 times a power of
// ten, as many ticks as the axis has room for their labels, and the range
// widened to whole intervals. The two axes of a chart take the same number
// of intervals, each round, so that the right one's ticks fall on the left
// one's grid: the pair of ranges is chosen for that, never an odd interval.
#pragma once

namespace pradelia::ui {

// Label format of every value axis. Charts write numbers in the session's
// locale, and Qt then formats a label only when the format gives a precision:
// a bare "%g" leaves every label blank.
inline constexpr const char* kFormatoEtiquetas = "%.6g";

struct MarcasEje {
    double minimo = 0;
    double maximo = 1;
    double paso = 0.2;   // between two ticks, in the axis's unit
    int intervalos = 5;  // ticks = intervalos + 1
};

// How many intervals an axis of `largo` px holds when each label needs
// `altoEtiqueta` px plus a gap: between 1 and `maximo`.
int intervalosQueCaben(double largo, double altoEtiqueta, int maximo = 6);

// The round interval (1, 2 or 5 times a power of ten) nearest above rango/n.
double pasoRedondo(double rango, int n);

// Ticks for values from `minimo` to `maximo` in at most `intervalos`
// intervals; `desdeCero` keeps 0 as the minimum.
MarcasEje marcasRedondas(double minimo, double maximo, int intervalos, bool desdeCero);

// Ticks with exactly `intervalos` intervals: the smallest round interval
// whose whole intervals, from a multiple of it, cover the values.
MarcasEje marcasEnIntervalos(double minimo, double maximo, int intervalos, bool desdeCero);

// The values one axis of a pair covers.
struct ValoresEje {
    double minimo;
    double maximo;
    bool desdeCero;
};

// Ticks for the left and right axes of one chart: the same number of
// intervals (at most `intervalos`, at least half of it), each axis round,
// the number that leaves the least empty room on the two together.
struct MarcasPareadas {
    MarcasEje izquierdo;
    MarcasEje derecho;
};
MarcasPareadas marcasPareadas(ValoresEje izquierdo, ValoresEje derecho, int intervalos);

// The right axis of a zoomed chart: the range nearest to [minimo, maximo]
// whose round ticks fall on the left axis's lines, the left axis spanning
// `rangoIzquierdo` from `minimoIzquierdo` with ticks every `pasoIzquierdo`
// from 0.
MarcasEje marcasSobreGrilla(double minimo, double maximo, double minimoIzquierdo,
                            double rangoIzquierdo, double pasoIzquierdo);

}  // namespace pradelia::ui
