#include "io/corrida_en_directorio.h"

#include <memory>

#include "io/bloqueo_directorio.h"
#include "io/escritor_ajuste.h"
#include "io/escritor_csv.h"
#include "io/escritor_labranzas.h"
#include "io/escritor_registro.h"
#include "io/escritor_salida.h"
#include "io/imagenes_png.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "io/lote_escritura.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/corrida.h"

namespace pradelia {

namespace {

DesenlaceCorrida errorArchivo(std::string mensaje, std::vector<std::string> avisos) {
    return {DesenlaceCorrida::Estado::ErrorEntrada, std::move(mensaje), {}, std::move(avisos)};
}

// The files the lot of escribirSalidas writes besides the reports: the
// exports the caller named and their sidecars, and the fit tables.
std::vector<std::filesystem::path> destinosExportados(const std::filesystem::path& directorio,
                                                      const ExportacionesCorrida& extra) {
    std::vector<std::filesystem::path> destinos;
    if (!extra.registro.empty()) destinos.push_back(extra.registro);
    if (!extra.csv.empty()) destinos.push_back(extra.csv);
    if (!extra.csv.empty() && extra.procedenciaCsv) destinos.push_back(archivoEsquema(extra.csv));
    if (extra.observados && extra.pares)
        for (const char* tabla : {"ajuste.csv", "pares.csv"}) {
            destinos.push_back(directorio / tabla);
            destinos.push_back(archivoEsquema(directorio / tabla));
        }
    return destinos;
}

// Every output of the run in one lot; the first failure ends it and the
// lot then removes what it wrote.
std::string escribirSalidas(const ParametrosCorrida& p, const std::filesystem::path& directorio,
                            const ResultadoCorrida& resultado, const ExportacionesCorrida& extra) {
    LoteEscritura lote;
    std::string error;
    const auto agregar = [&](const std::filesystem::path& archivo, const auto& generar) {
        if (error.empty()) error = lote.agregar(archivo, generar());
    };
    if (!p.sinGrilla && p.labranzas)
        agregar(directorio / "labranzas1.htm",
                [&] { return generarLabranzas(resultado.estado->grilla); });
    agregar(directorio / "salida1.htm", [&] { return generarSalida(resultado); });
    if (!extra.registro.empty())
        agregar(extra.registro, [&] { return generarRegistro(resultado.registro); });
    if (!extra.csv.empty()) agregar(extra.csv, [&] { return generarCsv(*resultado.estado); });
    if (!extra.csv.empty() && extra.procedenciaCsv)
        agregar(archivoEsquema(extra.csv), [&] {
            EsquemaTabla esquema = *extra.procedenciaCsv;
            esquema.campos = camposCsv();
            return generarEsquemaTabla(esquema);
        });
    if (extra.observados && extra.pares) {
        medirPares(extra.pares->pares, *extra.observados, *resultado.estado, p);
        agregar(directorio / "ajuste.csv",
                [&] { return generarAjuste(*extra.pares, *extra.observados); });
        agregar(directorio / "pares.csv",
                [&] { return generarPares(*extra.pares, *extra.observados); });
        EsquemaTabla esquema = extra.procedenciaAjuste;
        for (const char* tabla : {"ajuste.csv", "pares.csv"})
            agregar(archivoEsquema(directorio / tabla), [&] {
                esquema.campos = tabla == std::string_view("ajuste.csv")
                                     ? camposAjuste(extra.pares->barrido)
                                     : camposPares(extra.pares->barrido);
                return generarEsquemaTabla(esquema);
            });
    }
    if (error.empty() && !extra.imagenes.empty())
        error = agregarImagenesPng(resultado.estado->grilla, extra.imagenes, lote);
    if (error.empty()) error = lote.confirmar();
    return error;
}

void sumarAvisos(std::vector<std::string>& a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
}

}  // namespace

DesenlaceCorrida correrSinEscribir(const ParametrosCorrida& p,
                                   const std::filesystem::path& directorio, std::uint32_t semilla,
                                   ResultadoCorrida& resultado, std::ostream& consola,
                                   const ClimaElegido* clima, const ArchivosCorrida& archivos,
                                   PedidoCorrida pedido) {
    if (auto rechazo = validarParametros(p))
        return {DesenlaceCorrida::Estado::ParametroInvalido, rechazo.mensaje, rechazo.campo, {}};
    // The input tables are large: keep them off the stack.
    auto tabla = std::make_unique<TablaClima>();
    auto suelo = std::make_unique<PerfilSuelo>();
    auto coordenadas = std::make_unique<ListaCoordenadas>();
    // Values that leave part of the run inert are told, and the run goes on.
    std::vector<std::string> avisos = avisosParametros(p);

    const Lectura lecturaClima = leerClimaCorrida(clima, directorio, p, *tabla);
    sumarAvisos(avisos, lecturaClima.avisos);
    if (!lecturaClima.ok()) return errorArchivo(lecturaClima.error, avisos);

    const auto elegido = [&](const std::filesystem::path& nombrado, const char* usual) {
        return nombrado.empty() ? directorio / usual : nombrado;
    };
    Lectura leida;
    if (!archivos.sueloLeido) leida = leerSuelo(elegido(archivos.suelo, "soil.dat"), *suelo);
    const Lectura& lecturaSuelo = archivos.sueloLeido ? archivos.sueloLeido->lectura : leida;
    const PerfilSuelo& perfil = archivos.sueloLeido ? archivos.sueloLeido->perfil : *suelo;
    consola << lecturaSuelo.eco;
    sumarAvisos(avisos, lecturaSuelo.avisos);
    if (!lecturaSuelo.ok()) return errorArchivo(lecturaSuelo.error, avisos);

    if (!archivos.sinManchones) {
        // The directory's coordenadas.dat may be missing (no patch); a file
        // named on purpose must be there.
        std::error_code sinError;
        if (!archivos.coordenadas.empty() &&
            !std::filesystem::exists(archivos.coordenadas, sinError))
            return errorArchivo(
                "No se pudo abrir el archivo de coordenadas " + archivos.coordenadas.string() + ".",
                avisos);
        const Lectura lecturaCoordenadas =
            leerCoordenadas(elegido(archivos.coordenadas, "coordenadas.dat"), *coordenadas);
        consola << lecturaCoordenadas.eco;
        sumarAvisos(avisos, lecturaCoordenadas.avisos);
        if (!lecturaCoordenadas.ok()) return errorArchivo(lecturaCoordenadas.error, avisos);
    }

    ejecutarCorrida(p, {*tabla, perfil, *coordenadas}, semilla, resultado, pedido);
    anotarClima(clima, resultado);
    consola << resultado.consola;
    sumarAvisos(avisos, resultado.avisos);
    DesenlaceCorrida desenlace;
    desenlace.avisos = std::move(avisos);
    return desenlace;
}

DesenlaceCorrida correrEnDirectorio(const ParametrosCorrida& p,
                                    const std::filesystem::path& directorio, std::uint32_t semilla,
                                    ResultadoCorrida& resultado, std::ostream& consola,
                                    const ExportacionesCorrida& exportaciones,
                                    const ClimaElegido* clima, const ArchivosCorrida& archivos) {
    if (auto rechazo = validarParametros(p))
        return {DesenlaceCorrida::Estado::ParametroInvalido, rechazo.mensaje, rechazo.campo, {}};
    // Two runs in one folder at once would mix their outputs: the second
    // waits. A missing folder is left to the readers, which name its files.
    BloqueoDirectorio bloqueo;
    std::error_code sinCarpeta;
    if (std::filesystem::is_directory(directorio, sinCarpeta)) bloqueo.tomar(directorio, true);

    // An export that could never be put in place (a sidecar whose name is too
    // long for the file system) refuses the run before it runs; the lot checks
    // every target again, the reports too, before its first rename.
    for (const auto& destino : destinosExportados(directorio, exportaciones))
        if (std::string error = comprobarDestino(destino); !error.empty())
            return errorArchivo(error + " No se reemplazó ningún archivo de salida.", {});
    DesenlaceCorrida desenlace =
        correrSinEscribir(p, directorio, semilla, resultado, consola, clima, archivos);
    if (!desenlace.hecha()) return desenlace;
    const std::string error = escribirSalidas(p, directorio, resultado, exportaciones);
    if (!error.empty()) {
        desenlace.estado = DesenlaceCorrida::Estado::ErrorSalida;
        desenlace.mensaje = error + " No se reemplazó ningún archivo de salida.";
    }
    return desenlace;
}

}  // namespace pradelia
