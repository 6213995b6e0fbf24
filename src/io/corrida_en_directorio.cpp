#include "io/corrida_en_directorio.h"

#include <memory>

#include "io/escritor_labranzas.h"
#include "io/escritor_salida.h"
#include "io/lector_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/corrida.h"

namespace pradelia {

namespace {

DesenlaceCorrida errorArchivo(std::string mensaje, std::vector<std::string> avisos) {
    return {DesenlaceCorrida::Estado::ErrorEntrada, std::move(mensaje), {}, std::move(avisos)};
}

void sumarAvisos(std::vector<std::string>& a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

}  // namespace

DesenlaceCorrida correrEnDirectorio(const ParametrosCorrida& p,
                                    const std::filesystem::path& directorio,
                                    std::uint32_t semilla, ResultadoCorrida& resultado,
                                    std::ostream& consola) {
    if (auto rechazo = validarParametros(p))
        return {DesenlaceCorrida::Estado::ParametroInvalido, rechazo.mensaje, rechazo.campo, {}};

    // The input tables are large: keep them off the stack.
    auto clima = std::make_unique<TablaClima>();
    auto suelo = std::make_unique<PerfilSuelo>();
    auto coordenadas = std::make_unique<ListaCoordenadas>();
    std::vector<std::string> avisos;

    const Lectura lecturaClima = leerClima(directorio / "weather.dat", *clima, p.diaIni, p.diaFin);
    sumarAvisos(avisos, lecturaClima.avisos);
    if (!lecturaClima.ok()) return errorArchivo(lecturaClima.error, avisos);

    const Lectura lecturaSuelo = leerSuelo(directorio / "soil.dat", *suelo);
    consola << lecturaSuelo.eco;
    sumarAvisos(avisos, lecturaSuelo.avisos);
    if (!lecturaSuelo.ok()) return errorArchivo(lecturaSuelo.error, avisos);

    const Lectura lecturaCoordenadas = leerCoordenadas(directorio / "coordenadas.dat", *coordenadas);
    consola << lecturaCoordenadas.eco;
    sumarAvisos(avisos, lecturaCoordenadas.avisos);
    if (!lecturaCoordenadas.ok()) return errorArchivo(lecturaCoordenadas.error, avisos);

    ejecutarCorrida(p, {*clima, *suelo, *coordenadas}, semilla, resultado);
    consola << resultado.consola;
    sumarAvisos(avisos, resultado.avisos);

    DesenlaceCorrida desenlace;
    desenlace.avisos = std::move(avisos);
    std::string fallos;
    if (!p.sinGrilla && p.labranzas) {
        const std::string error =
            escribirLabranzas(directorio / "labranzas1.htm", resultado.estado->grilla);
        if (!error.empty()) fallos = error;
    }
    const std::string error = escribirSalida(directorio / "salida1.htm", resultado);
    if (!error.empty()) fallos += (fallos.empty() ? "" : "\n") + error;
    if (!fallos.empty()) {
        desenlace.estado = DesenlaceCorrida::Estado::ErrorSalida;
        desenlace.mensaje = fallos;
    }
    return desenlace;
}

}  // namespace pradelia
