/*
 * Turns CLI11's parse failures into Spanish messages and relabels its help text. mensajeErrorCli
 * sorts each error by its CLI11 exception type, takes the option's name from the English text
 * where it needs one, and for leftover dashed words suggests the closest long option of the same
 * app through masParecido. ayudaEnCastellano has to run before options are added, because the
 * group it sets reaches only later ones.
 */
#include "cli/mensajes_cli.h"

#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

namespace {

// Every long option of app, with its dashes.
std::vector<std::string> nombresOpciones(const CLI::App& app) {
    // This is the suggestion pool, so only long names are ever offered; short names such as -h are
    // not.
    std::vector<std::string> nombres;
    for (const CLI::Option* o : app.get_options())
        for (const std::string& n : o->get_lnames()) nombres.push_back("--" + n);
    return nombres;
}

// The option CLI11 names at the start of its message ("--densidad: …").
std::string opcionDelMensaje(const std::string& texto) {
    // The name runs from the first "--" up to the next colon, space or equals sign:
    // "--densidad=abc: …" gives "--densidad". With no "--", the empty result makes callers fall
    // back to a generic subject.
    const auto inicio = texto.find("--");
    if (inicio == std::string::npos) return {};
    const auto fin = texto.find_first_of(": =", inicio);
    return texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
}

std::string ayuda(const CLI::App& app) {
    return " (vea " + app.get_name() + " --help)";
}

}  // namespace

void ayudaEnCastellano(CLI::App& app) {
    const auto formato = app.get_formatter();
    formato->label("Usage", "Uso");
    formato->label("OPTIONS", "OPCIONES");
    formato->label("Options", "Opciones");
    // The group under which --help lists the options added from here on.
    app.option_defaults()->group("Opciones");
    formato->label("Positionals", "Argumentos");
    formato->label("SUBCOMMAND", "SUBCOMANDO");
    formato->label("REQUIRED", "OBLIGATORIO");
    formato->label("TEXT", "TEXTO");
    formato->label("UINT", "N");
    formato->label("Excludes", "Excluye");
    formato->label("Needs", "Necesita");
}

std::string masParecido(std::string_view nombre, const std::vector<std::string>& candidatos) {
    // The views point into candidatos, which outlives the call, so they stay valid while
    // nombreMasParecido reads them.
    const std::vector<std::string_view> vistas(candidatos.begin(), candidatos.end());
    return nombreMasParecido(nombre, vistas);
}

std::string mensajeErrorCli(const CLI::App& app, const CLI::ParseError& e) {
    // Help requests reach here through the same exception path but are not failures; the empty
    // text lets the caller print nothing as an error.
    if (dynamic_cast<const CLI::CallForHelp*>(&e) || dynamic_cast<const CLI::CallForAllHelp*>(&e))
        return {};
    const std::string texto = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        const auto nombres = nombresOpciones(app);
        std::string mensaje;
        bool trasDesconocida = false;  // the next word is the unknown option's value
        // An unknown option swallows the next bare word as its value. With "--densida 7",
        // --densida gets a message and 7 none, while "--densida=7" carries its value, so the
        // following word is judged on its own.
        for (const std::string& extra : app.remaining()) {
            if (trasDesconocida && extra.rfind("-", 0) != 0) {
                trasDesconocida = false;
                continue;
            }
            trasDesconocida = extra.rfind("-", 0) == 0 && extra.find('=') == std::string::npos;
            if (extra.rfind("-", 0) == 0) {
                const std::string opcion = extra.substr(0, extra.find('='));
                mensaje += opcion + ": opción desconocida; ¿quiso decir " +
                           masParecido(opcion, nombres) + "?" + ayuda(app) + "\n";
            } else {
                mensaje += "\"" + extra +
                           "\": argumento de más; cada opción toma a lo sumo un valor y las "
                           "opciones empiezan con --" +
                           ayuda(app) + "\n";
            }
        }
        return mensaje.empty() ? "Argumentos de más." + ayuda(app) + "\n" : mensaje;
    }
    const std::string opcion = opcionDelMensaje(texto);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // CLI11's text mentions "flag" when a value was given to a switch; any other mismatch is
        // read as a missing value.
        if (texto.find("flag") != std::string::npos)
            return (opcion.empty() ? "Una opción" : opcion) + ": no lleva valor.\n";
        return (opcion.empty() ? "Una opción" : opcion) + ": falta su valor.\n";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&e) ||
        dynamic_cast<const CLI::ValidationError*>(&e)) {
        if (texto.find("flag") != std::string::npos ||
            texto.find("true/false") != std::string::npos)
            return (opcion.empty() ? "Una opción" : opcion) + ": no lleva valor.\n";
        // The rejected value is what follows the last "= " of the English text; without one, the
        // message names no value.
        const auto igual = texto.rfind("= ");
        const std::string valor =
            igual == std::string::npos ? "" : " \"" + texto.substr(igual + 2) + "\"";
        return (opcion.empty() ? "Un valor" : opcion) + ": valor no válido" + valor + ayuda(app) +
               ".\n";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e))
        return (opcion.empty() ? "Falta un argumento" : opcion + ": falta") + ayuda(app) + ".\n";
    return "Argumentos no válidos" + ayuda(app) + ".\n";
}

}  // namespace pradelia
