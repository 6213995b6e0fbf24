/*
 * Parses the "clima generar" command and checks its numeric options by hand. It then passes a
 * PedidoGeneracion to generarClimaEnCarpeta and turns the result into an exit status. The options
 * are read as strings so that leerEntero and aDoble decide what is accepted, and each bad value
 * gets its own message and status 2. Stop handlers are installed first, and the request's
 * cancelado callback polls them, so a signal during the fit or the writing ends with the signal
 * status. The generator's warnings are printed before its cancel or error result is checked, so
 * they appear even when it fails.
 */
#include "cli/clima_generar.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <limits>

#include "cli/barrido_cli.h"
#include "io/generacion_clima.h"
#include "io/lineas.h"

namespace pradelia {

namespace {

// A whole decimal number from minimo to maximo, read as every number of the command line.
bool leerEntero(const std::string& texto, double minimo, double maximo, double& valor) {
    // The trunc test rejects fractions: "2.5" parses to 2.5, and trunc gives 2, so it fails. The
    // bounds are inclusive, so with minimo 1 the value 1 passes and 0 does not.
    return aDoble(texto, valor) && valor == std::trunc(valor) && valor >= minimo && valor <= maximo;
}

}  // namespace

// Each early return leaves pedido unused, so nothing is generated until every option has passed
// its check.
int ejecutarClima(const std::vector<std::string>& argumentos) {
    instalarManejadoresParada();
    CLI::App app{
        "Clima sintético: ajusta un generador estocástico diario (cadena de Markov y "
        "montos gamma para la lluvia; temperaturas y radiación autorregresivas con ciclo "
        "anual) a los años completos de una fuente de clima y escribe años sintéticos "
        "como archivos DSSAT .WTH.",
        "pradelia-cli clima"};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.require_subcommand(1);
    CLI::App* generar = app.add_subcommand(
        "generar", "Ajusta el generador y escribe los años sintéticos en --salida");
    PedidoGeneracion pedido;
    std::vector<std::string> clima;
    std::string anios, semilla, salida, latitud;
    generar
        ->add_option("--clima", clima,
                     "Fuente de clima: archivos DSSAT (.WTH) o NASA POWER, o una carpeta; al "
                     "menos " +
                         std::to_string(kAniosMinimosAjuste) +
                         " años completos (1/1 a 31/12 sin faltantes)")
        ->required()
        ->allow_extra_args(false);
    generar
        ->add_option("--anios", anios,
                     "Años a generar, de 1 a " + std::to_string(kAniosGeneradosMaximo) +
                         " (numerados desde " + std::to_string(kPrimerAnioGenerado) + ")")
        ->required();
    generar->add_option("--semilla", semilla, "Semilla, entero de 0 a 4294967295")->required();
    generar
        ->add_option("--salida", salida,
                     "Carpeta nueva o vacía: un archivo " + std::string(kEstacionGenerada) +
                         "AAAA.WTH por año y parametros.toml")
        ->required();
    generar->add_option("--latitud", latitud,
                        "Latitud de la estación, grados (sur negativo, -90 a 90); por defecto la "
                        "del encabezado de la fuente (LAT de un .WTH, Latitude de NASA POWER). "
                        "Acota la radiación generada por la extraterrestre del día");
    app.footer(
        "Estado de salida: 0 hecho; 2 argumento inválido; 1 problema con la fuente o con "
        "la carpeta de salida (no se escribe nada); 128 + el número de la señal si se detiene "
        "con Ctrl-C, SIGTERM o SIGHUP (no se escribe nada).");

    // CLI11's vector overload of parse takes the arguments in reverse order and consumes them from
    // the back, so the list is reversed to keep the user's order.
    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend());
    try {
        app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help text or the parse error and returns 0 only for a help request.
        // So --help exits with kSalidaHecha and any other parse failure exits with
        // kSalidaArgumento.
        return app.exit(e) == 0 ? kSalidaHecha : kSalidaArgumento;
    }
    double valor = 0;
    if (!leerEntero(anios, 1, kAniosGeneradosMaximo, valor)) {
        std::cerr << "--anios: \"" << anios << "\" debe ser un entero de 1 a "
                  << kAniosGeneradosMaximo << ".\n";
        return kSalidaArgumento;
    }
    pedido.anios = static_cast<int>(valor);
    // 4294967295 is far below 2^53, so every seed in range is held exactly by the double, and the
    // cast below keeps it unchanged.
    if (!leerEntero(semilla, 0, std::numeric_limits<std::uint32_t>::max(), valor)) {
        std::cerr << "--semilla: \"" << semilla << "\" debe ser un entero de 0 a 4294967295.\n";
        return kSalidaArgumento;
    }
    pedido.semilla = static_cast<std::uint32_t>(valor);
    if (!latitud.empty()) {
        // The range test is negated rather than inverted so that a NaN, for which both comparisons
        // are false, is also rejected.
        if (!aDoble(latitud, valor) || !(valor >= -90 && valor <= 90)) {
            std::cerr << "--latitud: \"" << latitud << "\" debe ser un número de -90 a 90.\n";
            return kSalidaArgumento;
        }
        pedido.latitud = valor;
    }
    // The option is required, but an explicit empty string still satisfies CLI11, so it is caught
    // here.
    if (salida.empty()) {
        std::cerr << "--salida: falta el nombre de la carpeta de los años generados.\n";
        return kSalidaArgumento;
    }
    pedido.clima.assign(clima.begin(), clima.end());
    pedido.salida = salida;
    // The generator calls this to learn whether a stop signal has arrived since the handlers were
    // installed.
    pedido.cancelado = [] { return senalDeParada() != 0; };

    const ResultadoGeneracion r = generarClimaEnCarpeta(pedido);
    for (const auto& aviso : r.avisos) std::cerr << "aviso: " << aviso << '\n';
    if (r.cancelado) return detenido("no se escribió ningún archivo.");
    if (!r.error.empty()) {
        std::cerr << r.error << " No se escribió nada.\n";
        return kSalidaArchivo;
    }
    // The generated years run from kPrimerAnioGenerado to kPrimerAnioGenerado + anios - 1. For
    // example, --anios 3 gives three consecutive years starting at kPrimerAnioGenerado.
    std::cout << pedido.anios << " años sintéticos (" << kPrimerAnioGenerado << " a "
              << kPrimerAnioGenerado + pedido.anios - 1 << ") ajustados a " << r.ajuste.size()
              << " años de " << r.fuente << " (" << r.ajuste.front() << " a " << r.ajuste.back()
              << "), escritos en " << salida << '\n';
    return kSalidaHecha;
}

}  // namespace pradelia
