#include "clima_python.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

namespace py = pybind11;

namespace pradelia {

namespace {

ClimaPython abrirClima(const std::vector<std::filesystem::path>& rutas) {
    AperturaClima apertura;
    {
        py::gil_scoped_release sinBloqueo;
        apertura = FuenteClima::abrir(rutas);
    }
    if (!apertura.ok()) throw py::value_error(apertura.error);
    return {apertura.fuente, apertura.avisos};
}

}  // namespace

void registrarClima(py::module_& m) {
    py::class_<ClimaPython>(m, "Clima")
        .def(py::init([](const std::filesystem::path& ruta) { return abrirClima({ruta}); }),
             py::arg("ruta"))
        .def(py::init(&abrirClima), py::arg("rutas"))
        .def_property_readonly("anios", [](const ClimaPython& c) { return c.fuente->anios(); })
        .def_property_readonly("descripcion",
                               [](const ClimaPython& c) { return c.fuente->descripcion(); })
        .def_property_readonly(
            "formato", [](const ClimaPython& c) { return nombreFormato(c.fuente->formato()); })
        .def_readonly("avisos", &ClimaPython::avisos)
        .def(
            "anios_con_temporada",
            [](const ClimaPython& c, int diaIni, int diaFin) {
                return c.fuente->aniosConTemporada(diaIni, diaFin);
            },
            py::arg("dia_ini"), py::arg("dia_fin"))
        .def("__repr__", [](const ClimaPython& c) {
            return "pradelia.Clima(" + c.fuente->descripcion() + ")";
        });
}

}  // namespace pradelia
