/*
 * Turns the run log into text with one line per entry: texts as they are, integers in decimal, and
 * reals through formatoRegistro with the caller's decimal separator.
 */
#include "io/escritor_registro.h"

#include "io/formato_numeros.h"

namespace pradelia {

std::string textoEntrada(const EntradaRegistro& entrada, char separador) {
    switch (entrada.tipo) {
        case EntradaRegistro::Tipo::Texto:
            return entrada.texto;
        case EntradaRegistro::Tipo::Entero:
            return std::to_string(entrada.entero);
        case EntradaRegistro::Tipo::Real:
            break;
    }
    // Reached by Real entries and by any tipo value the switch does not name.
    return formatoRegistro(entrada.real, separador);
}

std::string generarRegistro(const RegistroCorrida& registro, char separador) {
    std::string texto;
    for (const auto& entrada : registro.entradas()) {
        texto += textoEntrada(entrada, separador);
        texto += '\n';
    }
    return texto;
}

}  // namespace pradelia
