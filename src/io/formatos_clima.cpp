/*
 * Keeps one table of weather formats, each row with a line test and a day reader. A text's format
 * is told by scanning its trimmed non-blank lines until some row's test claims one. A text no test
 * claims falls to the row without a test, weather.dat.
 */
#include "io/formatos_clima.h"

#include <array>

#include "io/lector_dssat.h"
#include "io/lector_power.h"
#include "io/texto_clima.h"

namespace pradelia {

namespace {

bool empiezaCon(std::string_view texto, std::string_view prefijo) {
    return texto.substr(0, prefijo.size()) == prefijo;
}

// The station block's title line, or the daily block's "@DATE" header.
bool esDssat(std::string_view linea, bool primera) {
    if (primera && empiezaCon(linea, "*WEATHER")) return true;
    // Lines arrive trimmed and non-blank, so front() has a character; spaces between "@" and
    // "DATE" are allowed.
    return linea.front() == '@' && recortar(linea.substr(1)).substr(0, 4) == "DATE";
}

// The header block, or a file that starts at its column line.
bool esPower(std::string_view linea, bool primera) {
    return empiezaCon(linea, "-BEGIN HEADER-") || (primera && empiezaCon(linea, "YEAR,"));
}

constexpr std::array<FormatoLector, 3> kFormatos = {{
    {FormatoClima::Dssat, "DSSAT", esDssat, leerDiasDssat},
    {FormatoClima::Power, "NASA POWER", esPower, leerDiasPower},
    {FormatoClima::WeatherDat, "weather.dat", nullptr, nullptr},
}};

}  // namespace

std::span<const FormatoLector> formatosClima() {
    return kFormatos;
}

const FormatoLector& lectorDe(FormatoClima formato) {
    for (const FormatoLector& f : kFormatos)
        if (f.formato == formato) return f;
    // A format with no row gets the last one, weather.dat.
    return kFormatos.back();
}

FormatoClima detectarFormato(std::string_view texto) {
    RecorridoLineas lineas(texto);
    std::string_view linea;
    bool primera = true;
    const FormatoLector* resto = nullptr;
    for (const FormatoLector& f : kFormatos)
        if (!f.reconoce) resto = &f;
    while (lineas.siguiente(linea)) {
        const std::string_view limpia = recortar(linea);
        if (limpia.empty()) continue;
        for (const FormatoLector& f : kFormatos)
            if (f.reconoce && f.reconoce(limpia, primera)) return f.formato;
        // Only the first non-blank line is primera, so a later "*WEATHER" or "YEAR," line marks
        // nothing.
        primera = false;
    }
    return resto->formato;
}

const char* nombreFormato(FormatoClima formato) {
    return lectorDe(formato).nombre;
}

}  // namespace pradelia
