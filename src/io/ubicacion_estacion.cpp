/*
 * Reads a station's latitude, longitude and elevation from the first 60 lines of a weather text,
 * in either of two header layouts. A DSSAT "@" header line has its column names remembered, and
 * the line right under it is read field by field by matching those names. NASA POWER "Location"
 * and "Elevation" lines are found by their lowercase start. The scan ends at an "@" line holding
 * DATE, at "-end header" or at the line limit, and every value goes through numero, so a value
 * that is a missing mark, unreadable or out of range is left empty.
 */
#include "io/ubicacion_estacion.h"

#include <cctype>
#include <string>
#include <vector>

#include "io/texto_clima.h"

namespace pradelia {

namespace {

// Lines read looking for the station: a header is near the file's start.
constexpr int kLineasEncabezado = 60;

// The whole word must parse as a number. The copy gives strtod the terminating null that a
// string_view lacks. Any value at or below kValorFaltante is a missing mark, so for elevation,
// whose range starts at -500, a value of -99 or lower also comes back empty.
std::optional<double> numero(std::string_view texto, double minimo, double maximo) {
    const std::string copia(texto);
    char* fin = nullptr;
    const double v = std::strtod(copia.c_str(), &fin);
    // strtod on "" leaves fin at the start, which is also the end, so without the empty test ""
    // would read as 0.
    if (copia.empty() || fin != copia.c_str() + copia.size()) return std::nullopt;
    if (v <= kValorFaltante || v < minimo || v > maximo) return std::nullopt;
    return v;
}

std::string minusculas(std::string_view texto) {
    std::string s(texto);
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The word after the word clave ("latitude  -33.929" or "latitude: -33.9").
std::optional<double> tras(const std::vector<std::string_view>& p, std::string_view clave,
                           double minimo, double maximo) {
    // The bound i + 1 keeps p[i + 1] in the vector. For "Location: Latitude -33.929 Longitude
    // -60.549", "latitude" is found at i = 1 and -33.929 is read. The first match returns even
    // when its number fails.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        std::string_view w = p[i];
        if (!w.empty() && w.back() == ':') w.remove_suffix(1);
        if (minusculas(w) == clave) return numero(p[i + 1], minimo, maximo);
    }
    return std::nullopt;
}

}  // namespace

UbicacionEstacion leerUbicacionEstacion(std::string_view texto) {
    UbicacionEstacion u;
    RecorridoLineas lineas(texto);
    std::string_view linea;
    std::vector<std::string_view> columnas;  // of the "@ INSI LAT ..." header
    while (lineas.numero() < kLineasEncabezado && lineas.siguiente(linea)) {
        const std::string_view limpia = recortar(linea);
        if (limpia.empty() || limpia.front() == '!' || limpia.front() == '*') continue;
        const std::vector<std::string_view> p = palabras(limpia);
        // A new header replaces the columns of any earlier one. A header naming DATE opens the
        // daily table, where no station line follows.
        if (limpia.front() == '@') {
            columnas.clear();
            if (limpia.find("DATE") != std::string_view::npos) break;  // the days start
            for (std::string_view w : p) {
                // A lone "@" becomes empty and is dropped, so "@ INSI LAT" and "@INSI LAT" both
                // give INSI, LAT, aligned with the fields below.
                if (w.front() == '@') w.remove_prefix(1);
                if (!w.empty()) columnas.push_back(w);
            }
            continue;
        }
        // Field i is read under column i. Clearing the columns afterwards means only the first
        // line under a header is taken as the station.
        if (!columnas.empty()) {  // the station line under its header
            for (std::size_t i = 0; i < columnas.size() && i < p.size(); ++i) {
                if (columnas[i] == "LAT") u.latitud = numero(p[i], -90, 90);
                if (columnas[i] == "LONG") u.longitud = numero(p[i], -180, 180);
                if (columnas[i] == "ELEV") u.elevacion = numero(p[i], -500, 9000);
            }
            columnas.clear();
            continue;
        }
        // NASA POWER: "Location: Latitude  -33.929   Longitude -60.549" and
        // "Elevation: ... 70 meters"; its header ends at -END HEADER-.
        const std::string minuscula = minusculas(limpia);
        if (minuscula.starts_with("-end header")) break;
        if (minuscula.starts_with("location")) {
            u.latitud = tras(p, "latitude", -90, 90);
            u.longitud = tras(p, "longitude", -180, 180);
        } else if (minuscula.starts_with("elevation")) {
            // The number is the word before one starting with "meter". In "Elevation: Mean = 70
            // meters" that is 70, and a later match overwrites an earlier one.
            for (std::size_t i = 1; i < p.size(); ++i)
                if (minusculas(p[i]).starts_with("meter"))
                    u.elevacion = numero(p[i - 1], -500, 9000);
        }
    }
    // A value the header never gave stays empty.
    return u;
}

}  // namespace pradelia
