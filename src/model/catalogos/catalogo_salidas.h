// The one catalogue of daily outputs: every daily series of a run with its
// name (the CSV column), unit, meaning, the salida1.htm column it fills and the
// chart series that plot it day by day. The CSV writer, --list-outputs and the
// report columns read it.
//
// Usage:
//   for (const DescripcionSalida& s : catalogoSalidas())
//       table.addColumn(s.nombre, s.unidad);  // then s.valor(estado, d) for d = 1 .. nDias
//   salidaPorNombre("supGramon")->valor(estado, d);
//   s.valores(estado, 1, estado.nDias, columna);  // every day's value at once
//   for (Serie serie : s.series) ...          // charts whose points are this output
//
// Adding a daily output is one row in catalogo_salidas.cpp plus the formula
// that computes it.
#pragma once

#include <span>
#include <string_view>

#include "model/catalogos/catalogo_series.h"
#include "model/estado.h"

namespace pradelia {

struct DescripcionSalida {
    const char* nombre;       // CSV column, e.g. "supGramon"
    const char* unidad;       // e.g. "m²"
    const char* significado;  // one sentence
    // salida1.htm: the column title exactly as the report writes it (between
    // its <b> and </td>) and its place (1 "Día Cálculo", the day itself; 2 "Día
    // Juliano"; 3 .. 23 the reals); nullptr and 0 when the report does not show it.
    const char* columnaReporte;
    int posicionReporte;
    // Chart series whose points, one a day, are this output's values.
    std::span<const Serie> series;
    float (*valor)(const EstadoCorrida& e, int d);  // value of simulation day d
    // valor of simulation days primero .. primero + n - 1 into destino[0 .. n - 1].
    void (*valores)(const EstadoCorrida& e, int primero, int n, float* destino);
};

std::span<const DescripcionSalida> catalogoSalidas();
const DescripcionSalida* salidaPorNombre(std::string_view nombre);

// The output in report column 2 .. kColumnasReporte; nullptr for any other.
constexpr int kColumnasReporte = 23;
const DescripcionSalida* salidaEnColumna(int posicion);

// The output whose values a chart series plots (the row that lists it in
// series); nullptr for a series that plots none.
const DescripcionSalida* salidaDeSerie(Serie serie);

}  // namespace pradelia
