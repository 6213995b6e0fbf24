#include "io/lector_coordenadas.h"

#include <cctype>
#include <iomanip>
#include <locale>
#include <sstream>

#include "io/archivo_entrada.h"
#include "io/lineas.h"
#include "model/grilla/estado_grilla.h"

namespace pradelia {

namespace {
constexpr int kLineasEncabezado = 3;
constexpr int kAnchoEcoX = 10;  // the echo pads x with blanks on the right to 10 characters
constexpr std::size_t kLargoMuestra = 20;  // characters of a bad value shown in a warning

// The value where reading stopped, as the user can see it: the whole word
// around it (in "30.5" the read stops at ".5"), control bytes shown as '?'.
std::string muestra(const std::string& texto, std::size_t pos) {
    while (pos > 0 && !std::isspace(static_cast<unsigned char>(texto[pos - 1]))) --pos;
    std::string s;
    for (; pos < texto.size() && s.size() < kLargoMuestra; ++pos) {
        const auto c = static_cast<unsigned char>(texto[pos]);
        if (std::isspace(c)) break;
        s.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    return s;
}

}  // namespace

Lectura leerCoordenadas(const std::filesystem::path& archivo, ListaCoordenadas& lista) {
    lista = ListaCoordenadas{};
    ArchivoEntrada cargado = cargarArchivoEntrada(archivo);
    Lectura lectura;
    // A file that cannot be opened reads as an empty one: no patch, no message.
    if (cargado.estado == ArchivoEntrada::Estado::NoSeAbre) return lectura;
    if (cargado.estado == ArchivoEntrada::Estado::Rechazado) {
        lectura.error = "coordenadas.dat (" + archivo.string() + ") " + cargado.motivo + ".";
        return lectura;
    }
    return leerCoordenadasDeTexto(cargado.texto, lista);
}

Lectura leerCoordenadasDeTexto(const std::string& texto, ListaCoordenadas& lista) {
    Lectura lectura;
    lista = ListaCoordenadas{};
    std::istringstream entrada(texto);
    entrada.imbue(std::locale::classic());
    if (!saltarEncabezado(entrada, kLineasEncabezado)) {
        if (!entrada.eof())
            lectura.avisos.push_back(
                "coordenadas.dat: una línea del encabezado tiene 256 caracteres o más; no se "
                "leyó ningún manchón.");
        return lectura;
    }

    std::ostringstream eco;
    eco.imbue(std::locale::classic());
    int fueraDeGrilla = 0;
    int sobrantes = 0;
    // Records follow white space only: a record may span lines, a line may hold
    // several. The first value that is not an integer ends the list, with a
    // warning naming its line.
    int leidos = 0;
    // The line of each record's first value, counted on as the reading goes.
    std::size_t contadoHasta = 0;
    int lineaContada = 1;
    const auto lineaEn = [&](std::size_t pos) {
        for (; contadoHasta < pos && contadoHasta < texto.size(); ++contadoHasta)
            if (texto[contadoHasta] == '\n') ++lineaContada;
        return lineaContada;
    };
    while (true) {
        int valores[3];
        int campo = 0;
        int lineaRegistro = 0;
        std::size_t inicio = texto.size();
        for (; campo < 3; ++campo) {
            entrada >> std::ws;
            const auto pos = entrada.tellg();
            inicio = pos < 0 ? texto.size() : static_cast<std::size_t>(pos);
            if (campo == 0) lineaRegistro = lineaEn(inicio);
            if (!(entrada >> valores[campo])) break;
        }
        if (campo < 3) {
            const int linea = lineaDe(texto, inicio);
            if (inicio < texto.size())
                lectura.avisos.push_back(
                    "coordenadas.dat, línea " + std::to_string(linea) +
                    ": la lectura se detuvo en «" + muestra(texto, inicio) +
                    "», que no es un número entero válido; se ignora desde ahí (se leyeron " +
                    std::to_string(leidos) + " manchones).");
            else if (campo > 0)
                lectura.avisos.push_back("coordenadas.dat, línea " + std::to_string(linea) +
                                         ": el último registro está incompleto (le faltan " +
                                         std::to_string(3 - campo) + " valores); se ignora.");
            break;
        }
        ++leidos;
        const int x = valores[0], y = valores[1], radio = valores[2];
        eco << std::left << std::setw(kAnchoEcoX) << x << y << radio << '\n';
        if (!dentroDeGrilla(x, y)) {
            ++fueraDeGrilla;
            continue;
        }
        if (lista.nManchones == kMaxManchones) {
            ++sobrantes;
            continue;
        }
        lista.manchones[++lista.nManchones] = {x, y, radio, lineaRegistro};
    }
    lectura.eco = eco.str();
    if (fueraDeGrilla > 0)
        lectura.avisos.push_back("coordenadas.dat: se ignoraron " + std::to_string(fueraDeGrilla) +
                                 " manchones con x o y fuera de la grilla (0..300).");
    if (sobrantes > 0)
        lectura.avisos.push_back("coordenadas.dat: tiene más de 999 manchones; se ignoraron " +
                                 std::to_string(sobrantes) + ".");
    return lectura;
}

}  // namespace pradelia
