// The run parameters a scenario file may set or vary, named by their
// command-line option without the dashes, with unit and valid range, all taken
// from the parameter catalogue (the crop, a choice, is read on its own); and
// the model's coefficients, named "coef." and the coefficient's name
// ("coef.eurGramon"), from the coefficient catalogue. The scenario reader, the
// runner and the tests find parameters only through here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"

namespace pradelia {

// A row of the parameter catalogue as the scenario file sees it: an option
// flag such as "sin-agua" is true when set, whatever field it turns off.
struct ParametroEscenario {
    std::string_view nombre;    // command-line option without the dashes, e.g. "fecha-siembra"
    std::string_view etiqueta;  // the window's label
    std::string_view unidad;
    TipoParametro tipo;
    double minimo;  // valid range, both ends included unless minimoExcluido
    double maximo;
    bool minimoExcluido;
    const DescripcionParametro* descripcion;  // the catalogue row; nullptr for a coefficient
    const DescripcionCoeficiente* coeficiente = nullptr;  // the row of a coefficient

    void asignar(ParametrosCorrida& p, double valor) const {
        if (coeficiente) return coeficiente->escribir(p.coef, valor);
        descripcion->escribir(p, descripcion->opcionInvertida ? (valor == 0 ? 1 : 0) : valor);
    }
    double leer(const ParametrosCorrida& p) const {
        if (coeficiente) return coeficiente->leer(p.coef);
        const double v = descripcion->leer(p);
        return descripcion->opcionInvertida ? (v == 0 ? 1 : 0) : v;
    }
    // "1 a 365", "0.5 a 8": the valid range in words.
    std::string rango() const {
        return coeficiente ? textoRangoCoeficiente(*coeficiente) : textoRango(*descripcion);
    }
};

// The run parameters (not the coefficients), in catalogue order.
std::span<const ParametroEscenario> parametrosEscenario();

// The coefficients, named with kPrefijoCoeficiente, in catalogue order.
inline constexpr std::string_view kPrefijoCoeficiente = "coef.";
std::span<const ParametroEscenario> coeficientesEscenario();

// nullptr when no parameter (or, with the prefix, coefficient) has that name.
const ParametroEscenario* buscarParametroEscenario(std::string_view nombre);

// The candidate closest to nombre by edit distance (case ignored).
std::string nombreMasParecido(std::string_view nombre,
                              std::span<const std::string_view> candidatos);

}  // namespace pradelia
