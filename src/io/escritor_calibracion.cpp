/*
 * Turns a calibration result into its output texts and queues them, each table with its schema
 * sidecar, into one write lot. Each Ajustable's position in the span indexes r.inicial, r.mejor
 * and every evaluation's valores, so every table lists the fitted names in that one order.
 * ajuste.csv reuses generarAjuste for the pairs before and after, joined under a single header
 * that starts with momento, and pares.csv holds only the pairs after. escribirCalibracion adds
 * files in a fixed order, stops at the first failure and leaves confirming the lot to the caller.
 */
#include "io/escritor_calibracion.h"

#include <charconv>
#include <cmath>

#include "io/escritor_ajuste.h"
#include "io/escritor_escenarios.h"
#include "io/lote_escritura.h"
#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

namespace {

std::string numero(double valor) {
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    return std::string(texto, fin);
}

// Every line but the header of a table, each with a first field.
std::string conPrimeraColumna(const std::string& tabla, std::string_view valor, bool cabecera) {
    // Each line is copied with a prefix; the header gets "momento" when cabecera is set and is
    // dropped otherwise. For "h\na\n" and valor "antes", cabecera gives "momento,h\nantes,a\n" and
    // no cabecera gives "antes,a\n".
    std::string salida;
    std::size_t inicio = 0;
    bool primera = true;
    while (inicio < tabla.size()) {
        const std::size_t fin = tabla.find('\n', inicio);
        const std::string linea = tabla.substr(inicio, fin - inicio);
        // A final line without a newline is still copied, and a trailing newline ends the loop
        // without adding an empty line.
        inicio = fin == std::string::npos ? tabla.size() : fin + 1;
        if (primera && !cabecera) {
            primera = false;
            continue;
        }
        salida += (primera ? std::string("momento") : std::string(valor)) + ',' + linea + '\n';
        primera = false;
    }
    return salida;
}

}  // namespace

std::vector<CampoTabla> camposCalibracion() {
    const std::string enUnidad = " (en la unidad del parámetro o coeficiente)";
    const std::string porFila = "según el nombre";  // each row its own name's unit
    return {{"nombre", "string", "Parámetro o coeficiente (coef.NOMBRE) ajustado", ""},
            {"inicial", "number", "Valor de la corrida de base" + enUnidad, porFila},
            {"mejor", "number", "Valor con el menor objetivo" + enUnidad, porFila},
            {"desde", "number", "Límite inferior de la búsqueda" + enUnidad, porFila},
            {"hasta", "number", "Límite superior de la búsqueda" + enUnidad, porFila},
            {"en_limite", "string",
             "\"desde\" o \"hasta\" si el mejor valor quedó en ese límite; si no, \"no\"", ""}};
}

std::vector<CampoTabla> camposTraza(std::span<const Ajustable> ajustables) {
    std::vector<CampoTabla> campos{
        {"evaluacion", "integer", "Número de la evaluación, en el orden en que se hicieron", ""},
        {"arranque", "integer", "Búsqueda local a la que pertenece (1 parte de la base)", ""},
        {"objetivo", "number", "RMSE de los errores estandarizados de todas las variables", ""}};
    // After the three fixed columns comes one column per fitted name, in generarTraza's order; the
    // unit comes from the scenario parameter catalogue and is empty when the name is not found
    // there.
    for (const Ajustable& a : ajustables) {
        const ParametroEscenario* p = buscarParametroEscenario(a.nombre);
        campos.push_back({a.nombre, "number", "Valor evaluado de " + a.nombre,
                          p ? std::string(p->unidad) : std::string()});
    }
    return campos;
}

std::string_view enLimite(const Ajustable& a, double valor) {
    // A value within a millionth of the interval of a bound is on it.
    const double margen = 1e-6 * (a.hasta - a.desde);
    if (valor <= a.desde + margen) return "desde";
    if (valor >= a.hasta - margen) return "hasta";
    return "no";
}

std::string generarTablaCalibracion(std::span<const Ajustable> ajustables,
                                    const ResultadoCalibracion& r) {
    std::string t = "nombre,inicial,mejor,desde,hasta,en_limite\n";
    // r.inicial and r.mejor are read at the ajustable's position i and need at least as many
    // entries as ajustables.
    for (std::size_t i = 0; i < ajustables.size(); ++i) {
        const Ajustable& a = ajustables[i];
        t += campoCsv(a.nombre) + ',' + numero(r.inicial[i]) + ',' + numero(r.mejor[i]) + ',' +
             numero(a.desde) + ',' + numero(a.hasta) + ',' + std::string(enLimite(a, r.mejor[i])) +
             '\n';
    }
    return t;
}

std::string generarTraza(std::span<const Ajustable> ajustables, const ResultadoCalibracion& r) {
    std::string t = "evaluacion,arranque,objetivo";
    for (const Ajustable& a : ajustables) t += ',' + campoCsv(a.nombre);
    t += '\n';
    // Evaluations are numbered from 1 in traza order, and each evaluation's values follow in the
    // ajustables' order to match the header.
    for (std::size_t e = 0; e < r.traza.size(); ++e) {
        const EvaluacionCalibracion& ev = r.traza[e];
        t += std::to_string(e + 1) + ',' + std::to_string(ev.arranque) + ',' + numero(ev.objetivo);
        for (const double v : ev.valores) t += ',' + numero(v);
        t += '\n';
    }
    return t;
}

std::string generarAjusteAntesDespues(const ResultadoCalibracion& r, const Observaciones& obs) {
    // Both halves use the columns of the pairs before; the despues header is dropped, so the file
    // has one header, then the antes rows, then the despues rows.
    return conPrimeraColumna(generarAjuste(r.paresAntes, obs), "antes", true) +
           conPrimeraColumna(generarAjuste(r.paresDespues, obs), "despues", false);
}

std::string generarValoresToml(std::span<const Ajustable> ajustables, const ResultadoCalibracion& r,
                               const std::string& origen) {
    std::string t = "# Valores calibrados con pradelia-cli calibrar " + origen +
                    "\n# objetivo: " + numero(r.objetivoInicial) + " con los valores de base, " +
                    numero(r.objetivoMejor) + " con estos.\n";
    // Run parameters under [parametros], coefficients under [coeficientes]
    // without their prefix: the tables of a parameter or scenario file.
    for (const bool coeficientes : {false, true}) {
        std::string tabla;
        for (std::size_t i = 0; i < ajustables.size(); ++i) {
            const std::string_view nombre = ajustables[i].nombre;
            if (nombre.starts_with(kPrefijoCoeficiente) != coeficientes) continue;
            tabla +=
                std::string(coeficientes ? nombre.substr(kPrefijoCoeficiente.size()) : nombre) +
                " = " + numero(r.mejor[i]) + '\n';
        }
        // A pass that matches no name adds nothing, not even its table header.
        if (!tabla.empty()) t += (coeficientes ? "[coeficientes]\n" : "[parametros]\n") + tabla;
    }
    return t;
}

const std::vector<std::string>& tablasCalibracion() {
    // Same order in which escribirCalibracion adds the files; the sidecars are not listed.
    static const std::vector<std::string> tablas{"calibracion.csv", "ajuste.csv", "pares.csv",
                                                 "traza.csv", "coeficientes.toml"};
    return tablas;
}

std::string escribirCalibracion(LoteEscritura& lote, const std::filesystem::path& dir,
                                std::span<const Ajustable> ajustables,
                                const ResultadoCalibracion& r, const Observaciones& obs,
                                const std::string& origen, const EsquemaTabla& procedencia) {
    std::string error;
    // Once error holds a message every later add is skipped, so the returned text names the first
    // file that failed.
    const auto agregar = [&](const char* nombre, const std::string& texto) {
        if (error.empty()) error = lote.agregar(dir / nombre, texto);
    };
    const auto agregarTabla = [&](const char* nombre, const std::string& texto,
                                  std::vector<CampoTabla> campos) {
        agregar(nombre, texto);
        // Each sidecar copies the provenance and replaces only its column list.
        EsquemaTabla esquema = procedencia;
        esquema.campos = std::move(campos);
        if (error.empty())
            error = lote.agregar(archivoEsquema(dir / nombre), generarEsquemaTabla(esquema));
    };
    // momento leads ajuste.csv's columns, followed by the columns generarAjuste writes for the
    // pairs before.
    std::vector<CampoTabla> camposAntesDespues{
        {"momento", "string", "\"antes\" (valores de base) o \"despues\" (calibrados)", ""}};
    for (CampoTabla& campo : camposAjuste(r.paresAntes.barrido))
        camposAntesDespues.push_back(std::move(campo));
    agregarTabla("calibracion.csv", generarTablaCalibracion(ajustables, r), camposCalibracion());
    agregarTabla("ajuste.csv", generarAjusteAntesDespues(r, obs), std::move(camposAntesDespues));
    agregarTabla("pares.csv", generarPares(r.paresDespues, obs),
                 camposPares(r.paresDespues.barrido));
    agregarTabla("traza.csv", generarTraza(ajustables, r), camposTraza(ajustables));
    // coeficientes.toml is the one file added without a sidecar.
    agregar("coeficientes.toml", generarValoresToml(ajustables, r, origen));
    return error;
}

}  // namespace pradelia
