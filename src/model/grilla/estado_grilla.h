// Patch-grid state of a run: the 301 x 301 cell grid, the patch lists of the
// coordinate file and of tillage, the emergence counters and the four raster
// images the grid is drawn into.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/dimensiones.h"
#include "model/entradas.h"

namespace pradelia {

constexpr int kLadoGrilla = 301;   // grid indices 0..300
constexpr int kAnchoModelo = 160;  // model area: x 1..160
constexpr int kAltoModelo = 104;   //             y 1..104
constexpr int kAnchoImagen = 161;  // Image1..Image3: 161 x 105 pixels
constexpr int kAltoImagen = 105;
constexpr int kLadoZoom = 20;  // Image6: 20 x 20 pixels
constexpr int kMaxManchonesNuevos = 999;

// Cell radii and band limits are held well inside the range of int, so that a
// huge radius from the coordinate file or a tiny scale never overflows; a disc
// of this many cells already covers the whole grid.
constexpr int kCeldasTope = 1000000;

inline bool dentroDeGrilla(long long x, long long y) {
    return x >= 0 && x < kLadoGrilla && y >= 0 && y < kLadoGrilla;
}

// A length in cells truncated toward zero, held within +-kCeldasTope.
inline int celdasTruncadas(double celdas) {
    if (std::isnan(celdas)) return 0;
    if (celdas <= -kCeldasTope) return -kCeldasTope;
    if (celdas >= kCeldasTope) return kCeldasTope;
    return static_cast<int>(celdas);
}

struct Celda {
    std::int32_t manchon;  // owning patch number, 0 = none
    std::int32_t xOrigen;  // cell where that patch started
    std::int32_t yOrigen;
    std::int32_t radio;    // radius in cells carried by the cell; 0 = empty
    std::int32_t activa;   // 1 = part of a growing front
    std::int32_t estado;   // 1 = patch cell placed at run start or by tillage
    std::int32_t marcada;  // 1 = reached since the last drawing
};

// RGB raster, row-major: pixel (x, y) at [y][x].
template <int Ancho, int Alto>
struct Imagen {
    static constexpr int kAncho = Ancho;
    static constexpr int kAlto = Alto;
    std::uint8_t rgb[Alto][Ancho][3];
    void pintar(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        rgb[y][x][0] = r;
        rgb[y][x][1] = g;
        rgb[y][x][2] = b;
    }
};
using ImagenCampo = Imagen<kAnchoImagen, kAltoImagen>;
using ImagenZoom = Imagen<kLadoZoom, kLadoZoom>;

// New bitmaps start white.
template <int Ancho, int Alto>
void blanquearImagen(Imagen<Ancho, Alto>& imagen) {
    std::fill(&imagen.rgb[0][0][0], &imagen.rgb[0][0][0] + sizeof imagen.rgb, 255);
}

// The pixels of a field image outside the model area (row 0 and column 0),
// which no drawing of the grid paints: white.
inline void blanquearBorde(ImagenCampo& imagen) {
    std::fill(&imagen.rgb[0][0][0], &imagen.rgb[0][0][0] + sizeof imagen.rgb[0], 255);
    for (int y = 1; y < kAltoImagen; ++y) imagen.pintar(0, y, 255, 255, 255);
}

constexpr int kCeldasModelo = kAnchoModelo * kAltoModelo;

// Lists of model-area cells that let grid mode visit only the cells that can
// change. A cell (x, y) is held as x * kLadoGrilla + y, so that ascending
// order is the order of a scan of x, then y.
struct IndiceGrilla {
    int nActivas;
    int nActivadas;
    int nMarcadas;
    int nPintadas;
    int celdasCubiertas;           // cells with estado 1, counted at the first drawing
    int activas[kCeldasModelo];    // active cells, ascending
    int activadas[kCeldasModelo];  // made active since the last expansion, any order
    int marcadas[kCeldasModelo];   // marked since the last drawing
    int pintadas[kCeldasModelo];   // painted as marked by the last drawing
};

struct EstadoGrilla {
    Celda grilla[kLadoGrilla][kLadoGrilla];  // [x][y]
    IndiceGrilla indice;                     // grid mode only
    // Patches of the coordinate file, k = 1..nManchones.
    int nManchones;
    int manchonX[kMaxManchones + 1];
    int manchonY[kMaxManchones + 1];
    float manchonRadio[kMaxManchones + 1];  // cm
    int manchonLinea[kMaxManchones + 1];    // line of coordenadas.dat; 0: not from a file
    // Active flags, shared by file patches and tillage patches (same numbering).
    int manchonActivo[kMaxManchones + 1];
    // New one-cell patches made by tillage, n = 1..manchonesNuevos.
    int manchonesNuevos;
    float nuevoX[kMaxManchonesNuevos + 1];
    float nuevoY[kMaxManchonesNuevos + 1];
    int anillos;       // drawings done in the run
    int totalPixeles;  // covered cells counted at the last drawing
    float redibujar;   // 99 asks for a drawing today
    // Emergence of the tillage fragments.
    float ttEmergencia[kDias];   // deg C d of the day
    float ttAcumEmergencia;      // deg C d since the run start
    float pctEmergencia[kDias];  // cumulative emergence, %
    int eventosEmergencia;       // emergence steps done
    int manchonesPorEvento;
    int manchonesInactivos[kMaxManchonesNuevos + 1];
    int nInactivos;
    // Drawings: Image3 the field at run start, Image2 after tillage,
    // Image1 and Image6 the daily drawings.
    ImagenCampo imagen1;
    ImagenCampo imagen2;
    ImagenCampo imagen3;
    ImagenZoom imagen6;
};

}  // namespace pradelia
