// The catalogues of parameters, daily outputs and coefficients as rows of
// plain values; the package turns them into DataFrames.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"

namespace py = pybind11;

namespace pradelia {

namespace {

// Maps each of the four parameter types to its Spanish label. The empty string is reached only by
// a value outside those four.
const char* nombreTipo(TipoParametro tipo) {
    switch (tipo) {
        case TipoParametro::Entero:
            return "entero";
        case TipoParametro::Real:
            return "real";
        case TipoParametro::Opcion:
            return "opción";
        case TipoParametro::Eleccion:
            return "elección";
    }
    return "";
}

// The keyword a Python call names the parameter by: the option with
// underscores for dashes (fecha_siembra for --fecha-siembra).
std::string nombrePython(const char* opcion) {
    std::string nombre = opcion;
    for (char& c : nombre)
        if (c == '-') c = '_';
    return nombre;
}

// One dict per catalogue entry, in catalogue order. The same option yields two names: the Python
// keyword with underscores, and the command-line form prefixed with two dashes.
py::list parametros() {
    py::list filas;
    for (const DescripcionParametro& d : catalogoParametros()) {
        py::dict fila;
        fila["nombre"] = nombrePython(d.opcion);
        fila["opcion"] = std::string("--") + d.opcion;
        fila["etiqueta"] = d.etiqueta;
        fila["unidad"] = d.unidad;
        fila["defecto"] = d.defecto;
        fila["tipo"] = nombreTipo(d.tipo);
        // An on/off option has no range, so its text is empty. Its minimo and maximo are still
        // copied as stored.
        fila["rango"] = d.tipo == TipoParametro::Opcion ? std::string() : textoRango(d);
        fila["minimo"] = d.minimo;
        fila["maximo"] = d.maximo;
        fila["significado"] = d.significado;
        filas.append(fila);
    }
    return filas;
}

// Daily outputs carry only a name, unit and meaning; there are no bounds to report.
py::list salidas() {
    py::list filas;
    for (const DescripcionSalida& s : catalogoSalidas()) {
        py::dict fila;
        fila["nombre"] = s.nombre;
        fila["unidad"] = s.unidad;
        fila["significado"] = s.significado;
        filas.append(fila);
    }
    return filas;
}

// Besides the parameter-like fields, each coefficient row names its process and the reason behind
// its range.
py::list coeficientes() {
    py::list filas;
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        py::dict fila;
        fila["nombre"] = d.nombre;
        fila["proceso"] = d.proceso;
        fila["unidad"] = d.unidad;
        fila["defecto"] = d.defecto;
        fila["rango"] = textoRangoCoeficiente(d);
        fila["minimo"] = d.minimo;
        fila["maximo"] = d.maximo;
        fila["significado"] = d.significado;
        fila["motivo_rango"] = d.motivoRango;
        filas.append(fila);
    }
    return filas;
}

}  // namespace

// These names are the module attributes the package calls to build its DataFrames.
void registrarCatalogos(py::module_& m) {
    m.def("parametros", &parametros, "Las filas del catálogo de parámetros de la corrida.");
    m.def("salidas", &salidas, "Las filas del catálogo de series diarias.");
    m.def("coeficientes", &coeficientes, "Las filas del catálogo de coeficientes del modelo.");
}

}  // namespace pradelia
