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

// The window's hidden options keep their fixed states; a file may state them
// only with those values, so that it says what the window runs.
struct OpcionFija {
    const char* clave;
    bool esBooleana;
    std::int64_t valor;
};
constexpr OpcionFija kOpcionesFijas[] = {
    {"grilla", true, 0},  {"labranzas", true, 0}, {"emergencia", true, 0},
    {"herram", false, 1}, {"denso", false, 1},
};

QString linea(const toml::node& n) {
    return QString::number(n.source().begin.line);
}

}  // namespace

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
    parametros.insert("sin-agua", v.sinAgua);
    parametros.insert("sin-cultivo", v.sinCultivo);
    parametros.insert("sin-modelo-gramon", v.sinModeloGramon);
    for (const OpcionFija& o : kOpcionesFijas) {
        if (o.esBooleana)
            parametros.insert(o.clave, o.valor != 0);
        else
            parametros.insert(o.clave, o.valor);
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
        if (const DescripcionParametro* campo = [&]() -> const DescripcionParametro* {
                for (const DescripcionParametro& c : camposNumericos())
                    if (clave == QLatin1String(c.opcion)) return &c;
                return nullptr;
            }()) {
            std::optional<double> valor = nodo.value<double>();
            if (!nodo.is_number() || !valor || !std::isfinite(*valor))
                return rechazar(nodo, clave, QStringLiteral("debe ser un número."));
            if (campo->tipo == TipoParametro::Entero && *valor != std::trunc(*valor))
                return rechazar(nodo, clave, QStringLiteral("debe ser un número entero."));
            v.numeros[QLatin1String(campo->opcion)] = QLocale::c().toString(*valor, 'g', 9);
            continue;
        }
        if (clave == QLatin1String("cultivo")) {
            const auto nombre = nodo.value<std::string>();
            if (!nombre || (*nombre != "maiz" && *nombre != "soja" && *nombre != "girasol"))
                return rechazar(nodo, clave,
                                QStringLiteral("debe ser \"maiz\", \"soja\" o \"girasol\"."));
            v.cultivo = QString::fromStdString(*nombre);
            continue;
        }
        bool* opcion = clave == QLatin1String("sin-agua")            ? &v.sinAgua
                       : clave == QLatin1String("sin-cultivo")       ? &v.sinCultivo
                       : clave == QLatin1String("sin-modelo-gramon") ? &v.sinModeloGramon
                                                                     : nullptr;
        if (opcion) {
            if (!nodo.is_boolean())
                return rechazar(nodo, clave, QStringLiteral("debe ser true o false."));
            *opcion = *nodo.value<bool>();
            continue;
        }
        const OpcionFija* fija = nullptr;
        for (const OpcionFija& o : kOpcionesFijas)
            if (clave == QLatin1String(o.clave)) fija = &o;
        if (!fija) return rechazar(nodo, clave, QStringLiteral("no es un parámetro conocido."));
        const bool tipoBien = fija->esBooleana ? nodo.is_boolean() : nodo.is_integer();
        const std::int64_t valor =
            fija->esBooleana ? std::int64_t(nodo.value_or(false)) : nodo.value_or(std::int64_t(0));
        if (!tipoBien || valor != fija->valor)
            return rechazar(
                nodo, clave,
                QStringLiteral("no se puede cambiar en la ventana (use pradelia-cli)."));
    }
    return v;
}

}  // namespace pradelia::ui
