// Any bytes as a station for the weather generator: they shape ten to twelve
// years of weather (a latitude, seasonal means and swings, day-to-day noise,
// the chance and size of rain, and at times a column without variation, a
// minimum equal to or above the maximum, radiation above the
// extraterrestrial). The fit refuses with a message or fits; every day drawn
// from a fit holds values the readers take: finite and in their ranges, the
// minimum below the maximum, radiation from 0 to the day's extraterrestrial
// radiation, rain 0 or at least a tenth. Written as a .WTH year (366 days in a
// leap year) it reads back. The bytes also go through the reader of a
// station's place, which gives only values in range.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/escritor_dssat.h"
#include "io/lector_dssat.h"
#include "io/serie_clima.h"
#include "io/texto_clima.h"
#include "io/ubicacion_estacion.h"
#include "model/calendario.h"
#include "model/clima/generador_clima.h"
#include "model/clima/radiacion_extraterrestre.h"

namespace {

using namespace pradelia;

// The input's bytes in turn, then zeros.
class Bytes {
  public:
    Bytes(const std::uint8_t* datos, std::size_t largo) : datos_(datos), largo_(largo) {}
    unsigned siguiente() { return pos_ < largo_ ? datos_[pos_++] : 0u; }
    double fraccion() { return siguiente() / 255.0; }

  private:
    const std::uint8_t* datos_;
    std::size_t largo_;
    std::size_t pos_ = 0;
};

// Day-to-day noise from a small generator seeded by the bytes: uniform in [0, 1).
class Ruido {
  public:
    explicit Ruido(std::uint32_t semilla) : x_(semilla | 1u) {}
    double siguiente() {
        x_ ^= x_ << 13;
        x_ ^= x_ >> 17;
        x_ ^= x_ << 5;
        return (x_ & 0xFFFFFF) / 16777216.0;
    }

  private:
    std::uint32_t x_;
};

float enDecimas(double v, double minimo, double maximo) {
    return static_cast<float>(std::round(std::clamp(v, minimo, maximo) * 10) / 10);
}

enum Defecto { kNinguno, kRadConstante, kMinimaIgual, kMinimaEncima, kSobreRa, kDefectos };

void verificarDia(const RegistroClima& r, double ra) {
    const float valores[4] = {r.rad, r.tmax, r.tmin, r.pp};
    for (int campo = 0; campo < 4; ++campo)
        if (!std::isfinite(valores[campo]) || !dentroDeRango(campo, valores[campo])) std::abort();
    if (!(r.tmin < r.tmax)) std::abort();
    if (r.rad < 0 || r.rad > ra) std::abort();
    if (r.pp != 0 && r.pp < kLluviaMinima) std::abort();
}

void probarGenerador(const std::uint8_t* datos, std::size_t largo) {
    Bytes b(datos, largo);
    const double latitud = static_cast<int>(b.siguiente() % 181) - 90 + b.fraccion() * 0.999;
    const int nAnios = kAniosMinimosAjuste + static_cast<int>(b.siguiente() % 3);
    const double tmaxMedia = -10 + 45 * b.fraccion(), tmaxOnda = 15 * b.fraccion();
    const double amplitud = 20 * b.fraccion(), ruidoT = 8 * b.fraccion();
    const double claridad = b.fraccion(), ruidoK = 0.5 * b.fraccion();
    const double pLluvia = 0.02 + 0.9 * b.fraccion(), escalaLluvia = 60 * b.fraccion();
    const int defecto = static_cast<int>(b.siguiente() % (2 * kDefectos));  // half the inputs: none
    Ruido ruido(
        static_cast<std::uint32_t>(b.siguiente() | b.siguiente() << 8 | b.siguiente() << 16));

    std::vector<TablaClima> tablas(static_cast<std::size_t>(nAnios));
    std::vector<int> anios(tablas.size());
    for (std::size_t i = 0; i < tablas.size(); ++i) {
        anios[i] = 1990 + static_cast<int>(i);
        for (int k = 1; k <= kDiasAnio; ++k) {
            RegistroClima& r = tablas[i].dias[k];
            r.dia = k;
            const double onda = std::cos(2 * 3.14159265 * (k - 15) / 365.0);
            const double tmax = tmaxMedia + tmaxOnda * onda + ruidoT * (ruido.siguiente() - 0.5);
            r.tmax = enDecimas(tmax, -60, 60);
            r.tmin = enDecimas(tmax - amplitud * ruido.siguiente(), -60, 60);
            const double ra = radiacionExtraterrestre(latitud, k);
            const double kt = claridad + ruidoK * (ruido.siguiente() - 0.5);
            r.rad = enDecimas(kt * ra, 0, 50);
            r.pp = ruido.siguiente() < pLluvia
                       ? enDecimas(escalaLluvia * -std::log(1 - ruido.siguiente()), 0, 1000)
                       : 0;
            if (defecto == kRadConstante) r.rad = 15;
            if (defecto == kMinimaIgual) r.tmin = r.tmax;
            if (defecto == kMinimaEncima && k % 7 == 0) std::swap(r.tmin, r.tmax);
            if (defecto == kSobreRa) r.rad = enDecimas(ra + 5 * ruido.siguiente(), 0, 50);
        }
    }
    const AjusteGenerador ajuste = ajustarGenerador(tablas, anios, latitud);
    if (!ajuste.error.empty()) return;
    if (defecto == kRadConstante || defecto == kMinimaIgual) std::abort();  // must be refused

    GeneradorClima generador(ajuste.parametros, b.siguiente() | b.siguiente() << 8);
    auto tabla = std::make_unique<TablaClima>();
    for (const int anio : {3003, 3004}) {
        RegistroClima dia366;
        const bool bisiesto = esBisiesto(anio);
        generador.generarAnio(*tabla, bisiesto ? &dia366 : nullptr);
        for (int k = 1; k <= kDiasAnio; ++k)
            verificarDia(tabla->dias[k], radiacionExtraterrestre(latitud, k));
        if (bisiesto) verificarDia(dia366, radiacionExtraterrestre(latitud, kDiasAnio + 1));
        const EstacionDssat estacion{"FUZZ", "fuzz", "", {latitud, {}, {}}};
        const std::string texto = generarWth(*tabla, anio, estacion, bisiesto ? &dia366 : nullptr);
        static const std::vector<std::string> kNombres = {"fuzz"};
        SerieClima serie;
        if (!leerDssat(texto, 0, kNombres, serie).empty()) std::abort();
        for (int d = 1; d <= diasDelAnio(anio); ++d) {
            const DiaSerie* dia = serie.dia(anio, d);
            if (!dia || !dia->tieneRegistro() || dia->faltantes != 0) std::abort();
            const RegistroClima& r = d <= kDiasAnio ? tabla->dias[d] : dia366;
            if (dia->rad != r.rad || dia->tmax != r.tmax || dia->tmin != r.tmin || dia->pp != r.pp)
                std::abort();
        }
        // The header's latitude, as a reader takes it, bounds the same.
        const UbicacionEstacion u = leerUbicacionEstacion(texto);
        if (!u.latitud || std::abs(*u.latitud - latitud) > 5e-4) std::abort();
    }
}

void probarUbicacion(const std::uint8_t* datos, std::size_t largo) {
    const UbicacionEstacion u =
        leerUbicacionEstacion(std::string_view(reinterpret_cast<const char*>(datos), largo));
    if (u.latitud && !(*u.latitud >= -90 && *u.latitud <= 90)) std::abort();
    if (u.longitud && !(*u.longitud >= -180 && *u.longitud <= 180)) std::abort();
    if (u.elevacion && !std::isfinite(*u.elevacion)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    probarGenerador(datos, largo);
    probarUbicacion(datos, largo);
    return 0;
}
