/*
 * Builds Markdown tables of the run parameters and model coefficients from their catalogues, and
 * splices them into a document between named markers. fila escapes each cell and lays out one row;
 * reemplazar swaps what lies between one pair of markers.
 */
#include "io/tablas_modelo.h"

#include <string_view>

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"

namespace pradelia {

namespace {

// A cell's text: a '|' would end the cell.
std::string celda(std::string_view texto) {
    std::string s;
    // Escapes '|' as "\|" so a pipe in a meaning does not split the cell.
    for (const char c : texto) s += c == '|' ? std::string("\\|") : std::string(1, c);
    return s;
}

std::string fila(std::initializer_list<std::string_view> celdas) {
    std::string s = "|";
    for (const auto c : celdas) s += " " + celda(c) + " |";
    return s + "\n";
}

// The replacement of one marked section.
std::string reemplazar(const std::string& texto, std::string_view nombre,
                       const std::string& tabla) {
    const std::string inicio = "<!-- tabla-" + std::string(nombre) + ":";
    const std::string fin = "<!-- fin tabla-" + std::string(nombre) + " -->";
    const auto a = texto.find(inicio);
    if (a == std::string::npos) return texto;
    // The table goes right after the line that closes the start marker, whose "-->\n" is the 4
    // characters kept by finInicio + 4. The end marker and everything after it are kept. Only the
    // first pair with this name is replaced, and a pair whose end comes before the start's close
    // leaves the text as it was.
    const auto finInicio = texto.find("-->\n", a);
    const auto b = texto.find(fin, a);
    if (finInicio == std::string::npos || b == std::string::npos || b < finInicio) return texto;
    return texto.substr(0, finInicio + 4) + tabla + texto.substr(b);
}

}  // namespace

std::string tablaParametrosMarkdown() {
    std::string t = fila({"Nombre", "Significado", "Unidad", "Defecto", "Valores"});
    t += "|---|---|---|---|---|\n";
    for (const DescripcionParametro& d : catalogoParametros()) {
        const std::string nombre = "`" + std::string(d.opcion) + "`";
        std::string significado = d.significado;
        std::string defecto = d.defecto;
        // Opcion parameters always show "no" as their default, whatever the catalogue's defecto
        // holds.
        if (d.tipo == TipoParametro::Opcion) {
            // A flag that turns its field off reads from the flag's side.
            if (d.ayudaOpcion) significado = d.ayudaOpcion;
            defecto = "no";
        }
        t += fila({nombre, significado, d.unidad, defecto, textoRango(d)});
    }
    return t;
}

std::string tablaCoeficientesMarkdown() {
    std::string t = fila({"Proceso", "Nombre", "Significado", "Unidad", "Defecto", "Rango"});
    t += "|---|---|---|---|---|---|\n";
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        std::string significado = d.significado;
        // A non-empty motivoRango is appended to the meaning as " Rango: …."
        if (*d.motivoRango) significado += std::string(" Rango: ") + d.motivoRango + ".";
        t += fila({d.proceso, "`" + std::string(d.nombre) + "`", significado, d.unidad,
                   textoValorCoeficiente(d, d.defecto), textoRangoCoeficiente(d)});
    }
    return t;
}

std::string conTablasModelo(const std::string& texto) {
    // The coefficients' markers are sought in the text that already holds the new parameters
    // table.
    return reemplazar(reemplazar(texto, "parametros", tablaParametrosMarkdown()), "coeficientes",
                      tablaCoeficientesMarkdown());
}

}  // namespace pradelia
