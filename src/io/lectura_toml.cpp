/*
 * Shared helpers for the study-file readers built on toml++. fallar throws ErrorArchivoToml with
 * the line and column of a node. analizarToml catches that error, as well as toml++ parse errors,
 * and turns either into "file:line:column: message". factoresEnOrden flattens a factor table,
 * expanding a coef subtable into its entries, and puts the entries back in file order by their key
 * positions. It then passes the names to rechazarNombresRepetidos, whose refusal is thrown. When
 * called from the callback given to analizarToml, that refusal becomes a placed message.
 */
#include "io/lectura_toml.h"

#include <algorithm>
#include <charconv>

#include "io/claves_ascii.h"
#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

LugarArchivo lugarDe(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

void fallar(const toml::source_region& region, std::string mensaje) {
    throw ErrorArchivoToml{lugarDe(region), std::move(mensaje)};
}

std::string textoNumero(double valor) {
    char texto[32];
    // to_chars without a format gives the shortest text that reads back as the same double.
    return std::string(texto, std::to_chars(texto, texto + sizeof texto, valor).ptr);
}

std::string desconocido(std::string_view que, std::string_view nombre,
                        std::span<const std::string_view> conocidos) {
    return std::string(que) + " desconocido \"" + std::string(nombre) + "\"; ¿quiso decir \"" +
           nombreMasParecido(nombre, conocidos) + "\"?";
}

std::string enArchivo(const std::filesystem::path& archivo, LugarArchivo lugar) {
    return archivo.string() + ":" + std::to_string(lugar.linea) + ":" +
           std::to_string(lugar.columna) + ": ";
}

std::string analizarToml(std::string_view texto, const std::filesystem::path& archivo,
                         const std::function<void(const toml::table&)>& leer) {
    // Checked before parsing, so the message points at the first offending character rather than
    // at a parser error.
    if (const auto pos = noAsciiFueraDeCadenas(texto))
        return enArchivo(archivo, {pos->linea, pos->columna}) +
               "un carácter no ASCII fuera de una cadena o un comentario; los nombres se "
               "escriben sin acentos ni eñes (anios, no años).";
    try {
        leer(toml::parse(texto, archivo.string()));
    } catch (const toml::parse_error& e) {
        return enArchivo(archivo, lugarDe(e.source())) + std::string(e.description());
    } catch (const ErrorArchivoToml& e) {
        return enArchivo(archivo, e.lugar) + e.mensaje;
    }
    return {};
}

std::vector<EntradaFactor> factoresEnOrden(const toml::table& tabla) {
    constexpr std::string_view kTablaCoeficientes = "coef";
    std::vector<EntradaFactor> enOrden;
    for (auto&& [clave, valor] : tabla) {
        const toml::table* coef = valor.as_table();
        // Only a table named coef is expanded. A coef that is not a table stays an ordinary entry.
        if (clave.str() == kTablaCoeficientes && coef) {
            for (auto&& [nombre, valores] : *coef) enOrden.push_back({&nombre, &valores, true});
            continue;
        }
        enOrden.push_back({&clave, &valor, false});
    }
    // The table iterates by name, so sorting by the source position of each key restores the order
    // of writing.
    std::sort(enOrden.begin(), enOrden.end(), [](const auto& x, const auto& y) {
        const auto& a = x.clave->source().begin;
        const auto& b = y.clave->source().begin;
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    std::vector<std::string> nombres;
    std::vector<toml::source_region> lugares;
    for (const EntradaFactor& e : enOrden) {
        // The prefix makes a quoted "coef.X" and an entry X of the coef subtable produce the same
        // name, so the duplicate check catches them.
        nombres.push_back((e.coeficiente ? std::string(kPrefijoCoeficiente) : std::string()) +
                          std::string(e.clave->str()));
        lugares.push_back(e.clave->source());
    }
    rechazarNombresRepetidos(nombres, lugares);
    return enOrden;
}

void rechazarNombresRepetidos(std::span<const std::string> nombres,
                              std::span<const toml::source_region> lugares) {
    const auto antes = [&](std::size_t i, std::size_t j) {
        const auto& a = lugares[i].begin;
        const auto& b = lugares[j].begin;
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    };
    for (std::size_t i = 0; i < nombres.size(); ++i)
        for (std::size_t j = i + 1; j < nombres.size(); ++j) {
            if (nombres[i] != nombres[j]) continue;
            const std::size_t primero = antes(i, j) ? i : j, segundo = primero == i ? j : i;
            fallar(lugares[segundo],
                   "\"" + nombres[i] + "\" está dos veces (también en la línea " +
                       std::to_string(lugares[primero].begin.line) +
                       "): \"coef.NOMBRE\" entre comillas y coef.NOMBRE sin comillas nombran el "
                       "mismo coeficiente; déjelo una sola vez.");
        }
}

}  // namespace pradelia
