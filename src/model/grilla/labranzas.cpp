// Tillage before the season: each file patch is cut into rhizome fragments
// that the tool drags toward increasing x. Reads the patch list, escala,
// herram and denso; clears the model area, makes one-cell patches (the
// new-patch list), draws Image2 and logs the count.
#include "model/grilla/labranzas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/constantes.h"
#include "model/grilla/colores_celda.h"

namespace pradelia {

namespace {

constexpr int kFragmentosPorManchon = 100;  // turns a step's percentage into a per-cell chance
constexpr int kCincel = 1;
constexpr int kDenso = 1;

// Percentage of the fragments carried farther than dist (m), by tool and
// density: chisel on dense patches 1 / (a dist + b); the others a e^(-dist / l)
// (+ c on sparse patches).
double curvaTransporte(int herram, int denso, double dist, const CoeficientesModelo& k) {
    if (herram == kCincel)
        return denso == kDenso ? 1 / (k.cincelDensoA * dist + k.cincelDensoB)
                               : k.cincelRaloA * std::exp(-dist / k.cincelRaloL) + k.cincelRaloC;
    return denso == kDenso ? k.rastraDensoA * std::exp(-dist / k.rastraDensoL)
                           : k.rastraRaloA * std::exp(-dist / k.rastraRaloL) + k.rastraRaloC;
}

void pintarCampo(ImagenCampo& imagen, const EstadoGrilla& g) {
    blanquearBorde(imagen);
    for (int x = 1; x <= kAnchoModelo; ++x) {
        for (int y = 1; y <= kAltoModelo; ++y) {
            const Color color = g.grilla[x][y].estado == 0 ? kColorSuelo : kColorManchon;
            imagen.pintar(x, y, color.r, color.g, color.b);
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
    long long sorteosFuera = 0;     // out-of-grid draws made one by one
    bool cuentaIncompleta = false;  // out-of-grid draws skipped in one jump, not counted
    double pasos = 0;               // steps of every patch, one chart point each
};

// Beyond this many draws whose fragments fall outside the grid, such draws are
// skipped in one jump of the generator instead of being made one by one: the
// sequence stays the same, only the count of dropped fragments is no longer exact.
constexpr long long kSorteosFueraContados = 10'000'000;

// Makes n draws whose fragments fall outside the grid, counting those that
// would have taken.
void sortearFuera(GeneradorAleatorio& azar, long long n, int prob, Descartes& d) {
    if (n <= 0) return;
    if (d.sorteosFuera + n > kSorteosFueraContados) {
        azar.saltar(static_cast<std::uint32_t>(static_cast<unsigned long long>(n)));
        d.cuentaIncompleta = true;
        return;
    }
    d.sorteosFuera += n;
    for (long long i = 0; i < n; ++i)
        if (azar.siguiente() % 100 > 100 - prob) ++d.fueraDeGrilla;
}

// Lists the first few patch numbers of a warning; the count tells the rest.
void anotar(std::string& numeros, int cuantos, int k) {
    constexpr int kNumerosListados = 10;
    if (cuantos > kNumerosListados + 1) return;
    if (!numeros.empty()) numeros += ", ";
    numeros += cuantos <= kNumerosListados ? std::to_string(k) : "...";
}

void avisar(Corrida& c, const Descartes& d) {
    auto& avisos = c.avisos;
    if (d.sinBanda > 0)
        avisos.push_back("labranzas: " + listaNumeros(d.numerosSinBanda, d.sinBanda) +
                         " de coordenadas.dat con banda de ancho 0 o negativo no se labraron.");
    if (d.cuentaIncompleta)
        avisos.push_back(
            "labranzas: los fragmentos que caían fuera de la grilla (0..300) se "
            "descartaron; " +
            std::to_string(d.fueraDeGrilla) +
            " se contaron uno por uno y el resto, demasiados, sin contar.");
    else if (d.fueraDeGrilla > 0)
        avisos.push_back("labranzas: " + std::to_string(d.fueraDeGrilla) +
                         " fragmentos caían fuera de la grilla (0..300) y se descartaron.");
    if (d.pasos > static_cast<double>(kPuntosLabranzaMaximos))
        avisos.push_back("labranzas: el gráfico de distancias guarda los primeros " +
                         std::to_string(kPuntosLabranzaMaximos) + " pasos.");
    if (d.listaLlena > 0)
        avisos.push_back("labranzas: la lista de manchones nuevos guarda 999; se descartaron " +
                         std::to_string(d.listaLlena) + " fragmentos.");
}

// The steps from paso on, whose fragments all land beyond the grid: each still
// makes its draws, one per row of the band. When that is too many to make one
// by one (scales far below a centimetre a cell), the generator jumps over them
// in one go.
void arrastreFueraDeGrilla(Corrida& c, long long paso, double pasos, long long ancho,
                           CurvaArrastre& curva, Descartes& d) {
    const double restantes = std::ceil(pasos) - static_cast<double>(paso);
    const bool unoPorUno = restantes <= static_cast<double>(kPuntosLabranzaMaximos) &&
                           restantes * static_cast<double>(ancho) <=
                               static_cast<double>(kSorteosFueraContados - d.sorteosFuera);
    if (unoPorUno) {
        for (; paso < pasos; ++paso)
            sortearFuera(c.azar, ancho, std::min(curva.siguiente().prob, 100), d);
        return;
    }
    // Draws taken: (steps left) x (band width), modulo the 2^32 period.
    constexpr double kPeriodo = 4294967296.0;
    const auto pasosTotales = static_cast<std::uint32_t>(std::fmod(std::ceil(pasos), kPeriodo));
    const std::uint32_t pasosRestantes = pasosTotales - static_cast<std::uint32_t>(paso);
    c.azar.saltar(pasosRestantes *
                  static_cast<std::uint32_t>(static_cast<unsigned long long>(ancho)));
    d.cuentaIncompleta = true;
}

}  // namespace

CurvaArrastre::Paso CurvaArrastre::siguiente() {
    const ParametrosCorrida& p = p_;
    distArrastre_ = static_cast<float>(distArrastre_ + kCmAM * static_cast<double>(p.escala));
    const double curva = curvaTransporte(p.herram, p.denso, distArrastre_, p.coef);
    float porcManchones;
    if (paso_ == 0) {
        porcManchones = static_cast<float>(std::max(0.0, 100 - curva));
        curvaRestante_ = static_cast<float>(curva);
    } else {
        porcManchones = static_cast<float>(curvaRestante_ - curva);
        // With Cincel on a dense patch the curve only moves on once a step has
        // carried at least 1 %; the next share is measured from where it stopped.
        if (!(p.herram == kCincel && p.denso == kDenso) || porcManchones >= 1)
            curvaRestante_ = static_cast<float>(curva);
    }
    ++paso_;
    const int prob = static_cast<int>(kFragmentosPorManchon * 0.01 * porcManchones /
                                      static_cast<double>(ancho_) * 100);
    return {porcManchones, prob};
}

BandaManchon bandaManchon(const EstadoGrilla& g, int k, double escala) {
    const double radioCeldas = g.manchonRadio[k] / escala;
    const int yMin = celdasTruncadas(g.manchonY[k] - radioCeldas);
    const int yMax = celdasTruncadas(g.manchonY[k] + radioCeldas);
    return {yMin, static_cast<long long>(yMax) - yMin};
}

double pasosPorManchon(const ParametrosCorrida& p) {
    return p.coef.arrastreMaximo / static_cast<double>(p.escala);
}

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

    const double pasos = pasosPorManchon(p);
    for (int k = 1; k <= g.nManchones; ++k) {
        const auto [yMin, ancho] = bandaManchon(g, k, escala);
        if (ancho <= 0) {
            anotar(descartes.numerosSinBanda, ++descartes.sinBanda, k);
            continue;
        }
        // Rows of the band inside the grid: [filaDesde, filaHasta).
        const long long filaDesde = std::clamp<long long>(-yMin, 0, ancho);
        const long long filaHasta = std::clamp<long long>(kLadoGrilla - yMin, filaDesde, ancho);

        if (pasos > 0) descartes.pasos += std::ceil(pasos);
        CurvaArrastre curva(p, ancho);
        for (long long paso = 0; paso < pasos; ++paso) {
            const long long x = static_cast<long long>(g.manchonX[k]) + paso;
            if (x >= kLadoGrilla) {
                // Every later step drags its fragments beyond the grid: only
                // their draws remain to be accounted for.
                arrastreFueraDeGrilla(c, paso, pasos, ancho, curva, descartes);
                break;
            }
            const int prob = std::min(curva.siguiente().prob, 100);

            // Draws follow the band's rows in order; fragments outside the grid
            // are dropped but their draws are made all the same.
            const bool columnaEnGrilla = x >= 0;
            const long long desde = columnaEnGrilla ? filaDesde : ancho;
            const long long hasta = columnaEnGrilla ? filaHasta : ancho;
            sortearFuera(c.azar, desde, prob, descartes);
            for (long long fila = desde; fila < hasta; ++fila) {
                const int r = c.azar.siguiente() % 100;
                // A fragment takes when r > 100 - prob: prob - 1 chances in 100, so a
                // prob of 1 or less never makes one.
                if (r <= 100 - prob) continue;
                if (g.manchonesNuevos == kMaxManchonesNuevos) {
                    ++descartes.listaLlena;
                    continue;
                }
                const long long y = yMin + fila;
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
            sortearFuera(c.azar, ancho - hasta, prob, descartes);
        }
    }

    if (c.imagenes) pintarCampo(g.imagen2, g);
    c.registro.texto("manchones nuevos");
    c.registro.entero(g.manchonesNuevos);
    avisar(c, descartes);
}

}  // namespace pradelia
