// pradelia-cli: runs one season in a working directory without the window,
// for batch use and for tests.
#include <ctime>
#include <filesystem>
#include <iostream>

#include "cli/opciones.h"
#include "io/corrida_en_directorio.h"
#include "io/escritor_csv.h"
#include "io/escritor_registro.h"
#include "io/escritura_atomica.h"
#include "io/imagenes_png.h"

namespace {

constexpr int kSalidaHecha = 0;
constexpr int kSalidaArchivo = 1;
constexpr int kSalidaArgumento = 2;

// Writes an export to a file, or to standard output for "-".
bool exportar(const std::string& destino, const std::string& texto) {
    if (destino == "-") {
        std::cout << texto;
        return true;
    }
    const std::string error = pradelia::escribirAtomico(destino, texto);
    if (!error.empty()) std::cerr << error << '\n';
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pradelia;
    const AnalisisCli analisis = analizarLineaComandos(std::vector<std::string>(argv + 1, argv + argc));
    std::cout << analisis.salida;
    std::cerr << analisis.error;
    if (!analisis.opciones) return analisis.codigo;
    const OpcionesCli& o = *analisis.opciones;

    const auto semilla = o.semilla.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    ResultadoCorrida resultado;
    const DesenlaceCorrida desenlace =
        correrEnDirectorio(o.parametros, o.directorio, semilla, resultado, std::cout);
    for (const auto& aviso : desenlace.avisos) std::cerr << "aviso: " << aviso << '\n';
    if (desenlace.estado == DesenlaceCorrida::Estado::ParametroInvalido) {
        std::cerr << desenlace.mensaje << '\n';
        return kSalidaArgumento;
    }
    if (desenlace.estado == DesenlaceCorrida::Estado::ErrorEntrada) {
        std::cerr << desenlace.mensaje << '\n';
        return kSalidaArchivo;
    }

    bool bien = desenlace.hecha();
    if (!bien) std::cerr << desenlace.mensaje << '\n';
    if (!o.log.empty()) bien = exportar(o.log, generarRegistro(resultado.registro)) && bien;
    if (!o.csv.empty()) bien = exportar(o.csv, generarCsv(*resultado.estado)) && bien;
    if (!o.imagenes.empty()) {
        const std::string error = escribirImagenesPng(resultado.estado->grilla, o.imagenes);
        if (!error.empty()) std::cerr << error << '\n';
        bien = error.empty() && bien;
    }
    if (desenlace.hecha())
        std::cout << "Reporte escrito en " << (std::filesystem::path(o.directorio) / "salida1.htm").string()
                  << '\n';
    return bien ? kSalidaHecha : kSalidaArchivo;
}
