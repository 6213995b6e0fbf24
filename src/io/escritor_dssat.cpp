/*
 * Formats a weather table as the text of a DSSAT .WTH file: the title, an optional note, the
 * station line and one dated line per day. TAV and AMP are computed from days 1 to 365 only, even
 * when a day 366 is appended.
 */
#include "io/escritor_dssat.h"

#include <algorithm>
#include <cstdio>

#include "model/calendario.h"
#include "model/clima/generador_clima.h"

namespace pradelia {

namespace {

std::string formato(const char* plantilla, double a, double b = 0, double c = 0, double d = 0) {
    char texto[96];
    std::snprintf(texto, sizeof texto, plantilla, a, b, c, d);
    return texto;
}

}  // namespace

std::string generarWth(const TablaClima& tabla, int anio, const EstacionDssat& estacion,
                       const RegistroClima* dia366) {
    // TAV, the year's mean temperature, and AMP, half the range of the
    // monthly means, as DSSAT's soil temperature reads them.
    double suma[kMesesAnio] = {}, dias[kMesesAnio] = {};
    // mesDeDia's result indexes arrays of kMesesAnio entries; a month's mean is its sum of daily
    // (tmax+tmin)/2 over its day count, and TAV is the sum over all months divided by 365.
    for (int k = 1; k <= kDiasAnio; ++k) {
        const RegistroClima& r = tabla.dias[k];
        suma[mesDeDia(k)] += (r.tmax + r.tmin) / 2.0;
        ++dias[mesDeDia(k)];
    }
    double total = 0, alta = -1e9, baja = 1e9;
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        const double media = suma[mes] / dias[mes];
        total += suma[mes];
        alta = std::max(alta, media);
        baja = std::min(baja, media);
    }
    std::string texto;
    texto.reserve(40 * kDiasAnio + 512);
    texto += "*WEATHER DATA : " + estacion.titulo + "\n";
    if (!estacion.nota.empty()) texto += "! " + estacion.nota + "\n";
    texto += "\n@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\n";
    // Unknown coordinates print as -99, and REFHT and WNDHT are always -99.0.
    texto += "  " + estacion.codigo + formato(" %8.3f", estacion.ubicacion.latitud.value_or(-99)) +
             formato(" %8.3f", estacion.ubicacion.longitud.value_or(-99)) +
             formato(" %5.0f", estacion.ubicacion.elevacion.value_or(-99)) +
             formato("%6.1f%6.1f", total / kDiasAnio, (alta - baja) / 2) + " -99.0 -99.0\n";
    texto += "@DATE  SRAD  TMAX  TMIN  RAIN\n";
    for (int k = 1; k <= kDiasAnio + (dia366 ? 1 : 0); ++k) {
        const RegistroClima& r = k <= kDiasAnio ? tabla.dias[k] : *dia366;
        char linea[64];
        // Each date is the year plus a 3-digit day, so anio 2021 and day 5 give 2021005; values
        // keep one decimal.
        std::snprintf(linea, sizeof linea, "%04d%03d %5.1f %5.1f %5.1f %5.1f\n", anio, k, r.rad,
                      r.tmax, r.tmin, r.pp);
        texto += linea;
    }
    return texto;
}

}  // namespace pradelia
