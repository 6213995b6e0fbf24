#include "model/suelo/balance_hidrico.h"

#include <charconv>
#include <cmath>

namespace pradelia {

namespace {

constexpr double kCapa = 200;  // mm, the root-zone sums take 200 mm per top layer

// Rain enters from the top, each layer up to its room; the rest is lost.
void infiltrar(EstadoCorrida& e, int d, float infiltracion[4]) {
    const float lluvia = e.pp[d];
    if (!(lluvia > 0)) return;
    float espacioLibre[4] = {};
    for (int i = 1; i <= kCapasConBalance; ++i)
        espacioLibre[i] =
            (static_cast<double>(e.suelo.ul[i]) - e.hv[i][d - 1]) * e.suelo.espesorCapa[i];
    const double l1 = espacioLibre[1], l2 = espacioLibre[2], l3 = espacioLibre[3];
    if (lluvia > l1 + l2) {
        infiltracion[1] = l1;
        infiltracion[2] = l2;
        infiltracion[3] = std::fmin(lluvia - (l1 + l2), l3);
    } else if (lluvia >= l1) {
        infiltracion[1] = l1;
        infiltracion[2] = lluvia - l1;
    } else {
        infiltracion[1] = lluvia;
    }
}

// Removes an amount of water (mm) from layer i of day d.
void extraer(EstadoCorrida& e, int i, int d, double mm) {
    const double espesor = e.suelo.espesorCapa[i];
    e.hv[i][d] = (e.hv[i][d] * espesor - mm) / espesor;
}

// Crop transpiration, taken from the top layer down whatever the root depth;
// alSuelo is the share of the day's demand that reaches the soil.
void transpirar(Corrida& c, int d, const float aguaUtilCapa[3], double alSuelo) {
    EstadoCorrida& e = c.e;
    const CoeficientesModelo& k = c.p.coef;
    const float tpPotencial = (1 - alSuelo) * static_cast<double>(e.eto[d]);
    e.factorTransp[d] = factorTranspiracion(c.p.cultivo, e.pauCultivo[d - 1], k);
    e.tpCultivo[d] = static_cast<double>(tpPotencial) * e.factorTransp[d];
    const double t = e.tpCultivo[d];
    if (!(t > 0)) return;
    const double a1 = aguaUtilCapa[1], a2 = aguaUtilCapa[2];
    if (t <= a1) {
        extraer(e, 1, d, t);
    } else if (t - a1 <= a2) {
        extraer(e, 1, d, a1);
        extraer(e, 2, d, t - a1);
    } else {
        extraer(e, 1, d, a1);
        extraer(e, 2, d, a2);
        extraer(e, 3, d, t - (a1 + a2));
    }
}

// Two-stage soil evaporation from layer 1; the day's wetting is the rain
// that entered layer 1. On the day stage 2 starts, the evaporation above the
// stage 1 limit is split: excesoRestado of it leaves the day's evaporation,
// excesoEtapa2 opens stage 2.
void evaporar(Corrida& c, int d, double mojado, double alSuelo) {
    EstadoCorrida& e = c.e;
    const CoeficientesModelo& k = c.p.coef;
    float evapSueloPot = alSuelo * static_cast<double>(e.eto[d]);
    if (evapSueloPot > k.evapSueloMax) evapSueloPot = k.evapSueloMax;
    evapSueloPot = evapSueloPot * k.factorEvaporacion;

    int cambioEtapa = 0;
    if (mojado < e.evapAcum1)
        e.evapAcum1 = e.evapAcum1 - mojado;
    else
        e.evapAcum1 = 0;
    if (e.evapAcum1 < k.limiteEtapa1) e.evapAcum1 = static_cast<double>(e.evapAcum1) + evapSueloPot;

    float evapSueloDia;
    if (e.evapAcum1 <= k.limiteEtapa1) {
        evapSueloDia = evapSueloPot;
        e.evapAcum2 = 0;
        e.diasEtapa2 = 0;
        e.enEtapa2 = 0;
    } else {
        if (e.enEtapa2 == 0) cambioEtapa = 1;
        e.enEtapa2 = 1;
        const double exceso = static_cast<double>(e.evapAcum1) - k.limiteEtapa1;
        if (cambioEtapa == 1) {
            evapSueloDia = evapSueloPot - k.excesoRestado * exceso;
            e.evapAcum2 = k.excesoEtapa2 * exceso;
            const double t = e.evapAcum2 / k.coefEtapa2;
            e.diasEtapa2 = t * t;
            // The "cambio:" lines go with the log: a caller that keeps none keeps neither.
            if (c.registro.activo()) {
                // The stream's default real format (six significant digits), whatever the locale.
                char valor[32];
                char* fin =
                    std::to_chars(valor, valor + sizeof valor, static_cast<double>(e.evapAcum2),
                                  std::chars_format::general, 6)
                        .ptr;
                c.consola.append("cambio: ").append(valor, fin).append("--\n");
            }
        } else {
            e.diasEtapa2 = e.diasEtapa2 + 1;
            evapSueloDia =
                k.coefEtapa2 * std::sqrt(static_cast<double>(e.diasEtapa2)) - e.evapAcum2;
            if (evapSueloDia > evapSueloPot) evapSueloDia = evapSueloPot;
        }
        if (cambioEtapa == 0)
            e.evapAcum2 = static_cast<double>(e.evapAcum2) + evapSueloDia - mojado;
        else
            e.evapAcum2 = e.evapAcum2 - mojado;
    }
    e.evapSuelo[d] = k.factorEvaporacion * evapSueloDia;
    extraer(e, 1, d, e.evapSuelo[d]);
    if (e.hv[1][d] < e.suelo.ll[1]) e.hv[1][d] = e.suelo.ll[1];
    if (e.hv[2][d] < e.suelo.ll[2]) e.hv[2][d] = e.suelo.ll[2];
}

// Sum over the top layers down to a depth of (value - ll) x thickness in the
// zone, with 200 mm for each of layers 1 and 2 and layer 3 from 400 mm.
template <typename Valor>
double sumaZona(const EstadoCorrida& e, double profundidad, Valor valor) {
    const auto& s = e.suelo;
    if (profundidad <= kCapa) return (valor(1) - s.ll[1]) * profundidad;
    if (profundidad <= 2 * kCapa)
        return (valor(1) - s.ll[1]) * kCapa + (valor(2) - s.ll[2]) * (profundidad - kCapa);
    return (valor(1) - s.ll[1]) * kCapa + (valor(2) - s.ll[2]) * kCapa +
           (valor(3) - s.ll[3]) * (profundidad - 2 * kCapa);
}

void zonasRadicales(EstadoCorrida& e, int d, double zonaGramon) {
    const auto agua = [&](int i) { return static_cast<double>(e.hv[i][d]); };
    const auto capacidad = [&](int i) { return static_cast<double>(e.suelo.ul[i]); };
    const double raices = e.profRaices[d - 1];
    e.aguaUtil[d] = sumaZona(e, raices, agua);
    e.aguaDisp[d] = sumaZona(e, raices, capacidad);
    e.pauCultivo[d] = e.aguaDisp[d] > 0 ? static_cast<double>(e.aguaUtil[d]) / e.aguaDisp[d] : 0.0;

    e.aguaUtilGramon[d] = sumaZona(e, zonaGramon, agua);
    e.aguaDispGramon[d] = sumaZona(e, zonaGramon, capacidad);
    // A top 400 mm without capacity holds no available water for the weed.
    e.pauGramon[d] = e.aguaDispGramon[d] > 0
                         ? static_cast<double>(e.aguaUtilGramon[d]) / e.aguaDispGramon[d]
                         : 0.0;
}

}  // namespace

double factorTranspiracion(Cultivo cultivo, double pau, const CoeficientesModelo& k) {
    return filaCultivo(cultivo).factorTranspiracion(pau, k);
}

void balanceHidrico(Corrida& c, int d) {
    EstadoCorrida& e = c.e;
    float infiltracion[4] = {};
    infiltrar(e, d, infiltracion);
    for (int i = 1; i <= kCapasConBalance; ++i)
        e.hv[i][d] =
            (static_cast<double>(e.hv[i][d - 1]) * e.suelo.espesorCapa[i] + infiltracion[i]) /
            e.suelo.espesorCapa[i];
    float aguaUtilCapa[3] = {};
    for (int i = 1; i <= 2; ++i)
        aguaUtilCapa[i] =
            (static_cast<double>(e.hv[i][d]) - e.suelo.ll[i]) * e.suelo.espesorCapa[i];
    // Share of the demand under the crop's canopy of the day before, e^(-k iaf):
    // the transpiration takes the rest, the soil evaporation this share. Before
    // the canopy the exponent is zero and the share exactly 1.
    const double exponente = -c.p.coef.extincionAgua * e.iafCultivo[d - 1];
    const double alSuelo = exponente == 0 ? 1.0 : std::exp(exponente);
    transpirar(c, d, aguaUtilCapa, alSuelo);
    evaporar(c, d, infiltracion[1], alSuelo);
    zonasRadicales(e, d, c.p.coef.zonaGramon);
}

}  // namespace pradelia
