/*
 * Builds the single-season command line from the parameter catalogue and turns the arguments into
 * an AnalisisCli. analizarLineaComandos registers every option with CLI11 and parses, then answers
 * --help, the two listings and --version before touching any parameter. Only after that are the
 * given texts converted into ParametrosCorrida, followed by --coef, --seed and --anio, and the
 * first failure returns status 2 with a message. The helpers ayuda, listaSalidas,
 * listaCoeficientes and pie only build text from the catalogues.
 */
#include "cli/opciones.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/mensajes_cli.h"
#include "cli/subcomandos.h"
#include "io/lineas.h"
#include "io/valores_parametros.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"

namespace pradelia {

namespace {

// Same value as main's status for a bad argument; every refusal in this file returns it.
constexpr int kSalidaArgumento = 2;

// The help line of a catalogue row: meaning, unit and range.
std::string ayuda(const DescripcionParametro& d) {
    std::string texto = d.significado;
    // A switch shows no unit or range: its help names the label it turns on, or off when the
    // option is inverted.
    if (d.tipo == TipoParametro::Opcion) {
        if (d.ayudaOpcion) texto = d.ayudaOpcion;
        texto += d.opcionInvertida ? " Apaga «" : " Enciende «";
        return texto + d.etiqueta + "».";
    }
    texto += " [";
    // An empty unit is skipped, so a unitless row reads "[range]" rather than "[; range]".
    if (*d.unidad) texto += std::string(d.unidad) + "; ";
    texto += textoRango(d);
    if (d.tipo == TipoParametro::Entero) texto += "; entero, se trunca";
    return texto + "]";
}

// --list-outputs: one output a line, name, unit and meaning separated by tabs.
std::string listaSalidas() {
    std::string texto;
    for (const DescripcionSalida& s : catalogoSalidas())
        texto += std::string(s.nombre) + '\t' + s.unidad + '\t' + s.significado + '\n';
    return texto;
}

// --list-coefs: one coefficient a line, name, process, unit, default, range
// and meaning separated by tabs; the reason of a range follows its meaning.
std::string listaCoeficientes() {
    std::string texto;
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        texto += std::string(d.nombre) + '\t' + d.proceso + '\t' + d.unidad + '\t' +
                 textoValorCoeficiente(d, d.defecto) + '\t' + textoRangoCoeficiente(d) + '\t' +
                 d.significado;
        if (*d.motivoRango) texto += std::string(" Rango: ") + d.motivoRango + ".";
        texto += '\n';
    }
    return texto;
}

// The subcommands and the closing notes under the options.
std::string pie() {
    std::string texto = "Subcomandos (pradelia-cli SUBCOMANDO --help para sus opciones):\n";
    for (const Subcomando& s : kSubcomandos) {
        std::string nombre = s.nombre;  // names in one column (ASCII names)
        // resize counts bytes, so the 13-column padding lines up only for single-byte names; a
        // longer name is kept whole and pushes its summary to the right.
        nombre.resize(std::max<std::size_t>(nombre.size(), 13), ' ');
        texto += "  " + nombre + "  " + s.resumen + "\n";
    }
    return texto +
           "\nNúmeros siempre decimales y con punto (7.5, no 7,5). Estado de salida: 0 hecho; 2 "
           "argumento o parámetro inválido (no se lee ni escribe nada); 1 problema con un archivo "
           "de entrada o de salida (el mensaje nombra el archivo).";
}

}  // namespace

AnalisisCli analizarLineaComandos(const std::vector<std::string>& argumentos) {
    AnalisisCli analisis;
    OpcionesCli o;
    ParametrosCorrida& p = o.parametros;

    CLI::App app{
        "Pradelia: simula, día a día, un manchón de gramón dentro de un cultivo de maíz, soja "
        "o girasol y el agua del suelo. Lee weather.dat, soil.dat y coordenadas.dat del "
        "directorio de trabajo y escribe allí salida1.htm (y labranzas1.htm con labranzas). Los "
        "estudios de muchas temporadas son subcomandos: vea Subcomandos, al final.",
        "pradelia-cli"};
    // Must come before every add_option below so that all of them fall into the Spanish "Opciones"
    // group.
    ayudaEnCastellano(app);
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.add_option("--dir", o.directorio, "Directorio de trabajo (entradas y salidas)")
        ->type_name("DIR")
        ->capture_default_str();

    // Every run parameter from its catalogue row; numbers are kept as text and
    // read below by the same reader as the input files.
    const auto parametros = catalogoParametros();
    // Sized once, before any option is bound: CLI11 keeps references into textos, and later growth
    // would leave them dangling.
    std::vector<std::string> textos(parametros.size());
    // A plain bool array because add_flag needs a bool&, which std::vector<bool> cannot hand out.
    const auto marcas = std::make_unique<bool[]>(parametros.size());
    std::vector<CLI::Option*> opciones(parametros.size());
    for (std::size_t i = 0; i < parametros.size(); ++i) {
        const DescripcionParametro& d = parametros[i];
        const std::string nombre = std::string("--") + d.opcion;
        if (d.tipo == TipoParametro::Opcion) {
            opciones[i] = app.add_flag(nombre, marcas[i], ayuda(d));
            continue;
        }
        // Starting each text at the catalogue default lets capture_default_str show it in --help.
        // An option that is not given keeps this text, but it is not passed on below.
        textos[i] = d.defecto;
        opciones[i] = app.add_option(nombre, textos[i], ayuda(d))->capture_default_str();
        opciones[i]->type_name(d.tipo == TipoParametro::Eleccion ? "NOMBRE" : "NUM");
    }
    app.add_option("--suelo", o.suelo,
                   "Archivo de suelo en lugar de soil.dat del directorio de trabajo")
        ->type_name("ARCHIVO");
    app.add_option("--coordenadas", o.coordenadas,
                   "Archivo de manchones en lugar de coordenadas.dat del directorio de trabajo")
        ->type_name("ARCHIVO");
    app.add_flag(
        "--eco", o.eco,
        "Muestra los ecos de la corrida (perfil de suelo, coordenadas, líneas \"cambio: \")");
    app.add_option("--log", o.log,
                   "Escribe el registro de la corrida en ARCHIVO («-»: salida estándar)")
        ->type_name("ARCHIVO");
    app.add_option("--csv", o.csv,
                   "Escribe todas las series diarias en ARCHIVO («-»: salida estándar)")
        ->type_name("ARCHIVO");
    app.add_option("--images", o.imagenes,
                   "Escribe Image1.png, Image2.png, Image3.png e Image6.png en DIR")
        ->type_name("DIR");
    // Read as text and checked after parsing, so a bad seed gets this program's message rather
    // than CLI11's.
    std::string semilla;
    auto* opcionSemilla = app.add_option("--seed", semilla,
                                         "Semilla del generador pseudoaleatorio, entero de 0 a "
                                         "4294967295 (por defecto, el reloj)")
                              ->type_name("N");
    // Each --clima takes exactly one path. Several files need the option repeated, and stray words
    // become extras.
    app.add_option("--clima", o.clima,
                   "Fuente de clima en lugar de weather.dat: un archivo DSSAT (.WTH) o NASA POWER "
                   "(CSV diario), o una carpeta de archivos .WTH; se repite para varios archivos")
        ->type_name("RUTA")
        ->allow_extra_args(false);
    std::string anio;
    auto* opcionAnio = app.add_option("--anio", anio,
                                      "Año en que empieza la temporada (necesario si la fuente de "
                                      "--clima tiene más de un año)")
                           ->type_name("AÑO");
    app.add_option("--exportar-clima", o.exportarClima,
                   "Escribe en ARCHIVO el clima de la temporada como weather.dat («-»: salida "
                   "estándar) y termina sin correr")
        ->type_name("ARCHIVO");
    std::vector<std::string> coeficientes;
    app.add_option("--coef", coeficientes,
                   "Fija un coeficiente del modelo: NOMBRE=VALOR (se repite; --list-coefs los "
                   "lista con sus rangos)")
        ->type_name("NOMBRE=VALOR")
        ->allow_extra_args(false);
    app.add_option("--observados", o.observados,
                   "Compara la corrida con las observaciones de ARCHIVO (CSV) y escribe ajuste.csv "
                   "y pares.csv en el directorio de trabajo")
        ->type_name("ARCHIVO");
    app.add_flag("--version", o.version,
                 "Muestra la versión y el commit del que se construyó el programa, y termina");
    bool listar = false;
    app.add_flag("--list-outputs", listar,
                 "Lista las series diarias de --csv (nombre, unidad, significado) y termina");
    bool listarCoeficientes = false;
    app.add_flag("--list-coefs", listarCoeficientes,
                 "Lista los coeficientes del modelo (nombre, proceso, unidad, valor por defecto, "
                 "rango, significado) y termina");
    app.footer(pie());

    // CLI11's vector overload consumes arguments from the back, so they are handed over reversed.
    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend());
    try {
        app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
        std::ostringstream salida, error;
        // app.exit returns 0 for --help, whose text goes to salida. For a real failure, the
        // English text CLI11 wrote to error is dropped and replaced by the Spanish one.
        analisis.codigo = app.exit(e, salida, error) == 0 ? 0 : kSalidaArgumento;
        analisis.salida = salida.str();
        analisis.error = analisis.codigo == 0 ? error.str() : mensajeErrorCli(app, e);
        return analisis;
    }
    // The listings return without opciones, so the caller prints them and stops. When both flags
    // are given, only the outputs are listed.
    if (listar) {
        analisis.salida = listaSalidas();
        return analisis;
    }
    if (listarCoeficientes) {
        analisis.salida = listaCoeficientes();
        return analisis;
    }
    // --version returns before any parameter is converted, so it answers even beside an invalid
    // value.
    if (o.version) {
        analisis.opciones = std::move(o);
        return analisis;
    }

    // Returns a copy of analisis with status 2 and the option's name before the message.
    const auto rechazar = [&](const std::string& opcion, const std::string& mensaje) {
        analisis.codigo = kSalidaArgumento;
        analisis.error = opcion + ": " + mensaje + "\n";
        return analisis;
    };
    // What was given, by catalogue row; the record keeps its default for the rest.
    std::vector<std::optional<std::string>> dados(parametros.size());
    // A given flag becomes an empty text and a given option its own text; rows left empty keep the
    // defaults already in p. An option counts as given once CLI11 saw it, even when its value
    // equals the default.
    for (std::size_t i = 0; i < parametros.size(); ++i) {
        if (parametros[i].tipo == TipoParametro::Opcion) {
            if (marcas[i]) dados[i] = std::string();
        } else if (*opciones[i]) {
            dados[i] = textos[i];
        }
    }
    // Parameters are assigned first, then coefficients, seed and year. Each step stops at its
    // first error, so one problem is reported per invocation.
    if (std::string error = asignarTextosParametros(dados, p); !error.empty()) {
        analisis.codigo = kSalidaArgumento;
        analisis.error = error + "\n";
        return analisis;
    }
    for (const std::string& texto : coeficientes)
        if (std::string error = leerCoeficiente(texto, p.coef); !error.empty())
            return rechazar("--coef", error);
    // Only a given --seed is parsed; without it, o.semilla stays empty and main seeds from the
    // clock.
    if (*opcionSemilla) {
        std::uint32_t valor;
        if (!leerSemilla(semilla, valor))
            return rechazar("--seed",
                            "\"" + semilla + "\" no es un entero decimal de 0 a 4294967295");
        o.semilla = valor;
    }
    if (*opcionAnio) {
        int valor = 0;
        if (!aEntero(anio, valor)) return rechazar("--anio", "\"" + anio + "\" no es un año");
        // The year only chooses among the years of a --clima source, so it is refused without one,
        // after its text has passed as an integer.
        if (o.clima.empty())
            return rechazar("--anio",
                            "elige el año de la fuente de --clima; weather.dat no tiene años");
        o.anio = valor;
    }
    analisis.opciones = std::move(o);
    return analisis;
}

}  // namespace pradelia
