// Differential checks of the weather readers under fuzzing, beyond "no crash,
// finite values": a UTF-8 byte-order mark in front never changes what is
// read, a season's table written as weather.dat (what --exportar-clima
// writes) reads back to the same values, and written as a DSSAT .WTH year
// reads back to the same values in tenths. Each failed check aborts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/escritor_clima.h"
#include "io/escritor_dssat.h"
#include "io/fuente_clima.h"
#include "io/lector_clima.h"
#include "io/lector_dssat.h"
#include "io/serie_clima.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace oraculo {

inline const std::vector<std::string>& nombres() {
    static const std::vector<std::string> kNombres = {"fuzz"};
    return kNombres;
}

inline bool mismoValor(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool mismoRegistro(const pradelia::RegistroClima& a, const pradelia::RegistroClima& b) {
    return a.dia == b.dia && mismoValor(a.rad, b.rad) && mismoValor(a.tmax, b.tmax) &&
           mismoValor(a.tmin, b.tmin) && mismoValor(a.pp, b.pp);
}

inline bool mismaSerie(const pradelia::SerieClima& a, const pradelia::SerieClima& b) {
    if (a.anios() != b.anios()) return false;
    for (const int anio : a.anios())
        for (int d = 1; d <= pradelia::diasDelAnio(anio); ++d) {
            const pradelia::DiaSerie &x = *a.dia(anio, d), &y = *b.dia(anio, d);
            if (!mismoValor(x.rad, y.rad) || !mismoValor(x.tmax, y.tmax) ||
                !mismoValor(x.tmin, y.tmin) || !mismoValor(x.pp, y.pp) || x.linea != y.linea ||
                x.archivo != y.archivo || x.faltantes != y.faltantes)
                return false;
        }
    return true;
}

// The text without and with a byte-order mark reads the same: same message,
// or the same days. Every leading mark comes off first: a text that starts
// with two is another text once one is read past.
template <class Lector>
void mismaLecturaConBom(std::string_view texto, Lector leer) {
    while (pradelia::sinMarcaUtf8(texto).size() != texto.size())
        texto = pradelia::sinMarcaUtf8(texto);
    const std::string sin(texto);
    const std::string con = "\xEF\xBB\xBF" + sin;
    pradelia::SerieClima a, b;
    const std::string errorSin = leer(sin, 0, nombres(), a);
    const std::string errorCon = leer(con, 0, nombres(), b);
    if (errorSin != errorCon) std::abort();
    if (errorSin.empty() && !mismaSerie(a, b)) std::abort();
}

// A table written as weather.dat reads back, through the weather.dat reader,
// to the same records for the same season.
inline void vueltaPorWeatherDat(const pradelia::TablaClima& tabla, int anio, int diaIni,
                                int diaFin) {
    static auto leida = std::make_unique<pradelia::TablaClima>();
    const std::string texto = pradelia::generarWeatherDat(tabla, "fuzz", anio, diaIni, diaFin);
    const pradelia::Lectura lectura = pradelia::leerClimaDeTexto(texto, *leida, diaIni, diaFin);
    if (!lectura.ok() || leida->nRegistros != tabla.nRegistros) std::abort();
    for (int k = 1; k <= tabla.nRegistros; ++k)
        if (!mismoRegistro(tabla.dias[k], leida->dias[k])) std::abort();
}

// The 365 days of a table written as a DSSAT year read back through the DSSAT
// reader as the writer prints them, to the tenth.
inline void vueltaPorWth(const pradelia::TablaClima& tabla, int anio) {
    const std::string texto = pradelia::generarWth(tabla, anio, {"FUZZ", "fuzz", "", {}});
    pradelia::SerieClima serie;
    if (!pradelia::leerDssat(texto, 0, nombres(), serie).empty()) std::abort();
    const auto enDecimas = [](float v) {
        char campo[32];
        std::snprintf(campo, sizeof campo, "%.1f", v);
        return std::strtof(campo, nullptr);
    };
    for (int k = 1; k <= pradelia::kDiasAnio; ++k) {
        const pradelia::RegistroClima& r = tabla.dias[k];
        const pradelia::DiaSerie* dia = serie.dia(anio, k);
        if (!dia || !dia->tieneRegistro() || dia->faltantes != 0 ||
            !mismoValor(dia->rad, enDecimas(r.rad)) || !mismoValor(dia->tmax, enDecimas(r.tmax)) ||
            !mismoValor(dia->tmin, enDecimas(r.tmin)) || !mismoValor(dia->pp, enDecimas(r.pp)))
            std::abort();
    }
}

// A dated source: the longest season from the first two complete days of its
// first year goes through weather.dat unchanged.
inline void vueltaDeFuente(std::string_view texto) {
    const pradelia::AperturaClima apertura = pradelia::FuenteClima::desdeTexto(texto, "fuzz");
    if (!apertura.ok() || !apertura.fuente->conFechas()) return;
    const pradelia::FuenteClima& fuente = *apertura.fuente;
    const int anio = fuente.anios().front();
    static auto tabla = std::make_unique<pradelia::TablaClima>();
    const auto completa = [&](int diaIni, int diaFin) {
        return fuente.llenarTabla(anio, diaIni, diaFin, *tabla).empty();
    };
    int inicio = 0;
    for (int d = 1; d < pradelia::kDiasAnio && inicio == 0; ++d)
        if (completa(d, d + 1)) inicio = d;
    if (inicio == 0) return;
    // A season that does not cross the year end is complete up to some day.
    int completo = inicio + 1, incompleto = pradelia::kDiasAnio + 1;
    while (incompleto - completo > 1) {
        const int medio = (completo + incompleto) / 2;
        (completa(inicio, medio) ? completo : incompleto) = medio;
    }
    if (!completa(inicio, completo)) std::abort();
    vueltaPorWeatherDat(*tabla, anio, inicio, completo);
    vueltaPorWth(*tabla, anio);
}

}  // namespace oraculo
