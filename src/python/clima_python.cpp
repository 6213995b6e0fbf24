/*
 * Keeps the season weather tables filled from one weather source, keyed by year and by first and
 * last day. It also registers pradelia.Clima, whose constructors open the source with the
 * interpreter's lock released and raise ValueError when opening fails. The cache is shared through
 * a shared_ptr, so every season run on one Clima reuses its tables.
 */
#include "clima_python.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

namespace py = pybind11;

namespace pradelia {

namespace {

// About 7 kB each: beyond it the tables kept are dropped all at once.
constexpr std::size_t kTablasGuardadas = 4096;

}  // namespace

// The map is searched under the lock, but filling happens outside it so other threads can read
// meanwhile. Two threads missing the same key may both fill: emplace keeps the first stored, and
// each caller returns its own table.
std::shared_ptr<const TablaTemporada> TablasGuardadas::tabla(const FuenteClima& fuente, int anio,
                                                             int diaIni, int diaFin) {
    const auto clave = std::make_tuple(anio, diaIni, diaFin);
    {
        std::lock_guard bloqueo(cerrojo_);
        if (const auto it = tablas_.find(clave); it != tablas_.end()) return it->second;
    }
    auto llena = std::make_shared<TablaTemporada>();
    llena->anio = anio;
    llena->diaIni = diaIni;
    llena->diaFin = diaFin;
    // A failed year check or fill returns null and stores nothing, so a later call tries again.
    if (fuente.conFechas() && !fuente.verificarAnio(anio).empty()) return nullptr;
    if (!fuente.llenarTabla(anio, diaIni, diaFin, llena->tabla).empty()) return nullptr;
    std::lock_guard bloqueo(cerrojo_);
    // At 4096 entries the whole map is cleared, not only the oldest entries.
    if (tablas_.size() >= kTablasGuardadas) tablas_.clear();
    tablas_.emplace(clave, llena);
    return llena;
}

namespace {

// Opening the files happens without the interpreter's lock. The source's warnings travel with it
// and become the avisos attribute.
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
    // Two constructors: a single ruta is wrapped into a one-element list and opened like rutas.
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
