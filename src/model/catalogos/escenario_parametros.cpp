/*
 * Builds two tables once, on first use, from the catalogues: the run parameters from the parameter
 * catalogue without its choice rows, and the coefficients under names made of "coef." and the
 * coefficient's name. A lookup picks the table by that prefix and scans it linearly, returning a
 * pointer into the static table. nombreMasParecido ranks candidate names by a case-insensitive
 * edit distance.
 */
#include "model/catalogos/escenario_parametros.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace pradelia {

namespace {

// Every numeric field and option of the catalogue, in its order.
std::vector<ParametroEscenario> construirParametros() {
    std::vector<ParametroEscenario> filas;
    for (const auto& d : catalogoParametros()) {
        // Choice rows are left out, so every row here is a numeric field or option and points back
        // at its catalogue row through descripcion.
        if (d.tipo == TipoParametro::Eleccion) continue;
        filas.push_back({d.opcion, etiquetaEnVentana(d), d.unidad, d.tipo, d.minimo, d.maximo,
                         d.minimoExcluido, &d});
    }
    return filas;
}

const std::vector<ParametroEscenario>& tablaParametros() {
    // A function-local static: built once on the first call, then the same vector is returned, so
    // the spans and pointers handed out stay valid.
    static const std::vector<ParametroEscenario> filas = construirParametros();
    return filas;
}

// Every coefficient as "coef.NAME"; the names are kept alive by the table.
struct TablaCoeficientes {
    // Owns the "coef.NAME" strings that each row's nombre views; filled completely, with room
    // reserved, before any row takes a view, so no view points at a moved string.
    std::vector<std::string> nombres;
    std::vector<ParametroEscenario> filas;
};

const TablaCoeficientes& tablaCoeficientes() {
    static const TablaCoeficientes tabla = [] {
        TablaCoeficientes t;
        const auto catalogo = catalogoCoeficientes();
        t.nombres.reserve(catalogo.size());
        for (const auto& d : catalogo)
            t.nombres.push_back(std::string(kPrefijoCoeficiente) + d.nombre);
        for (std::size_t i = 0; i < catalogo.size(); ++i) {
            const auto& d = catalogo[i];
            const auto tipo =
                d.tipo == TipoCoeficiente::Entero ? TipoParametro::Entero : TipoParametro::Real;
            // A coefficient row has no excluded minimum and no parameter row: descripcion is
            // nullptr and coeficiente is set, which is what asignar, leer and rango dispatch on.
            t.filas.push_back(
                {t.nombres[i], d.nombre, d.unidad, tipo, d.minimo, d.maximo, false, nullptr, &d});
        }
        return t;
    }();
    return tabla;
}

// Levenshtein distance kept in one row: fila[j] is the distance from a's first i characters to b's
// first j, and diagonal holds the previous row's j - 1 entry. Case is folded, so "Fecha" against
// "fecho" gives 1.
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
            fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (igual ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}

}  // namespace

std::span<const ParametroEscenario> parametrosEscenario() {
    return tablaParametros();
}

std::span<const ParametroEscenario> coeficientesEscenario() {
    return tablaCoeficientes().filas;
}

// The prefix picks the table, so a name starting with "coef." is never matched against the run
// parameters.
const ParametroEscenario* buscarParametroEscenario(std::string_view nombre) {
    const auto& tabla =
        nombre.starts_with(kPrefijoCoeficiente) ? tablaCoeficientes().filas : tablaParametros();
    for (const auto& parametro : tabla)
        if (parametro.nombre == nombre) return &parametro;
    return nullptr;
}

std::string nombreMasParecido(std::string_view nombre,
                              std::span<const std::string_view> candidatos) {
    std::string_view mejor;
    std::size_t menor = static_cast<std::size_t>(-1);
    for (const auto candidato : candidatos) {
        const std::size_t d = distancia(nombre, candidato);
        // Only a strictly smaller distance replaces the best, so ties keep the earliest candidate;
        // with no candidates the result is an empty string.
        if (d < menor) {
            menor = d;
            mejor = candidato;
        }
    }
    return std::string(mejor);
}

}  // namespace pradelia
