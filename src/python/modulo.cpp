// _pradelia: the model library as a Python extension. The package pradelia
// (pradelia/__init__.py) wraps it and hands its results over as DataFrames.
#include <pybind11/pybind11.h>

#include "clima_python.h"
#include "io/esquema_tabla.h"

namespace py = pybind11;

namespace pradelia {
void registrarCatalogos(py::module_& m);
void registrarTemporada(py::module_& m);
void registrarEscenarios(py::module_& m);
void registrarSensibilidad(py::module_& m);
void registrarCalibracion(py::module_& m);
}  // namespace pradelia

PYBIND11_MODULE(_pradelia, m) {
    m.doc() = "Pradelia: el modelo de gramón, cultivo y agua del suelo.";
    pradelia::registrarCatalogos(m);
    pradelia::registrarClima(m);
    pradelia::registrarTemporada(m);
    pradelia::registrarEscenarios(m);
    pradelia::registrarSensibilidad(m);
    pradelia::registrarCalibracion(m);
    m.attr("__version__") = pradelia::versionPrograma();
}
