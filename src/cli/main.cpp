// pradelia-cli: runs one season in a working directory without the window,
// for batch use and for tests.
#include <ctime>
#include <filesystem>
#include <iostream>

#include "cli/escenarios.h"
#include "cli/opciones.h"
#include "io/corrida_en_directorio.h"
#include "io/escritor_csv.h"
#include "io/escritor_registro.h"

namespace {

constexpr int kSalidaHecha = 0;
constexpr int kSalidaArchivo = 1;
constexpr int kSalidaArgumento = 2;

// "-" as a file name: standard output.
constexpr const char* kSalidaEstandar = "-";

std::filesystem::path aArchivo(const std::string& destino) {
    return destino == kSalidaEstandar ? std::filesystem::path() : std::filesystem::path(destino);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pradelia;
    if (argc > 1 && std::string(argv[1]) == "escenarios")
        return ejecutarEscenarios(std::vector<std::string>(argv + 2, argv + argc));
    const AnalisisCli analisis =
        analizarLineaComandos(std::vector<std::string>(argv + 1, argv + argc));
    std::cout << analisis.salida;
    std::cerr << analisis.error;
    if (!analisis.opciones) return analisis.codigo;
    const OpcionesCli& o = *analisis.opciones;

    const auto semilla = o.semilla.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    // When the log or the CSV goes to standard output, that stream carries
    // only them: the echoes and the closing line go to standard error.
    const bool exportaASalida = o.log == kSalidaEstandar || o.csv == kSalidaEstandar;
    std::ostream& diagnosticos = exportaASalida ? std::cerr : std::cout;
    const ExportacionesCorrida exportaciones{aArchivo(o.log), aArchivo(o.csv), o.imagenes};

    ResultadoCorrida resultado;
    const DesenlaceCorrida desenlace = correrEnDirectorio(o.parametros, o.directorio, semilla,
                                                          resultado, diagnosticos, exportaciones);
    for (const auto& aviso : desenlace.avisos) std::cerr << "aviso: " << aviso << '\n';
    if (desenlace.estado == DesenlaceCorrida::Estado::ParametroInvalido) {
        std::cerr << desenlace.mensaje << '\n';
        return kSalidaArgumento;
    }
    if (!desenlace.hecha()) {
        std::cerr << desenlace.mensaje << '\n';
        return kSalidaArchivo;
    }
    if (o.log == kSalidaEstandar) std::cout << generarRegistro(resultado.registro);
    if (o.csv == kSalidaEstandar) std::cout << generarCsv(*resultado.estado);
    diagnosticos << "Reporte escrito en "
                 << (std::filesystem::path(o.directorio) / "salida1.htm").string() << '\n';
    std::cout.flush();
    return std::cout ? kSalidaHecha : kSalidaArchivo;
}
