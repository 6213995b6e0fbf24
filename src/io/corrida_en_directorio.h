// One complete run in a working directory, as both front ends do it: check
// the parameters, read weather.dat, soil.dat and coordenadas.dat, run the
// season, and write salida1.htm (and labranzas1.htm with tillage). Nothing is
// written unless the inputs could be read, and the outputs of a run are
// written as one: all of them or, when one fails, none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "io/clima_corrida.h"
#include "io/esquema_tabla.h"
#include "io/lectura.h"
#include "model/ajuste/pares_observados.h"
#include "model/corrida.h"
#include "model/entradas.h"
#include "model/parametros.h"
#include "model/resultado.h"

namespace pradelia {

struct DesenlaceCorrida {
    // ErrorEntrada: nothing ran and nothing was written. ErrorSalida: the run
    // finished but an output could not be written, so none was replaced.
    enum class Estado { Hecha, ParametroInvalido, ErrorEntrada, ErrorSalida };
    Estado estado = Estado::Hecha;
    std::string mensaje;  // why the run stopped, or a report that failed
    std::string campo;    // the field at fault for ParametroInvalido
    // Input that was ignored, parameters that leave part of the run inert.
    std::vector<std::string> avisos;
    bool hecha() const { return estado == Estado::Hecha; }
};

// Optional outputs written in the same lot as the reports; an empty path
// writes none.
struct ExportacionesCorrida {
    std::filesystem::path registro;  // the run log, one entry a line
    std::filesystem::path csv;       // every daily series
    // Where the run came from, for the sidecar of csv (NAME.csv.json, written
    // with it); none when null.
    const EsquemaTabla* procedenciaCsv = nullptr;
    std::filesystem::path imagenes;  // folder of the grid images
    // Observations planned against this run: ajuste.csv and pares.csv go to
    // the working directory with the other outputs.
    const Observaciones* observados = nullptr;
    PlanPares* pares = nullptr;
    // Where the fit tables came from (command line, input files), for their
    // schema sidecars; the fields are filled here.
    EsquemaTabla procedenciaAjuste;
};

// A soil file already read: its profile and the outcome of reading it.
struct SueloLeido {
    PerfilSuelo perfil;
    Lectura lectura;
};

// Input files named in place of soil.dat and coordenadas.dat of the working
// directory; an empty path keeps the directory's file.
struct ArchivosCorrida {
    std::filesystem::path suelo;
    std::filesystem::path coordenadas;  // named: it must exist, unlike the directory's
    bool sinManchones = false;          // no patch file at all: the directory's is not read
    // The soil file read before (by a caller running many seasons on it), used
    // in place of reading suelo again.
    const SueloLeido* sueloLeido = nullptr;
};

// consola receives the diagnostics of standard output (soil echo, coordinate
// echo, "cambio: " lines) in the order the run produces them. clima, when
// given, replaces weather.dat of the directory.
DesenlaceCorrida correrEnDirectorio(const ParametrosCorrida& p,
                                    const std::filesystem::path& directorio, std::uint32_t semilla,
                                    ResultadoCorrida& resultado, std::ostream& consola,
                                    const ExportacionesCorrida& exportaciones = {},
                                    const ClimaElegido* clima = nullptr,
                                    const ArchivosCorrida& archivos = {});

// The same run without its outputs: checks the parameters, reads the inputs
// and runs the season into resultado, keeping what pedido asks for; nothing is
// written (the Python package hands the state over in memory). Estado is never
// ErrorSalida.
DesenlaceCorrida correrSinEscribir(const ParametrosCorrida& p,
                                   const std::filesystem::path& directorio, std::uint32_t semilla,
                                   ResultadoCorrida& resultado, std::ostream& consola,
                                   const ClimaElegido* clima = nullptr,
                                   const ArchivosCorrida& archivos = {}, PedidoCorrida pedido = {});

}  // namespace pradelia
