// The subcommands of pradelia-cli, one line each, for --help. A new
// subcommand adds its row here and its branch in main.cpp.
#pragma once

namespace pradelia {

struct Subcomando {
    const char* nombre;
    const char* resumen;  // one line
};

inline constexpr Subcomando kSubcomandos[] = {
    {"escenarios",
     "corre las combinaciones de factores de un archivo TOML en cada año del clima y escribe "
     "temporadas.csv y resumen.csv (pradelia-cli escenarios --help describe el archivo)"},
    {"clima generar",
     "ajusta un generador estocástico de clima diario a los años completos de una fuente de "
     "clima y escribe años sintéticos en formato DSSAT (pradelia-cli clima generar --help)"},
    {"calibrar",
     "busca los valores de parámetros y coeficientes que mejor ajustan la corrida a las "
     "observaciones de campo y los escribe (pradelia-cli calibrar --help)"},
    {"sensibilidad",
     "estudia la sensibilidad (Morris o Sobol) de los resultados de temporada a parámetros y "
     "coeficientes en cada año del clima y escribe muestras.csv e indices.csv "
     "(pradelia-cli sensibilidad --help)"},
};

}  // namespace pradelia
