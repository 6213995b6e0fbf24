#include "cli/sensibilidad.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <thread>

#include "io/lector_sensibilidad.h"
#include "io/lote_escritura.h"
#include "io/preparacion_escenarios.h"
#include "io/tablas_sensibilidad.h"

namespace pradelia {

namespace {

constexpr int kSalidaHecha = 0;
constexpr int kSalidaArchivo = 1;
constexpr int kSalidaArgumento = 2;
constexpr int kSalidaCancelada = 130;

// Studies of more seasons than this need --forzar.
constexpr std::uint64_t kMaxTemporadasSinForzar = 10'000'000;
// Seasons per second one thread runs, for the estimate of a refused study.
constexpr double kTemporadasPorSegundoPorHilo = 8000;
constexpr auto kIntervaloEspera = std::chrono::milliseconds(5);
constexpr auto kIntervaloProgreso = std::chrono::milliseconds(200);

volatile std::sig_atomic_t interrumpido = 0;
extern "C" void alInterrumpirSensibilidad(int) {
    interrumpido = 1;
}

std::string duracion(double segundos) {
    const auto total = static_cast<long long>(segundos + 0.5);
    char texto[48];
    std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return texto;
}

bool leerParte(const std::string& texto, std::uint64_t& parte, std::uint64_t& partes) {
    const auto barra = texto.find('/');
    if (barra == std::string::npos || barra == 0 || texto[0] == '-' || barra + 1 >= texto.size() ||
        texto[barra + 1] == '-')
        return false;
    try {
        std::size_t usado = 0;
        parte = std::stoull(texto.substr(0, barra), &usado);
        if (usado != barra) return false;
        partes = std::stoull(texto.substr(barra + 1), &usado);
        if (usado != texto.size() - barra - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return partes >= 1 && parte >= 1 && parte <= partes;
}

std::string escribir(const std::filesystem::path& salida,
                     const std::vector<std::pair<std::string, std::string>>& tablas) {
    LoteEscritura lote;
    if (std::string error = lote.crearDirectorio(salida); !error.empty()) return error;
    for (const auto& [nombre, contenido] : tablas)
        if (std::string error = lote.agregar(salida / nombre, contenido); !error.empty())
            return error;
    return lote.confirmar();
}

void resumirSobol(const std::vector<FilaIndice>& filas) {
    for (const auto& f : filas)
        if (f.indice == "suma_S1" && (f.anio == "todos" || f.anio == "entre-anios"))
            std::cout << f.resultado << ": suma de S1 = " << std::fixed << std::setprecision(3)
                      << f.valor << " (los factores solos explican el " << std::setprecision(1)
                      << 100 * f.valor << " % de la varianza)\n";
}

}  // namespace

int ejecutarSensibilidad(const std::vector<std::string>& argumentos) {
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
        "--forzar; 1 problema con el archivo o los que nombra; 130 cancelado con Ctrl-C "
        "(no se escribe nada).");
    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend());
    try {
        app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kSalidaHecha : kSalidaArgumento;
    }
    if (archivo.empty() || salida.empty()) {
        std::cerr << "Faltan el archivo del estudio y --salida DIR.\n" << app.help();
        return kSalidaArgumento;
    }
    std::uint64_t parte = 1, partes = 1;
    if (!parteTexto.empty() && !leerParte(parteTexto, parte, partes)) {
        std::cerr << "--parte: \"" << parteTexto << "\" debe ser K/N con 1 <= K <= N.\n";
        return kSalidaArgumento;
    }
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
    const std::string lugarMuestras = a.escenarios.en(a.lugarMuestras);
    // Too many seasons are refused before the design is built, when the years are known.
    const auto demasiado = [&](std::uint64_t nAnios) {
        const std::uint64_t n = static_cast<std::uint64_t>(e.nPuntos()) * nAnios;
        if (n <= kMaxTemporadasSinForzar) return false;
        const double segundos = static_cast<double>(n) / (kTemporadasPorSegundoPorHilo * hilos);
        std::cerr << lugarMuestras << e.nPuntos() << " puntos por " << nAnios << " años son " << n
                  << " temporadas, más de " << kMaxTemporadasSinForzar << "; llevarían unos "
                  << duracion(segundos) << " (h:mm:ss) con " << hilos
                  << " hilos. Use --forzar para correrlas.\n";
        return true;
    };
    if (partesUnir.empty() && !forzar && a.escenarios.aniosDados &&
        demasiado(std::max<std::size_t>(1, a.escenarios.conjunto.anios.size())))
        return kSalidaArgumento;
    const std::vector<double> unitario = disenoUnitario(e);
    a.escenarios.conjunto.puntos = puntosDeEstudio(e, unitario);
    a.escenarios.conjunto.semillaPorAnio = true;
    auto prep = std::make_unique<EscenariosPreparados>();
    if (std::string error = prepararEscenarios(std::move(a.escenarios), *prep); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    for (const auto& aviso : prep->avisos) std::cerr << "aviso: " << aviso << '\n';
    const ConjuntoEscenarios& c = prep->archivo.conjunto;
    const std::size_t nPuntos = e.nPuntos();
    ResultadosSensibilidad r;
    r.nPuntos = nPuntos;
    r.nAnios = c.nAniosPorEscenario();
    r.valores.assign(e.resultados.size() * nPuntos * r.nAnios, 0.0f);
    const DisenoCorrido diseno{e, unitario, c.puntos, c.anios};
    const auto escribirTodo = [&]() -> int {
        const auto filas = calcularIndices(e, unitario, r, c.anios);
        if (std::string error =
                escribir(salida, {{"muestras.csv", textoMuestras(diseno, r, 0, nPuntos)},
                                  {"indices.csv", textoIndices(filas)}});
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        if (e.metodo == MetodoSensibilidad::Sobol) resumirSobol(filas);
        return kSalidaHecha;
    };

    if (!partesUnir.empty()) {
        std::vector<char> leidos(nPuntos, 0);
        for (const auto& directorio : partesUnir)
            if (std::string error = leerMuestrasParte(
                    std::filesystem::path(directorio) / "muestras.csv", diseno, r, leidos);
                !error.empty()) {
                std::cerr << error << '\n';
                return kSalidaArchivo;
            }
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

    if (!forzar && demasiado(r.nAnios)) return kSalidaArgumento;
    if (std::string error = validarEscenarios(*prep); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }

    const Tramo tramo = tramoDeParte(nPuntos, parte, partes);
    ControlEscenarios control;
    interrumpido = 0;
    auto anterior = std::signal(SIGINT, alInterrumpirSensibilidad);
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    const auto inicio = std::chrono::steady_clock::now();
    std::string fallo;
    std::atomic<bool> terminado{false};
    std::thread corredor([&] {
        fallo = correrEstudio(prep->entradas(), e, tramo.desde, tramo.hasta, hilos, r, control);
        terminado = true;
    });
    const std::uint64_t total = tramo.tamanio() * r.nAnios;
    auto ultimo = inicio;
    while (!terminado.load()) {
        std::this_thread::sleep_for(kIntervaloEspera);
        if (interrumpido) control.cancelar = true;
        const auto ahora = std::chrono::steady_clock::now();
        if (terminal && ahora - ultimo >= kIntervaloProgreso) {
            ultimo = ahora;
            std::fprintf(stderr, "\r%llu/%llu temporadas   ",
                         static_cast<unsigned long long>(control.hechas.load()),
                         static_cast<unsigned long long>(total));
        }
    }
    corredor.join();
    std::signal(SIGINT, anterior);
    if (terminal) std::fputc('\n', stderr);
    if (fallo == kCorridaCancelada) {
        std::cerr << "Cancelado: no se escribió ningún archivo.\n";
        return kSalidaCancelada;
    }
    if (!fallo.empty()) {
        std::cerr << archivo << ": " << fallo << "; no se escribió nada.\n";
        return kSalidaArchivo;
    }
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    if (partes > 1) {
        if (std::string error = escribir(
                salida, {{"muestras.csv", textoMuestras(diseno, r, tramo.desde, tramo.hasta)}});
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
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
