// Tillage before the season: each file patch is cut into rhizome fragments
// that the tool drags toward increasing x. Reads the patch list, escala,
// herram and denso; clears the model area, makes one-cell patches (the
// new-patch list), feeds LineSeries24/25, draws Image2 and logs the count.
#include "model/labranzas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pradelia {

namespace {

constexpr int kFragmentosPorManchon = 100;  // turns a step's percentage into a per-cell chance
constexpr double kArrastreMaximo = 1800;    // cm: steps run while paso < 1800 / escala
constexpr double kCmAM = 0.01;
// Steps beyond this many are never simulated (only below 1 cm per cell); all
// their fragments would land far outside the grid anyway.
constexpr int kPasosTope = 1800;
constexpr int kCincel = 1;
constexpr int kDenso = 1;

// Percentage of the fragments carried farther than dist (m), by tool and density.
double curvaTransporte(int herram, int denso, double dist) {
    if (herram == kCincel)
        return denso == kDenso ? 1 / (0.014 * dist + 0.0098)
                               : 96.72 * std::exp(-dist / 0.53) + 2.88;
    return denso == kDenso ? 109.37 * std::exp(-dist / 2.82)
                           : 115.82 * std::exp(-dist / 1.65) + 12.77;
}

void pintarCampo(ImagenCampo& imagen, const EstadoGrilla& g) {
    for (int x = 1; x <= kAnchoModelo; ++x) {
        for (int y = 1; y <= kAltoModelo; ++y) {
            if (g.grilla[x][y].estado == 0)
                imagen.pintar(x, y, 128, 64, 64);
            else
                imagen.pintar(x, y, 0, 64, 0);
        }
    }
}

std::string listaNumeros(const std::string& numeros, int cuantos) {
    return std::to_string(cuantos) + (cuantos == 1 ? " manchón" : " manchones") + " (" + numeros +
           ")";
}

// What tillage left out, reported once per run.
struct Descartes {
    int fueraDeGrilla = 0;  // fragments that would land outside indices 0..300
    int listaLlena = 0;     // fragments after the 999th
    int sinBanda = 0;       // file patches with a band of width 0 or less
    std::string numerosSinBanda;
    int bandaRecortada = 0;  // file patches whose band is wider than the grid
    std::string numerosRecortados;
    bool pasosRecortados = false;
};

// Lists the first few patch numbers of a warning; the count tells the rest.
void anotar(std::string& numeros, int cuantos, int k) {
    constexpr int kNumerosListados = 10;
    if (cuantos > kNumerosListados + 1) return;
    if (!numeros.empty()) numeros += ", ";
    numeros += cuantos <= kNumerosListados ? std::to_string(k) : "...";
}

void avisar(Corrida& c, const Descartes& d) {
    auto& avisos = c.r.avisos;
    if (d.sinBanda > 0)
        avisos.push_back("labranzas: " + listaNumeros(d.numerosSinBanda, d.sinBanda) +
                         " de coordenadas.dat con banda de ancho 0 o negativo no se labraron.");
    if (d.bandaRecortada > 0)
        avisos.push_back("labranzas: " + listaNumeros(d.numerosRecortados, d.bandaRecortada) +
                         " con banda más ancha que la grilla: solo se labraron las filas 0..300.");
    if (d.pasosRecortados)
        avisos.push_back(
            "labranzas: con menos de 1 cm por celda el arrastre se cortó en 1800 pasos.");
    if (d.fueraDeGrilla > 0)
        avisos.push_back("labranzas: " + std::to_string(d.fueraDeGrilla) +
                         " fragmentos caían fuera de la grilla (0..300) y se descartaron.");
    if (d.listaLlena > 0)
        avisos.push_back("labranzas: la lista de manchones nuevos guarda 999; se descartaron " +
                         std::to_string(d.listaLlena) + " fragmentos.");
}

}  // namespace

void labrar(Corrida& c) {
    EstadoGrilla& g = c.e.grilla;
    const ParametrosCorrida& p = c.p;
    const double escala = p.escala;
    Descartes descartes;

    // Only fragments remain: the discs of the coordinate file are gone.
    for (int x = 1; x <= kAnchoModelo; ++x) {
        for (int y = 1; y <= kAltoModelo; ++y) {
            Celda& celda = g.grilla[x][y];
            celda.marcada = 0;
            celda.estado = 0;
            celda.manchon = 0;
            celda.xOrigen = 0;
            celda.yOrigen = 0;
            celda.radio = 0;
        }
    }

    const double pasosPorManchon = kArrastreMaximo / escala;
    for (int k = 1; k <= g.nManchones; ++k) {
        // The band of rows the patch covers: yMin .. yMax - 1.
        const double radioCeldas = g.manchonRadio[k] / escala;
        const int yMin = celdasTruncadas(g.manchonY[k] - radioCeldas);
        const int yMax = celdasTruncadas(g.manchonY[k] + radioCeldas);
        const long long ancho = static_cast<long long>(yMax) - yMin;
        if (ancho <= 0) {
            anotar(descartes.numerosSinBanda, ++descartes.sinBanda, k);
            continue;
        }
        // A band wider than the grid is walked only over the grid's rows.
        long long desde = 0;
        long long hasta = ancho;
        if (ancho > kLadoGrilla) {
            desde = std::max(0LL, -static_cast<long long>(yMin));
            hasta = std::min(ancho, static_cast<long long>(kLadoGrilla) - yMin);
            anotar(descartes.numerosRecortados, ++descartes.bandaRecortada, k);
        }

        float distArrastre = 0;   // m
        float curvaRestante = 0;  // %
        for (int paso = 0; paso < pasosPorManchon; ++paso) {
            if (paso == kPasosTope) {
                descartes.pasosRecortados = true;
                break;
            }
            distArrastre = static_cast<float>(distArrastre + kCmAM * escala);
            const double curva = curvaTransporte(p.herram, p.denso, distArrastre);
            float porcManchones;
            if (paso == 0) {
                porcManchones = static_cast<float>(std::max(0.0, 100 - curva));
                curvaRestante = static_cast<float>(curva);
            } else {
                porcManchones = static_cast<float>(curvaRestante - curva);
                // With Cincel on a dense patch the curve only moves on once a
                // step has carried at least 1 %; the next share is measured
                // from where it stopped.
                if (!(p.herram == kCincel && p.denso == kDenso) || porcManchones >= 1)
                    curvaRestante = static_cast<float>(curva);
            }
            int prob = static_cast<int>(kFragmentosPorManchon * 0.01 * porcManchones /
                                        static_cast<double>(ancho) * 100);
            c.punto(Serie::LineSeries24, paso, porcManchones);
            c.punto(Serie::LineSeries25, paso, prob);

            const long long x = static_cast<long long>(g.manchonX[k]) + paso;
            for (long long celdaBanda = desde; celdaBanda < hasta; ++celdaBanda) {
                if (prob > 100) prob = 100;
                const int r = c.azar.siguiente() % 100;
                // A fragment takes when r > 100 - prob: prob - 1 chances in 100, so a
                // prob of 1 or less never makes one.
                if (r <= 100 - prob) continue;
                const long long y = yMin + celdaBanda;
                if (!dentroDeGrilla(x, y)) {
                    ++descartes.fueraDeGrilla;
                    continue;
                }
                if (g.manchonesNuevos == kMaxManchonesNuevos) {
                    ++descartes.listaLlena;
                    continue;
                }
                const int n = ++g.manchonesNuevos;
                Celda& celda = g.grilla[x][y];
                celda.manchon = n;
                celda.xOrigen = static_cast<int>(x);
                celda.yOrigen = static_cast<int>(y);
                celda.radio = 1;
                celda.estado = 1;
                g.nuevoX[n] = static_cast<float>(x);
                g.nuevoY[n] = static_cast<float>(y);
                g.manchonActivo[n] = 1;
            }
        }
    }

    pintarCampo(g.imagen2, g);
    c.r.registro.texto("manchones nuevos");
    c.r.registro.entero(g.manchonesNuevos);
    avisar(c, descartes);
}

}  // namespace pradelia
