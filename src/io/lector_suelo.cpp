/*
 * Reads a soil profile from text into PerfilSuelo, with layers stored from index 1, and builds the
 * console echo of it. leerSuelo loads the file and hands its text to leerSueloDeTexto. That
 * function skips six header lines and parses one record per layer. Each record is checked against
 * physical ranges and against the bottom of the layer above. Any error resets the profile to its
 * default, so a caller never receives a partly filled one. Reading ends at the first record that
 * does not parse, and fewer than three stored layers is an error.
 */
#include "io/lector_suelo.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "io/archivo_entrada.h"
#include "io/lineas.h"

namespace pradelia {

namespace {

constexpr int kLineasEncabezado = 6;
constexpr int kCapasModelo = 3;        // the water balance works on layers 1..3
constexpr float kFondoMaximo = 10000;  // cm: deeper than any rooting zone
constexpr float kContenidoMaximo = 1;  // cm3/cm3: a volume fraction

// What a layer record looks like, for messages about a record misread.
constexpr const char* kFormaDelRegistro =
    " Cada capa se escribe como «fondo (cm), un carácter separador, límite inferior, contenido "
    "inicial y límite superior (cm3/cm3)», con espacios alrededor del separador, por ejemplo "
    "«20 | 0.11 0.25 0.30».";

// Formats in the classic locale, so a value always prints with a period in messages.
std::string numero(float v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

// Checks a layer against the physical ranges; an empty string when it is
// sound. A layer without capacity (lower limit equal to the upper) is valid.
std::string fueraDeRango(float prof, float ll, float hv, float ul) {
    // Written negated so that NaN, for which every comparison is false, is refused as out of
    // range.
    if (!(prof > 0 && prof <= kFondoMaximo))
        return "el fondo de la capa, " + numero(prof) +
               " cm, está fuera del rango de 0 (sin "
               "incluir) a 10000 cm";
    // A table of names and values lets one loop check the three contents and name the field that
    // fails.
    const struct {
        const char* campo;
        float valor;
    } contenidos[] = {
        {"el límite inferior", ll}, {"el contenido inicial", hv}, {"el límite superior", ul}};
    for (const auto& c : contenidos)
        if (!(c.valor >= 0 && c.valor <= kContenidoMaximo))
            return std::string(c.campo) + ", " + numero(c.valor) +
                   ", está fuera del rango de 0 a 1 cm3/cm3";
    // Equal limits pass, which is the layer without capacity that the function's own comment
    // allows.
    if (ll > ul)
        return "el límite inferior, " + numero(ll) + ", supera al límite superior, " + numero(ul);
    return {};
}

}  // namespace

Lectura leerSuelo(const std::filesystem::path& archivo, PerfilSuelo& perfil) {
    // Reset before anything else, so a file that cannot be opened also leaves an empty profile.
    perfil = PerfilSuelo{};
    ArchivoEntrada cargado = cargarArchivoEntrada(archivo);
    Lectura lectura;
    if (cargado.estado == ArchivoEntrada::Estado::NoSeAbre) {
        lectura.error = "No se pudo abrir el archivo soil.dat (" + archivo.string() + ").";
        return lectura;
    }
    if (cargado.estado == ArchivoEntrada::Estado::Rechazado) {
        lectura.error = "soil.dat (" + archivo.string() + ") " + cargado.motivo + ".";
        return lectura;
    }
    return leerSueloDeTexto(cargado.texto, perfil);
}

Lectura leerSueloDeTexto(const std::string& texto, PerfilSuelo& perfil) {
    Lectura lectura;
    perfil = PerfilSuelo{};
    if (const std::string problema = problemaDeTexto(texto); !problema.empty()) {
        lectura.error = "soil.dat " + problema + ".";
        return lectura;
    }
    std::istringstream entrada(texto);
    entrada.imbue(std::locale::classic());
    std::ostringstream eco;
    eco.imbue(std::locale::classic());
    eco << std::left << " \nDatos del perfil de suelo\n";
    saltarEncabezado(entrada, kLineasEncabezado);
    int capa = 1;
    while (entrada) {
        entrada >> std::ws;
        // Taken after skipping blanks, so the offset is the record's first character; lineaDe
        // turns it into the line named in messages.
        const auto inicio = entrada.tellg();
        float prof, ll, hv, ul;
        char separador;
        // A failed read, either at the end of the text or on a non-number, ends the loop without
        // an error. The layer count check after the loop then judges the profile.
        if (!(entrada >> prof >> separador >> ll >> hv >> ul)) break;
        // Checked only after a record parses, so the warning appears only when a record beyond
        // kCapasSuelo really exists.
        if (capa > kCapasSuelo) {
            lectura.avisos.push_back("soil.dat: tiene más de 10 capas; se ignoran las siguientes.");
            break;
        }
        const std::string enLinea =
            "soil.dat, línea " + std::to_string(lineaDe(texto, static_cast<std::size_t>(inicio))) +
            " (capa " + std::to_string(capa) + "): ";
        if (const std::string fuera = fueraDeRango(prof, ll, hv, ul); !fuera.empty()) {
            perfil = PerfilSuelo{};
            lectura.error = enLinea + fuera + "." + kFormaDelRegistro;
            return lectura;
        }
        // For layer 1 the bottom is compared with profCapa[0] of the profile reset above.
        if (!(prof > perfil.profCapa[capa - 1])) {
            perfil = PerfilSuelo{};
            lectura.error = enLinea + "la capa no termina más abajo que la capa de arriba.";
            return lectura;
        }
        perfil.profCapa[capa] = prof;
        perfil.ll[capa] = ll;
        perfil.hvInicial[capa] = hv;
        perfil.ul[capa] = ul;
        // The thickness is the difference of bottoms times ten, computed in double. For example, a
        // layer from 20 to 40 cm gives (40 − 20) × 10 = 200.
        perfil.espesorCapa[capa] = (static_cast<double>(prof) - perfil.profCapa[capa - 1]) * 10;
        eco << capa << ": " << std::setw(10) << prof << ll << "--" << ul << '\n';
        // nCapas holds the last stored layer, and capa then moves on to the next.
        perfil.nCapas = capa++;
    }
    // The echo is kept even when the layer count check below sets an error.
    lectura.eco = eco.str();
    if (perfil.nCapas < kCapasModelo)
        lectura.error = "soil.dat: el perfil tiene " + std::to_string(perfil.nCapas) +
                        " capas y el balance de agua necesita 3 (0-20, 20-40 y 40-200 cm).";
    return lectura;
}

}  // namespace pradelia
