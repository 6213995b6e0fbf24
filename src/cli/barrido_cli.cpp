/*
 * Gives the sweep subcommands the shared command-line plumbing they need. A subcommand installs
 * the stop handlers first. It parses its options through analizarSubcomando, then hands its long
 * work to esperarTrabajo. esperarTrabajo runs that work on a second thread while this one turns a
 * noted signal into the shared cancel flag and redraws the progress line. The only state shared
 * across calls is senalRecibida: the handler sets it, and senalDeParada, detenido and
 * esperarTrabajo read it.
 */
#include "cli/barrido_cli.h"

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <thread>

#include "cli/mensajes_cli.h"

namespace pradelia {

namespace {

constexpr int kAnchoBarra = 30;

// Written only by the handler and read by the watching thread; sig_atomic_t keeps a write from
// inside a handler well defined.
volatile std::sig_atomic_t senalRecibida = 0;
extern "C" void alRecibirSenal(int senal) {
    senalRecibida = senal;
}
constexpr int kSenalesDeParada[] = {SIGINT, SIGTERM, SIGHUP};

// Name for the cancel message; 0, when no signal was noted, falls to the generic words.
const char* nombreSenal(int senal) {
    switch (senal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "una señal";
    }
}

}  // namespace

std::optional<int> analizarSubcomando(CLI::App& app, const std::vector<std::string>& argumentos) {
    ayudaEnCastellano(app);
    // CLI11's vector overload of parse consumes arguments from the back, so the list is handed
    // over last first.
    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend());
    try {
        app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
        std::ostringstream salida, error;
        // A help request makes app.exit return 0 with the help text in salida; any other parse
        // error is reported in Spanish and gives 2.
        if (app.exit(e, salida, error) == 0) {
            std::cout << salida.str();
            std::cerr << error.str();
            return kSalidaHecha;
        }
        std::cerr << mensajeErrorCli(app, e);
        return kSalidaArgumento;
    }
    return std::nullopt;
}

std::unique_ptr<EscenariosPreparados> prepararConAvisos(ArchivoEscenarios archivo) {
    auto preparados = std::make_unique<EscenariosPreparados>();
    // On failure the partly prepared scenarios are dropped with the pointer and nothing but the
    // error is printed.
    if (std::string error = prepararEscenarios(std::move(archivo), *preparados); !error.empty()) {
        std::cerr << error << '\n';
        return nullptr;
    }
    for (const auto& aviso : preparados->avisos) std::cerr << "aviso: " << aviso << '\n';
    return preparados;
}

bool leerParte(const std::string& texto, std::uint64_t& parte, std::uint64_t& partes) {
    const auto barra = texto.find('/');
    if (barra == std::string::npos) return false;
    const auto entero = [](std::string_view cifras, std::uint64_t& valor) {
        // from_chars alone would accept a prefix such as "3x", so digits only are required first;
        // an overflowing number fails through from_chars. "3/10" gives 3 and 10; "0/4", "5/4" and
        // "/4" are refused.
        if (cifras.empty() || cifras.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        const auto [fin, error] =
            std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
        return error == std::errc() && fin == cifras.data() + cifras.size();
    };
    const std::string_view todo = texto;
    return entero(todo.substr(0, barra), parte) && entero(todo.substr(barra + 1), partes) &&
           partes >= 1 && parte >= 1 && parte <= partes;
}

std::string duracion(double segundos) {
    // Rounds to the nearest second: 3725.4 gives 3725, printed "1:02:05"; 65 gives "1:05".
    const auto total = static_cast<long long>(segundos + 0.5);
    char texto[48];
    if (total >= 3600)
        std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(texto, sizeof texto, "%lld:%02lld", total / 60, total % 60);
    return texto;
}

std::string textoDemasiadasTemporadas(std::uint64_t n, unsigned hilos) {
    // For example, 20 000 000 seasons on 4 threads take 20e6 / 32 000 = 625 s, shown as "10:25".
    const double segundos = static_cast<double>(n) / (kTemporadasPorSegundoPorHilo * hilos);
    return std::to_string(n) + " temporadas, más de " + std::to_string(kMaxTemporadasSinForzar) +
           "; llevarían unos " + duracion(segundos) + " (h:mm:ss) con " + std::to_string(hilos) +
           " hilos. Use --forzar para correrlas.";
}

void instalarManejadoresParada() {
    // Cleared so that a signal from before this run is not taken as a stop.
    senalRecibida = 0;
    struct sigaction accion {};
    accion.sa_handler = alRecibirSenal;
    sigemptyset(&accion.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of making them fail with
    // EINTR.
    accion.sa_flags = SA_RESTART;
    // A run started with these signals blocked (some job launchers do) would
    // never see them: they are unblocked, and one already pending arrives now.
    sigset_t senales;
    sigemptyset(&senales);
    for (const int senal : kSenalesDeParada) {
        ::sigaction(senal, &accion, nullptr);
        sigaddset(&senales, senal);
    }
    ::sigprocmask(SIG_UNBLOCK, &senales, nullptr);
}

int senalDeParada() {
    return senalRecibida;
}

int detenido(const std::string& que) {
    const int senal = senalRecibida;
    std::cerr << "Cancelado (" << nombreSenal(senal) << "): " << que << '\n';
    // Under Linux numbering, SIGINT (2) gives 130.
    return kSalidaSenal + senal;
}

bool progresoVisible() {
    return ::isatty(STDERR_FILENO) != 0;
}

void esperarTrabajo(const std::function<void()>& trabajo, std::atomic<bool>& cancelar,
                    const std::function<void()>& progreso) {
    std::atomic<bool> terminado{false};
    // Captures by reference; the lambdas and flags stay alive because the join below comes before
    // they leave scope.
    std::thread hilo([&] {
        trabajo();
        terminado = true;
    });
    const bool visible = progresoVisible();
    auto ultimo = std::chrono::steady_clock::now();
    while (!terminado.load()) {
        std::this_thread::sleep_for(kIntervaloEspera);
        // Only the flag is raised; trabajo must check cancelar to stop, and this loop keeps
        // waiting until it returns.
        if (senalRecibida) cancelar = true;
        const auto ahora = std::chrono::steady_clock::now();
        if (visible && ahora - ultimo >= kIntervaloProgreso) {
            ultimo = ahora;
            progreso();
        }
    }
    hilo.join();
}

void mostrarProgreso(std::uint64_t hechas, std::uint64_t total, double segundos) {
    // An empty total shows a full bar. With 150 of 600 done in 3 s: fraction 0.25, 7 of 30 marks,
    // 50 seasons/s, 450 / 50 = 9 s left, "0:09".
    const double fraccion = total ? static_cast<double>(hechas) / static_cast<double>(total) : 1;
    const int llenas = static_cast<int>(fraccion * kAnchoBarra);
    const double ritmo = segundos > 0 ? static_cast<double>(hechas) / segundos : 0;
    std::string barra(static_cast<std::size_t>(llenas), '#');
    barra.resize(kAnchoBarra, '-');
    // The leading \r redraws the same line, and the trailing blanks erase leftovers of a longer
    // earlier line.
    std::fprintf(
        stderr, "\r[%s] %llu/%llu temporadas, %.0f temporadas/s, faltan %s   ", barra.c_str(),
        static_cast<unsigned long long>(hechas), static_cast<unsigned long long>(total), ritmo,
        ritmo > 0 ? duracion(static_cast<double>(total - hechas) / ritmo).c_str() : "--:--");
    std::fflush(stderr);
}

}  // namespace pradelia
