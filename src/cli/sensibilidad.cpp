/*
 * Runs the sensibilidad subcommand: it parses the arguments, reads the study, refuses an oversized
 * study unless --forzar is given, then either joins the parts' muestras.csv (--unir) or runs its
 * slice of points and writes the tables. The output folder is opened before any season runs, and
 * the tables are committed together through confirmar. A stop request is checked between steps,
 * and when one is seen the function returns through detenido without writing. A fingerprint of the
 * prepared study goes into every sidecar and is checked against each joined part.
 */
#include "cli/sensibilidad.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <iostream>

#include "cli/barrido_cli.h"
#include "io/lector_sensibilidad.h"
#include "io/preparacion_escenarios.h"
#include "io/procedencia_barrido.h"
#include "io/salida_estudio.h"
#include "io/tablas_sensibilidad.h"

namespace pradelia {

namespace {

// For each result, prints the sum of first-order indices over all years or between years; a sum of
// 0.8 prints as 0.800 and as 80.0 % of the variance.
void resumirSobol(const std::vector<FilaIndice>& filas) {
    for (const auto& f : filas)
        if (f.indice == "suma_S1" && (f.anio == "todos" || f.anio == "entre-anios"))
            std::cout << f.resultado << ": suma de S1 = " << std::fixed << std::setprecision(3)
                      << f.valor << " (los factores solos explican el " << std::setprecision(1)
                      << 100 * f.valor << " % de la varianza)\n";
}

}  // namespace

int ejecutarSensibilidad(const std::vector<std::string>& argumentos,
                         const std::vector<std::string>& lineaComandos) {
    // Installed before anything else so the senalDeParada checks below can see a stop request made
    // during any later step.
    instalarManejadoresParada();
    CLI::App app{
        "Estudio de sensibilidad (Morris o Sobol) de los resultados de temporada a "
        "parámetros y coeficientes, en cada año del clima; escribe muestras.csv e "
        "indices.csv en el directorio de salida.",
        "pradelia-cli sensibilidad"};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    std::string archivo, salida, parteTexto;
    unsigned hilos = hilosPorDefecto();
    bool forzar = false;
    std::vector<std::string> partesUnir;
    app.add_option("ARCHIVO", archivo, "Archivo del estudio (.toml) con la tabla [sensibilidad]");
    app.add_option("--salida", salida, "Directorio donde escribir muestras.csv e indices.csv");
    app.add_option("--hilos", hilos, "Hilos de cálculo (por defecto, todos los núcleos)")
        ->check(CLI::Range(1u, 4096u))
        ->capture_default_str();
    app.add_option(
        "--parte", parteTexto,
        "K/N: corre sólo la K-ésima de N porciones de los puntos (escribe muestras.csv)");
    app.add_flag("--forzar", forzar, "Corre aunque pase de 10 000 000 temporadas");
    app.add_option("--unir", partesUnir,
                   "Une los muestras.csv de los directorios de las partes y calcula los índices")
        ->expected(1, -1);
    app.footer(
        "Estado de salida: 0 hecho; 2 argumento inválido o estudio demasiado grande sin "
        "--forzar; 1 problema con el archivo o los que nombra; 128 + el número de la señal si "
        "se detiene con Ctrl-C, SIGTERM o SIGHUP (no se escribe nada).");
    // Returns at once when analizarSubcomando hands back an exit status, as after --help or a bad
    // option.
    if (const auto estado = analizarSubcomando(app, argumentos)) return *estado;
    if (archivo.empty() || salida.empty()) {
        std::cerr << "Faltan el archivo del estudio y --salida DIR.\n" << app.help();
        return kSalidaArgumento;
    }
    // Without --parte the whole design is a single part, 1/1.
    std::uint64_t parte = 1, partes = 1;
    if (!parteTexto.empty() && !leerParte(parteTexto, parte, partes)) {
        std::cerr << "--parte: \"" << parteTexto << "\" debe ser K/N con 1 <= K <= N.\n";
        return kSalidaArgumento;
    }
    // A join runs no seasons, so a slice of points has no meaning with it.
    if (!partesUnir.empty() && !parteTexto.empty()) {
        std::cerr << "--unir y --parte no van juntos.\n";
        return kSalidaArgumento;
    }

    LecturaSensibilidad lectura = leerSensibilidad(archivo);
    if (!lectura.archivo) {
        std::cerr << lectura.error << '\n';
        return kSalidaArchivo;
    }
    ArchivoSensibilidad& a = *lectura.archivo;
    for (const auto& aviso : a.avisos) std::cerr << "aviso: " << aviso << '\n';
    const EstudioSensibilidad& e = a.estudio;
    // Used as the prefix of the too-large message below.
    const std::string lugarMuestras = a.escenarios.en(a.lugarMuestras);
    // Too many seasons are refused before the design is built, when the years are known.
    const auto demasiado = [&](std::uint64_t nAnios) {
        // Seasons are points times years: for example, 200 000 points over 30 years make 6 000 000
        // seasons, which are compared with kMaxTemporadasSinForzar.
        const std::uint64_t n = static_cast<std::uint64_t>(e.nPuntos()) * nAnios;
        if (n <= kMaxTemporadasSinForzar) return false;
        std::cerr << lugarMuestras << e.nPuntos() << " puntos por " << nAnios << " años son "
                  << textoDemasiadasTemporadas(n, hilos) << '\n';
        return true;
    };
    // This check only runs here when the years are already given; an empty year list still counts
    // as one year, so the points alone are weighed. A join skips the check because it runs no
    // seasons.
    if (partesUnir.empty() && !forzar && a.escenarios.aniosDados &&
        demasiado(std::max<std::size_t>(1, a.escenarios.conjunto.anios.size())))
        return kSalidaArgumento;
    // Must run while a.escenarios is still whole, because the next line moves it into
    // prepararConAvisos.
    const std::vector<double> unitario = disponerEstudio(e, a.escenarios.conjunto);
    const auto prep = prepararConAvisos(std::move(a.escenarios));
    if (!prep) return kSalidaArchivo;
    const ConjuntoEscenarios& c = prep->archivo.conjunto;
    const std::size_t nPuntos = e.nPuntos();
    ResultadosSensibilidad r = resultadosVacios(e, c);
    // Ties the design's unit values to the prepared points and years; the table writer and the
    // part reader both use it.
    const DisenoCorrido diseno{e, unitario, c.puntos, c.anios};
    // The sidecars name the study file, its inputs and the fingerprint that
    // ties a part to its study.
    std::string huella;
    EsquemaTabla procedencia;
    procedencia.lineaComandos = lineaComandos;
    if (std::string error = calcularHuella(prep->archivo, huella, procedencia); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    // Added to every sidecar so that a later --unir can check each part against this study.
    procedencia.extra.push_back({kClaveHuella, huella});
    // The output folder is taken and tried before the first season: a
    // folder that cannot hold the tables is found now, not at the end.
    const bool soloMuestras = partesUnir.empty() && partes > 1;
    SalidaEstudio destino;
    const auto abrirDestino = [&]() -> bool {
        if (std::string error = destino.abrir(salida, tablasSensibilidad(!soloMuestras));
            !error.empty()) {
            std::cerr << error << '\n';
            return false;
        }
        return true;
    };
    // The tables replace the previous ones together; those of an earlier
    // run this one does not write are removed and named.
    const auto confirmar = [&]() -> int {
        if (senalDeParada()) return detenido("no se escribió ningún archivo.");
        std::vector<std::filesystem::path> quitadas;
        if (std::string error = destino.confirmar(quitadas); !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        if (const std::string aviso = avisoTablasQuitadas(quitadas); !aviso.empty())
            std::cerr << aviso << '\n';
        return kSalidaHecha;
    };
    const auto escribirTodo = [&]() -> int {
        // The indices are computed from all the results in r, so this runs only after every point
        // has been filled.
        const auto filas = calcularIndices(e, unitario, r, c.anios);
        if (senalDeParada()) return detenido("no se escribió ningún archivo.");
        if (std::string error = escribirTablasSensibilidad(destino.lote(), salida, diseno, r, 0,
                                                           nPuntos, &filas, procedencia);
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        if (const int estado = confirmar(); estado != kSalidaHecha) return estado;
        if (e.metodo == MetodoSensibilidad::Sobol) resumirSobol(filas);
        return kSalidaHecha;
    };

    if (!partesUnir.empty()) {
        if (!abrirDestino()) return kSalidaArchivo;
        // One flag per point; it is passed to the reader of each part and checked below for any
        // point that no part supplied.
        std::vector<char> leidos(nPuntos, 0);
        for (const auto& directorio : partesUnir) {
            if (senalDeParada()) return detenido("no se escribió ningún archivo.");
            const std::filesystem::path muestras =
                std::filesystem::path(directorio) / "muestras.csv";
            // The fingerprint is checked before the samples are read, so a part from another study
            // is refused before it touches r.
            std::string error = comprobarHuellaParte(muestras, huella, prep->archivo.archivo);
            if (error.empty()) error = leerMuestrasParte(muestras, diseno, r, leidos);
            if (!error.empty()) {
                std::cerr << error << '\n';
                return kSalidaArchivo;
            }
        }
        // Every point must come from some part; the message counts from 1, so index 0 is reported
        // as point 1.
        for (std::size_t p = 0; p < nPuntos; ++p)
            if (!leidos[p]) {
                std::cerr << "Falta el punto " << p + 1 << " de " << nPuntos
                          << ": ninguna parte lo trae; no se escribió nada.\n";
                return kSalidaArchivo;
            }
        if (const int estado = escribirTodo(); estado != kSalidaHecha) return estado;
        std::cout << nPuntos << " puntos unidos en " << salida << '\n';
        return kSalidaHecha;
    }

    // The years are now known from the prepared weather, so the size check is repeated for studies
    // whose years were not given earlier.
    if (!forzar && demasiado(r.nAnios)) return kSalidaArgumento;
    if (std::string error = validarEscenarios(*prep); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }

    if (!abrirDestino()) return kSalidaArchivo;
    if (senalDeParada()) return detenido("no se escribió ningún archivo.");
    // The slice of points this part runs; with 1/1 it covers all nPuntos.
    const Tramo tramo = tramoDeParte(nPuntos, parte, partes);
    ControlEscenarios control;
    const auto inicio = std::chrono::steady_clock::now();
    const auto segundosDesdeInicio = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    };
    // The progress total: for example, 500 points over 20 years give 10 000 seasons.
    const std::uint64_t total = tramo.tamanio() * r.nAnios;
    std::string fallo;
    // The study runs inside esperarTrabajo, which is handed control.cancelar and redraws the
    // progress from control.hechas and the elapsed seconds.
    esperarTrabajo(
        [&] {
            fallo = correrEstudio(prep->entradas(), e, tramo.desde, tramo.hasta, hilos, r, control);
        },
        control.cancelar,
        [&] { mostrarProgreso(control.hechas.load(), total, segundosDesdeInicio()); });
    // Ends the progress line on standard error so that later messages start on a line of their
    // own.
    if (progresoVisible()) std::fputc('\n', stderr);
    // A cancelled run is told apart from a failure by the kCorridaCancelada text.
    if (fallo == kCorridaCancelada) return detenido("no se escribió ningún archivo.");
    if (!fallo.empty()) {
        std::cerr << archivo << ": " << fallo << "; no se escribió nada.\n";
        return kSalidaArchivo;
    }
    const double segundos = segundosDesdeInicio();
    if (soloMuestras) {
        // A part writes only its own rows, from tramo.desde to tramo.hasta, and passes no index
        // rows (nullptr).
        if (std::string error = escribirTablasSensibilidad(
                destino.lote(), salida, diseno, r, tramo.desde, tramo.hasta, nullptr, procedencia);
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        if (const int estado = confirmar(); estado != kSalidaHecha) return estado;
        std::cout << "parte " << parte << "/" << partes << ": " << tramo.tamanio() << " puntos, "
                  << total << " temporadas en " << std::fixed << std::setprecision(2) << segundos
                  << " s: " << (std::filesystem::path(salida) / "muestras.csv").string() << '\n';
        return kSalidaHecha;
    }
    if (const int estado = escribirTodo(); estado != kSalidaHecha) return estado;
    std::cout << nPuntos << " puntos, " << total << " temporadas en " << std::fixed
              << std::setprecision(2) << segundos
              << " s: " << (std::filesystem::path(salida) / "indices.csv").string() << ", "
              << (std::filesystem::path(salida) / "muestras.csv").string() << '\n';
    return kSalidaHecha;
}

}  // namespace pradelia
