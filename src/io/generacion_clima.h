// Weather generation from a station's files: the complete years of a dated
// source, the generator fitted to them, and N synthetic years written as
// DSSAT .WTH files (station SINT, years 3001 on) with the fitted parameters
// in parametros.toml, all or none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "io/fuente_clima.h"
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
};

struct ResultadoGeneracion {
    std::string error;  // "" when written
    std::vector<std::string> avisos;
    std::string fuente;       // the source's description
    std::vector<int> ajuste;  // the years fitted
};

ResultadoGeneracion generarClimaEnCarpeta(const PedidoGeneracion& pedido);

// "SINT3001.WTH"
std::string nombreAnioGenerado(int anio);

}  // namespace pradelia
