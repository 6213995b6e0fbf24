// pradelia.sensibilidad: a sensitivity study (Morris or Sobol) run on the
// library's threads, and its tables, muestras.csv and indices.csv, made by
// the same writers as the command line's.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <memory>
#include <optional>

#include "espera_senales.h"
#include "io/lector_sensibilidad.h"
#include "io/preparacion_escenarios.h"
#include "io/tablas_sensibilidad.h"
#include "model/sensibilidad/estudio_sensibilidad.h"

namespace py = pybind11;

namespace pradelia {

namespace {

// The study's two tables as text, plus the warnings from reading the study file and from preparing
// its scenarios.
struct TablasSensibilidad {
    std::string muestras, indices;
    std::vector<std::string> avisos;
};

// texto: the study's text, anchored at archivo (a study given as a Python
// dict); otherwise the file archivo itself.
TablasSensibilidad sensibilidad(const std::filesystem::path& archivo,
                                const std::optional<std::string>& texto,
                                std::optional<unsigned> hilos) {
    const unsigned nHilos = hilos.value_or(hilosPorDefecto());
    // The range check applies to the default thread count as well.
    if (nHilos < 1 || nHilos > 4096) throw py::value_error("hilos: debe ir de 1 a 4096.");
    TablasSensibilidad tablas;
    LecturaSensibilidad lectura;
    auto prep = std::make_unique<EscenariosPreparados>();
    std::vector<double> unitario;
    std::string error;
    {
        // Reading, laying out the design and preparing all run without the interpreter's lock.
        // Failures are kept as text and raised only after the lock is held again.
        py::gil_scoped_release sinBloqueo;
        lectura = texto ? analizarSensibilidad(*texto, archivo) : leerSensibilidad(archivo);
        if (lectura.archivo) {
            ArchivoSensibilidad& a = *lectura.archivo;
            // Must run before the next line moves a.escenarios away, since it reads that conjunto.
            unitario = disponerEstudio(a.estudio, a.escenarios.conjunto);
            error = prepararEscenarios(std::move(a.escenarios), *prep);
            if (error.empty()) error = validarEscenarios(*prep);
        }
    }
    // When reading fails, error is still empty, so this check must come first.
    if (!lectura.archivo) throw py::value_error(lectura.error);
    if (!error.empty()) throw py::value_error(error);
    const EstudioSensibilidad& e = lectura.archivo->estudio;
    // File warnings come first, then preparation warnings.
    tablas.avisos = lectura.archivo->avisos;
    tablas.avisos.insert(tablas.avisos.end(), prep->avisos.begin(), prep->avisos.end());

    const ConjuntoEscenarios& c = prep->archivo.conjunto;
    // The whole study runs, points 0 to nPuntos, with no slicing as in scenarios.
    const std::size_t nPuntos = e.nPuntos();
    ResultadosSensibilidad r = resultadosVacios(e, c);
    ControlEscenarios control;
    std::string fallo;
    // The boolean result is ignored: fallo tells success from failure, and Ctrl-C raises out of
    // this call before fallo is checked.
    correrAtendiendoSenales(
        [&] {
            fallo = correrEstudio(prep->entradas(), e, 0, nPuntos, nHilos, r, control);
            // On failure no table is built, and the text of fallo is raised below.
            if (!fallo.empty()) return false;
            const DisenoCorrido diseno{e, unitario, c.puntos, c.anios};
            // Each block of sample rows is appended to muestras, and the callback returns an empty
            // string for every block.
            generarMuestras(diseno, r, 0, nPuntos, [&](const std::string& filas) {
                tablas.muestras += filas;
                return std::string();
            });
            // Indices are computed from the filled results only after every point has run.
            tablas.indices = textoIndices(calcularIndices(e, unitario, r, c.anios));
            return true;
        },
        control.cancelar);
    // Cancellation is recognised by kCorridaCancelada and gets its own message.
    if (fallo == kCorridaCancelada) throw py::value_error("Estudio de sensibilidad cancelado.");
    // Any other failure is reported prefixed with the scenario file's path.
    if (!fallo.empty()) throw py::value_error(prep->archivo.archivo.string() + ": " + fallo);
    return tablas;
}

}  // namespace

void registrarSensibilidad(py::module_& m) {
    py::class_<TablasSensibilidad>(m, "TablasSensibilidad")
        .def_readonly("muestras", &TablasSensibilidad::muestras)
        .def_readonly("indices", &TablasSensibilidad::indices)
        .def_readonly("avisos", &TablasSensibilidad::avisos);
    // texto has no default: it must be passed, as None when the study is read from archivo.
    m.def("sensibilidad", &sensibilidad, py::arg("archivo"), py::arg("texto"),
          py::arg("hilos") = std::nullopt);
}

}  // namespace pradelia
