// Where a station is, as its weather files say it: the station line under
// "@ INSI LAT LONG ELEV ..." of a DSSAT .WTH file, or the "Location:
// Latitude ... Longitude ..." and "Elevation: ... meters" lines of a NASA
// POWER header. The weather generator bounds radiation with the latitude and
// writes the three into the files it generates.
#pragma once

#include <optional>
#include <string_view>

namespace pradelia {

struct UbicacionEstacion {
    std::optional<double> latitud;    // degrees, south negative (-90..90)
    std::optional<double> longitud;   // degrees, west negative (-180..180)
    std::optional<double> elevacion;  // m
};

// What the text gives; a value missing (-99), unreadable or out of range is
// left empty.
UbicacionEstacion leerUbicacionEstacion(std::string_view texto);

}  // namespace pradelia
