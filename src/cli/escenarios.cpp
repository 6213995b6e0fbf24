#include "cli/escenarios.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <thread>

#include "io/escritor_escenarios.h"
#include "io/lector_temporadas.h"
#include "io/preparacion_escenarios.h"

namespace pradelia {

namespace {

constexpr int kSalidaHecha = 0;
constexpr int kSalidaArchivo = 1;
constexpr int kSalidaArgumento = 2;
constexpr int kSalidaCancelada = 130;  // as a shell reports a process stopped by Ctrl-C

// Runs over this many seasons need --forzar.
constexpr std::uint64_t kMaxTemporadasSinForzar = 10'000'000;
// Seasons per second one thread runs of a default season, for the estimate
// of a run refused for its size (measured with pradelia-bench).
constexpr double kTemporadasPorSegundoPorHilo = 8000;
constexpr auto kIntervaloProgreso = std::chrono::milliseconds(200);
constexpr auto kIntervaloEspera = std::chrono::milliseconds(5);
constexpr int kAnchoBarra = 30;

volatile std::sig_atomic_t interrumpido = 0;
extern "C" void alInterrumpir(int) {
    interrumpido = 1;
}

std::string duracion(double segundos) {
    const auto total = static_cast<long long>(segundos + 0.5);
    char texto[48];
    if (total >= 3600)
        std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(texto, sizeof texto, "%lld:%02lld", total / 60, total % 60);
    return texto;
}

void mostrarProgreso(std::uint64_t hechas, std::uint64_t total, double segundos) {
    const double fraccion = total ? static_cast<double>(hechas) / static_cast<double>(total) : 1;
    const int llenas = static_cast<int>(fraccion * kAnchoBarra);
    const double ritmo = segundos > 0 ? static_cast<double>(hechas) / segundos : 0;
    std::string barra(static_cast<std::size_t>(llenas), '#');
    barra.resize(kAnchoBarra, '-');
    std::fprintf(
        stderr, "\r[%s] %llu/%llu temporadas, %.0f temporadas/s, faltan %s   ", barra.c_str(),
        static_cast<unsigned long long>(hechas), static_cast<unsigned long long>(total), ritmo,
        ritmo > 0 ? duracion(static_cast<double>(total - hechas) / ritmo).c_str() : "--:--");
    std::fflush(stderr);
}

bool leerParte(const std::string& texto, std::uint64_t& parte, std::uint64_t& partes) {
    const auto barra = texto.find('/');
    if (barra == std::string::npos) return false;
    try {
        std::size_t usado = 0;
        parte = std::stoull(texto.substr(0, barra), &usado);
        if (usado != barra) return false;
        partes = std::stoull(texto.substr(barra + 1), &usado);
        if (usado != texto.size() - barra - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return partes >= 1 && parte >= 1 && parte <= partes && texto[0] != '-' &&
           texto[barra + 1] != '-';
}

int listarResultados() {
    for (const auto& r : resultadosTemporada())
        std::cout << r.nombre << " (" << r.unidad << "): " << r.significado << '\n';
    std::cout << "resumen.csv: cada resultado con _media, _de, _min, _p10, _p50, _p90 y _max "
                 "a través de los años del escenario.\n";
    return kSalidaHecha;
}

}  // namespace

int ejecutarEscenarios(const std::vector<std::string>& argumentos) {
    CLI::App app{
        "Corre cada escenario de un archivo TOML (combinaciones de factores) en cada año del "
        "clima y escribe temporadas.csv (una fila por temporada) y resumen.csv (una fila por "
        "escenario) en el directorio de salida.",
        "pradelia-cli escenarios"};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    std::string archivo, salida, parteTexto;
    unsigned hilos = hilosPorDefecto();
    bool forzar = false, listar = false;
    std::vector<std::string> partesUnir;
    app.add_option("ARCHIVO", archivo, "Archivo de escenarios (.toml)");
    app.add_option("--salida", salida, "Directorio donde escribir temporadas.csv y resumen.csv");
    app.add_option("--hilos", hilos, "Hilos de cálculo (por defecto, todos los núcleos)")
        ->check(CLI::Range(1u, 4096u))
        ->capture_default_str();
    app.add_option("--parte", parteTexto,
                   "K/N: corre sólo la K-ésima de N porciones de las temporadas");
    app.add_flag("--forzar", forzar, "Corre aunque pase de 10 000 000 temporadas");
    app.add_option("--unir", partesUnir,
                   "Une los temporadas.csv de los directorios de las partes en las tablas de la "
                   "corrida entera")
        ->expected(1, -1);
    app.add_flag("--list-outputs", listar, "Lista los resultados de cada temporada con su unidad");
    app.footer(
        "Estado de salida: 0 hecho; 2 argumento inválido; 1 problema con el archivo de escenarios "
        "o los archivos que nombra; 130 cancelado con Ctrl-C (no se escribe nada).");
    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend());
    try {
        app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? kSalidaHecha : kSalidaArgumento;
    }
    if (listar) return listarResultados();
    if (archivo.empty() || salida.empty()) {
        std::cerr << "Faltan el archivo de escenarios y --salida DIR.\n" << app.help();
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

    LecturaEscenarios lectura = leerEscenarios(archivo);
    if (!lectura.archivo) {
        std::cerr << lectura.error << '\n';
        return kSalidaArchivo;
    }
    auto preparados = std::make_unique<EscenariosPreparados>();
    if (std::string error = prepararEscenarios(std::move(*lectura.archivo), *preparados);
        !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    for (const auto& aviso : preparados->avisos) std::cerr << "aviso: " << aviso << '\n';
    const ConjuntoEscenarios& c = preparados->archivo.conjunto;
    const std::uint64_t nTemporadas = c.nTemporadas();

    if (!partesUnir.empty()) {
        UnionTemporadas u;
        prepararUnion(c, u);
        for (const auto& directorio : partesUnir)
            if (std::string error =
                    leerTemporadasParte(std::filesystem::path(directorio) / "temporadas.csv", c, u);
                !error.empty()) {
                std::cerr << error << '\n';
                return kSalidaArchivo;
            }
        if (std::string error = verificarUnion(c, u); !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        const TablaEscenarios tabla{c, {0, nTemporadas}, u.temporadas, u.mensajes};
        if (std::string error = escribirTablasEscenarios(tabla, salida); !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        std::cout << nTemporadas << " temporadas unidas en " << salida << '\n';
        return kSalidaHecha;
    }

    if (nTemporadas > kMaxTemporadasSinForzar && !forzar) {
        const double segundos =
            static_cast<double>(nTemporadas) / (kTemporadasPorSegundoPorHilo * hilos);
        std::cerr << archivo << ": " << c.nEscenarios() << " escenarios por "
                  << c.nAniosPorEscenario() << " años son " << nTemporadas << " temporadas, más de "
                  << kMaxTemporadasSinForzar << "; llevarían unos " << duracion(segundos)
                  << " (h:mm:ss) con " << hilos << " hilos. Use --forzar para correrlas.\n";
        return kSalidaArgumento;
    }
    if (std::string error = validarEscenarios(*preparados); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }

    const Tramo tramo = tramoDeParte(nTemporadas, parte, partes);
    std::vector<Temporada> temporadas(tramo.tamanio());
    ControlEscenarios control;
    interrumpido = 0;
    auto anterior = std::signal(SIGINT, alInterrumpir);
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    const auto inicio = std::chrono::steady_clock::now();
    bool completa = false;
    std::thread corredor([&] {
        completa = correrEscenarios(preparados->entradas(), tramo, hilos, temporadas, control);
    });
    const auto segundos = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    };
    auto ultimoProgreso = inicio;
    while (control.hechas.load() < tramo.tamanio() && !control.cancelar.load()) {
        std::this_thread::sleep_for(kIntervaloEspera);
        if (interrumpido) control.cancelar = true;
        const auto ahora = std::chrono::steady_clock::now();
        if (terminal && ahora - ultimoProgreso >= kIntervaloProgreso) {
            ultimoProgreso = ahora;
            mostrarProgreso(control.hechas.load(), tramo.tamanio(), segundos());
        }
    }
    corredor.join();
    std::signal(SIGINT, anterior);
    if (terminal) {
        mostrarProgreso(control.hechas.load(), tramo.tamanio(), segundos());
        std::fputc('\n', stderr);
    }
    if (!completa) {
        std::cerr << "Cancelado: no se escribió ningún archivo.\n";
        return kSalidaCancelada;
    }

    const TablaEscenarios tabla{c, tramo, temporadas, preparados->clima.mensajes};
    if (std::string error = escribirTablasEscenarios(tabla, salida); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    std::uint64_t rechazadas = 0;
    for (const auto& t : temporadas) rechazadas += !t.ok();
    std::cout << tramo.tamanio() << " temporadas (" << rechazadas << " rechazadas) en "
              << std::fixed << std::setprecision(2) << segundos()
              << " s: " << (std::filesystem::path(salida) / "temporadas.csv").string() << ", "
              << (std::filesystem::path(salida) / "resumen.csv").string() << '\n';
    return kSalidaHecha;
}

}  // namespace pradelia
