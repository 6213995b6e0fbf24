// How the study panels name what a scenario or sensitivity study varies and
// measures: by the catalogue's meaning and unit, never by the code name a
// file uses ("Densidad (Pl/m2)", not "densidad"; "Eficiencia de uso de la
// radiación del gramón (g/MJ PAR)", not "coef.eurGramon").
#pragma once

#include <QString>

namespace pradelia {
struct Factor;
struct ParametroEscenario;
struct ResultadoTemporadaDef;
}  // namespace pradelia

namespace pradelia::ui {

// A run parameter by its window label with its unit; a coefficient by its
// meaning with its unit ("adimensional" when it has none).
QString etiquetaParametroEscenario(const ParametroEscenario& p);

// A scenario factor: its parameter's label, "Cultivo" or "Archivo de suelo".
QString etiquetaFactor(const Factor& f);

// "Superficie del manchón al final de la temporada (m²)".
QString etiquetaResultado(const ResultadoTemporadaDef& r);

}  // namespace pradelia::ui
