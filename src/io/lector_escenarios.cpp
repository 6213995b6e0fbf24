/*
 * Reads a scenario file's TOML into an ArchivoEscenarios. analizarEscenarios hands the parsed root
 * table to a Lector, whose leer checks every root key against the known names and then reads
 * clima, anios, semilla, suelo, coordenadas, parametros, coeficientes and factores in that fixed
 * order, resolving relative paths against the file's folder. Each failure names the source place
 * of the offending node, and the filled file reaches the caller only when analizarToml returns an
 * empty error. Range checks for fields whose use depends on the crop or on on/off options are
 * queued in pendientes_ and run last, once every factor is known. leerEscenarios only loads the
 * text and delegates.
 */
#include "io/lector_escenarios.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "io/archivo_estudio.h"
#include "io/lectura_toml.h"

namespace pradelia {

namespace {

namespace fs = std::filesystem;

// The only root keys leer accepts, plus tablaAjena when given; any other key fails, and
// desconocido builds its message from this list.
constexpr std::string_view kClavesRaiz[] = {"clima",   "anios",      "suelo",    "coordenadas",
                                            "semilla", "parametros", "factores", "coeficientes"};
// [factores] coef.eurGramon = […] (a dotted key) is the table "coef".
constexpr std::string_view kRango[] = {"desde", "hasta", "paso"};
// Steps that miss the end by less than this fraction of a step are taken as
// reaching it (decimal steps such as 0.1 are not exact in binary).
constexpr double kToleranciaPaso = 1e-9;

// The candidates for unknown-name messages. "cultivo" is always offered because it is handled
// apart from parametrosEscenario; "suelo" and the coefficient names are offered only with
// conSuelo, which leerFactores passes because [factores] accepts them.
std::vector<std::string_view> nombresParametros(bool conSuelo) {
    std::vector<std::string_view> nombres;
    for (const auto& p : parametrosEscenario()) nombres.push_back(p.nombre);
    nombres.push_back("cultivo");
    if (conSuelo) {
        nombres.push_back("suelo");
        for (const auto& p : coeficientesEscenario()) nombres.push_back(p.nombre);
    }
    return nombres;
}

// The coefficient of a [coeficientes] key (a name without the prefix).
const ParametroEscenario* coeficienteDeClave(std::string_view clave) {
    // Prepends kPrefijoCoeficiente, so a key of [coeficientes] is looked up under the same
    // prefixed name that leerFactores builds for keys of the coefficient table; null when no
    // parameter has that name.
    return buscarParametroEscenario(std::string(kPrefijoCoeficiente) + std::string(clave));
}

// Rounds away the binary noise of desde + i * paso (5 + 3 * 0.1 is 5.3).
double redondearPaso(double valor) {
    // Rounds to nine decimals, e.g. 5 + 3 * 0.1 = 5.300000000000001 becomes 5.3.
    constexpr double kEscala = 1e9;
    // From 1e6 up, multiplying by 1e9 would leave the range where a double holds every integer
    // (about 9e15), so the value is returned as it is.
    if (std::fabs(valor) >= 1e6) return valor;
    return std::round(valor * kEscala) / kEscala;
}

// Fills the ArchivoEscenarios it holds by reference in place; one instance reads one root table,
// and a_ must outlive it.
class Lector {
  public:
    Lector(const fs::path& archivo, ArchivoEscenarios& a, std::string_view tablaAjena)
        : base_(archivo.parent_path()), a_(a), tablaAjena_(tablaAjena) {}

    // The order matters: parametros and coeficientes fill conjunto.base before factores are read,
    // a soil factor adds to suelos before the missing-soil check, and verificarPendientes needs
    // both the base and every factor.
    void leer(const toml::table& raiz) {
        std::vector<std::string_view> claves(std::begin(kClavesRaiz), std::end(kClavesRaiz));
        // The caller's own table is accepted here but never read.
        if (!tablaAjena_.empty()) claves.push_back(tablaAjena_);
        for (auto&& [clave, nodo] : raiz) {
            const std::string_view nombre = clave.str();
            if (std::find(claves.begin(), claves.end(), nombre) == claves.end())
                fallar(clave.source(), desconocido("Nombre", nombre, claves));
        }
        const toml::node* clima = raiz.get("clima");
        if (!clima) fallar(raiz.source(), "Falta \"clima\": el archivo o la carpeta del clima.");
        a_.clima = ruta(*clima, "clima");
        a_.lugarClima = lugarDe(clima->source());
        if (const toml::node* anios = raiz.get("anios")) leerAnios(*anios);
        if (const toml::node* semilla = raiz.get("semilla")) {
            const auto valor = semilla->value_exact<std::int64_t>();
            // value_exact rejects floats such as 7.0 and strings; the 0 to UINT32_MAX check keeps
            // the cast below lossless.
            if (!valor || *valor < 0 || *valor > UINT32_MAX)
                fallar(semilla->source(), "\"semilla\" debe ser un entero entre 0 y 4294967295.");
            a_.conjunto.semilla = static_cast<std::uint32_t>(*valor);
        }
        if (const toml::node* suelo = raiz.get("suelo")) {
            // Read before any soil factor, so a root suelo always takes index 0 of suelos.
            a_.suelos.push_back(ruta(*suelo, "suelo"));
            a_.lugarSuelos.push_back(lugarDe(suelo->source()));
        }
        if (const toml::node* coordenadas = raiz.get("coordenadas")) {
            a_.coordenadas = ruta(*coordenadas, "coordenadas");
            a_.lugarCoordenadas = lugarDe(coordenadas->source());
        }
        if (const toml::node* parametros = raiz.get("parametros")) leerParametros(*parametros);
        if (const toml::node* coeficientes = raiz.get("coeficientes"))
            leerCoeficientes(*coeficientes);
        if (const toml::node* factores = raiz.get("factores")) leerFactores(*factores);
        if (a_.suelos.empty())
            fallar(raiz.source(), "Falta \"suelo\": el archivo de suelo (o un factor suelo).");
        verificarPendientes();
    }

  private:
    // The value must be a non-empty string, read as UTF-8; a relative path is joined to base_, so
    // "datos/x.wth" beside /a/esc.toml becomes /a/datos/x.wth.
    fs::path ruta(const toml::node& nodo, std::string_view nombre) const {
        const auto texto = nodo.value_exact<std::string>();
        if (!texto || texto->empty())
            fallar(nodo.source(),
                   "\"" + std::string(nombre) + "\" debe ser una ruta entre comillas.");
        const fs::path p = fs::u8path(*texto);
        return p.is_absolute() ? p : base_ / p;
    }

    // Only an exact TOML integer from 1 to 9999 passes; 2020.0 fails as a float.
    int anio(const toml::node& nodo) const {
        const auto valor = nodo.value_exact<std::int64_t>();
        if (!valor || *valor < 1 || *valor > 9999)
            fallar(nodo.source(), "Un año debe ser un entero de cuatro cifras.");
        return static_cast<int>(*valor);
    }

    // A list gives its years as written; a table { desde, hasta } gives every year between them,
    // both ends included, e.g. 2001 to 2003 gives 2001, 2002 and 2003.
    void leerAnios(const toml::node& nodo) {
        a_.aniosDados = true;
        a_.lugarAnios = lugarDe(nodo.source());
        auto& anios = a_.conjunto.anios;
        if (const toml::array* lista = nodo.as_array()) {
            for (const toml::node& elemento : *lista) anios.push_back(anio(elemento));
        } else if (const toml::table* rango = nodo.as_table()) {
            for (auto&& [clave, valor] : *rango)
                if (clave.str() != "desde" && clave.str() != "hasta")
                    fallar(clave.source(), desconocido("Nombre", clave.str(), kRango));
            const toml::node* desde = rango->get("desde");
            const toml::node* hasta = rango->get("hasta");
            if (!desde || !hasta)
                fallar(nodo.source(), "\"anios\" como rango necesita \"desde\" y \"hasta\".");
            const int primero = anio(*desde), ultimo = anio(*hasta);
            if (ultimo < primero)
                fallar(hasta->source(), "\"hasta\" (" + std::to_string(ultimo) +
                                            ") es anterior a \"desde\" (" +
                                            std::to_string(primero) + ").");
            for (int y = primero; y <= ultimo; ++y) anios.push_back(y);
        } else {
            fallar(nodo.source(),
                   "\"anios\" debe ser una lista de años o un rango { desde = …, hasta = … }.");
        }
        // Only an empty list can get here empty; a range has already failed if hasta is before
        // desde.
        if (anios.empty()) fallar(nodo.source(), "La lista de años está vacía.");
        // Quadratic scan; the first repeated year in list order is the one reported.
        for (std::size_t i = 0; i < anios.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (anios[i] == anios[j])
                    fallar(nodo.source(), "El año " + std::to_string(anios[i]) + " está repetido.");
    }

    // A number for parameter p, checked for type and range.
    ValorFactor valorParametro(const toml::node& nodo, const ParametroEscenario& p) const {
        // Opcion parameters take only TOML booleans, stored as 1 or 0 with the texts "true" and
        // "false"; every other type needs a TOML integer or float.
        const std::string nombre(p.nombre);
        if (p.tipo == TipoParametro::Opcion) {
            if (const auto si = nodo.value_exact<bool>())
                return {*si ? 1.0 : 0.0, *si ? "true" : "false"};
            fallar(nodo.source(), "\"" + nombre + "\" debe ser true o false.");
        }
        if (!nodo.is_number()) fallar(nodo.source(), "\"" + nombre + "\" debe ser un número.");
        // value<double> also converts integer nodes; the value_or(0) default is not reached after
        // the is_number check.
        return valorNumerico(nodo.value<double>().value_or(0), nodo.source(), p);
    }

    // Shared by single values, range ends and each generated range value; the returned text is
    // what rechazarRepetidos compares.
    ValorFactor valorNumerico(double valor, const toml::source_region& lugar,
                              const ParametroEscenario& p) const {
        const std::string nombre(p.nombre);
        if (!std::isfinite(valor)) fallar(lugar, "\"" + nombre + "\" debe ser un número finito.");
        // An Entero parameter rejects 2.5 but takes 3.0.
        if (p.tipo == TipoParametro::Entero && valor != std::trunc(valor))
            fallar(lugar, "\"" + nombre + "\" (" + std::string(p.etiqueta) +
                              ") debe ser entero, no " + textoNumero(valor) + ".");
        // A field some scenarios may not read is checked once all are known.
        if (p.descripcion && parametroDeUsoCondicional(*p.descripcion))
            pendientes_.push_back({valor, lugar, &p});
        else
            verificarRango(valor, lugar, p);
        return {valor, textoNumero(valor)};
    }

    // The minimum is inclusive unless minimoExcluido, and the maximum is always inclusive: with
    // minimo 0 excluded, 0 fails and 0.001 passes. A trailing ':' is dropped from the label for
    // the message.
    static void verificarRango(double valor, const toml::source_region& lugar,
                               const ParametroEscenario& p) {
        std::string_view etiqueta = p.etiqueta;
        if (etiqueta.ends_with(':')) etiqueta.remove_suffix(1);
        if (valor < p.minimo || (p.minimoExcluido && valor <= p.minimo) || valor > p.maximo)
            fallar(lugar, "\"" + std::string(p.nombre) + "\" = " + textoNumero(valor) +
                              " está fuera del rango de " + std::string(etiqueta) + ": " +
                              p.rango() + (p.unidad.empty() ? "" : " " + std::string(p.unidad)) +
                              ".");
    }

    // Whether any scenario reads the field: the scenarios are every
    // combination of the factors' values, and the field's use depends only on
    // the crop and the on/off options, so those factors' combinations decide.
    bool usadoEnAlgunEscenario(const DescripcionParametro& d) const {
        // When the decisive factors multiply past this count, enumeration stops and the field
        // counts as used, so its range is checked after all.
        constexpr std::size_t kMaxCombinaciones = 4096;  // past it, taken as used
        std::vector<const Factor*> decisivos;
        std::size_t combinaciones = 1;
        // Only crop factors and Opcion parameter factors take part; with none, combinaciones stays
        // 1 and only the base is tried.
        for (const Factor& f : a_.conjunto.factores)
            if (f.clase == ClaseFactor::Cultivo ||
                (f.clase == ClaseFactor::Parametro && f.parametro->tipo == TipoParametro::Opcion)) {
                decisivos.push_back(&f);
                combinaciones *= f.valores.size();
                if (combinaciones > kMaxCombinaciones) return true;
            }
        // Each k is read as a mixed-radix number with one digit per decisive factor. With a
        // 2-value crop factor and a 3-value option, k = 4 picks crop value 4 % 2 = 0, leaves 2,
        // and then picks option value 2 % 3 = 2.
        for (std::size_t k = 0; k < combinaciones; ++k) {
            // Starting from the base keeps every field that no factor sets at its base value.
            ParametrosCorrida p = a_.conjunto.base;
            std::size_t resto = k;
            for (const Factor* f : decisivos) {
                const double numero = f->valores[resto % f->valores.size()].numero;
                resto /= f->valores.size();
                // A crop factor's numero is the index that valorCultivo gave it.
                if (f->clase == ClaseFactor::Cultivo)
                    p.cultivo = static_cast<Cultivo>(static_cast<int>(numero));
                else
                    f->parametro->asignar(p, numero);
            }
            // Stops at the first combination that reads the field.
            if (parametroEnUso(d, p)) return true;
        }
        return false;
    }

    // The pending ranges, once the base and every factor are read.
    void verificarPendientes() const {
        // A queued value whose field no scenario reads skips its range check entirely.
        for (const auto& [valor, lugar, p] : pendientes_)
            if (usadoEnAlgunEscenario(*p->descripcion)) verificarRango(valor, lugar, *p);
    }

    struct Pendiente {
        double valor;
        toml::source_region lugar;
        const ParametroEscenario* parametro;
    };
    // mutable because valorNumerico is const yet records entries here.
    mutable std::vector<Pendiente> pendientes_;  // filled while the values are read

    // The value's numero is the crop's index and its text is the canonical name from
    // kNombresCultivos, not the spelling in the file.
    ValorFactor valorCultivo(const toml::node& nodo) const {
        const auto texto = nodo.value_exact<std::string>();
        const std::string nombre = texto.value_or("");
        // Any case, with or without accent: "Maíz" is maize.
        if (const int i = indiceEleccion(*parametroPorCampo("cultivo"), nombre); texto && i >= 0)
            return {static_cast<double>(i), std::string(kNombresCultivos[i])};
        // A non-string gets a type message; a string that matches no crop gets the closest-name
        // message below.
        if (!texto)
            fallar(nodo.source(), "\"cultivo\" debe ser " + nombresCultivosEntreComillas() + ".");
        fallar(nodo.source(), desconocido("Cultivo", nombre,
                                          std::vector<std::string_view>(kNombresCultivos.begin(),
                                                                        kNombresCultivos.end())));
    }

    // Each key sets one field of conjunto.base; "cultivo" is handled apart because it is a name,
    // not a number.
    void leerParametros(const toml::node& nodo) {
        const toml::table* tabla = nodo.as_table();
        if (!tabla) fallar(nodo.source(), "\"parametros\" debe ser una tabla [parametros].");
        const auto nombres = nombresParametros(false);
        for (auto&& [clave, valor] : *tabla) {
            const std::string_view nombre = clave.str();
            if (nombre == "cultivo") {
                a_.conjunto.base.cultivo =
                    static_cast<Cultivo>(static_cast<int>(valorCultivo(valor).numero));
                continue;
            }
            const ParametroEscenario* p = buscarParametroEscenario(nombre);
            if (!p) fallar(clave.source(), desconocido("Parámetro", nombre, nombres));
            p->asignar(a_.conjunto.base, valorParametro(valor, *p).numero);
        }
    }

    // [coeficientes]: base values of the model's coefficients, by name.
    void leerCoeficientes(const toml::node& nodo) {
        // Keys here carry no prefix; coeficienteDeClave adds it.
        const toml::table* tabla = nodo.as_table();
        if (!tabla) fallar(nodo.source(), "\"coeficientes\" debe ser una tabla [coeficientes].");
        for (auto&& [clave, valor] : *tabla) {
            const ParametroEscenario* p = coeficienteDeClave(clave.str());
            if (!p) fallar(clave.source(), mensajeCoeficienteDesconocido(clave.str()));
            p->asignar(a_.conjunto.base, valorParametro(valor, *p).numero);
        }
    }

    // Each entry from factoresEnOrden becomes one Factor, appended to conjunto.factores in the
    // order it yields them. Keys of the coefficient table get kPrefijoCoeficiente, so they resolve
    // like [coeficientes] keys.
    void leerFactores(const toml::node& nodo) {
        const toml::table* tabla = nodo.as_table();
        if (!tabla) fallar(nodo.source(), "\"factores\" debe ser una tabla [factores].");
        const auto nombres = nombresParametros(true);
        for (const auto& [clave, valor, deTablaCoef] : factoresEnOrden(*tabla)) {
            Factor factor;
            factor.nombre = (deTablaCoef ? std::string(kPrefijoCoeficiente) : std::string()) +
                            std::string(clave->str());
            if (factor.nombre == "cultivo") {
                factor.clase = ClaseFactor::Cultivo;
            } else if (factor.nombre == "suelo") {
                factor.clase = ClaseFactor::Suelo;
            } else {
                factor.parametro = buscarParametroEscenario(factor.nombre);
                // An unknown prefixed name gets the coefficient message rather than the general
                // parameter list.
                if (!factor.parametro && factor.nombre.starts_with(kPrefijoCoeficiente))
                    fallar(clave->source(),
                           mensajeCoeficienteDesconocido(
                               std::string_view(factor.nombre).substr(kPrefijoCoeficiente.size())));
                if (!factor.parametro)
                    fallar(clave->source(), desconocido("Parámetro", factor.nombre, nombres));
            }
            // Every value is read and checked before the factor is stored.
            leerValores(*valor, factor);
            a_.conjunto.factores.push_back(std::move(factor));
        }
    }

    // A list works for every factor; a range table is allowed only for a numeric, non-Opcion
    // parameter, and the error message offers the range form only where it applies.
    void leerValores(const toml::node& nodo, Factor& factor) {
        if (const toml::array* lista = nodo.as_array()) {
            if (lista->empty())
                fallar(nodo.source(), "El factor \"" + factor.nombre + "\" no tiene valores.");
            for (const toml::node& elemento : *lista)
                factor.valores.push_back(valor(elemento, factor));
            rechazarRepetidos(nodo, factor);
            return;
        }
        const toml::table* rango = nodo.as_table();
        if (!rango || factor.clase != ClaseFactor::Parametro ||
            factor.parametro->tipo == TipoParametro::Opcion)
            fallar(nodo.source(), "El factor \"" + factor.nombre +
                                      "\" debe ser una lista de valores" +
                                      (factor.clase == ClaseFactor::Parametro &&
                                               factor.parametro->tipo != TipoParametro::Opcion
                                           ? " o un rango { desde = …, hasta = …, paso = … }."
                                           : "."));
        leerRango(*rango, factor);
    }

    // A value twice in a list runs the same scenarios twice; most often it is
    // a decimal comma, which TOML reads as a separator: [5, 7,5] is 5, 7, 5.
    static void rechazarRepetidos(const toml::node& nodo, const Factor& factor) {
        // Compares the texts of the values and collects each repeated text once: [5, 7,5] reads as
        // 5, 7, 5 and reports "repite el valor 5".
        std::vector<std::string> repetidos;
        for (std::size_t i = 0; i < factor.valores.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (factor.valores[i].texto == factor.valores[j].texto &&
                    std::find(repetidos.begin(), repetidos.end(), factor.valores[i].texto) ==
                        repetidos.end())
                    repetidos.push_back(factor.valores[i].texto);
        if (repetidos.empty()) return;
        std::string lista;
        for (const auto& r : repetidos) lista += (lista.empty() ? "" : ", ") + r;
        // The decimal-comma hint only makes sense for numeric factors.
        const bool numerico = factor.clase == ClaseFactor::Parametro;
        fallar(nodo.source(),
               "El factor \"" + factor.nombre + "\" repite " +
                   (repetidos.size() == 1 ? "el valor " : "los valores ") + lista +
                   (numerico ? ". Si es un número con coma decimal (7,5), TOML lo lee como dos "
                               "valores: escríbalo con punto (7.5)."
                             : "."));
    }

    // A soil value adds its path to suelos, and its numero is that path's index there; its text is
    // the string as written.
    ValorFactor valor(const toml::node& nodo, const Factor& factor) {
        switch (factor.clase) {
            case ClaseFactor::Cultivo:
                return valorCultivo(nodo);
            case ClaseFactor::Suelo: {
                const auto texto = nodo.value_exact<std::string>();
                a_.suelos.push_back(ruta(nodo, "suelo"));
                a_.lugarSuelos.push_back(lugarDe(nodo.source()));
                return {static_cast<double>(a_.suelos.size() - 1), texto.value_or("")};
            }
            case ClaseFactor::Parametro:
                break;
        }
        return valorParametro(nodo, *factor.parametro);
    }

    // desde, hasta and paso are all required and must be numbers; both ends go through
    // valorNumerico, so an Entero parameter or an out-of-range end fails here or is queued.
    void leerRango(const toml::table& rango, Factor& factor) {
        for (auto&& [clave, valor] : rango)
            if (std::find(std::begin(kRango), std::end(kRango), clave.str()) == std::end(kRango))
                fallar(clave.source(), desconocido("Nombre", clave.str(), kRango));
        const toml::node* nodos[3] = {rango.get("desde"), rango.get("hasta"), rango.get("paso")};
        double numeros[3];
        for (int i = 0; i < 3; ++i) {
            if (!nodos[i])
                fallar(rango.source(), "El rango de \"" + factor.nombre + "\" necesita \"" +
                                           std::string(kRango[i]) + "\".");
            if (!nodos[i]->is_number())
                fallar(nodos[i]->source(),
                       "\"" + std::string(kRango[i]) + "\" debe ser un número.");
            numeros[i] = nodos[i]->value<double>().value_or(0);
        }
        const auto [desde, hasta, paso] = numeros;
        valorNumerico(desde, nodos[0]->source(), *factor.parametro);
        valorNumerico(hasta, nodos[1]->source(), *factor.parametro);
        // A NaN paso also fails the next check, since NaN > 0 is false.
        if (std::isinf(paso)) fallar(nodos[2]->source(), "\"paso\" debe ser un número finito.");
        if (!(paso > 0)) fallar(nodos[2]->source(), "\"paso\" debe ser mayor que 0.");
        if (hasta < desde)
            fallar(nodos[1]->source(), "\"hasta\" (" + textoNumero(hasta) +
                                           ") es menor que \"desde\" (" + textoNumero(desde) +
                                           ").");
        // The step count must stay under kMaxValoresFactor; the values number that count plus one.
        const double pasos = (hasta - desde) / paso;
        if (pasos >= static_cast<double>(kMaxValoresFactor))
            fallar(nodos[2]->source(), "El rango de \"" + factor.nombre + "\" da más de " +
                                           std::to_string(kMaxValoresFactor) + " valores.");
        // Worked cases: desde 5, hasta 5.3, paso 0.1 gives about 3.0000000000000027 steps, which
        // rounds to 3 and gives 4 values. desde 0, hasta 1, paso 0.3 gives 3.33 steps and fails,
        // with the message showing 0 + 3 × 0.3 = 0.9.
        const double entero = std::round(pasos);
        // A step past the whole span never reaches "hasta", however small the
        // span is next to it.
        if (std::fabs(pasos - entero) > kToleranciaPaso * std::max(1.0, entero) ||
            (entero == 0 && hasta > desde))
            fallar(nodos[2]->source(),
                   "El paso " + textoNumero(paso) + " no llega de " + textoNumero(desde) + " a " +
                       textoNumero(hasta) + " (" + textoNumero(desde) + " + " +
                       textoNumero(std::floor(pasos)) + " × " + textoNumero(paso) + " = " +
                       textoNumero(redondearPaso(desde + std::floor(pasos) * paso)) + ").");
        const auto n = static_cast<std::size_t>(entero) + 1;
        factor.valores.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The last value is hasta exactly, not the accumulated sum; the others lose their
            // binary noise through redondearPaso.
            const double v =
                i + 1 == n ? hasta : redondearPaso(desde + static_cast<double>(i) * paso);
            // Each generated value is checked again, at paso's place, so an Entero parameter with
            // paso 0.5 fails at its first fractional value.
            factor.valores.push_back(valorNumerico(v, nodos[2]->source(), *factor.parametro));
        }
    }

    // The scenario file's folder, against which relative paths resolve.
    fs::path base_;
    ArchivoEscenarios& a_;
    std::string_view tablaAjena_;  // a root table another reader takes
};

}  // namespace

std::string ArchivoEscenarios::en(LugarArchivo lugar) const {
    return enArchivo(archivo, lugar);
}

LecturaEscenarios analizarEscenarios(std::string_view texto, const fs::path& archivo,
                                     std::string_view tablaAjena) {
    LecturaEscenarios lectura;
    // Filled locally, so a failed read leaves the returned reading without a file.
    ArchivoEscenarios a;
    a.archivo = archivo;
    lectura.error = analizarToml(texto, archivo, [&](const toml::table& raiz) {
        Lector(archivo, a, tablaAjena).leer(raiz);
    });
    if (!lectura.error.empty()) return lectura;
    lectura.archivo = std::move(a);
    return lectura;
}

// A load failure returns only its error.
LecturaEscenarios leerEscenarios(const fs::path& archivo) {
    std::string error;
    const std::optional<std::string> texto = cargarArchivoEstudio(archivo, error);
    if (!texto) return {std::nullopt, error};
    return analizarEscenarios(*texto, archivo);
}

}  // namespace pradelia
