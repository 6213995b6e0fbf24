#include "io/serie_clima.h"

#include <algorithm>
#include <cstdio>

namespace pradelia {

bool esBisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

int diasDelAnio(int anio) {
    return esBisiesto(anio) ? kDiasAnioBisiesto : kDiasAnioBisiesto - 1;
}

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

std::string SerieClima::agregar(int anio, int diaAnio, const DiaSerie& dia,
                                const std::vector<std::string>& nombres) {
    const auto donde = std::lower_bound(anios_.begin(), anios_.end(), anio);
    const auto i = static_cast<std::size_t>(donde - anios_.begin());
    if (donde == anios_.end() || *donde != anio) {
        anios_.insert(donde, anio);
        dias_.insert(dias_.begin() + static_cast<std::ptrdiff_t>(i),
                     std::array<DiaSerie, kDiasAnioBisiesto>{});
    }
    DiaSerie& lugar = dias_[i][static_cast<std::size_t>(diaAnio - 1)];
    if (lugar.tieneRegistro()) {
        const auto nombre = [&](const DiaSerie& d) {
            return nombres[static_cast<std::size_t>(d.archivo)] + ", línea " +
                   std::to_string(d.linea);
        };
        return nombre(dia) + ": el " + textoFecha(anio, diaAnio) + " ya está en " + nombre(lugar) +
               ".";
    }
    lugar = dia;
    return {};
}

const std::array<DiaSerie, kDiasAnioBisiesto>* SerieClima::anio(int anio) const {
    const auto donde = std::lower_bound(anios_.begin(), anios_.end(), anio);
    if (donde == anios_.end() || *donde != anio) return nullptr;
    return &dias_[static_cast<std::size_t>(donde - anios_.begin())];
}

const DiaSerie* SerieClima::dia(int anio, int diaAnio) const {
    const auto* bloque = this->anio(anio);
    if (!bloque || diaAnio < 1 || diaAnio > kDiasAnioBisiesto) return nullptr;
    return &(*bloque)[static_cast<std::size_t>(diaAnio - 1)];
}

}  // namespace pradelia
