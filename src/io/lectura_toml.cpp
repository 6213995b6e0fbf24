#include "io/lectura_toml.h"

#include <charconv>

#include "model/escenario_parametros.h"

namespace pradelia {

LugarArchivo lugarDe(const toml::source_region& region) {
    return {static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)};
}

void fallar(const toml::source_region& region, std::string mensaje) {
    throw ErrorArchivoToml{lugarDe(region), std::move(mensaje)};
}

std::string textoNumero(double valor) {
    char texto[32];
    return std::string(texto, std::to_chars(texto, texto + sizeof texto, valor).ptr);
}

std::string desconocido(std::string_view que, std::string_view nombre,
                        std::span<const std::string_view> conocidos) {
    return std::string(que) + " desconocido \"" + std::string(nombre) + "\"; ¿quiso decir \"" +
           nombreMasParecido(nombre, conocidos) + "\"?";
}

}  // namespace pradelia
