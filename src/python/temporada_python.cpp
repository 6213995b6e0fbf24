// pradelia.temporada: one season from Python through the command line's own
// reading of its options and the same run as a working directory's, handed
// back in memory: every daily output of the catalogue, with the calendar
// date of each simulated day.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/opciones.h"
#include "clima_python.h"
#include "io/corrida_en_directorio.h"
#include "io/valores_parametros.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"
#include "model/corrida.h"
#include "suelos_python.h"

namespace py = pybind11;

namespace pradelia {

namespace {

// The command line's message without its closing line feed.
std::string sinSaltoFinal(std::string texto) {
    while (!texto.empty() && texto.back() == '\n') texto.pop_back();
    return texto;
}

// Nanoseconds since 1970-01-01 (pandas' dates) of each simulated day: day of the year k of the
// season's year, and of the next one once the Julian day starts over.
// Position k is day k of the year, so day 366 of a leap year never appears.
std::vector<std::int64_t> fechas(const EstadoCorrida& e, int anio) {
    using namespace std::chrono;
    std::vector<std::int64_t> dias(static_cast<std::size_t>(e.nDias));
    int anioDia = anio;
    for (int d = 1; d <= e.nDias; ++d) {
        if (d > 1 && e.diaJuliano[d] < e.diaJuliano[d - 1]) ++anioDia;
        const sys_days enero{year{anioDia} / January / 1};
        const sys_days dia = enero + days{e.diaJuliano[d] - 1};
        dias[static_cast<std::size_t>(d - 1)] =
            duration_cast<nanoseconds>(dia.time_since_epoch()).count();
    }
    return dias;
}

// Results reused from season to season on each thread: a result holds large
// fixed tables that need not be allocated for every call.
ResultadoCorrida& resultadoDelHilo() {
    thread_local std::unique_ptr<ResultadoCorrida> resultado;
    if (!resultado) resultado = std::make_unique<ResultadoCorrida>();
    return *resultado;
}

// The options of a call read straight from the catalogue when they are all
// run parameters, coefficients and the seed with plain values: building the
// command line's parser costs as much as a season. Nothing when they are not,
// or when a value is refused: the parser then reads them and words the
// refusal exactly as pradelia-cli does.
std::optional<OpcionesCli> leerSinAnalizador(const std::vector<std::string>& argumentos) {
    const auto catalogo = catalogoParametros();
    std::vector<std::optional<std::string>> dados(catalogo.size());
    OpcionesCli o;
    std::vector<const std::string*> coeficientes;
    const std::string* semilla = nullptr;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& opcion = argumentos[i];
        if (opcion.rfind("--", 0) != 0 || opcion.find('=') != std::string::npos) return {};
        const std::string nombre = opcion.substr(2);
        const DescripcionParametro* d = parametroPorOpcion(nombre);
        if (d && d->tipo == TipoParametro::Opcion) {
            dados[static_cast<std::size_t>(d - catalogo.data())] = std::string();
            continue;
        }
        // A value that starts with a dash is left to the parser.
        if (i + 1 == argumentos.size() || argumentos[i + 1].rfind("-", 0) == 0) return {};
        const std::string& valor = argumentos[++i];
        if (nombre == "coef") {
            coeficientes.push_back(&valor);
        } else if (nombre == "seed" && !semilla) {
            semilla = &valor;
        } else if (d && !dados[static_cast<std::size_t>(d - catalogo.data())]) {
            dados[static_cast<std::size_t>(d - catalogo.data())] = valor;
        } else {
            return {};
        }
    }
    if (!asignarTextosParametros(dados, o.parametros).empty()) return {};
    for (const std::string* texto : coeficientes)
        if (!leerCoeficiente(*texto, o.parametros.coef).empty()) return {};
    if (semilla) {
        std::uint32_t valor;
        if (!leerSemilla(*semilla, valor)) return {};
        o.semilla = valor;
    }
    return o;
}

OpcionesCli leerOpciones(const std::vector<std::string>& argumentos) {
    if (auto o = leerSinAnalizador(argumentos)) return std::move(*o);
    AnalisisCli analisis = analizarLineaComandos(argumentos);
    if (!analisis.opciones) throw py::value_error(sinSaltoFinal(analisis.error));
    return std::move(*analisis.opciones);
}

// The catalogue's names and units as tuples, the same objects for every
// season, so that the package keys its column layout on them. Built once and
// never freed: they live as long as the interpreter.
struct NombresSalidas {
    py::tuple columnas, unidades;
};

const NombresSalidas& nombresSalidas() {
    static const NombresSalidas* nombres = [] {
        const auto catalogo = catalogoSalidas();
        auto* n = new NombresSalidas{py::tuple(catalogo.size()), py::tuple(catalogo.size())};
        for (std::size_t k = 0; k < catalogo.size(); ++k) {
            n->columnas[k] = py::str(catalogo[k].nombre);
            n->unidades[k] = py::str(catalogo[k].unidad);
        }
        return n;
    }();
    return *nombres;
}

py::dict temporada(const OpcionesCli& o, const ClimaPython& clima, std::optional<int> anio,
                   const std::filesystem::path& suelo,
                   const std::optional<std::filesystem::path>& coordenadas) {
    ClimaElegido elegido;
    elegido.fuente = clima.fuente;
    if (const std::string problema = clima.fuente->elegirAnio(anio, elegido.anio);
        !problema.empty())
        throw py::value_error("--anio: " + problema);

    ArchivosCorrida archivos;
    archivos.suelo = suelo;
    if (coordenadas)
        archivos.coordenadas = *coordenadas;
    else
        archivos.sinManchones = true;
    ResultadoCorrida& resultado = resultadoDelHilo();
    std::ostringstream sinEco;
    DesenlaceCorrida desenlace;
    {
        py::gil_scoped_release sinBloqueo;
        // The season's table and the soil file as an earlier call left them:
        // a loop of seasons fills and reads them only once.
        elegido.llena = clima.tablas->tabla(*clima.fuente, elegido.anio, o.parametros.diaIni,
                                            o.parametros.diaFin);
        const std::shared_ptr<const SueloLeido> sueloLeido = sueloGuardado(suelo);
        archivos.sueloLeido = sueloLeido.get();
        // The DataFrame is made from the state: no chart points, log or images.
        desenlace = correrSinEscribir(o.parametros, ".", o.semilla.value_or(1), resultado, sinEco,
                                      &elegido, archivos, kSoloTemporada);
    }
    if (!desenlace.hecha()) throw py::value_error(desenlace.mensaje);

    // The table's blocks as pandas holds them, one row per column: the whole
    // numbers (dia, diaJuliano) and the single-precision outputs, each output
    // copied a whole column at a time.
    const EstadoCorrida& e = *resultado.estado;
    const auto catalogo = catalogoSalidas();
    const auto nDias = static_cast<py::ssize_t>(e.nDias);
    py::array_t<std::int64_t> enteros({py::ssize_t{2}, nDias});
    py::array_t<float> reales({static_cast<py::ssize_t>(catalogo.size()) - 1, nDias});
    std::int64_t* dias = enteros.mutable_data();
    float* fila = reales.mutable_data();
    py::ssize_t juliano = 0;
    for (const DescripcionSalida& s : catalogo) {
        if (std::string_view(s.nombre) == "diaJuliano") {
            juliano = static_cast<py::ssize_t>(&s - catalogo.data());
            for (py::ssize_t d = 0; d < nDias; ++d) {
                dias[d] = d + 1;
                dias[nDias + d] = e.diaJuliano[d + 1];
            }
            continue;
        }
        s.valores(e, 1, e.nDias, fila);
        fila += nDias;
    }
    py::dict salida;
    salida["columnas"] = nombresSalidas().columnas;
    salida["unidades"] = nombresSalidas().unidades;
    salida["enteros"] = enteros;
    salida["reales"] = reales;
    salida["juliano"] = juliano;
    // weather.dat has no year: its days have no date.
    if (elegido.fuente->conFechas()) {
        const std::vector<std::int64_t> dias = fechas(e, elegido.anio);
        py::array_t<std::int64_t> fecha(static_cast<py::ssize_t>(dias.size()));
        std::copy(dias.begin(), dias.end(), fecha.mutable_data());
        salida["fecha"] = fecha;
    }
    salida["anio"] = elegido.anio;
    salida["avisos"] = desenlace.avisos;
    return salida;
}

}  // namespace

void registrarTemporada(py::module_& m) {
    // The options of a season read and checked once: a loop of seasons with
    // the same options hands the same object to every call.
    py::class_<OpcionesCli>(m, "Opciones");
    m.def("opciones", &leerOpciones, py::arg("argumentos"));
    m.def("temporada", &temporada, py::arg("opciones"), py::arg("clima"), py::arg("anio"),
          py::arg("suelo"), py::arg("coordenadas"));
}

}  // namespace pradelia
