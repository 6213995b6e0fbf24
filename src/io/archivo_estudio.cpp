#include "io/archivo_estudio.h"

#include "io/archivo_entrada.h"

namespace pradelia {

std::optional<std::string> cargarArchivoEstudio(const std::filesystem::path& archivo,
                                                std::string& error) {
    // Checked as every input is: a FIFO or a device is refused, not waited on.
    ArchivoEntrada cargado = cargarArchivoEntrada(archivo);
    if (cargado.estado == ArchivoEntrada::Estado::NoSeAbre) {
        error = "No se pudo abrir el archivo " + archivo.string();
        return std::nullopt;
    }
    if (cargado.estado == ArchivoEntrada::Estado::Rechazado) {
        error = archivo.string() + " " + cargado.motivo + ".";
        return std::nullopt;
    }
    return std::move(cargado.texto);
}

}  // namespace pradelia
