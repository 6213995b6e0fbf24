// The catalogue of the model's coefficients: one row per field of
// CoeficientesModelo (coeficientes.h), with its process, unit, default, valid
// range and meaning. The command line (--coef, --list-coefs), the parameter
// and scenario files ([coeficientes], "coef.NAME" factors), the run log and
// the report footer all read it; the daily loop never does, it reads the
// record's fields.
//
// Usage:
//   ParametrosCorrida p;                                   // p.coef at the defaults
//   const DescripcionCoeficiente* d = coeficientePorNombre("eurGramon");
//   if (!d) { /* sugerenciaCoeficiente("eurGramn") == "eurGramon" */ }
//   if (auto error = validarCoeficiente(*d, 3.2); !error.empty()) { /* refuse */ }
//   d->escribir(p.coef, 3.2);                              // sets p.coef.eurGramon
//   double v = d->leer(p.coef);                            // 3.2 (widened exactly)
//   for (const auto& d : catalogoCoeficientes()) ...       // every row, by process
//   coeficientesCambiados(p.coef)                          // rows that differ from the default
//
// Setting by name in one call, the way every front end does (the command
// line's "--coef eurGramon=3.2", a file's [coeficientes], a calibration):
//   std::string error = asignarCoeficiente(p.coef, "eurGramon", 3.2);  // "" when set
// A record filled only through asignarCoeficiente (or escribir after
// validarCoeficiente) can be run; validarParametros checks it again.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/coeficientes.h"

namespace pradelia {

enum class TipoCoeficiente {
    Doble,   // double precision
    Real,    // single precision (the value is stored as float)
    Entero,  // whole numbers only
};

struct DescripcionCoeficiente {
    const char* nombre;   // field of CoeficientesModelo, e.g. "eurGramon"
    const char* proceso;  // "gramón", "maíz", "soja", "girasol", "balance hídrico", …
    const char* unidad;   // e.g. "g/MJ PAR"; "" when dimensionless
    double defecto;       // the value the process used before it was a coefficient
    TipoCoeficiente tipo;
    double minimo, maximo;    // valid range, both ends included
    const char* significado;  // one sentence
    const char* motivoRango;  // why the range is what it is, where not obvious; else ""
    double (*leer)(const CoeficientesModelo&);
    void (*escribir)(CoeficientesModelo&, double);  // the value must have passed validation
};

// Every row, grouped by process, in the order of PRADELIA_COEFICIENTES.
std::span<const DescripcionCoeficiente> catalogoCoeficientes();

// nullptr when no coefficient has that name (exact, case counts).
const DescripcionCoeficiente* coeficientePorNombre(std::string_view nombre);

// The known name closest to nombre (for "¿quiso decir …?").
std::string sugerenciaCoeficiente(std::string_view nombre);

// "0,5 a 8"-style range in words, with the period: "0.5 a 8".
std::string textoRangoCoeficiente(const DescripcionCoeficiente& d);

// The refusal of a value for the coefficient (not finite, outside the range,
// not whole for an integer one), naming it and its range; "" when valid.
std::string validarCoeficiente(const DescripcionCoeficiente& d, double valor);

// Sets a coefficient by name. Returns "" when set, else the refusal: an
// unknown name with the closest known one, or validarCoeficiente's message.
// The record is left untouched on refusal.
std::string asignarCoeficiente(CoeficientesModelo& k, std::string_view nombre, double valor);

// "Coeficiente desconocido "eurGramn"; ¿quiso decir "eurGramon"?"
std::string mensajeCoeficienteDesconocido(std::string_view nombre);

// The first coefficient whose value the range refuses, with the message; a
// record that only went through escribir after validation never has one.
struct RechazoCoeficiente {
    const DescripcionCoeficiente* coeficiente = nullptr;
    std::string mensaje;
    explicit operator bool() const { return coeficiente != nullptr; }
};
RechazoCoeficiente validarCoeficientes(const CoeficientesModelo& k);

// The rows whose value differs from the default, in catalogue order.
std::vector<const DescripcionCoeficiente*> coeficientesCambiados(const CoeficientesModelo& k);

// The value as its field holds it, shortest text that reads back: "3.7", "0.0325".
std::string textoValorCoeficiente(const DescripcionCoeficiente& d, double valor);

}  // namespace pradelia
