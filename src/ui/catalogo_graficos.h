// The charts of the window: where each one lives, its title, the captions and
// scales of its axes and whether it has a legend. The series come from the
// model's series catalogue; this table only adds what belongs to the chart.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "model/catalogos/catalogo_salidas.h"
#include "model/catalogos/catalogo_series.h"

namespace pradelia::ui {

enum class EscalaEje {
    Automatica,  // follows the drawn series
    DesdeCero,   // minimum fixed at 0, maximum follows the drawn series
    Fija,        // fixed minimum and maximum
};

struct DescripcionEje {
    std::string_view titulo;
    EscalaEje escala = EscalaEje::Automatica;
    double minimo = 0;
    double maximo = 0;
};

struct DescripcionGrafico {
    std::string_view nombre;  // component name, e.g. "Chart14"
    std::string_view panel;   // "" for the main view
    bool oculto;              // hidden inside its panel
    std::string_view titulo;  // "" for none
    DescripcionEje inferior;
    DescripcionEje izquierdo;
    DescripcionEje derecho;  // created when captioned or when a series uses it
    bool leyenda;
    std::string_view nombreArchivo;  // proposed file name for a chart without a title
};

// Every chart of the window, main view first, then panel by panel.
std::span<const DescripcionGrafico> catalogoGraficos();

// The legend text a series shows in the window: what is plotted and its unit.
std::string_view leyendaSerie(Serie serie);

// The factor the window applies to a series' values, so that each quantity
// has one unit on every chart (the weed's area in m², as on the main view).
double factorSerie(Serie serie);

// Every chart series that shows a daily output, and the factor from the
// output's unit to the series' values on its chart (an observation of the
// output is drawn at valor × factor).
struct SerieDeSalida {
    Serie serie;
    double factor;
};
std::vector<SerieDeSalida> seriesDeSalida(const DescripcionSalida& salida);

// Width of one bar of a bar series, in days (the x unit of every bar chart).
double anchoBarra(std::string_view serie);

}  // namespace pradelia::ui
