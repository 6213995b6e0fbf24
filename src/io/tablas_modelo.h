// The tables of docs/modelo.md, generated from the catalogues so that the
// model's documentation cannot drift from the program: the run parameters
// (name, meaning, unit, default, range) and the model's coefficients.
//
// Usage:
//   std::string texto = leer("docs/modelo.md");
//   texto = conTablasModelo(texto);  // the same text with both tables regenerated
#pragma once

#include <string>

namespace pradelia {

// Markdown table of every run parameter, in catalogue order.
std::string tablaParametrosMarkdown();

// Markdown table of every model coefficient (process, name, meaning, unit,
// default, range), in catalogue order.
std::string tablaCoeficientesMarkdown();

// The text with what lies between each pair of markers
// "<!-- tabla-NOMBRE: … -->" and "<!-- fin tabla-NOMBRE -->" replaced by the
// generated table; a text without markers comes back unchanged.
std::string conTablasModelo(const std::string& texto);

}  // namespace pradelia
