// The command line of pradelia-cli: the run parameters and options, the
// working directory and the exports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/parametros.h"

namespace pradelia {

struct OpcionesCli {
    ParametrosCorrida parametros;
    std::string directorio = ".";
    std::string log;       // "" none, "-" standard output
    std::string csv;       // "" none, "-" standard output
    std::string imagenes;  // "" none
    std::optional<std::uint32_t> semilla;
    // Weather source: files or folders (DSSAT, NASA POWER, weather.dat);
    // empty: weather.dat of the working directory.
    std::vector<std::string> clima;
    std::optional<int> anio;    // the year the season starts
    std::string exportarClima;  // "" none: else write the season's weather.dat there and stop
    std::string observados;     // "" none: observations to compare with (ajuste.csv, pares.csv)
    std::string suelo;          // "" soil.dat of the working directory
    std::string coordenadas;    // "" coordenadas.dat of the working directory
    bool eco = false;           // the run's console echoes (soil, coordinates, "cambio: ")
    bool version = false;       // print the version and the commit, and stop
};

struct AnalisisCli {
    std::optional<OpcionesCli> opciones;  // empty: exit with codigo
    int codigo = 0;                       // 0 after --help, 2 on a bad argument
    std::string salida;                   // text for standard output (--help)
    std::string error;                    // text for standard error
};

AnalisisCli analizarLineaComandos(const std::vector<std::string>& argumentos);

}  // namespace pradelia
