// pradelia-cli: runs one season in a working directory without the window,
// for batch use and for tests.
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/calibrar.h"
#include "cli/clima_generar.h"
#include "cli/escenarios.h"
#include "cli/opciones.h"
#include "cli/resumen_temporada.h"
#include "cli/sensibilidad.h"
#include "io/clima_modificado.h"
#include "io/corrida_en_directorio.h"
#include "io/escritor_clima.h"
#include "io/escritor_csv.h"
#include "io/escritor_registro.h"
#include "io/escritura_atomica.h"
#include "io/esquema_tabla.h"
#include "io/fuente_clima.h"
#include "io/lector_observados.h"
#include "io/procedencia_barrido.h"
#include "model/clima/modificacion_clima.h"
#include "model/corrida.h"

namespace {

constexpr int kSalidaHecha = 0;
constexpr int kSalidaArchivo = 1;
constexpr int kSalidaArgumento = 2;

// "-" as a file name: standard output.
constexpr const char* kSalidaEstandar = "-";

std::filesystem::path aArchivo(const std::string& destino) {
    return destino == kSalidaEstandar ? std::filesystem::path() : std::filesystem::path(destino);
}

// Opens the source of --clima and picks the season's year. Returns the exit
// status when the run cannot go on, 0 when clima is ready.
int abrirClima(const pradelia::OpcionesCli& o, pradelia::ClimaElegido& clima) {
    using namespace pradelia;
    const std::vector<std::filesystem::path> rutas(o.clima.begin(), o.clima.end());
    const AperturaClima apertura = FuenteClima::abrir(rutas);
    for (const auto& aviso : apertura.avisos) std::cerr << "aviso: " << aviso << '\n';
    if (!apertura.ok()) {
        std::cerr << apertura.error << '\n';
        return kSalidaArchivo;
    }
    const std::string problema = apertura.fuente->elegirAnio(o.anio, clima.anio);
    if (!problema.empty()) {
        std::cerr << "--anio: " << problema << '\n';
        return kSalidaArgumento;
    }
    clima.fuente = apertura.fuente;
    return kSalidaHecha;
}

// --exportar-clima: the season's table as a weather.dat, without a run.
int exportarClima(const pradelia::OpcionesCli& o, const pradelia::ClimaElegido* elegido) {
    using namespace pradelia;
    const ParametrosCorrida& p = o.parametros;
    if (auto rechazo = validarParametros(p)) {
        std::cerr << rechazo.mensaje << '\n';
        return kSalidaArgumento;
    }
    ClimaElegido clima;
    if (elegido) {
        clima = *elegido;
    } else {
        const AperturaClima apertura =
            FuenteClima::abrir({std::filesystem::path(o.directorio) / "weather.dat"});
        if (!apertura.ok()) {
            std::cerr << apertura.error << '\n';
            return kSalidaArchivo;
        }
        clima.fuente = apertura.fuente;
    }
    auto tabla = std::make_unique<TablaClima>();
    // The weather the run would read: modified when the run modifies it.
    const ModificacionClima modificacion = modificacionClima(p);
    std::string rechazo = clima.fuente->llenarTabla(clima.anio, p.diaIni, p.diaFin, *tabla);
    if (rechazo.empty())
        rechazo = modificarTemporada(modificacion, clima.anio, p.diaIni, p.diaFin, *tabla);
    if (!rechazo.empty()) {
        std::cerr << rechazo << '\n';
        return kSalidaArchivo;
    }
    std::string fuente = clima.fuente->descripcion();
    if (!modificacion.nula())
        fuente += " (clima modificado: " + textoModificacion(modificacion) + ")";
    const std::string texto = generarWeatherDat(*tabla, fuente, clima.anio, p.diaIni, p.diaFin);
    if (o.exportarClima == kSalidaEstandar) {
        std::cout << texto;
        std::cout.flush();
        return std::cout ? kSalidaHecha : kSalidaArchivo;
    }
    const std::string error = escribirAtomico(o.exportarClima, texto);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    std::cout << "Clima de la temporada escrito en " << o.exportarClima << '\n';
    return kSalidaHecha;
}

int correr(int argc, char** argv) {
    using namespace pradelia;
    if (argc > 1 && std::string(argv[1]) == "escenarios")
        return ejecutarEscenarios(std::vector<std::string>(argv + 2, argv + argc),
                                  std::vector<std::string>(argv, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "clima")
        return ejecutarClima(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "calibrar")
        return ejecutarCalibracion(std::vector<std::string>(argv + 2, argv + argc),
                                   std::vector<std::string>(argv, argv + argc));
    if (argc > 1 && std::string(argv[1]) == "sensibilidad")
        return ejecutarSensibilidad(std::vector<std::string>(argv + 2, argv + argc),
                                    std::vector<std::string>(argv, argv + argc));
    const AnalisisCli analisis =
        analizarLineaComandos(std::vector<std::string>(argv + 1, argv + argc));
    std::cout << analisis.salida;
    std::cerr << analisis.error;
    if (!analisis.opciones) return analisis.codigo;
    const OpcionesCli& o = *analisis.opciones;
    if (o.version) {
        // Both come from the build's configuration: the project's version
        // and the git commit checked out when it was configured.
        std::cout << "pradelia-cli " << versionPrograma() << " (commit " << commitPrograma()
                  << ")\n";
        return kSalidaHecha;
    }

    ClimaElegido clima;
    if (!o.clima.empty())
        if (const int estado = abrirClima(o, clima); estado != kSalidaHecha) return estado;
    const ClimaElegido* elegido = o.clima.empty() ? nullptr : &clima;
    if (!o.exportarClima.empty()) return exportarClima(o, elegido);

    // Observations are read and placed in the season before the run, so that
    // a bad one refuses the run with nothing written.
    Observaciones observados;
    PlanPares pares;
    if (!o.observados.empty()) {
        if (auto rechazo = validarParametros(o.parametros)) {
            std::cerr << rechazo.mensaje << '\n';
            return kSalidaArgumento;
        }
        const LecturaObservados lectura = leerObservados(o.observados, observados);
        for (const auto& aviso : lectura.avisos) std::cerr << "aviso: " << aviso << '\n';
        if (!lectura.ok()) {
            std::cerr << lectura.error << '\n';
            return kSalidaArchivo;
        }
        const int anio = elegido ? clima.anio : 0;
        TemporadasObservadas temporadas;
        temporadas.anios = anio ? std::span<const int>(&anio, 1) : std::span<const int>();
        temporadas.parametros = [&](std::uint64_t) { return o.parametros; };
        std::size_t ignoradas = 0;
        if (std::string error = planificarPares(observados, temporadas, pares, ignoradas);
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        if (ignoradas)
            std::cerr << "aviso: " << o.observados << ": " << ignoradas
                      << " observaciones de otras temporadas que la de " << anio
                      << " no se comparan.\n";
    }

    const auto semilla = o.semilla.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    // When the log or the CSV goes to standard output, that stream carries
    // only them: the echoes and the closing lines go to standard error.
    const bool exportaASalida = o.log == kSalidaEstandar || o.csv == kSalidaEstandar;
    std::ostream& diagnosticos = exportaASalida ? std::cerr : std::cout;
    // The run's console echoes (soil profile, coordinates, "cambio: ") only
    // with --eco; they are the window program's diagnostics, not a result.
    std::ostringstream sinEco;
    std::ostream& consola = o.eco ? diagnosticos : sinEco;
    // The sidecars of the CSV, when it goes to a file, and of the fit tables
    // name every file the run read, with its SHA-256.
    const bool csvEnArchivo = !aArchivo(o.csv).empty();
    const EsquemaTabla procedencia =
        csvEnArchivo || !o.observados.empty()
            ? procedenciaCorrida(o.directorio,
                                 std::vector<std::filesystem::path>(o.clima.begin(), o.clima.end()),
                                 o.suelo, o.coordenadas, {argv, argv + argc})
            : EsquemaTabla{};
    ExportacionesCorrida exportaciones;
    exportaciones.registro = aArchivo(o.log);
    exportaciones.csv = aArchivo(o.csv);
    if (csvEnArchivo) exportaciones.procedenciaCsv = &procedencia;
    exportaciones.imagenes = o.imagenes;
    if (!o.observados.empty()) {
        exportaciones.observados = &observados;
        exportaciones.pares = &pares;
        // The run's inputs (weather, soil, patches) and the observations.
        exportaciones.procedenciaAjuste = procedencia;
        if (std::string error = agregarEntrada(exportaciones.procedenciaAjuste, o.observados);
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
    }
    const ArchivosCorrida archivos{o.suelo, o.coordenadas};

    ResultadoCorrida resultado;
    const DesenlaceCorrida desenlace = correrEnDirectorio(
        o.parametros, o.directorio, semilla, resultado, consola, exportaciones, elegido, archivos);
    for (const auto& aviso : desenlace.avisos) std::cerr << "aviso: " << aviso << '\n';
    if (desenlace.estado == DesenlaceCorrida::Estado::ParametroInvalido) {
        std::cerr << desenlace.mensaje << '\n';
        return kSalidaArgumento;
    }
    if (!desenlace.hecha()) {
        std::cerr << desenlace.mensaje << '\n';
        return kSalidaArchivo;
    }
    if (o.log == kSalidaEstandar) std::cout << generarRegistro(resultado.registro);
    if (o.csv == kSalidaEstandar) std::cout << generarCsv(*resultado.estado);
    diagnosticos << resumenTemporada(*resultado.estado) << '\n';
    const std::filesystem::path directorio(o.directorio);
    if (!o.observados.empty())
        diagnosticos << "Ajuste a " << pares.pares.size() << " observaciones escrito en "
                     << (directorio / "ajuste.csv").string() << " y "
                     << (directorio / "pares.csv").string() << '\n';
    std::string escritos = (directorio / "salida1.htm").string();
    if (!o.parametros.sinGrilla && o.parametros.labranzas)
        escritos += ", " + (directorio / "labranzas1.htm").string();
    for (const std::string* archivo : {&o.log, &o.csv})
        if (!archivo->empty() && *archivo != kSalidaEstandar) escritos += ", " + *archivo;
    if (csvEnArchivo) escritos += ", " + archivoEsquema(o.csv).string();
    if (!o.imagenes.empty()) escritos += ", imágenes en " + o.imagenes;
    diagnosticos << "Escrito: " << escritos << '\n';
    std::cout.flush();
    return std::cout ? kSalidaHecha : kSalidaArchivo;
}

}  // namespace

// Whatever escapes (memory exhausted, a fault of the program) ends the run
// with a message and status 1, never with an abort and a core dump.
int main(int argc, char** argv) {
    try {
        return correr(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "No hay memoria suficiente para esta corrida.\n";
    } catch (const std::exception& e) {
        std::cerr << "Error interno: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Error interno.\n";
    }
    return kSalidaArchivo;
}
