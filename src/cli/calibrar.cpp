/*
 * Runs the calibrar subcommand in a fixed order. It parses the options, then prepares the
 * calibration file, the observations and their scenarios, and opens the output folder. Only then
 * does it search for parameter values on a worker thread while the main thread watches for stop
 * signals and draws progress. After the search it refuses a fit that has no observed-simulated
 * pairs, gathers the provenance of every input file and writes the tables into the destination's
 * batch. Those tables are reported done only after destino.confirmar succeeds. A stop signal at
 * any check returns 128 + signal, and the message says no file was written.
 */
#include "cli/calibrar.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "cli/barrido_cli.h"
#include "io/archivo_entrada.h"
#include "io/escritor_calibracion.h"
#include "io/preparacion_calibracion.h"
#include "io/procedencia_barrido.h"
#include "io/salida_estudio.h"

namespace pradelia {

namespace {

// Six significant digits: 0.000123456789 prints "0.000123457", 1234567 prints "1.23457e+06".
std::string numero(double valor) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.6g", valor);
    return texto;
}

}  // namespace

int ejecutarCalibracion(const std::vector<std::string>& argumentos,
                        const std::vector<std::string>& lineaComandos) {
    instalarManejadoresParada();
    CLI::App app{
        "Calibra parámetros de la corrida contra observaciones: busca, dentro de los límites del "
        "archivo de calibración, los valores con el menor error y escribe calibracion.csv, "
        "ajuste.csv (antes y después), pares.csv, traza.csv y coeficientes.toml.",
        "pradelia-cli calibrar"};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    std::string archivo, observadosArchivo, salida;
    unsigned hilos = hilosPorDefecto();
    app.add_option("ARCHIVO", archivo, "Archivo de calibración (.toml)");
    app.add_option("--observados", observadosArchivo, "Observaciones (CSV)");
    app.add_option("--salida", salida, "Directorio donde escribir las tablas");
    // Outside 1 to 4096 the value is refused by CLI11 during parsing, giving exit status 2.
    app.add_option("--hilos", hilos, "Hilos de cálculo (por defecto, todos los núcleos)")
        ->check(CLI::Range(1u, 4096u))
        ->capture_default_str();
    app.footer(
        "El resultado es el mismo para una semilla dada, con cualquier número de hilos. Estado de "
        "salida: 0 hecho; 2 argumento inválido; 1 problema con un archivo; 128 + el número de la "
        "señal si se detiene con Ctrl-C, SIGTERM o SIGHUP (no se escribe nada).");
    if (const auto estado = analizarSubcomando(app, argumentos)) return *estado;
    // None of the three is marked required on the parser, so their absence is caught here and
    // answered with the help text.
    if (archivo.empty() || observadosArchivo.empty() || salida.empty()) {
        std::cerr << "Faltan el archivo de calibración, --observados OBS.csv y --salida DIR.\n"
                  << app.help();
        return kSalidaArgumento;
    }

    CalibracionPreparada preparada;
    std::vector<std::string> avisos;
    const std::string errorPreparacion =
        prepararCalibracion(archivo, observadosArchivo, preparada, avisos);
    // Warnings are printed even when preparation then fails, so the user sees them alongside the
    // error.
    for (const auto& aviso : avisos) std::cerr << "aviso: " << aviso << '\n';
    if (!errorPreparacion.empty()) {
        std::cerr << errorPreparacion << '\n';
        return kSalidaArchivo;
    }
    const ArchivoCalibracion& cal = *preparada.archivo;
    const std::vector<Ajustable>& ajustables = preparada.ajustables;
    const Observaciones& observados = preparada.observados;
    const PlanPares& plan = preparada.plan;

    // The output folder is taken and tried before the search: a folder
    // that cannot hold the tables is found now, not after the last season.
    SalidaEstudio destino;
    if (std::string error = destino.abrir(salida, tablasCalibracion()); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }

    OpcionesCalibracion opciones = cal.opciones;
    opciones.hilos = hilos;
    ControlCalibracion control;
    ResultadoCalibracion r;
    // A signal that came during preparation stops the run before the search starts.
    if (senalDeParada()) return detenido("no se escribió ningún archivo.");
    const auto inicio = std::chrono::steady_clock::now();
    // The progress callback reads only atomics that calibrar updates in control, so it can run
    // while the search is going.
    esperarTrabajo(
        [&] {
            r = calibrar(preparada.escenarios->entradas(), ajustables, observados, plan, opciones,
                         control);
        },
        control.escenarios.cancelar,
        [&] {
            std::fprintf(stderr, "\rarranque %u/%u, %llu evaluaciones, mejor objetivo %s   ",
                         control.arranque.load(), opciones.arranques,
                         static_cast<unsigned long long>(control.evaluaciones.load()),
                         numero(control.mejor.load()).c_str());
            std::fflush(stderr);
        });
    // Ends the \r progress line only when one was drawn.
    if (progresoVisible()) std::fputc('\n', stderr);
    if (r.cancelada) return detenido("no se escribió ningún archivo.");
    for (const std::string& aviso : avisosParesDescartados(r, observados))
        std::cerr << "aviso: " << aviso << '\n';
    // A non-empty refusal means no usable pair was simulated; this exits with 1 before anything is
    // written.
    if (const std::string rechazo = rechazoSinPares(r, observados); !rechazo.empty()) {
        std::cerr << rechazo << '\n';
        return kSalidaArchivo;
    }
    // The sidecars name the calibration file with its text, and every file
    // it was fitted with: the scenario file, its weather, soils and patches,
    // and the observations.
    EsquemaTabla procedencia;
    procedencia.lineaComandos = lineaComandos;
    procedencia.escenario = archivo;
    std::string error;
    // The calibration file's text goes into the sidecars only when it can be read again; otherwise
    // only its name is recorded.
    if (const ArchivoEntrada leido = cargarArchivoEntrada(archivo);
        leido.estado == ArchivoEntrada::Estado::Leido)
        procedencia.escenarioTexto = leido.texto;
    // Each step runs only if the ones before succeeded, so the first error is the one reported.
    error = agregarEntrada(procedencia, cal.escenarios);
    if (error.empty()) error = agregarEntradasEstudio(preparada.escenarios->archivo, procedencia);
    if (error.empty()) error = agregarEntrada(procedencia, observadosArchivo);
    if (error.empty())
        error = escribirCalibracion(destino.lote(), salida, ajustables, r, observados, archivo,
                                    procedencia);
    // Tables so far sit in the batch; checking the signal before confirmar keeps a late stop from
    // leaving partial output.
    if (senalDeParada()) return detenido("no se escribió ningún archivo.");
    std::vector<std::filesystem::path> quitadas;
    // confirmar lists in quitadas the tables it removed, which the warning below names.
    if (error.empty()) error = destino.confirmar(quitadas);
    if (!error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    if (const std::string aviso = avisoTablasQuitadas(quitadas); !aviso.empty())
        std::cerr << aviso << '\n';
    // Measured from before the search, so writing the tables is included.
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (r.nelderMeadEnUnaDimension)
        std::cout << "Un solo nombre a ajustar: Nelder-Mead en lugar de BOBYQA.\n";
    std::cout << "Calibración: " << r.traza.size() << " evaluaciones en " << opciones.arranques
              << " arranques, " << std::fixed << std::setprecision(2) << segundos
              << std::defaultfloat << " s, " << paresSimulados(r.paresDespues)
              << " pares observado-simulado.\n"
              << "Objetivo (RMSE de errores estandarizados): " << numero(r.objetivoInicial)
              << " con los valores de base, " << numero(r.objetivoMejor) << " calibrado.\n";
    for (std::size_t i = 0; i < ajustables.size(); ++i) {
        // enLimite returns "no" for a value inside its range; any other text is shown as the limit
        // the value sits on.
        const std::string_view limite = enLimite(ajustables[i], r.mejor[i]);
        std::cout << "  " << ajustables[i].nombre << ": " << numero(r.inicial[i]) << " -> "
                  << numero(r.mejor[i]) << "  [" << numero(ajustables[i].desde) << ", "
                  << numero(ajustables[i].hasta) << "]"
                  << (limite == "no" ? "" : "  en el límite: " + std::string(limite)) << '\n';
    }
    std::cout << "Tablas en " << salida
              << ": calibracion.csv, ajuste.csv, pares.csv, traza.csv, coeficientes.toml\n";
    return kSalidaHecha;
}

}  // namespace pradelia
