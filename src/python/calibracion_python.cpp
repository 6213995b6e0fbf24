// pradelia.calibrar: a calibration run on the library's threads, prepared as
// the command line prepares it, and its tables (calibracion.csv, ajuste.csv,
// pares.csv, traza.csv and coeficientes.toml) made by the command line's own
// writers.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <optional>

#include "espera_senales.h"
#include "io/escritor_ajuste.h"
#include "io/escritor_calibracion.h"
#include "io/preparacion_calibracion.h"

namespace py = pybind11;

namespace pradelia {

namespace {

// The run's outputs as text, handed to Python read-only; avisos gathers the preparation's warnings
// and those about discarded pairs.
struct TablasCalibracion {
    std::string calibracion, ajuste, pares, traza, coeficientes;
    std::vector<std::pair<std::string, double>> mejor;  // each fitted name and its best value
    double objetivoInicial = 0, objetivoMejor = 0;
    std::vector<std::string> avisos;
};

TablasCalibracion calibrarDesdePython(const std::filesystem::path& archivo,
                                      const std::filesystem::path& observados,
                                      std::optional<unsigned> hilos) {
    // The range check also applies to the default thread count.
    const unsigned nHilos = hilos.value_or(hilosPorDefecto());
    if (nHilos < 1 || nHilos > 4096) throw py::value_error("hilos: debe ir de 1 a 4096.");
    TablasCalibracion tablas;
    CalibracionPreparada c;
    std::string error;
    {
        // Preparing reads the files without the interpreter's lock and touches no Python object,
        // so other Python threads keep running; the error comes back as text and is raised only
        // once the lock is held again.
        py::gil_scoped_release sinBloqueo;
        error = prepararCalibracion(archivo, observados, c, tablas.avisos);
    }
    if (!error.empty()) throw py::value_error(error);

    // A copy, so only the thread count changes and the prepared file's options stay as read.
    OpcionesCalibracion opciones = c.archivo->opciones;
    opciones.hilos = nHilos;
    ControlCalibracion control;
    ResultadoCalibracion r;
    // The work's boolean result is ignored; r's flags decide below. A Ctrl-C raises out of this
    // call before any of the checks that follow.
    correrAtendiendoSenales(
        [&] {
            r = calibrar(c.escenarios->entradas(), c.ajustables, c.observados, c.plan, opciones,
                         control);
            // Tables are built only for a finished run with pairs; otherwise they stay empty, and
            // one of the checks below raises.
            if (r.cancelada || r.sinPares) return false;
            tablas.calibracion = generarTablaCalibracion(c.ajustables, r);
            tablas.ajuste = generarAjusteAntesDespues(r, c.observados);
            tablas.pares = generarPares(r.paresDespues, c.observados);
            tablas.traza = generarTraza(c.ajustables, r);
            tablas.coeficientes = generarValoresToml(c.ajustables, r, archivo.string());
            return true;
        },
        control.escenarios.cancelar);
    if (r.cancelada) throw py::value_error("Calibración cancelada.");
    // These warnings are appended before the no-pairs check, which can still raise after them.
    for (std::string& aviso : avisosParesDescartados(r, c.observados))
        tablas.avisos.push_back(std::move(aviso));
    if (r.sinPares) throw py::value_error(rechazoSinPares(r, c.observados));
    // r.mejor is read by the index of c.ajustables: one best value per fitted name, in the same
    // order.
    for (std::size_t i = 0; i < c.ajustables.size(); ++i)
        tablas.mejor.emplace_back(c.ajustables[i].nombre, r.mejor[i]);
    tablas.objetivoInicial = r.objetivoInicial;
    tablas.objetivoMejor = r.objetivoMejor;
    return tablas;
}

}  // namespace

void registrarCalibracion(py::module_& m) {
    py::class_<TablasCalibracion>(m, "TablasCalibracion")
        .def_readonly("calibracion", &TablasCalibracion::calibracion)
        .def_readonly("ajuste", &TablasCalibracion::ajuste)
        .def_readonly("pares", &TablasCalibracion::pares)
        .def_readonly("traza", &TablasCalibracion::traza)
        .def_readonly("coeficientes", &TablasCalibracion::coeficientes)
        .def_readonly("mejor", &TablasCalibracion::mejor)
        .def_readonly("objetivo_inicial", &TablasCalibracion::objetivoInicial)
        .def_readonly("objetivo_mejor", &TablasCalibracion::objetivoMejor)
        .def_readonly("avisos", &TablasCalibracion::avisos);
    // hilos given as None (the default) falls back to hilosPorDefecto.
    m.def("calibrar", &calibrarDesdePython, py::arg("archivo"), py::arg("observados"),
          py::arg("hilos") = std::nullopt);
}

}  // namespace pradelia
