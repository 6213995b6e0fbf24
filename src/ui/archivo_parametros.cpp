/*
 * Converts between the window's values and a parameter file in TOML: top-level clima and anio, a
 * [parametros] table and an optional [coeficientes] table. Writing walks the numeric fields, the
 * crop and every option row from the catalogue, then adds the weather and any changed
 * coefficients. Reading first refuses text that is not ASCII outside strings, text that does not
 * parse, scenario files and files without [parametros]. It then checks the top-level keys and then
 * each parameter, building into a copy of the base. The first refusal sets the error, naming the
 * file and line, and returns nullopt.
 */
#include "ui/archivo_parametros.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/claves_ascii.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "ui/lectura_parametros.h"

namespace pradelia::ui {

namespace {

constexpr char kTabla[] = "parametros";
constexpr char kTablaCoeficientes[] = "coeficientes";

// An option as the command line states it, from the record's value.
bool banderaDe(const DescripcionParametro& d, const ParametrosCorrida& p) {
    // When opcionInvertida is set, a nonzero value in the record means the flag is off, so the
    // result is negated.
    const bool activa = d.leer(p) != 0;
    return d.opcionInvertida ? !activa : activa;
}

// Rows the window does not edit as text or choice: on / off options and the
// tillage radio choices.
bool esOpcion(const DescripcionParametro& d) {
    // An integer row counts as an option when buscarCampo finds no window control for it.
    return d.tipo == TipoParametro::Opcion ||
           (d.tipo == TipoParametro::Entero && !buscarCampo(QLatin1String(d.control)));
}

// The one-based line where the node starts in the source, as text for error messages.
QString linea(const toml::node& n) {
    return QString::number(n.source().begin.line);
}

// Letters to change to turn one key into the other (Levenshtein distance).
int distancia(const QString& a, const QString& b) {
    // Uses a single row: after row i, fila[j] holds the distance between the first i letters of a
    // and the first j of b. diagonal keeps the previous row's value at j-1. For example, "densida"
    // against "densidad" gives 1.
    std::vector<int> fila(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < fila.size(); ++j) fila[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = fila[0];
        fila[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int arriba = fila[std::size_t(j)];
            fila[std::size_t(j)] = std::min({arriba + 1, fila[std::size_t(j - 1)] + 1,
                                             diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila.back();
}

// " ¿Quiso decir «densidad»?" for a key one or two letters away from a known
// one; empty when none is that near.
QString sugerencia(const QString& clave) {
    QString mejor;
    // The greatest distance accepted is max(2, length/4). An 8-letter key starts menor at 3 and
    // accepts 2 changes; a 12-letter key accepts 3. The strict < keeps the first catalogue entry
    // among ties.
    int menor = std::max(2, int(clave.size()) / 4) + 1;
    for (const DescripcionParametro& d : catalogoParametros()) {
        const int n = distancia(clave, QLatin1String(d.opcion));
        if (n < menor) {
            menor = n;
            mejor = QLatin1String(d.opcion);
        }
    }
    return mejor.isEmpty() ? QString() : QStringLiteral(" ¿Quiso decir «%1»?").arg(mejor);
}

}  // namespace

// Numeric texts come from each field's default string. Options and the crop come from a
// default-constructed ParametrosCorrida, so they match what a run does without changes.
ValoresVentana valoresPorDefecto() {
    ValoresVentana v;
    for (const DescripcionParametro& d : camposNumericos())
        v.numeros[QLatin1String(d.opcion)] = QString::fromUtf8(d.defecto);
    const ParametrosCorrida defecto;
    for (const DescripcionParametro& d : catalogoParametros()) {
        if (d.tipo == TipoParametro::Opcion)
            v.opciones[QLatin1String(d.opcion)] = banderaDe(d, defecto);
        if (d.tipo == TipoParametro::Eleccion)
            v.cultivo = QLatin1String(d.nombresValores[std::size_t(d.leer(defecto))]);
    }
    return v;
}

QString escribirParametrosToml(const ValoresVentana& v, QString& error) {
    toml::table parametros;
    for (const DescripcionParametro& c : camposNumericos()) {
        const QString clave = QLatin1String(c.opcion);
        double valor = 0;
        // An edit absent from the map is written with its field's default text.
        const QString texto = v.numeros.value(clave, QString::fromUtf8(c.defecto));
        if (!leerNumero(texto, QLocale::c(), valor)) {
            error = QStringLiteral("%1 «%2» no es un número válido.").arg(etiquetaCampo(c), texto);
            return {};
        }
        // Integer fields are stored as TOML integers after truncarEntero; the others are stored as
        // floats.
        if (c.tipo == TipoParametro::Entero)
            parametros.insert(c.opcion, std::int64_t(truncarEntero(valor)));
        else
            parametros.insert(c.opcion, valor);
    }
    parametros.insert("cultivo", v.cultivo.toStdString());
    // Options the window hides are written with the values it runs.
    const ParametrosCorrida defecto;
    // Visible options take the window's flag, or the default flag when missing. Integer rows with
    // no edit are always written with the default value, which is the only value
    // leerParametrosToml accepts for them.
    for (const DescripcionParametro& d : catalogoParametros()) {
        if (!esOpcion(d)) continue;
        if (d.tipo == TipoParametro::Opcion)
            parametros.insert(d.opcion,
                              v.opciones.value(QLatin1String(d.opcion), banderaDe(d, defecto)));
        else
            parametros.insert(d.opcion, std::int64_t(d.leer(defecto)));
    }
    toml::table raiz;
    // One path is written as a string and several as an array. No path omits the key, which a
    // reader takes as weather.dat of the working directory.
    if (v.clima.size() == 1) {
        raiz.insert("clima", v.clima.front().toStdString());
    } else if (!v.clima.isEmpty()) {
        toml::array rutas;
        for (const QString& r : v.clima) rutas.push_back(r.toStdString());
        raiz.insert("clima", std::move(rutas));
    }
    // The year is written only with a weather source and only when positive. On reading, an absent
    // anio resets anioClima to 0.
    if (!v.clima.isEmpty() && v.anioClima > 0) raiz.insert("anio", std::int64_t(v.anioClima));
    raiz.insert(kTabla, std::move(parametros));
    toml::table coeficientes;
    // Only the coefficients that coeficientesCambiados returns are written, as integers or floats
    // according to their type.
    for (const DescripcionCoeficiente* d : coeficientesCambiados(v.coeficientes)) {
        if (d->tipo == TipoCoeficiente::Entero)
            coeficientes.insert(d->nombre, std::int64_t(d->leer(v.coeficientes)));
        else
            coeficientes.insert(d->nombre, d->leer(v.coeficientes));
    }
    // The table is left out when it is empty, so a reader keeps every coefficient at its default.
    if (!coeficientes.empty()) raiz.insert(kTablaCoeficientes, std::move(coeficientes));
    std::ostringstream salida;
    // toml++'s stream operator writes the table in TOML form after a header comment line.
    salida << "# Parámetros de Pradelia\n" << raiz << '\n';
    return QString::fromStdString(salida.str());
}

std::optional<ValoresVentana> leerParametrosToml(const QByteArray& texto, const QString& archivo,
                                                 const ValoresVentana& base, QString& error) {
    const std::string_view vista(texto.constData(), std::size_t(texto.size()));
    // This check runs on the raw bytes before parsing, and the message gives the line of the first
    // such character.
    if (const auto pos = noAsciiFueraDeCadenas(vista)) {
        error = QStringLiteral(
                    "%1, línea %2: un carácter no ASCII fuera de una cadena o un "
                    "comentario.")
                    .arg(archivo)
                    .arg(pos->linea);
        return std::nullopt;
    }
    toml::table raiz;
    try {
        // A syntax error throws parse_error, whose source position and description make up the
        // message.
        raiz = toml::parse(vista);
    } catch (const toml::parse_error& e) {
        error = QStringLiteral("%1, línea %2: %3")
                    .arg(archivo)
                    .arg(e.source().begin.line)
                    .arg(QString::fromUtf8(std::string(e.description())));
        return std::nullopt;
    }
    // A scenario file holds a [parametros] table too: it is opened elsewhere.
    if (raiz.contains("factores") || raiz.contains("anios")) {
        error = QStringLiteral(
                    "%1 es un archivo de escenarios, no de parámetros: ábralo con «Escenarios › "
                    "Escenarios…» y «Abrir…» en el panel.")
                    .arg(archivo);
        return std::nullopt;
    }
    // [parametros] must exist and be a table; a missing table and a value of another type are both
    // refused.
    const toml::table* tabla = raiz[kTabla].as_table();
    if (!tabla) {
        error = QStringLiteral("%1 no tiene la tabla [%2].").arg(archivo, QLatin1String(kTabla));
        return std::nullopt;
    }
    // A copy of base is used, so keys the file omits keep the base's numbers, crop and options.
    // The caller's values stay untouched if the file is refused.
    ValoresVentana v = base;
    // Returns nullopt, which converts to the function's optional return type, so each check can
    // return rechazar(...) directly.
    const auto rechazar = [&](const toml::node& n, const QString& clave, const QString& motivo) {
        error = QStringLiteral("%1, línea %2: «%3» %4").arg(archivo, linea(n), clave, motivo);
        return std::nullopt;
    };
    // The weather: absent keeps weather.dat of the working directory; so
    // do the coefficients their defaults.
    v.clima.clear();
    v.anioClima = 0;
    v.coeficientes = {};
    // All top-level keys are checked before any parameter, so a stray top-level key refuses the
    // file even when [parametros] is valid.
    for (const auto& [claveToml, nodo] : raiz) {
        const QString clave = QString::fromUtf8(std::string(claveToml.str()));
        if (clave == QLatin1String(kTabla)) continue;
        if (clave == QLatin1String(kTablaCoeficientes)) {
            const toml::table* coeficientes = nodo.as_table();
            if (!coeficientes)
                return rechazar(nodo, clave, QStringLiteral("debe ser una tabla [coeficientes]."));
            for (const auto& [nombreToml, valor] : *coeficientes) {
                const QString nombre = QString::fromUtf8(std::string(nombreToml.str()));
                const std::optional<double> numero = valor.value<double>();
                // value<double> also converts integers. is_number refuses strings and booleans.
                if (!valor.is_number() || !numero)
                    return rechazar(valor, nombre, QStringLiteral("debe ser un número."));
                // A non-empty reason from asignarCoeficiente refuses the file with that reason and
                // the value's line.
                if (const std::string motivo =
                        asignarCoeficiente(v.coeficientes, nombreToml.str(), *numero);
                    !motivo.empty()) {
                    error = QStringLiteral("%1, línea %2: %3")
                                .arg(archivo, linea(valor), QString::fromStdString(motivo));
                    return std::nullopt;
                }
            }
            continue;
        }
        if (clave == QLatin1String("clima")) {
            // A single string replaces the cleared list, while an array appends each string. An
            // empty array leaves the list empty, the same as no clima key.
            if (const auto ruta = nodo.value<std::string>()) {
                v.clima = {QString::fromStdString(*ruta)};
            } else if (const toml::array* rutas = nodo.as_array()) {
                for (const toml::node& r : *rutas) {
                    const auto texto = r.value<std::string>();
                    if (!texto)
                        return rechazar(r, clave, QStringLiteral("debe ser una lista de rutas."));
                    v.clima << QString::fromStdString(*texto);
                }
            } else {
                return rechazar(nodo, clave,
                                QStringLiteral("debe ser una ruta o una lista de rutas."));
            }
            continue;
        }
        if (clave == QLatin1String("anio")) {
            if (!nodo.is_integer())
                return rechazar(nodo, clave, QStringLiteral("debe ser un año (número entero)."));
            // Any TOML integer is accepted and narrowed to int.
            v.anioClima = int(*nodo.value<std::int64_t>());
            continue;
        }
        return rechazar(nodo, clave,
                        QStringLiteral("no es una clave de un archivo de parámetros "
                                       "(clima, anio, la tabla [parametros] o la tabla "
                                       "[coeficientes]).") +
                            sugerencia(clave));
    }
    for (const auto& [claveToml, nodo] : *tabla) {
        const QString clave = QString::fromUtf8(std::string(claveToml.str()));
        // A key that keeps its leading dash is reported as unknown rather than looked up.
        const DescripcionParametro* d =
            clave.startsWith(QLatin1Char('-')) ? nullptr : parametroPorOpcion(claveToml.str());
        if (!d)
            return rechazar(nodo, clave,
                            QStringLiteral("no es un parámetro conocido.") + sugerencia(clave));
        if (!enVentana(*d))
            return rechazar(nodo, clave,
                            QStringLiteral("no se aplica en la ventana (se usa en la línea de "
                                           "comandos y en los escenarios)."));
        // A numeric field must be a finite number. It is stored as text in the C locale with 9
        // significant digits, so 7.0 becomes "7" and 0.1 becomes "0.1".
        if (!esOpcion(*d) && d->esNumerico()) {
            std::optional<double> valor = nodo.value<double>();
            if (!nodo.is_number() || !valor || !std::isfinite(*valor))
                return rechazar(nodo, clave, QStringLiteral("debe ser un número."));
            // 7.0 passes for an integer field, but 7.5 is refused.
            if (d->tipo == TipoParametro::Entero && *valor != std::trunc(*valor))
                return rechazar(nodo, clave, QStringLiteral("debe ser un número entero."));
            v.numeros[clave] = QLocale::c().toString(*valor, 'g', 9);
            continue;
        }
        // The string must equal one of nombresValores exactly. The message lists them as "a", "b"
        // o "c".
        if (d->tipo == TipoParametro::Eleccion) {
            const auto nombre = nodo.value<std::string>();
            QStringList nombres;
            for (const char* n : d->nombresValores) nombres << QStringLiteral("\"%1\"").arg(n);
            if (!nombre ||
                !nombres.contains(QStringLiteral("\"%1\"").arg(QString::fromStdString(*nombre))))
                return rechazar(
                    nodo, clave,
                    QStringLiteral("debe ser %1 o %2.")
                        .arg(nombres.mid(0, nombres.size() - 1).join(QStringLiteral(", ")),
                             nombres.back()));
            v.cultivo = QString::fromStdString(*nombre);
            continue;
        }
        // Options counted as visible are only those already in the base's opciones map, and they
        // must be TOML booleans.
        if (d->tipo == TipoParametro::Opcion && v.opciones.contains(clave)) {
            if (!nodo.is_boolean())
                return rechazar(nodo, clave, QStringLiteral("debe ser true o false."));
            v.opciones[clave] = *nodo.value<bool>();
            continue;
        }
        // An option the window hides: the file may state it only with the
        // value the window runs.
        const ParametrosCorrida defecto;
        const bool booleana = d->tipo == TipoParametro::Opcion;
        const bool tipoBien = booleana ? nodo.is_boolean() : nodo.is_integer();
        const std::int64_t valor =
            booleana ? std::int64_t(nodo.value_or(false)) : nodo.value_or(std::int64_t(0));
        const std::int64_t fijo =
            booleana ? std::int64_t(banderaDe(*d, defecto)) : std::int64_t(d->leer(defecto));
        if (!tipoBien || valor != fijo)
            return rechazar(
                nodo, clave,
                QStringLiteral("no se puede cambiar en la ventana (use pradelia-cli)."));
    }
    // Reached only when every key passed, so the returned values reflect the whole file.
    return v;
}

}  // namespace pradelia::ui
