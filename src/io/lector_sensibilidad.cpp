/*
 * Builds an ArchivoSensibilidad from TOML text in two parses. analizarEscenarios first reads the
 * base scenario file, given kTabla. analizarToml then parses the same text again, and leerEstudio
 * reads the [sensibilidad] table into the study. Each helper calls fallar with the offending
 * node's source position at the first bad value, and the resulting error comes back as
 * analizarToml's string. Inside leerEstudio the order matters: metodo comes first because reading
 * muestras and the Sobol factor limit depend on it, and the design size is checked only once
 * factors and muestras are both known.
 */
#include "io/lector_sensibilidad.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "io/archivo_estudio.h"
#include "io/lectura_toml.h"

namespace pradelia {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTabla = "sensibilidad";
// The only keys allowed in [sensibilidad]; soloClaves refuses any other.
constexpr std::string_view kClaves[] = {"metodo",   "factores", "resultados",
                                        "muestras", "semilla",  "anios"};
constexpr std::string_view kMetodos[] = {"morris", "sobol"};
constexpr std::string_view kModosAnios[] = {"juntos", "por-anio"};
constexpr std::string_view kClavesRango[] = {"desde", "hasta"};
constexpr std::string_view kClavesMorris[] = {"trayectorias", "niveles"};
constexpr int kNivelesMorris = 4;
// Upper bound, inclusive, for the Morris niveles value.
constexpr std::int64_t kMaxNiveles = 1000;
// Boost's Sobol sequence has 3667 dimensions; Saltelli's scheme takes two per factor.
constexpr std::size_t kMaxFactoresSobol = 1833;

// Every key of t must be one of claves; otherwise the error, placed at the key, comes from
// desconocido with the valid names.
void soloClaves(const toml::table& t, std::span<const std::string_view> claves) {
    for (auto&& [clave, valor] : t)
        if (std::find(claves.begin(), claves.end(), clave.str()) == claves.end())
            fallar(clave.source(), desconocido("Nombre", clave.str(), claves));
}

// Only a TOML string is accepted, not another type, and it must be one of validos; the chosen text
// is returned.
std::string texto(const toml::node& nodo, std::string_view nombre,
                  std::span<const std::string_view> validos) {
    const auto t = nodo.value_exact<std::string>();
    if (!t)
        fallar(nodo.source(), "\"" + std::string(nombre) + "\" debe ser un texto entre comillas.");
    if (std::find(validos.begin(), validos.end(), *t) == validos.end())
        fallar(nodo.source(), desconocido("Valor de \"" + std::string(nombre) + "\"", *t, validos));
    return *t;
}

// value_exact refuses floats, so 3.0 fails where 3 passes; both bounds are inclusive.
std::int64_t entero(const toml::node& nodo, std::string_view nombre, std::int64_t minimo,
                    std::int64_t maximo) {
    const auto v = nodo.value_exact<std::int64_t>();
    if (!v || *v < minimo || *v > maximo)
        fallar(nodo.source(), "\"" + std::string(nombre) + "\" debe ser un entero entre " +
                                  std::to_string(minimo) + " y " + std::to_string(maximo) + ".");
    return *v;
}

// A value of factor f's parameter, checked against the catalogue's range.
double valorDe(const toml::node& nodo, const FactorSensibilidad& f) {
    const ParametroEscenario& p = *f.parametro;
    // Option parameters take true or false, stored as 1 or 0; a number is refused for them.
    if (p.tipo == TipoParametro::Opcion) {
        if (const auto si = nodo.value_exact<bool>()) return *si ? 1 : 0;
        fallar(nodo.source(), "\"" + f.nombre + "\" toma true o false.");
    }
    if (!nodo.is_number()) fallar(nodo.source(), "\"" + f.nombre + "\" debe ser un número.");
    // value<double> accepts integers and floats alike, so both 5 and 5.0 are read as 5.
    const double v = nodo.value<double>().value_or(0);
    if (!std::isfinite(v)) fallar(nodo.source(), "\"" + f.nombre + "\" debe ser un número finito.");
    // An Entero parameter accepts 5.0 but rejects 5.5.
    if (p.tipo == TipoParametro::Entero && v != std::trunc(v))
        fallar(nodo.source(), "\"" + f.nombre + "\" debe ser entero, no " + textoNumero(v) + ".");
    // Both ends are inclusive unless minimoExcluido is set, which also refuses minimo itself: with
    // minimo 0 excluded, 0 fails and 0.001 passes.
    if (v < p.minimo || (p.minimoExcluido && v <= p.minimo) || v > p.maximo) {
        std::string_view etiqueta = p.etiqueta;
        // A trailing colon is dropped from the label so it reads well in the message.
        if (etiqueta.ends_with(':')) etiqueta.remove_suffix(1);
        fallar(nodo.source(), "\"" + f.nombre + "\" = " + textoNumero(v) +
                                  " está fuera del rango de " + std::string(etiqueta) + ": " +
                                  p.rango() +
                                  (p.unidad.empty() ? "" : " " + std::string(p.unidad)) + ".");
    }
    return v;
}

void leerRangoFactor(const toml::node& nodo, FactorSensibilidad& f) {
    // The list form fills valores with at least two checked values and leaves desde and hasta
    // unset. The table form is refused for Option parameters, which can only be listed.
    if (const toml::array* lista = nodo.as_array()) {
        if (lista->size() < 2)
            fallar(nodo.source(), "El factor \"" + f.nombre + "\" necesita al menos dos valores.");
        for (const toml::node& v : *lista) f.valores.push_back(valorDe(v, f));
        return;
    }
    const toml::table* rango = nodo.as_table();
    if (!rango || f.parametro->tipo == TipoParametro::Opcion)
        fallar(nodo.source(), "El factor \"" + f.nombre +
                                  "\" necesita un rango { desde = …, hasta = … }" +
                                  " o una lista de valores.");
    soloClaves(*rango, kClavesRango);
    const toml::node* desde = rango->get("desde");
    const toml::node* hasta = rango->get("hasta");
    if (!desde || !hasta)
        fallar(nodo.source(), "El rango de \"" + f.nombre + "\" necesita \"desde\" y \"hasta\".");
    f.desde = valorDe(*desde, f);
    f.hasta = valorDe(*hasta, f);
    // The negated comparison also refuses equal ends, so desde = 2, hasta = 2 fails.
    if (!(f.hasta > f.desde))
        fallar(hasta->source(), "\"hasta\" (" + textoNumero(f.hasta) +
                                    ") debe ser mayor que \"desde\" (" + textoNumero(f.desde) +
                                    ").");
}

// Parameters first, then coefficients; these names are offered when a factor is unknown.
std::vector<std::string_view> nombresFactores() {
    std::vector<std::string_view> nombres;
    for (const auto& p : parametrosEscenario()) nombres.push_back(p.nombre);
    for (const auto& p : coeficientesEscenario()) nombres.push_back(p.nombre);
    return nombres;
}

void leerFactores(const toml::node& nodo, EstudioSensibilidad& e) {
    const toml::table* tabla = nodo.as_table();
    if (!tabla) fallar(nodo.source(), "\"factores\" debe ser una tabla [sensibilidad.factores].");
    // Coefficient entries get kPrefijoCoeficiente before lookup, so parameters and coefficients go
    // through the same buscarParametroEscenario.
    const std::vector<EntradaFactor> enOrden = factoresEnOrden(*tabla);
    if (enOrden.empty()) fallar(nodo.source(), "No hay factores en [sensibilidad.factores].");
    const auto nombres = nombresFactores();
    for (const auto& [clave, valor, coeficiente] : enOrden) {
        FactorSensibilidad f;
        f.nombre = (coeficiente ? std::string(kPrefijoCoeficiente) : std::string()) +
                   std::string(clave->str());
        f.parametro = buscarParametroEscenario(f.nombre);
        // An unknown prefixed name gets the coefficient-specific message rather than the parameter
        // list.
        if (!f.parametro && f.nombre.starts_with(kPrefijoCoeficiente))
            fallar(clave->source(), mensajeCoeficienteDesconocido(std::string_view(f.nombre).substr(
                                        kPrefijoCoeficiente.size())));
        if (!f.parametro) fallar(clave->source(), desconocido("Parámetro", f.nombre, nombres));
        // Each new factor is compared with every factor already added, so a repeated name fails at
        // its second key.
        for (const auto& otro : e.factores)
            if (otro.nombre == f.nombre)
                fallar(clave->source(), "El factor \"" + f.nombre + "\" está repetido.");
        leerRangoFactor(*valor, f);
        e.factores.push_back(std::move(f));
    }
}

// Results are stored as indices into resultadosTemporada(), in file order; a repeated name is
// refused.
void leerResultados(const toml::node& nodo, EstudioSensibilidad& e) {
    const toml::array* lista = nodo.as_array();
    if (!lista || lista->empty())
        fallar(nodo.source(),
               "\"resultados\" debe ser una lista de resultados de temporada "
               "(pradelia-cli escenarios --list-outputs).");
    std::vector<std::string_view> nombres;
    for (const auto& r : resultadosTemporada()) nombres.push_back(r.nombre);
    for (const toml::node& elemento : *lista) {
        const auto nombre = elemento.value_exact<std::string>();
        if (!nombre) fallar(elemento.source(), "Un resultado es un nombre entre comillas.");
        const auto it = std::find(nombres.begin(), nombres.end(), *nombre);
        if (it == nombres.end())
            fallar(elemento.source(), desconocido("Resultado", *nombre, nombres));
        const auto i = static_cast<std::size_t>(it - nombres.begin());
        if (std::find(e.resultados.begin(), e.resultados.end(), i) != e.resultados.end())
            fallar(elemento.source(), "El resultado \"" + *nombre + "\" está repetido.");
        e.resultados.push_back(i);
    }
}

// The position is stored before any check, so later warnings and the design-size message can point
// at muestras.
void leerMuestras(const toml::node& nodo, ArchivoSensibilidad& a) {
    EstudioSensibilidad& e = a.estudio;
    a.lugarMuestras = lugarDe(nodo.source());
    // With Sobol, muestras is a plain integer of at least 2, capped at kMaxValoresDiseno. A value
    // that is not a power of two only warns: 1024 & 1023 is 0, but 1000 & 999 is not.
    if (e.metodo == MetodoSensibilidad::Sobol) {
        if (!nodo.is_integer())
            fallar(nodo.source(),
                   "Con \"sobol\", \"muestras\" es el tamaño N de la muestra base, "
                   "un entero (mejor una potencia de dos: 256, 1024, …).");
        const auto n = nodo.value_exact<std::int64_t>().value_or(0);
        if (n < 2)
            fallar(nodo.source(), "\"muestras\" = " + std::to_string(n) +
                                      " no alcanza: Sobol necesita al menos 2 filas base.");
        e.muestras = static_cast<std::size_t>(std::min<std::int64_t>(n, kMaxValoresDiseno));
        if ((n & (n - 1)) != 0)
            a.avisos.push_back(a.escenarios.en(a.lugarMuestras) +
                               "\"muestras\" = " + std::to_string(n) +
                               " no es una potencia de dos: la secuencia de Sobol reparte mejor "
                               "los puntos con 2^m filas base.");
        return;
    }
    // With Morris, muestras is either the integer r or a table with trayectorias and an optional
    // niveles; without niveles, e.niveles keeps its existing value.
    const toml::node* trayectorias = &nodo;
    if (const toml::table* t = nodo.as_table()) {
        soloClaves(*t, kClavesMorris);
        trayectorias = t->get("trayectorias");
        if (!trayectorias)
            fallar(nodo.source(), "Con \"morris\", \"muestras\" necesita \"trayectorias\".");
        if (const toml::node* niveles = t->get("niveles"))
            e.niveles = static_cast<int>(entero(*niveles, "niveles", 2, kMaxNiveles));
    }
    const auto r = trayectorias->value_exact<std::int64_t>();
    if (!r)
        fallar(trayectorias->source(),
               "Con \"morris\", \"muestras\" es el número de trayectorias r (un entero) o "
               "{ trayectorias = r, niveles = p }.");
    if (*r < 2)
        fallar(trayectorias->source(),
               "Morris necesita al menos 2 trayectorias (r = " + std::to_string(*r) +
                   "): con una sola no hay dispersión de los efectos.");
    e.muestras = static_cast<std::size_t>(std::min<std::int64_t>(*r, kMaxValoresDiseno));
}

void leerEstudio(const toml::table& raiz, ArchivoSensibilidad& a) {
    // A top-level [factores] is refused with a pointer to [sensibilidad.factores].
    if (const toml::node* factores = raiz.get("factores"))
        fallar(factores->source(),
               "Un estudio de sensibilidad lleva sus factores en "
               "[sensibilidad.factores], no en [factores].");
    const toml::node* nodo = raiz.get(kTabla);
    const toml::table* tabla = nodo ? nodo->as_table() : nullptr;
    if (!tabla)
        fallar(nodo ? nodo->source() : raiz.source(),
               "Falta la tabla [sensibilidad] con \"metodo\", \"factores\", \"resultados\" y "
               "\"muestras\".");
    soloClaves(*tabla, kClaves);
    EstudioSensibilidad& e = a.estudio;
    const toml::node* metodo = tabla->get("metodo");
    if (!metodo) fallar(tabla->source(), "Falta \"metodo\": \"morris\" o \"sobol\".");
    // texto has already refused anything other than "morris" or "sobol", so every other value here
    // is Morris.
    e.metodo = texto(*metodo, "metodo", kMetodos) == "sobol" ? MetodoSensibilidad::Sobol
                                                             : MetodoSensibilidad::Morris;
    const toml::node* factores = tabla->get("factores");
    if (!factores) fallar(tabla->source(), "Faltan los factores: [sensibilidad.factores].");
    leerFactores(*factores, e);
    // Two dimensions per factor: 1833 factors need 3666 of the 3667 available.
    if (e.metodo == MetodoSensibilidad::Sobol && e.factores.size() > kMaxFactoresSobol)
        fallar(factores->source(),
               "Sobol admite hasta " + std::to_string(kMaxFactoresSobol) + " factores.");
    const toml::node* resultados = tabla->get("resultados");
    if (!resultados)
        fallar(tabla->source(), "Falta \"resultados\": los resultados de temporada a analizar.");
    leerResultados(*resultados, e);
    const toml::node* muestras = tabla->get("muestras");
    if (!muestras) fallar(tabla->source(), "Falta \"muestras\": el tamaño del estudio.");
    leerMuestras(*muestras, a);
    // Dividing the product back detects size_t overflow; the divisor is nonzero because
    // leerFactores refuses an empty table. For example, 100000 points of 300 factors gives
    // 30,000,000 values, above the 20,000,000 limit.
    const std::size_t valores = e.nPuntos() * e.factores.size();
    if (valores / e.factores.size() != e.nPuntos() || valores > kMaxValoresDiseno)
        fallar(muestras->source(), "El diseño tendría " + std::to_string(e.nPuntos()) +
                                       " puntos de " + std::to_string(e.factores.size()) +
                                       " factores; el máximo es " +
                                       std::to_string(kMaxValoresDiseno) + " valores.");
    // Optional; the seed must be between 0 and UINT32_MAX, and when absent e.semilla keeps its
    // existing value.
    if (const toml::node* semilla = tabla->get("semilla"))
        e.semilla = static_cast<std::uint32_t>(entero(*semilla, "semilla", 0, UINT32_MAX));
    // "por-anio" sets porAnio and "juntos" clears it; when the key is absent the existing value
    // stays.
    if (const toml::node* anios = tabla->get("anios"))
        e.porAnio = texto(*anios, "anios", kModosAnios) == "por-anio";
}

}  // namespace

LecturaSensibilidad analizarSensibilidad(std::string_view texto, const fs::path& archivo) {
    // A failure of the base scenario read is returned with that reader's own message.
    LecturaEscenarios base = analizarEscenarios(texto, archivo, kTabla);
    if (!base.archivo) return {std::nullopt, base.error};
    ArchivoSensibilidad a;
    // The base is moved in first; leerEstudio then fills estudio, lugarMuestras and avisos of the
    // same object.
    a.escenarios = std::move(*base.archivo);
    // Already parsed once without error by the scenario reader.
    std::string error =
        analizarToml(texto, archivo, [&](const toml::table& raiz) { leerEstudio(raiz, a); });
    if (!error.empty()) return {std::nullopt, std::move(error)};
    return {std::move(a), {}};
}

LecturaSensibilidad leerSensibilidad(const fs::path& archivo) {
    std::string error;
    // On failure cargarArchivoEstudio leaves the message in error, which is returned unchanged.
    const std::optional<std::string> texto = cargarArchivoEstudio(archivo, error);
    if (!texto) return {std::nullopt, error};
    return analizarSensibilidad(*texto, archivo);
}

}  // namespace pradelia
