#include "ui/marcas_eje.h"

#include <algorithm>
#include <cmath>

namespace pradelia::ui {

namespace {

// Room between two labels: the label and most of its height again, so that
// Qt never has to leave one out for lack of space.
constexpr double kSeparacionEtiquetas = 1.8;

// A range of zero width gets some room around its value.
void abrirRango(double& minimo, double& maximo, bool desdeCero) {
    if (desdeCero) {
        minimo = 0;
        if (maximo <= 0) maximo = 1;
    }
    if (maximo - minimo < 1e-12) {
        const double margen = std::max(std::abs(maximo) * 0.1, 1.0);
        minimo -= margen;
        maximo += margen;
    }
}

// The interval of 1, 2 or 5 times a power of ten nearest to `bruto`, as a ratio.
double pasoRedondoCercano(double bruto) {
    const double magnitud = std::pow(10.0, std::floor(std::log10(bruto)));
    double mejor = magnitud;
    for (double m : {2.0, 5.0, 10.0})
        if (std::abs(std::log(m * magnitud / bruto)) < std::abs(std::log(mejor / bruto)))
            mejor = m * magnitud;
    return mejor;
}

}  // namespace

int intervalosQueCaben(double largo, double altoEtiqueta, int maximo) {
    if (altoEtiqueta <= 0) return maximo;
    // A plot too short for three labels shows only its ends.
    const int caben = int(std::floor(largo / (altoEtiqueta * kSeparacionEtiquetas)));
    return std::clamp(caben, 1, std::max(1, maximo));
}

double pasoRedondo(double rango, int n) {
    const double bruto = rango / std::max(n, 1);
    const double magnitud = std::pow(10.0, std::floor(std::log10(bruto)));
    const double f = bruto / magnitud;
    return (f <= 1 + 1e-9 ? 1 : f <= 2 + 1e-9 ? 2 : f <= 5 + 1e-9 ? 5 : 10) * magnitud;
}

MarcasEje marcasRedondas(double minimo, double maximo, int intervalos, bool desdeCero) {
    abrirRango(minimo, maximo, desdeCero);
    intervalos = std::max(intervalos, 1);
    // The interval from the span may leave the values one interval too many
    // once the ends are rounded out: take the next round interval then.
    double paso = pasoRedondo(maximo - minimo, intervalos);
    for (;;) {
        const double desde = std::floor(minimo / paso + 1e-9) * paso;
        const double hasta = std::ceil(maximo / paso - 1e-9) * paso;
        const int n = int(std::lround((hasta - desde) / paso));
        if (n <= intervalos || n <= 1) return {desde, hasta, paso, std::max(n, 1)};
        paso = pasoRedondo(paso * 1.5, 1);  // the next round interval
    }
}

MarcasEje marcasEnIntervalos(double minimo, double maximo, int intervalos, bool desdeCero) {
    abrirRango(minimo, maximo, desdeCero);
    intervalos = std::max(intervalos, 1);
    double paso = pasoRedondo(maximo - minimo, intervalos);
    for (;;) {
        const double desde = std::floor(minimo / paso + 1e-9) * paso;
        if (desde + intervalos * paso >= maximo - 1e-9 * paso)
            return {desde, desde + intervalos * paso, paso, intervalos};
        paso = pasoRedondo(paso * 1.5, 1);  // the next round interval
    }
}

MarcasPareadas marcasPareadas(ValoresEje izq, ValoresEje der, int intervalos) {
    intervalos = std::max(intervalos, 1);
    // The share of an axis its values fill.
    const auto lleno = [](ValoresEje v, const MarcasEje& m) {
        abrirRango(v.minimo, v.maximo, v.desdeCero);
        return (v.maximo - v.minimo) / (m.maximo - m.minimo);
    };
    MarcasPareadas mejor;
    double mejorLleno = -1;
    for (int n = intervalos; n >= std::max(1, (intervalos + 1) / 2); --n) {
        MarcasPareadas par{marcasEnIntervalos(izq.minimo, izq.maximo, n, izq.desdeCero),
                           marcasEnIntervalos(der.minimo, der.maximo, n, der.desdeCero)};
        // More intervals win a tie: a fuller grid for the same room.
        const double l = lleno(izq, par.izquierdo) * lleno(der, par.derecho);
        if (l > mejorLleno + 1e-9) {
            mejor = par;
            mejorLleno = l;
        }
    }
    return mejor;
}

MarcasEje marcasSobreGrilla(double minimo, double maximo, double minimoIzquierdo,
                            double rangoIzquierdo, double pasoIzquierdo) {
    abrirRango(minimo, maximo, false);
    const double escala = (maximo - minimo) / rangoIzquierdo;  // right units per left unit
    // The round interval nearest (as a ratio) to the one the zoom gives, so
    // that zooming in and out again comes back near the same scale.
    const double paso = pasoRedondoCercano(pasoIzquierdo * escala);
    const double nuevaEscala = paso / pasoIzquierdo;
    const double ancho = rangoIzquierdo * nuevaEscala;
    // The right value at the left axis's 0 falls on a multiple of the
    // interval, so that both axes tick on the same lines.
    const double centro = (minimo + maximo) / 2;
    const double enCero =
        std::round((centro - ancho / 2 - minimoIzquierdo * nuevaEscala) / paso) * paso;
    const double desde = enCero + minimoIzquierdo * nuevaEscala;
    const int n = int(std::lround(rangoIzquierdo / pasoIzquierdo));
    return {desde, desde + ancho, paso, std::max(n, 1)};
}

}  // namespace pradelia::ui
