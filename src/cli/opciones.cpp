#include "cli/opciones.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace pradelia {

namespace {

constexpr int kSalidaArgumento = 2;

// A number with the period; the whole text must be the number.
bool leerNumero(const std::string& texto, double& valor) {
    const char* inicio = texto.data();
    const char* fin = inicio + texto.size();
    if (inicio != fin && *inicio == '+') ++inicio;
    const auto [resto, error] = std::from_chars(inicio, fin, valor);
    return inicio != fin && error == std::errc() && resto == fin && std::isfinite(valor);
}

struct Campo {
    const char* opcion;
    const char* etiqueta;  // the label of the window's field
    std::string texto;
};

}  // namespace

AnalisisCli analizarLineaComandos(const std::vector<std::string>& argumentos) {
    AnalisisCli analisis;
    OpcionesCli o;
    ParametrosCorrida& p = o.parametros;

    CLI::App app{
        "Pradelia: simula, día a día, un manchón de gramón dentro de un cultivo de maíz, soja "
        "o girasol y el agua del suelo. Lee weather.dat, soil.dat y coordenadas.dat del "
        "directorio de trabajo y escribe allí salida1.htm (y labranzas1.htm con labranzas).",
        "pradelia-cli"};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    app.add_option("--dir", o.directorio, "Directorio de trabajo (entradas y salidas)")
        ->capture_default_str();

    Campo enteros[] = {
        {"--dia-ini", "Día Inicio Simulación (jul):", "304"},
        {"--dia-fin", "Día  Fin Siumulación (jul):", "40"},
        {"--fecha-siembra", "Fecha de siembra:", "305"},
        {"--dia-fin-exp", "Día Finalización expansión (DDS)", "98"},
        {"--dia-com-llen", "Día Comienzo Llenado (DDS)", "112"},
    };
    Campo reales[] = {
        {"--densidad", "Densidad (Pl/m2):", "7"},
        {"--espaciamiento", "Espaciamiento (cm):", "70"},
        {"--escala", "Escala", "10"},
        {"--radio-inicial", "Radio Inicial (cm)", "20"},
        {"--inicio-gramon", "Inicio Simulación Gramón (días):", "10"},
        {"--biomasa-aerea", "Biomasa Aérea (g)", "50"},
        {"--biomasa-subt", "Biomasa Subterránea (g)", "20"},
    };
    for (auto& campo : enteros)
        app.add_option(campo.opcion, campo.texto, std::string(campo.etiqueta) + " (entero; se trunca)")
            ->capture_default_str();
    for (auto& campo : reales)
        app.add_option(campo.opcion, campo.texto, campo.etiqueta)->capture_default_str();

    std::string cultivo = "maiz";
    app.add_option("--cultivo", cultivo, "Cultivo")
        ->check(CLI::IsMember({"maiz", "soja", "girasol"}))
        ->capture_default_str();
    bool sinAgua = false, sinCultivo = false, sinModeloGramon = false, grilla = false;
    app.add_flag("--sin-agua", sinAgua, "Sin \"Considerar Factor Agua\"");
    app.add_flag("--sin-cultivo", sinCultivo, "Sin \"Modelo Cultivo\"");
    app.add_flag("--sin-modelo-gramon", sinModeloGramon, "Sin \"Modelo Gramon\" (modo grilla)");
    app.add_flag("--grilla", grilla, "Modo grilla: manchones de coordenadas.dat");
    app.add_flag("--labranzas", p.labranzas, "Labranzas antes de la temporada (modo grilla)");
    app.add_option("--herram", p.herram, "Herramienta: 1 Cincel, 2 Rastra + rolo")
        ->check(CLI::IsMember({1, 2}))
        ->capture_default_str();
    app.add_option("--denso", p.denso, "Manchones: 1 Denso, 2 Ralo")
        ->check(CLI::IsMember({1, 2}))
        ->capture_default_str();
    app.add_flag("--emergencia", p.submodeloEmergencia, "Submodelo Emergencia (modo grilla)");
    app.add_option("--log", o.log, "Escribe el registro de la corrida en FILE ('-': salida estándar)");
    app.add_option("--csv", o.csv, "Escribe todas las series diarias en FILE ('-': salida estándar)");
    app.add_option("--images", o.imagenes, "Escribe Image1.png, Image2.png, Image3.png e Image6.png en DIR");
    std::uint32_t semilla = 0;
    auto* opcionSemilla = app.add_option("--seed", semilla, "Semilla del generador pseudoaleatorio (por defecto, el reloj)");
    app.add_option("--clima", o.clima,
                   "Fuente de clima en lugar de weather.dat: un archivo DSSAT (.WTH) o NASA POWER "
                   "(CSV diario), o una carpeta de archivos .WTH; se repite para varios archivos")
        ->allow_extra_args(false);
    std::string anio;
    auto* opcionAnio = app.add_option(
        "--anio", anio,
        "Año en que empieza la temporada (necesario si la fuente de --clima tiene más de un año)");
    app.add_option("--exportar-clima", o.exportarClima,
                   "Escribe en FILE el clima de la temporada como weather.dat ('-': salida "
                   "estándar) y termina sin correr");
    app.footer(
        "Estado de salida: 0 hecho; 2 argumento o parámetro inválido (no se lee ni escribe nada); "
        "1 problema con un archivo de entrada o de salida (el mensaje nombra el archivo).");

    std::vector<std::string> invertidos(argumentos.rbegin(), argumentos.rend());
    try {
        app.parse(invertidos);
    } catch (const CLI::ParseError& e) {
        std::ostringstream salida, error;
        analisis.codigo = app.exit(e, salida, error) == 0 ? 0 : kSalidaArgumento;
        analisis.salida = salida.str();
        analisis.error = error.str();
        return analisis;
    }

    const auto numero = [&](const Campo& campo, double& valor) {
        if (leerNumero(campo.texto, valor)) return true;
        analisis.codigo = kSalidaArgumento;
        analisis.error = std::string(campo.opcion) + ": \"" + campo.texto +
                         "\" no es un número válido para " + campo.etiqueta + "\n";
        return false;
    };
    int* destinosEnteros[] = {&p.diaIni, &p.diaFin, &p.fechaSiembra, &p.diaFinExp, &p.diaComLlen};
    for (std::size_t i = 0; i < std::size(enteros); ++i) {
        double valor;
        if (!numero(enteros[i], valor)) return analisis;
        const double truncado = std::trunc(valor);  // integer fields truncate toward zero
        if (std::fabs(truncado) > 1e9) {
            analisis.codigo = kSalidaArgumento;
            analisis.error = std::string(enteros[i].opcion) + ": " + enteros[i].etiqueta +
                             " está fuera de rango\n";
            return analisis;
        }
        *destinosEnteros[i] = static_cast<int>(truncado);
    }
    float* destinosReales[] = {&p.densidad,     &p.espaciamiento,        &p.escala,
                               &p.radioInicial, &p.inicioGramon,         &p.biomasaAereaInicial,
                               &p.biomasaSubtInicial};
    for (std::size_t i = 0; i < std::size(reales); ++i) {
        double valor;
        if (!numero(reales[i], valor)) return analisis;
        if (std::fabs(valor) > std::numeric_limits<float>::max()) {
            analisis.codigo = kSalidaArgumento;
            analisis.error = std::string(reales[i].opcion) + ": " + reales[i].etiqueta +
                             " está fuera de rango\n";
            return analisis;
        }
        *destinosReales[i] = static_cast<float>(valor);
    }
    p.cultivo = cultivo == "soja" ? Cultivo::Soja
                : cultivo == "girasol" ? Cultivo::Girasol
                                        : Cultivo::Maiz;
    p.considerarFactorAgua = !sinAgua;
    p.modeloCultivo = !sinCultivo;
    p.modeloGramon = !sinModeloGramon;
    p.sinGrilla = !grilla;
    if (*opcionSemilla) o.semilla = semilla;
    if (*opcionAnio) {
        int valor = 0;
        const auto [resto, error] = std::from_chars(anio.data(), anio.data() + anio.size(), valor);
        if (anio.empty() || error != std::errc() || resto != anio.data() + anio.size()) {
            analisis.codigo = kSalidaArgumento;
            analisis.error = "--anio: \"" + anio + "\" no es un año\n";
            return analisis;
        }
        if (o.clima.empty()) {
            analisis.codigo = kSalidaArgumento;
            analisis.error = "--anio: elige el año de la fuente de --clima; weather.dat no tiene años\n";
            return analisis;
        }
        o.anio = valor;
    }
    analisis.opciones = std::move(o);
    return analisis;
}

}  // namespace pradelia
