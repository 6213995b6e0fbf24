/*
 * Reads a calibration TOML file into an ArchivoCalibracion. leer checks every key and value, and
 * fallar reports each refusal at its place in the file. analizarCalibracion turns the named
 * variable weights into a vector indexed by variable. prepararAjustables then checks each name to
 * fit against the scenario's parameters and the scenario file's factors. For each accepted name it
 * builds a bounded entry with its current value and a setter that writes into the set's base
 * scenario.
 */
#include "io/lector_calibracion.h"

#include <algorithm>
#include <cmath>

#include "io/archivo_estudio.h"
#include "io/lectura_toml.h"
#include "model/ajuste/observaciones.h"
#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

namespace {

namespace fs = std::filesystem;

// The only top-level keys accepted; any other key is refused with this list of names.
constexpr std::string_view kClaves[] = {"escenarios",   "metodo",  "arranques",
                                        "evaluaciones", "semilla", "objetivo",
                                        "tolerancia",   "ajustar", "variables"};
constexpr std::string_view kMetodos[] = {"bobyqa", "nelder-mead"};
constexpr std::string_view kObjetivos[] = {"rmse-estandarizado"};
constexpr std::string_view kLimites[] = {"desde", "hasta"};
// Upper bounds for arranques and evaluaciones; both have a lower bound of 1.
constexpr std::int64_t kMaxArranques = 1000;
constexpr std::int64_t kMaxEvaluaciones = 1'000'000;

// value_exact takes only TOML integers, so 3.0 or "3" is refused. Both bounds are inclusive.
std::int64_t entero(const toml::node& nodo, std::string_view nombre, std::int64_t minimo,
                    std::int64_t maximo) {
    const auto valor = nodo.value_exact<std::int64_t>();
    if (!valor || *valor < minimo || *valor > maximo)
        fallar(nodo.source(), "\"" + std::string(nombre) + "\" debe ser un entero de " +
                                  std::to_string(minimo) + " a " + std::to_string(maximo) + ".");
    return *valor;
}

// value<double> also takes integers, so 5 reads as 5.0. Booleans are refused, as are values that
// are not finite.
double numero(const toml::node& nodo, std::string_view nombre) {
    const auto valor = nodo.value<double>();
    if (!valor || !std::isfinite(*valor) || nodo.is_boolean())
        fallar(nodo.source(), "\"" + std::string(nombre) + "\" debe ser un número.");
    return *valor;
}

// The message calls the value "Método" only for metodo; any other name is called "Objetivo".
std::string texto(const toml::node& nodo, std::string_view nombre,
                  std::span<const std::string_view> permitidos) {
    const auto valor = nodo.value_exact<std::string>();
    if (!valor) fallar(nodo.source(), "\"" + std::string(nombre) + "\" debe ir entre comillas.");
    if (std::find(permitidos.begin(), permitidos.end(), *valor) == permitidos.end())
        fallar(nodo.source(),
               desconocido(nombre == "metodo" ? "Método" : "Objetivo", *valor, permitidos));
    return *valor;
}

void leer(const toml::table& raiz, ArchivoCalibracion& a) {
    // Every top-level key is checked before any value is read.
    for (auto&& [clave, nodo] : raiz)
        if (std::find(std::begin(kClaves), std::end(kClaves), clave.str()) == std::end(kClaves))
            fallar(clave.source(), desconocido("Nombre", clave.str(), kClaves));
    const toml::node* escenarios = raiz.get("escenarios");
    if (!escenarios)
        fallar(raiz.source(),
               "Falta \"escenarios\": el archivo de escenarios con el clima, los años, el suelo y "
               "los parámetros de las temporadas observadas.");
    const auto ruta = escenarios->value_exact<std::string>();
    if (!ruta || ruta->empty())
        fallar(escenarios->source(), "\"escenarios\" debe ser una ruta entre comillas.");
    // A relative path is resolved from the calibration file's folder. Example: "esc.toml" in
    // /datos/cal.toml becomes /datos/esc.toml.
    const fs::path p = fs::u8path(*ruta);
    a.escenarios = p.is_absolute() ? p : a.archivo.parent_path() / p;
    a.lugarEscenarios = lugarDe(escenarios->source());
    OpcionesCalibracion& o = a.opciones;
    // Only two values get past texto, so anything other than "bobyqa" means Nelder-Mead.
    if (const auto* n = raiz.get("metodo"))
        o.metodo = texto(*n, "metodo", kMetodos) == "bobyqa" ? MetodoCalibracion::Bobyqa
                                                             : MetodoCalibracion::NelderMead;
    // Only one objective is accepted, so the value is checked but not stored.
    if (const auto* n = raiz.get("objetivo")) texto(*n, "objetivo", kObjetivos);
    if (const auto* n = raiz.get("arranques"))
        o.arranques = static_cast<unsigned>(entero(*n, "arranques", 1, kMaxArranques));
    if (const auto* n = raiz.get("evaluaciones"))
        o.evaluaciones = static_cast<unsigned>(entero(*n, "evaluaciones", 1, kMaxEvaluaciones));
    if (const auto* n = raiz.get("semilla"))
        o.semilla = static_cast<std::uint32_t>(entero(*n, "semilla", 0, UINT32_MAX));
    // Both ends of the tolerance range are excluded: 0 and 1 are refused.
    if (const auto* n = raiz.get("tolerancia")) {
        o.toleranciaRelativa = numero(*n, "tolerancia");
        if (o.toleranciaRelativa <= 0 || o.toleranciaRelativa >= 1)
            fallar(n->source(), "\"tolerancia\" debe ser mayor que 0 y menor que 1.");
    }
    const toml::table* ajustar = raiz.get("ajustar") ? raiz.get("ajustar")->as_table() : nullptr;
    if (!ajustar || ajustar->empty())
        fallar(ajustar ? ajustar->source() : raiz.source(),
               "Falta la tabla [ajustar]: los nombres a calibrar, cada uno con { desde = ..., "
               "hasta = ... }.");
    // coef.NAME written without quotes is a dotted key: a table "coef" of
    // names; both spellings name the same coefficients.
    std::vector<std::pair<std::string, const toml::node*>> nombres;
    std::vector<toml::source_region> lugares;
    for (auto&& [clave, nodo] : *ajustar) {
        const toml::table* interior = nodo.as_table();
        // A dotted key coef.NAME gives coef a table whose entries are themselves bound tables. If
        // the first entry of coef is not a table, coef is taken as an ordinary name with its own
        // bounds.
        if (clave.str() == "coef" && interior && !interior->empty() &&
            interior->begin()->second.is_table()) {
            for (auto&& [k, v] : *interior) {
                nombres.emplace_back("coef." + std::string(k.str()), &v);
                lugares.push_back(k.source());
            }
        } else {
            nombres.emplace_back(std::string(clave.str()), &nodo);
            lugares.push_back(clave.source());
        }
    }
    std::vector<std::string> soloNombres;
    for (const auto& n : nombres) soloNombres.push_back(n.first);
    // Duplicates are checked over the full names, so "coef.X" written once quoted and once dotted
    // is caught.
    rechazarNombresRepetidos(soloNombres, lugares);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const std::string& nombre = nombres[i].first;
        const toml::node& nodo = *nombres[i].second;
        const toml::table* limites = nodo.as_table();
        if (!limites)
            fallar(nodo.source(), "\"" + nombre + "\" debe ser { desde = ..., hasta = ... }.");
        // Only desde and hasta may appear inside the bounds of a name.
        for (auto&& [k, v] : *limites)
            if (k.str() != "desde" && k.str() != "hasta")
                fallar(k.source(), desconocido("Nombre", k.str(), kLimites));
        const toml::node* desde = limites->get("desde");
        const toml::node* hasta = limites->get("hasta");
        if (!desde || !hasta)
            fallar(nodo.source(), "\"" + nombre + "\" necesita \"desde\" y \"hasta\".");
        NombreAjustable n{nombre, numero(*desde, "desde"), numero(*hasta, "hasta"),
                          lugarDe(lugares[i])};
        // Equal bounds are refused: desde 2 with hasta 2 fails. A value that is not a number for
        // either bound is refused by numero.
        if (!(n.desde < n.hasta))
            fallar(hasta->source(), "\"hasta\" debe ser mayor que \"desde\".");
        a.ajustar.push_back(std::move(n));
    }
    // toml++ keeps a table's keys sorted; the file's order is the user's.
    std::sort(a.ajustar.begin(), a.ajustar.end(), [](const auto& x, const auto& y) {
        return std::pair(x.lugar.linea, x.lugar.columna) <
               std::pair(y.lugar.linea, y.lugar.columna);
    });
    if (const toml::node* variables = raiz.get("variables")) {
        const toml::table* tabla = variables->as_table();
        if (!tabla) fallar(variables->source(), "\"variables\" debe ser una tabla de pesos.");
        const auto nombres = nombresVariables();
        for (auto&& [clave, nodo] : *tabla) {
            if (!buscarVariable(clave.str()))
                fallar(clave.source(), desconocido("Variable", clave.str(), nombres));
            const double peso = numero(nodo, clave.str());
            // A weight of 0 is accepted; only negative weights are refused.
            if (peso < 0) fallar(nodo.source(), "Un peso debe ser 0 o más.");
            a.variables.emplace_back(std::string(clave.str()), peso);
            a.lugarVariables.push_back(lugarDe(clave.source()));
        }
    }
}

}  // namespace

std::string ArchivoCalibracion::en(LugarArchivo lugar) const {
    return enArchivo(archivo, lugar);
}

LecturaCalibracion analizarCalibracion(std::string_view texto, const fs::path& archivo) {
    LecturaCalibracion lectura;
    ArchivoCalibracion a;
    a.archivo = archivo;
    lectura.error = analizarToml(texto, archivo, [&](const toml::table& raiz) { leer(raiz, a); });
    if (!lectura.error.empty()) return lectura;
    // Once any variable is named, every variable not named gets weight 0. When none is named,
    // pesos keeps its default.
    std::vector<double>& pesos = a.opciones.pesos;
    if (!a.variables.empty()) {
        pesos.assign(numVariablesObservables(), 0);
        // buscarVariable already accepted each of these names in leer, so the dereference has a
        // value.
        for (const auto& [nombre, peso] : a.variables) pesos[*buscarVariable(nombre)] = peso;
    }
    lectura.archivo = std::move(a);
    return lectura;
}

LecturaCalibracion leerCalibracion(const fs::path& archivo) {
    std::string error;
    const std::optional<std::string> texto = cargarArchivoEstudio(archivo, error);
    if (!texto) return {std::nullopt, error};
    return analizarCalibracion(*texto, archivo);
}

std::string prepararAjustables(const ArchivoCalibracion& a, const ConjuntoEscenarios& c,
                               std::vector<Ajustable>& ajustables) {
    // The output is cleared first; when a name is refused, it holds only the names accepted before
    // it.
    ajustables.clear();
    // Only the numeric parameters and the coefficients are listed as candidates in the message for
    // an unknown name.
    std::vector<std::string_view> conocidos;
    for (const auto& p : parametrosEscenario())
        if (p.tipo != TipoParametro::Opcion && p.tipo != TipoParametro::Eleccion)
            conocidos.push_back(p.nombre);
    for (const auto& p : coeficientesEscenario()) conocidos.push_back(p.nombre);
    for (const NombreAjustable& n : a.ajustar) {
        const ParametroEscenario* p = buscarParametroEscenario(n.nombre);
        if (!p || p->tipo == TipoParametro::Opcion || p->tipo == TipoParametro::Eleccion)
            return a.en(n.lugar) + desconocido("Nombre a ajustar", n.nombre, conocidos);
        // The season's bounds define what was observed, so they are never fitted.
        if (n.nombre == "dia-ini" || n.nombre == "dia-fin")
            return a.en(n.lugar) + "\"" + n.nombre +
                   "\" marca la temporada que se observó; no se ajusta.";
        // A name that the scenario file already varies as a factor cannot also be fitted.
        for (const Factor& f : c.factores)
            if (f.nombre == n.nombre)
                return a.en(n.lugar) + "\"" + n.nombre +
                       "\" es un factor del archivo de escenarios; no puede también ajustarse.";
        // When the minimum is excluded, desde must lie strictly above it. Example: with a minimum
        // of 0, desde 0 is refused, while desde 0.1 is accepted.
        const bool fuera = n.desde < p->minimo || n.hasta > p->maximo ||
                           (p->minimoExcluido && n.desde <= p->minimo);
        if (fuera)
            return a.en(n.lugar) + "los límites de \"" + n.nombre + "\" deben caer en su rango (" +
                   p->rango() + ").";
        // The start value is read from the set's base scenario. The setter captures the parameter
        // descriptor and writes into whatever set it is later given.
        ajustables.push_back({n.nombre, n.desde, n.hasta, p->leer(c.base),
                              [p](ConjuntoEscenarios& conjunto, double valor) {
                                  p->asignar(conjunto.base, valor);
                              }});
    }
    return {};
}

}  // namespace pradelia
