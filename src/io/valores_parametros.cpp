/*
 * Turns parameter values given as text into a run record, and reads coefficient and seed texts.
 * asignarTextosParametros works in two passes over the catalogue. The first parses and writes
 * every given value. The second checks ranges only for the parameters the finished record uses,
 * because whether a field is in use depends on other fields. Numbers are read with aDoble, and a
 * decimal comma gets its own refusal that shows the corrected text.
 */
#include "io/valores_parametros.h"

#include <cmath>
#include <limits>

#include "io/lineas.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

namespace {

// "7,5" for "7.5": a decimal comma, which the command line does not read.
bool conComaDecimal(const std::string& texto, std::string& conPunto) {
    const auto coma = texto.find(',');
    // Only a single comma counts. "1,234,5" is not a decimal comma, and neither is "a,b", because
    // its replaced text must still parse. Both fall through to the general refusal.
    if (coma == std::string::npos || texto.find(',', coma + 1) != std::string::npos) return false;
    conPunto = texto;
    conPunto[coma] = '.';
    double valor;
    return aDoble(conPunto, valor);
}

}  // namespace

std::string asignarTextosParametros(const std::vector<std::optional<std::string>>& textos,
                                    ParametrosCorrida& p) {
    const auto parametros = catalogoParametros();
    const auto rechazo = [](const DescripcionParametro& d, const std::string& mensaje) {
        return std::string("--") + d.opcion + ": " + mensaje;
    };
    for (std::size_t i = 0; i < parametros.size() && i < textos.size(); ++i) {
        const DescripcionParametro& d = parametros[i];
        if (!textos[i]) continue;  // the record keeps its value
        const std::string& texto = *textos[i];
        if (d.tipo == TipoParametro::Opcion) {
            // Only the presence of the text counts, not its content. It sets the flag to 1, or to
            // 0 for an inverted option.
            d.escribir(p, d.opcionInvertida ? 0 : 1);
            continue;
        }
        double valor = 0;
        std::string conPunto;
        if (d.tipo == TipoParametro::Eleccion) {
            // A negative index means the text names no allowed value. The refusal then suggests
            // the closest name.
            valor = indiceEleccion(d, texto);
            if (valor < 0) {
                std::vector<std::string_view> nombres(d.nombresValores.begin(),
                                                      d.nombresValores.end());
                return rechazo(d, "\"" + texto + "\" no es uno de " + textoRango(d) +
                                      "; ¿quiso decir " + nombreMasParecido(texto, nombres) + "?");
            }
        } else if (conComaDecimal(texto, conPunto)) {
            return rechazo(
                d,
                "\"" + texto + "\" lleva coma decimal; escriba el número con punto: " + conPunto);
        } else if (!aDoble(texto, valor)) {
            return rechazo(d, "\"" + texto + "\" no es un número válido para " + d.etiqueta);
        }
        // Values are written before any range is checked. A refusal in either pass returns with
        // the earlier rows already written into p.
        d.escribir(p, valor);
    }
    // Ranges once every value is in the record: a field is checked only in
    // the runs that read it (the soybean days with the soybean model).
    for (std::size_t i = 0; i < parametros.size() && i < textos.size(); ++i) {
        const DescripcionParametro& d = parametros[i];
        // Flags, rows without text and fields the record does not use are not checked.
        if (d.tipo == TipoParametro::Opcion || !textos[i] || !parametroEnUso(d, p)) continue;
        double valor = 0;
        // Choice values came from the list, so they need no range. The text already parsed in the
        // first pass, so it parses again here.
        if (d.tipo == TipoParametro::Eleccion || !aDoble(*textos[i], valor)) continue;
        if (std::string error = validarValor(d, valor); !error.empty()) return rechazo(d, error);
    }
    return {};
}

std::string leerCoeficiente(const std::string& texto, CoeficientesModelo& k) {
    const auto igual = texto.find('=');
    // "=3" has igual == 0 and "a=" has igual + 1 equal to the size, so both are refused like text
    // with no '='.
    if (igual == std::string::npos || igual == 0 || igual + 1 == texto.size())
        return "\"" + texto + "\" debe tener la forma NOMBRE=VALOR, por ejemplo eurGramon=3.2";
    const std::string nombre = texto.substr(0, igual);
    const std::string valor = texto.substr(igual + 1);
    if (!coeficientePorNombre(nombre)) return mensajeCoeficienteDesconocido(nombre);
    double numero = 0;
    if (!aDoble(valor, numero)) return "\"" + valor + "\" no es un número válido para " + nombre;
    return asignarCoeficiente(k, nombre, numero);
}

bool leerSemilla(const std::string& texto, std::uint32_t& semilla) {
    double valor;
    // Parsing "7.0" gives 7. "7.5", "-1" and "4294967296" are refused, and so is NaN, because NaN
    // != trunc(NaN).
    if (!aDoble(texto, valor) || valor != std::trunc(valor) || valor < 0 ||
        valor > std::numeric_limits<std::uint32_t>::max())
        return false;
    semilla = static_cast<std::uint32_t>(valor);
    return true;
}

}  // namespace pradelia
