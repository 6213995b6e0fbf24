// Weather generation from a station's files: the complete years of a dated
// source, the generator fitted to them, and N synthetic years written as
// DSSAT .WTH files (station SINT, years 3001 on, 366 days in the leap years
// of the Gregorian rule, the source station's LAT, LONG and ELEV) with the
// fitted parameters in parametros.toml, all or none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/fuente_clima.h"
#include "io/ubicacion_estacion.h"
#include "model/clima/generador_clima.h"

namespace pradelia {

constexpr int kAniosGeneradosMaximo = 5000;
// Generated years are numbered from here: no station's calendar year.
constexpr int kPrimerAnioGenerado = 3001;
constexpr const char* kEstacionGenerada = "SINT";

// The years of the source with every day from 1 January to 31 December
// (day 366 of a leap year aside) and none missing, ascending.
void aniosCompletos(const FuenteClima& fuente, std::vector<TablaClima>& tablas,
                    std::vector<int>& anios);

struct PedidoGeneracion {
    std::vector<std::filesystem::path> clima;  // files or folders, as --clima takes them
    int anios = 0;                             // 1..kAniosGeneradosMaximo
    std::uint32_t semilla = 0;
    std::filesystem::path salida;  // a folder that does not exist or is empty
    // The station's latitude, degrees; when not given, the source's headers give it.
    std::optional<double> latitud;
    // Asked between the years; true drops everything (nothing is written).
    std::function<bool()> cancelado;
};

struct ResultadoGeneracion {
    std::string error;       // "" when written
    bool cancelado = false;  // stopped by pedido.cancelado: nothing written
    std::vector<std::string> avisos;
    std::string fuente;           // the source's description
    std::vector<int> ajuste;      // the years fitted
    UbicacionEstacion ubicacion;  // written into the files' headers
};

ResultadoGeneracion generarClimaEnCarpeta(const PedidoGeneracion& pedido);

// "SINT3001.WTH"
std::string nombreAnioGenerado(int anio);

}  // namespace pradelia
