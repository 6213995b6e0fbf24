/*
 * Fits the weather generator to the complete years of a dated source and writes synthetic years
 * from it. generarClimaEnCarpeta first checks the output folder, then opens the source with
 * FuenteClima::abrir. It keeps only the years that aniosCompletos accepts and settles the
 * station's place from their files or from the request. It then fits the generator and adds
 * parametros.toml and one .WTH per year to a single LoteEscritura. The lot is confirmed only when
 * every addition succeeded and no cancel was asked; on a cancel it is discarded.
 */
#include "io/generacion_clima.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

#include "io/archivo_entrada.h"
#include "io/escritor_dssat.h"
#include "io/lote_escritura.h"
#include "io/parametros_generador.h"
#include "io/serie_clima.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

// The generator keeps its values within what the readers take.
static_assert(kRangosClima[1].minimo == kTemperaturaMinima &&
              kRangosClima[1].maximo == kTemperaturaMaxima &&
              kRangosClima[2].minimo == kTemperaturaMinima &&
              kRangosClima[2].maximo == kTemperaturaMaxima &&
              kRangosClima[3].maximo == kLluviaMaxima);

// Files named in full in a message; past this many, the first ones and a count.
constexpr std::size_t kArchivosNombrados = 3;

std::string listaArchivos(const std::vector<std::string>& archivos) {
    std::string texto;
    // Example: with five files the text is "a, b, c y 2 más"; with three or fewer, every name
    // appears, separated by commas.
    for (std::size_t i = 0; i < archivos.size() && i < kArchivosNombrados; ++i)
        texto += (i ? ", " : "") + archivos[i];
    if (archivos.size() > kArchivosNombrados)
        texto += " y " + std::to_string(archivos.size() - kArchivosNombrados) + " más";
    return texto;
}

// The station's place from the first of the files that gives a latitude;
// when none does, what the first file gives (its longitude and elevation).
UbicacionEstacion ubicacionDe(const std::vector<std::string>& archivos) {
    // Unreadable files are skipped. When no file is readable, the default UbicacionEstacion is
    // returned.
    std::optional<UbicacionEstacion> primera;
    for (const std::string& archivo : archivos) {
        const BytesEntrada bytes = cargarBytesEntrada(archivo);
        if (bytes.estado != ArchivoEntrada::Estado::Leido) continue;
        const UbicacionEstacion u = leerUbicacionEstacion(bytes.texto());
        if (u.latitud) return u;
        if (!primera) primera = u;
    }
    return primera.value_or(UbicacionEstacion{});
}

}  // namespace

void aniosCompletos(const FuenteClima& fuente, std::vector<TablaClima>& tablas,
                    std::vector<int>& anios) {
    // Both outputs are cleared first, so after the call they hold only this source's years,
    // pairwise aligned: tablas[i] belongs to anios[i].
    tablas.clear();
    anios.clear();
    // One table is allocated once and refilled for each year. Each accepted year's contents are
    // copied into tablas, so a later refill does not change them.
    auto tabla = std::make_unique<TablaClima>();
    // Asking for positions 1..365 requires every day of the year. A year with any day absent or
    // missing gets a refusal from llenarTabla and is left out.
    for (const int anio : fuente.anios())
        if (fuente.llenarTabla(anio, 1, kDiasAnio, *tabla).empty()) {
            tablas.push_back(*tabla);
            anios.push_back(anio);
        }
}

std::string nombreAnioGenerado(int anio) {
    return std::string(kEstacionGenerada) + std::to_string(anio) + ".WTH";
}

ResultadoGeneracion generarClimaEnCarpeta(const PedidoGeneracion& pedido) {
    ResultadoGeneracion r;
    std::error_code ec;
    // An empty path is refused before any filesystem call, so it is never mistaken for the current
    // folder.
    if (pedido.salida.empty()) {
        r.error = "la carpeta de salida no tiene nombre.";
        return r;
    }
    // A missing folder is accepted as it is; it is created later through the lot.
    if (std::filesystem::exists(pedido.salida, ec)) {
        if (!std::filesystem::is_directory(pedido.salida, ec)) {
            r.error = pedido.salida.string() + " existe y no es una carpeta.";
            return r;
        }
        // The temporaries of a generation killed before it could clean up
        // are not files of the folder.
        limpiarTemporalesHuerfanos(pedido.salida);
        if (!std::filesystem::is_empty(pedido.salida, ec)) {
            // Years of an earlier generation would mix with these in one source.
            r.error = pedido.salida.string() +
                      " ya tiene archivos: los años generados van a una carpeta nueva o vacía.";
            return r;
        }
    }
    const AperturaClima apertura = FuenteClima::abrir(pedido.clima);
    r.avisos = apertura.avisos;
    if (!apertura.ok()) {
        r.error = apertura.error;
        return r;
    }
    const FuenteClima& fuente = *apertura.fuente;
    r.fuente = fuente.descripcion();
    // weather.dat has no dates, so its years could not be matched to files or told apart.
    if (!fuente.conFechas()) {
        r.error = r.fuente +
                  ": un weather.dat tiene un solo año sin fecha; el ajuste necesita al menos " +
                  std::to_string(kAniosMinimosAjuste) + " años completos con fechas.";
        return r;
    }
    std::vector<TablaClima> tablas;
    // r.ajuste receives the fitted years, so the result reports them even when a later step fails.
    aniosCompletos(fuente, tablas, r.ajuste);
    const std::vector<std::string> archivos = fuente.archivosDe(r.ajuste);
    r.ubicacion = ubicacionDe(archivos);
    // A latitude given in the request overrides whatever the headers gave, but longitude and
    // elevation still come from the files.
    if (pedido.latitud) r.ubicacion.latitud = pedido.latitud;
    // This refusal is raised only when enough complete years were found. With fewer years, latitud
    // reaches ajustarGenerador as 0, and any refusal about the year count comes from that call.
    if (!r.ubicacion.latitud && r.ajuste.size() >= static_cast<std::size_t>(kAniosMinimosAjuste)) {
        r.error = r.fuente +
                  ": ningún archivo da la latitud de la estación (LAT en la línea de "
                  "la estación de un .WTH, Latitude en el encabezado de NASA POWER; " +
                  listaArchivos(archivos) +
                  "); el generador la necesita para acotar la radiación por la "
                  "extraterrestre: désela con --latitud.";
        return r;
    }
    // As the files' headers write it, so that a reader bounds with the same one.
    const double latitud = std::round(r.ubicacion.latitud.value_or(0) * 1000) / 1000;
    const AjusteGenerador ajuste = ajustarGenerador(tablas, r.ajuste, latitud);
    if (!ajuste.error.empty()) {
        r.error = r.fuente + ": " + ajuste.error;
        if (!archivos.empty()) r.error += " Archivos: " + listaArchivos(archivos) + ".";
        return r;
    }

    LoteEscritura lote;
    // A request without a cancel callback is never cancelled.
    const auto cancelado = [&] { return pedido.cancelado && pedido.cancelado(); };
    // When a cancel is already asked at this point, no folder is created: error stays "", the loop
    // breaks at once, and the lot is discarded below.
    std::string error = cancelado() ? "" : lote.crearDirectorio(pedido.salida);
    if (error.empty())
        error =
            lote.agregar(pedido.salida / kArchivoParametrosGenerador,
                         generarParametrosToml(ajuste.parametros, r.fuente, r.ajuste,
                                               pedido.semilla, kPrimerAnioGenerado, pedido.anios));
    // The same station header goes into every generated year. Its comment line records the seed,
    // the number of fitted years and the source, so a file can be tied back to its fit.
    const EstacionDssat estacion{kEstacionGenerada,
                                 "PRADELIA, CLIMA SINTETICO",
                                 "generado con semilla " + std::to_string(pedido.semilla) +
                                     ", ajustado a " + std::to_string(r.ajuste.size()) +
                                     " años de " + r.fuente,
                                 {latitud, r.ubicacion.longitud, r.ubicacion.elevacion}};
    // A single generator runs through all years in order from one seed, so the same seed and year
    // count give the same files.
    GeneradorClima generador(ajuste.parametros, pedido.semilla);
    auto tabla = std::make_unique<TablaClima>();
    // Day 366 is kept apart from the 365-position table. It is filled and written only for leap
    // years; otherwise nullptr is passed, both to the generator and to generarWth.
    RegistroClima dia366;
    // The loop stops at the first error from the lot, and the lot is then never confirmed.
    for (int i = 0; i < pedido.anios && error.empty(); ++i) {
        if (cancelado()) break;
        const int anio = kPrimerAnioGenerado + i;
        const bool bisiesto = esBisiesto(anio);
        generador.generarAnio(*tabla, bisiesto ? &dia366 : nullptr);
        error = lote.agregar(pedido.salida / nombreAnioGenerado(anio),
                             generarWth(*tabla, anio, estacion, bisiesto ? &dia366 : nullptr));
    }
    // A cancel that comes after every year was added still discards the lot, so nothing is
    // written.
    if (error.empty() && cancelado()) {
        lote.descartar();
        r.cancelado = true;
        return r;
    }
    if (error.empty()) error = lote.confirmar();
    r.error = error;
    return r;
}

}  // namespace pradelia
