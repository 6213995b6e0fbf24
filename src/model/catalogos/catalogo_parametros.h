// The one catalogue of run parameters: every field of ParametrosCorrida with
// its window label, report label, unit, default, kind, valid range, command-line
// option, window control(s) and meaning. The window, the command line and its
// --help, validarParametros and the report footer all read it.
//
// Usage:
//   const DescripcionParametro* d = parametroPorOpcion("fecha-siembra");  // or "--fecha-siembra"
//   if (auto error = validarValor(*d, 320); !error.empty()) { /* refuse: error */ }
//   d->escribir(p, 320);              // sets p.fechaSiembra (integers truncate toward zero)
//   double v = d->leer(p);            // any field as double (options 0/1, cultivo its index)
//   parametroPorControl("Edit1");     // by window control; parametroPorCampo("densidad")
//   for (const auto& d : catalogoParametros()) ...      // every row, window reading order
//   for (const auto& d : parametrosNumericos()) ...     // the twelve numeric edits only
//
// Adding a run parameter is one row in catalogo_parametros.cpp plus the field
// in ParametrosCorrida and the formula that reads it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/parametros.h"

namespace pradelia {

enum class TipoParametro {
    Entero,    // a number read as real and truncated toward zero
    Real,      // single precision
    Opcion,    // on / off (0 / 1)
    Eleccion,  // one of nombresValores; the value is its index
};

struct DescripcionParametro {
    const char* campo;            // field of ParametrosCorrida, e.g. "densidad"
    const char* etiqueta;         // the field's name in refusals, warnings and on the command line
    const char* etiquetaReporte;  // label in the salida1.htm footer; nullptr when not there
    const char* unidad;           // e.g. "plantas/m²"; "" for options
    const char* defecto;          // text of the control at program start, e.g. "7"
    TipoParametro tipo;
    double minimo, maximo;  // valid range, inclusive unless minimoExcluido
    bool minimoExcluido;
    const char* opcion;       // command-line option without dashes, e.g. "densidad"
    bool opcionInvertida;     // an Opcion whose flag turns it off ("sin-agua")
    const char* control;      // window control (the first of a choice's radio buttons);
                              // nullptr: not in the window (the weather modifications)
    const char* significado;  // one sentence
    std::span<const char* const> nombresValores;    // Eleccion: command-line names by index
    std::span<const char* const> controlesValores;  // Eleccion: radio button per value
    double (*leer)(const ParametrosCorrida&);
    void (*escribir)(ParametrosCorrida&, double);  // integers truncate; reals past float go ±inf
    // The label beside the control where the window corrects `etiqueta` (a
    // typo, "DDS" for what counts simulation days); nullptr where it shows
    // `etiqueta` itself. The report and the run log keep theirs.
    const char* etiquetaVentana = nullptr;
    // Usual values per crop, indexed as Cultivo (see the crop table);
    // nullptr for parameters that do not depend on the crop. Advice only:
    // never a refusal.
    const RangoUsual* usualPorCultivo = nullptr;
    // What a flag that turns the field off does, said from the flag's side
    // for --help ("--sin-agua": no soil water); nullptr for other rows.
    const char* ayudaOpcion = nullptr;

    constexpr bool esNumerico() const {
        return tipo == TipoParametro::Entero || tipo == TipoParametro::Real;
    }
};

// Every row: the twelve numeric fields in the window's reading order, then the
// options, then the weather modifications (no window control).
std::span<const DescripcionParametro> catalogoParametros();
// The numeric fields only (the window's edits), in reading order.
std::span<const DescripcionParametro> parametrosNumericos();

// Lookups; nullptr when nothing matches. The option may carry its leading "--".
const DescripcionParametro* parametroPorOpcion(std::string_view opcion);
const DescripcionParametro* parametroPorControl(std::string_view control);
const DescripcionParametro* parametroPorCampo(std::string_view campo);

// Whether the window has a control for the row.
inline bool enVentana(const DescripcionParametro& d) {
    return d.control != nullptr;
}

// The label exactly as the window shows it beside the control.
inline const char* etiquetaEnVentana(const DescripcionParametro& d) {
    return d.etiquetaVentana ? d.etiquetaVentana : d.etiqueta;
}

// The usual values of d for crop c, or nullptr when d has none.
const RangoUsual* rangoUsual(const DescripcionParametro& d, Cultivo c);

// "1 a 365", "mayor que 0 y hasta 200": the valid range in words.
std::string textoRango(const DescripcionParametro& d);

// The refusal of one value (integers are truncated first), naming the field's
// label and its range; "" when the value is valid.
std::string validarValor(const DescripcionParametro& d, double valor);

// Whether the run reads the field: the soybean panel's days only in a run
// with the soybean model; every other field always.
bool parametroEnUso(const DescripcionParametro& d, const ParametrosCorrida& p);
// Whether some runs leave the field unread: its use depends only on the crop
// and on whether the crop model is on.
bool parametroDeUsoCondicional(const DescripcionParametro& d);

// Values that are valid but leave part of the run inert (a crop sown outside
// the season, a weed start after its last day, no plants): the run goes on
// with these warnings. The record must have passed validarParametros.
std::vector<std::string> avisosParametros(const ParametrosCorrida& p);

// A soybean season that ends with no grain filled says so after the run:
// whether the warning applies to a season with this final grain (g/m2), and
// its text. The scenario tables rebuild it from their granoSoja_final column.
bool avisaSinGrano(const ParametrosCorrida& p, double granoFinal);
std::string avisoSinGrano(const ParametrosCorrida& p);

// The index of a choice's value written in any case, with or without accents
// ("Maíz", "MAIZ", "maiz" are maize); -1 when it names none.
int indiceEleccion(const DescripcionParametro& d, std::string_view texto);

}  // namespace pradelia
