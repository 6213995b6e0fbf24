#include "ui/archivo_parametros.h"

#include <toml++/toml.h>

#include <cmath>
#include <sstream>
#include <string>

#include "io/claves_ascii.h"
#include "ui/lectura_parametros.h"

namespace pradelia::ui {

namespace {

constexpr char kTabla[] = "parametros";

// An option as the command line states it, from the record's value.
bool banderaDe(const DescripcionParametro& d, const ParametrosCorrida& p) {
    const bool activa = d.leer(p) != 0;
    return d.opcionInvertida ? !activa : activa;
}

// Rows the window does not edit as text or choice: on / off options and the
// tillage radio choices.
bool esOpcion(const DescripcionParametro& d) {
    return d.tipo == TipoParametro::Opcion ||
           (d.tipo == TipoParametro::Entero && !buscarCampo(QLatin1String(d.control)));
}

QString linea(const toml::node& n) {
    return QString::number(n.source().begin.line);
}

}  // namespace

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
        const QString texto = v.numeros.value(clave, QString::fromUtf8(c.defecto));
        if (!leerNumero(texto, QLocale::c(), valor)) {
            error = QStringLiteral("%1 «%2» no es un número válido.").arg(etiquetaCampo(c), texto);
            return {};
        }
        if (c.tipo == TipoParametro::Entero)
            parametros.insert(c.opcion, std::int64_t(truncarEntero(valor)));
        else
            parametros.insert(c.opcion, valor);
    }
    parametros.insert("cultivo", v.cultivo.toStdString());
    // Options the window hides are written with the values it runs.
    const ParametrosCorrida defecto;
    for (const DescripcionParametro& d : catalogoParametros()) {
        if (!esOpcion(d)) continue;
        if (d.tipo == TipoParametro::Opcion)
            parametros.insert(d.opcion,
                              v.opciones.value(QLatin1String(d.opcion), banderaDe(d, defecto)));
        else
            parametros.insert(d.opcion, std::int64_t(d.leer(defecto)));
    }
    toml::table raiz;
    raiz.insert(kTabla, std::move(parametros));
    std::ostringstream salida;
    salida << "# Parámetros de Pradelia\n" << raiz << '\n';
    return QString::fromStdString(salida.str());
}

std::optional<ValoresVentana> leerParametrosToml(const QByteArray& texto, const QString& archivo,
                                                 const ValoresVentana& base, QString& error) {
    const std::string_view vista(texto.constData(), std::size_t(texto.size()));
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
        raiz = toml::parse(vista);
    } catch (const toml::parse_error& e) {
        error = QStringLiteral("%1, línea %2: %3")
                    .arg(archivo)
                    .arg(e.source().begin.line)
                    .arg(QString::fromUtf8(std::string(e.description())));
        return std::nullopt;
    }
    const toml::table* tabla = raiz[kTabla].as_table();
    if (!tabla) {
        error = QStringLiteral("%1 no tiene la tabla [%2].").arg(archivo, QLatin1String(kTabla));
        return std::nullopt;
    }
    ValoresVentana v = base;
    const auto rechazar = [&](const toml::node& n, const QString& clave, const QString& motivo) {
        error = QStringLiteral("%1, línea %2: «%3» %4").arg(archivo, linea(n), clave, motivo);
        return std::nullopt;
    };
    for (const auto& [claveToml, nodo] : *tabla) {
        const QString clave = QString::fromUtf8(std::string(claveToml.str()));
        const DescripcionParametro* d =
            clave.startsWith(QLatin1Char('-')) ? nullptr : parametroPorOpcion(claveToml.str());
        if (!d) return rechazar(nodo, clave, QStringLiteral("no es un parámetro conocido."));
        if (!enVentana(*d))
            return rechazar(nodo, clave,
                            QStringLiteral("no se aplica en la ventana (se usa en la línea de "
                                           "comandos y en los escenarios)."));
        if (!esOpcion(*d) && d->esNumerico()) {
            std::optional<double> valor = nodo.value<double>();
            if (!nodo.is_number() || !valor || !std::isfinite(*valor))
                return rechazar(nodo, clave, QStringLiteral("debe ser un número."));
            if (d->tipo == TipoParametro::Entero && *valor != std::trunc(*valor))
                return rechazar(nodo, clave, QStringLiteral("debe ser un número entero."));
            v.numeros[clave] = QLocale::c().toString(*valor, 'g', 9);
            continue;
        }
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
    return v;
}

}  // namespace pradelia::ui
