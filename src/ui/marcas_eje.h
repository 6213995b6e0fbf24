// Round ticks for a value axis: an interval of 1, 2 or 5 times a power of
// ten, as many ticks as the axis has room for their labels, and the range
// widened to whole intervals. A second axis on the same chart takes the
// first one's number of intervals, so that its ticks fall on the same grid.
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

// Ticks for a second axis with exactly `intervalos` intervals: the smallest
// interval easy to count in (1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of
// ten) whose whole intervals from a multiple of it cover the values.
MarcasEje marcasAlineadas(double minimo, double maximo, int intervalos, bool desdeCero);

}  // namespace pradelia::ui
