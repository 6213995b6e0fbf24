/*
 * Builds the text of ajuste.csv and pares.csv from a pair plan and its observations, and the
 * column lists their schema sidecars describe. generarAjuste writes one row for each entry that
 * ajustePorVariable returns, while generarPares walks the plan's pairs and looks up each
 * observation by its row index. In a sweep (plan.barrido) both tables start with a 1-based
 * escenario column, and camposAjuste and camposPares add the same column so header, rows and
 * sidecar stay aligned.
 */
#include "io/escritor_ajuste.h"

#include <charconv>
#include <cmath>

#include "io/escritor_escenarios.h"

namespace pradelia {

namespace {

// Appends the shortest std::to_chars text for valor in its own type, so a float argument is
// written at float precision.
template <typename T>
void numero(std::string& salida, T valor) {
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    salida.append(texto, fin);
}

// The comma is written even when the value is absent, so an undefined statistic becomes an empty
// field and the row keeps its column count, as in 12.5,,0.8 for a missing r2.
void opcional(std::string& salida, const std::optional<double>& valor) {
    salida += ',';
    if (valor) numero(salida, *valor);
}

const CampoTabla kCampoEscenario{"escenario", "integer",
                                 "Número del escenario del barrido (la columna escenario de "
                                 "temporadas.csv)",
                                 ""};

}  // namespace

// The order here must match the header and row order of generarAjuste, with escenario first in a
// sweep as there.
std::vector<CampoTabla> camposAjuste(bool barrido) {
    // The statistics in the variable's unit change unit from row to row:
    // their unit says so, where "-" would call them numbers without one.
    const std::string enUnidad = " (en la unidad de la columna unidad)";
    const std::string porFila = "según la columna unidad";
    std::vector<CampoTabla> campos;
    if (barrido) campos.push_back(kCampoEscenario);
    campos.insert(
        campos.end(),
        {{"variable", "string", "Variable observada (salida diaria o resultado de la temporada)",
          ""},
         {"unidad", "string", "Unidad de la variable en su catálogo", ""},
         {"n", "integer", "Pares observado-simulado de la variable", ""},
         {"media_obs", "number", "Media de los valores observados" + enUnidad, porFila},
         {"media_sim", "number", "Media de los valores simulados" + enUnidad, porFila},
         {"sesgo", "number", "Error medio, simulado menos observado" + enUnidad, porFila},
         {"mae", "number", "Error absoluto medio" + enUnidad, porFila},
         {"rmse", "number", "Raíz del error cuadrático medio" + enUnidad, porFila},
         {"rmse_pct", "number", "RMSE relativo a la media observada", "%"},
         {"r2", "number", "Coeficiente de determinación (correlación de Pearson al cuadrado)", ""},
         {"nse", "number", "Eficiencia de Nash-Sutcliffe", ""},
         {"d", "number", "Índice de concordancia de Willmott", ""}});
    return campos;
}

std::vector<CampoTabla> camposPares(bool barrido) {
    const std::string enUnidad = " (en la unidad de la variable, pradelia-cli --list-outputs)";
    const std::string porFila = "según la variable";
    std::vector<CampoTabla> campos;
    if (barrido) campos.push_back(kCampoEscenario);
    campos.insert(campos.end(),
                  {{"anio", "integer", "Año en que empieza la temporada", ""},
                   {"dia", "integer",
                    "Día juliano de la observación; vacío para un resultado de la temporada", ""},
                   {"variable", "string", "Variable observada", ""},
                   {"observado", "number", "Valor observado" + enUnidad, porFila},
                   {"simulado", "number", "Valor simulado el mismo día" + enUnidad, porFila},
                   {"diferencia", "number", "Simulado menos observado" + enUnidad, porFila}});
    return campos;
}

std::string generarAjuste(const PlanPares& plan, const Observaciones& obs) {
    std::string t = plan.barrido ? "escenario," : "";
    t += "variable,unidad,n,media_obs,media_sim,sesgo,mae,rmse,rmse_pct,r2,nse,d\n";
    for (const AjusteVariable& a : ajustePorVariable(plan, obs)) {
        if (plan.barrido) {
            // Scenarios are 0-based in the plan and 1-based in the table, matching temporadas.csv:
            // scenario 0 prints as 1.
            numero(t, a.escenario + 1);
            t += ',';
        }
        t +=
            campoCsv(nombreVariable(a.variable)) + ',' + campoCsv(unidadVariable(a.variable)) + ',';
        const EstadisticasAjuste& s = a.estadisticas;
        numero(t, s.n);
        // These are the nine statistics from media_obs to d in header order; opcional writes each
        // one's leading comma.
        for (const auto* v : {&s.mediaObservada, &s.mediaSimulada, &s.sesgo, &s.mae, &s.rmse,
                              &s.rmsePct, &s.r2, &s.nse, &s.d})
            opcional(t, *v);
        t += '\n';
    }
    return t;
}

std::string generarPares(const PlanPares& plan, const Observaciones& obs) {
    std::string t = plan.barrido ? "escenario," : "";
    t += "anio,dia,variable,observado,simulado,diferencia\n";
    for (const ParObservado& par : plan.pares) {
        if (std::isnan(par.simulado)) continue;  // its season was refused
        // Day, variable and observed value come from the observation row par.fila; only the
        // scenario, year and simulated value come from the pair.
        const Observacion& o = obs.filas[par.fila];
        if (plan.barrido) {
            numero(t, par.escenario + 1);
            t += ',';
        }
        numero(t, par.anio);
        t += ',';
        // A day of 0 leaves the field empty, which marks a season result rather than a daily
        // value.
        if (o.dia) numero(t, o.dia);
        t += ',' + campoCsv(nombreVariable(o.variable)) + ',';
        numero(t, o.valor);
        t += ',';
        // The simulated value and the difference are computed in double but written as float;
        // simulado 3.25 against an observed 3 gives diferencia 0.25.
        numero(t, static_cast<float>(par.simulado));
        t += ',';
        numero(t, static_cast<float>(par.simulado - o.valor));
        t += '\n';
    }
    return t;
}

}  // namespace pradelia
