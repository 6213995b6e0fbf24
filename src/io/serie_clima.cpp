/*
 * Keeps a weather series as one 366-day block per calendar year, with anios_ and dias_ as parallel
 * vectors sorted by year. Writes go through bloque, which finds or inserts a year's block and
 * caches its index in ultimo_. Both agregar overloads refuse a date whose slot already holds a
 * record and word the refusal through repetido. Reads use anio and dia, which only search and
 * never insert.
 */
#include "io/serie_clima.h"

#include <algorithm>
#include <cstdio>

namespace pradelia {

// 1900 is not leap (divisible by 100); 2000 is (divisible by 400).
bool esBisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int diasDelAnio(int anio) {
    return esBisiesto(anio) ? kDiasAnioBisiesto : kDiasAnioBisiesto - 1;
}

// Walks the months subtracting their lengths; December takes whatever remains. Day 60 gives
// 29/02/2024 in a leap year, and 01/03/2023 otherwise, since 60 - 31 - 28 = 1.
std::string textoFecha(int anio, int diaAnio) {
    static constexpr int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int mes = 0;
    int dia = diaAnio;
    while (mes < 11) {
        const int largo = kDiasMes[mes] + (mes == 1 && esBisiesto(anio) ? 1 : 0);
        if (dia <= largo) break;
        dia -= largo;
        ++mes;
    }
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%d", dia, mes + 1, anio);
    return texto;
}

SerieClima::Bloque& SerieClima::bloque(int anio) {
    // Consecutive days of the same year skip the binary search through the cached index.
    if (ultimo_ >= anios_.size() || anios_[ultimo_] != anio) {
        // A new year's days take their own initializers (no record yet).
        const auto donde = std::lower_bound(anios_.begin(), anios_.end(), anio);
        ultimo_ = static_cast<std::size_t>(donde - anios_.begin());
        if (donde == anios_.end() || *donde != anio) {
            // The block goes in at the index the year takes in anios_, keeping both vectors
            // aligned: with years {1990, 1992}, 1991 lands at index 1 in each.
            dias_.insert(dias_.begin() + static_cast<std::ptrdiff_t>(ultimo_),
                         std::unique_ptr<Bloque>(new Bloque));
            anios_.insert(donde, anio);
        }
    }
    return *dias_[ultimo_];
}

DiaSerie& SerieClima::lugar(int anio, int diaAnio) {
    return bloque(anio)[static_cast<std::size_t>(diaAnio - 1)];
}

// nombres is indexed by each record's archivo, so dia must carry a valid file index as lugar does.
std::string SerieClima::repetido(int anio, int diaAnio, const DiaSerie& dia, const DiaSerie& lugar,
                                 const std::vector<std::string>& nombres) const {
    const auto nombre = [&](const DiaSerie& d) {
        return nombres[static_cast<std::size_t>(d.archivo)] + ", línea " + std::to_string(d.linea);
    };
    return nombre(dia) + ": el " + textoFecha(anio, diaAnio) + " ya está en " + nombre(lugar) + ".";
}

std::string SerieClima::agregar(int anio, int diaAnio, const DiaSerie& dia,
                                const std::vector<std::string>& nombres) {
    DiaSerie& donde = lugar(anio, diaAnio);
    // The record already held stays; the new day is only named in the message.
    if (donde.tieneRegistro()) return repetido(anio, diaAnio, dia, donde, nombres);
    donde = dia;
    return {};
}

std::string SerieClima::agregar(const DiasArchivo& dias, int archivo,
                                const std::vector<std::string>& nombres) {
    // A file's days run year by year: their block is looked up when the year changes.
    Bloque* enCurso = nullptr;
    int anioEnCurso = 0;
    for (const DiaLeido& leido : dias) {
        if (!enCurso || leido.anio != anioEnCurso) {
            enCurso = &bloque(leido.anio);
            anioEnCurso = leido.anio;
        }
        DiaSerie& donde = (*enCurso)[static_cast<std::size_t>(leido.diaAnio - 1)];
        DiaSerie dia = leido.dia;
        dia.archivo = static_cast<std::int16_t>(archivo);
        // Stops at the first repeated date; the file's earlier days remain in the series.
        if (donde.tieneRegistro()) return repetido(leido.anio, leido.diaAnio, dia, donde, nombres);
        donde = dia;
    }
    return {};
}

const std::array<DiaSerie, kDiasAnioBisiesto>* SerieClima::anio(int anio) const {
    const auto donde = std::lower_bound(anios_.begin(), anios_.end(), anio);
    if (donde == anios_.end() || *donde != anio) return nullptr;
    return dias_[static_cast<std::size_t>(donde - anios_.begin())].get();
}

const DiaSerie* SerieClima::dia(int anio, int diaAnio) const {
    const auto* bloque = this->anio(anio);
    if (!bloque || diaAnio < 1 || diaAnio > kDiasAnioBisiesto) return nullptr;
    return &(*bloque)[static_cast<std::size_t>(diaAnio - 1)];
}

std::string leerEnSerie(LectorDias leerDias, std::string_view texto, int archivo,
                        const std::vector<std::string>& nombres, SerieClima& serie) {
    DiasArchivo dias;
    const std::string error = leerDias(texto, nombres[static_cast<std::size_t>(archivo)], dias);
    // Days read before a failing line are added even when leerDias fails. A repeated date among
    // them is reported instead of the read error, since it lies earlier in the file.
    const std::string repetido = serie.agregar(dias, archivo, nombres);
    return repetido.empty() ? error : repetido;
}

}  // namespace pradelia
