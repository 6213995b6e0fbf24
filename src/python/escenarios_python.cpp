// pradelia.escenarios: a scenario file's seasons (all of them, or one slice
// as --parte takes it) run on the library's threads, and the rows of
// temporadas.csv and resumen.csv made by the same writers as the command
// line's, so that a table read from them holds the same values.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <memory>
#include <optional>

#include "espera_senales.h"
#include "io/escritor_escenarios.h"
#include "io/preparacion_escenarios.h"
#include "model/escenarios/avisos_temporada.h"
#include "model/escenarios/escenario_en_orden.h"

namespace py = pybind11;

namespace pradelia {

namespace {

struct TablasTexto {
    std::string cabeceraTemporadas, temporadas;
    std::string cabeceraResumen, resumen;
    std::vector<std::string> avisos;
};

// The seasons' rows, in order as the runner gives them, into the tables.
class FilasTexto : public ReceptorTemporadas {
  public:
    FilasTexto(const EscenariosPreparados& preparados, Tramo tramo, TablasTexto& tablas)
        : c_(preparados.archivo.conjunto),
          mensajes_(preparados.clima.mensajes),
          tablas_(tablas),
          avisos_(c_),
          acumulador_(c_, tramo) {}
    bool recibir(std::uint64_t t, const Temporada& temporada) override {
        const std::string_view motivo =
            temporada.ok() ? std::string_view()
                           : mensajes_[static_cast<std::size_t>(temporada.rechazo)];
        agregarFilaTemporada(c_, t, temporada, motivo, avisos_.texto(t, temporada),
                             tablas_.temporadas);
        acumulador_.agregar(t, temporada, tablas_.resumen);
        return true;
    }

  private:
    const ConjuntoEscenarios& c_;
    const std::vector<std::string>& mensajes_;
    TablasTexto& tablas_;
    AvisosTemporadas avisos_;
    AcumuladorResumen acumulador_;
};

// texto: the scenario file's text, anchored at archivo (a scenario given as a
// Python dict); otherwise the file archivo itself.
TablasTexto escenarios(const std::filesystem::path& archivo,
                       const std::optional<std::string>& texto, std::uint64_t parte,
                       std::uint64_t partes, std::optional<unsigned> hilos) {
    if (partes < 1 || parte < 1 || parte > partes)
        throw py::value_error("parte: (" + std::to_string(parte) + ", " + std::to_string(partes) +
                              ") debe ser (K, N) con 1 <= K <= N.");
    const unsigned nHilos = hilos.value_or(hilosPorDefecto());
    if (nHilos < 1 || nHilos > 4096) throw py::value_error("hilos: debe ir de 1 a 4096.");

    auto preparados = std::make_unique<EscenariosPreparados>();
    std::string error;
    {
        py::gil_scoped_release sinBloqueo;
        LecturaEscenarios lectura =
            texto ? analizarEscenarios(*texto, archivo) : leerEscenarios(archivo);
        if (!lectura.archivo)
            error = lectura.error;
        else
            error = prepararEscenarios(std::move(*lectura.archivo), *preparados);
    }
    if (!error.empty()) throw py::value_error(error);
    const ConjuntoEscenarios& c = preparados->archivo.conjunto;
    const Tramo tramo = tramoDeParte(c.nTemporadas(), parte, partes);
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    if (tramo.tamanio() > 0)
        if (error = validarEscenarios(*preparados, tramo.desde / nAnios,
                                      (tramo.hasta - 1) / nAnios + 1);
            !error.empty())
            throw py::value_error(error);

    TablasTexto tablas;
    tablas.cabeceraTemporadas = cabeceraTemporadas(c) + '\n';
    tablas.cabeceraResumen = cabeceraResumen(c) + '\n';
    tablas.avisos = preparados->avisos;
    FilasTexto filas(*preparados, tramo, tablas);
    ControlEscenarios control;
    const bool completa = correrAtendiendoSenales(
        [&] {
            return correrEscenariosEnOrden(preparados->entradas(), tramo, nHilos, filas, control);
        },
        control.cancelar);
    if (!completa) throw py::value_error("Corrida de escenarios cancelada.");
    return tablas;
}

}  // namespace

void registrarEscenarios(py::module_& m) {
    py::class_<TablasTexto>(m, "TablasEscenarios")
        .def_readonly("cabecera_temporadas", &TablasTexto::cabeceraTemporadas)
        .def_readonly("temporadas", &TablasTexto::temporadas)
        .def_readonly("cabecera_resumen", &TablasTexto::cabeceraResumen)
        .def_readonly("resumen", &TablasTexto::resumen)
        .def_readonly("avisos", &TablasTexto::avisos);
    m.def("escenarios", &escenarios, py::arg("archivo"), py::arg("texto"), py::arg("parte") = 1,
          py::arg("partes") = 1, py::arg("hilos") = std::nullopt);
}

}  // namespace pradelia
