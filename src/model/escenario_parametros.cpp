/*
 * Holds the table of scenario parameters and looks them up by exact name or suggests the closest
 * one. Each row has a name, label, unit, type and inclusive range, plus a pair of functions that
 * write a double into ParametrosCorrida and read it back. One of four macros builds each pair and
 * fixes its conversion: truncation to int (2.7 becomes 2), narrowing to float, or a boolean taken
 * as is or inverted.
 */
#include "model/escenario_parametros.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace pradelia {

namespace {

// Ranges: what is physically possible and keeps every formula meaningful.
// Julian days 1..365; a density over 100 plants per m2 or a spacing over
// 280 cm (where the maize extinction coefficient turns negative) is absurd.
#define ENTERO(campo)                                                      \
    [](ParametrosCorrida& p, double v) { p.campo = static_cast<int>(v); }, \
        [](const ParametrosCorrida& p) { return static_cast<double>(p.campo); }
// Narrows to float, so a value read back may differ slightly from the double that was written.
#define REAL(campo)                                                          \
    [](ParametrosCorrida& p, double v) { p.campo = static_cast<float>(v); }, \
        [](const ParametrosCorrida& p) { return static_cast<double>(p.campo); }
// Any nonzero value sets the field to true, and reading it back gives exactly 0 or 1.
#define SI(campo)                                             \
    [](ParametrosCorrida& p, double v) { p.campo = v != 0; }, \
        [](const ParametrosCorrida& p) { return p.campo ? 1.0 : 0.0; }
// Inverts, for options named for turning something off: "sin-agua" = 1 sets considerarFactorAgua
// to false, and reading it back gives 1 again.
#define NO(campo)                                             \
    [](ParametrosCorrida& p, double v) { p.campo = v == 0; }, \
        [](const ParametrosCorrida& p) { return p.campo ? 0.0 : 1.0; }

// Row order here is the order parametrosEscenario returns, and buscarParametroEscenario searches
// it from the top.
const ParametroEscenario kParametros[] = {
    {"dia-ini", "Día Inicio Simulación (jul):", "día juliano", TipoParametro::Entero, 1, 365,
     ENTERO(diaIni)},
    {"dia-fin", "Día  Fin Siumulación (jul):", "día juliano", TipoParametro::Entero, 1, 365,
     ENTERO(diaFin)},
    {"fecha-siembra", "Fecha de siembra:", "día juliano", TipoParametro::Entero, 1, 365,
     ENTERO(fechaSiembra)},
    {"densidad", "Densidad (Pl/m2):", "pl/m2", TipoParametro::Real, 0, 100, REAL(densidad)},
    {"espaciamiento", "Espaciamiento (cm):", "cm", TipoParametro::Real, 1, 280,
     REAL(espaciamiento)},
    {"escala", "Escala", "cm/celda", TipoParametro::Real, 0.1, 1000, REAL(escala)},
    {"radio-inicial", "Radio Inicial (cm)", "cm", TipoParametro::Real, 0, 1000, REAL(radioInicial)},
    {"inicio-gramon", "Inicio Simulación Gramón (días):", "día de simulación", TipoParametro::Real,
     0, 365, REAL(inicioGramon)},
    {"biomasa-aerea", "Biomasa Aérea (g)", "g", TipoParametro::Real, 0, 100000,
     REAL(biomasaAereaInicial)},
    {"biomasa-subt", "Biomasa Subterránea (g)", "g", TipoParametro::Real, 0, 100000,
     REAL(biomasaSubtInicial)},
    {"dia-fin-exp", "Día Finalización expansión (DDS)", "día desde la siembra",
     TipoParametro::Entero, 1, 365, ENTERO(diaFinExp)},
    {"dia-com-llen", "Día Comienzo Llenado (DDS)", "día desde la siembra", TipoParametro::Entero, 1,
     365, ENTERO(diaComLlen)},
    {"herram", "Herramienta (1 Cincel, 2 Rastra + rolo)", "", TipoParametro::Entero, 1, 2,
     ENTERO(herram)},
    {"denso", "Manchones (1 Denso, 2 Ralo)", "", TipoParametro::Entero, 1, 2, ENTERO(denso)},
    {"sin-agua", "Sin \"Considerar Factor Agua\"", "", TipoParametro::Opcion, 0, 1,
     NO(considerarFactorAgua)},
    {"sin-cultivo", "Sin \"Modelo Cultivo\"", "", TipoParametro::Opcion, 0, 1, NO(modeloCultivo)},
    {"sin-modelo-gramon", "Sin \"Modelo Gramon\"", "", TipoParametro::Opcion, 0, 1,
     NO(modeloGramon)},
    {"grilla", "Modo grilla", "", TipoParametro::Opcion, 0, 1, NO(sinGrilla)},
    {"labranzas", "Labranzas", "", TipoParametro::Opcion, 0, 1, SI(labranzas)},
    {"emergencia", "Submodelo Emergencia", "", TipoParametro::Opcion, 0, 1,
     SI(submodeloEmergencia)},
};

#undef ENTERO
#undef REAL
#undef SI
#undef NO

// Case-insensitive edit distance over bytes, kept in one row: after row i, fila[j] is the distance
// between the first i bytes of a and the first j of b, and diagonal holds the previous row's
// fila[j - 1]. For "Densidad" and "densida", case is ignored and one deletion gives 1.
std::size_t distancia(std::string_view a, std::string_view b) {
    std::vector<std::size_t> fila(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) fila[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = fila[0];
        fila[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t arriba = fila[j];
            const bool igual = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                               std::tolower(static_cast<unsigned char>(b[j - 1]));
            // Deletion from a (the cell above), insertion (the cell to the left), or keeping or
            // substituting the byte (the diagonal), whichever costs least.
            fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (igual ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}

}  // namespace

std::span<const ParametroEscenario> parametrosEscenario() {
    return kParametros;
}

// Exact, case-sensitive comparison.
const ParametroEscenario* buscarParametroEscenario(std::string_view nombre) {
    for (const auto& parametro : kParametros)
        if (parametro.nombre == nombre) return &parametro;
    return nullptr;
}

std::string nombreMasParecido(std::string_view nombre,
                              std::span<const std::string_view> candidatos) {
    std::string_view mejor;
    // Starts above any real distance, so the first candidate is always taken. With no candidates
    // the result is an empty string.
    std::size_t menor = static_cast<std::size_t>(-1);
    for (const auto candidato : candidatos) {
        const std::size_t d = distancia(nombre, candidato);
        // Strictly smaller, so on a tie the earlier candidate stays.
        if (d < menor) {
            menor = d;
            mejor = candidato;
        }
    }
    return std::string(mejor);
}

}  // namespace pradelia
