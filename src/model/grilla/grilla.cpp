// The patch grid. Seeding writes one cell per coordinate record; in grid mode
// the initial discs are painted around the seeds, a front of one cell a pass
// grows from the active cells while the patch radius (in cells) is ahead of
// the drawings done, and each drawing paints Image1 and Image6 and counts the
// covered cells that give the covered area.
#include "model/grilla/grilla.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/constantes.h"
#include "model/grilla/colores_celda.h"

namespace pradelia {

namespace {

constexpr float kRedibujar = 99;  // redibujar value that asks for a drawing

Color colorCelda(const Celda& celda) {
    if (celda.marcada == 1) return kColorMarcada;
    return celda.estado == 0 ? kColorSuelo : kColorManchon;
}

double distancia(int x1, int y1, int x2, int y2) {
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

bool enAreaModelo(int x, int y) {
    return x >= 1 && x <= kAnchoModelo && y >= 1 && y <= kAltoModelo;
}

int clave(int x, int y) {
    return x * kLadoGrilla + y;
}

// A list read through is emptied back to zeros, so that entries past a count
// are always zero and the run state clears a list up to its count.
void vaciarLista(int* lista, int& n) {
    std::fill(lista, lista + n, 0);
    n = 0;
}

// The cells made active since the last pass join the active list, which
// stays in scan order: sorted, then merged from the back.
void incorporarActivadas(IndiceGrilla& indice) {
    if (indice.nActivadas == 0) return;
    std::sort(indice.activadas, indice.activadas + indice.nActivadas);
    int i = indice.nActivas - 1;
    int j = indice.nActivadas - 1;
    for (int k = indice.nActivas + indice.nActivadas - 1; j >= 0; --k) {
        if (i >= 0 && indice.activas[i] > indice.activadas[j])
            indice.activas[k] = indice.activas[i--];
        else
            indice.activas[k] = indice.activadas[j--];
    }
    indice.nActivas += indice.nActivadas;
    vaciarLista(indice.activadas, indice.nActivadas);
}

// An empty neighbour takes over the expanding cell's patch and joins the front.
void ocupar(EstadoGrilla& g, int x, int y, const Celda& origen) {
    Celda& vecina = g.grilla[x][y];
    vecina.radio = origen.radio;
    vecina.manchon = origen.manchon;
    vecina.xOrigen = origen.xOrigen;
    vecina.yOrigen = origen.yOrigen;
    marcarCelda(g, x, y);
    activarCelda(g, x, y);
}

// Image6 is a 20 x 20 window centred on the first tillage fragment.
struct VentanaZoom {
    float zoomX;
    float zoomY;
    explicit VentanaZoom(const EstadoGrilla& g)
        : zoomX(10 - g.nuevoX[1]), zoomY(10 - g.nuevoY[1]) {}
    void pintar(ImagenZoom& imagen, int x, int y, Color color) const {
        const float zx = x + zoomX;
        const float zy = y + zoomY;
        if (zx > -1 && zx < kLadoZoom && zy > -1 && zy < kLadoZoom)
            imagen.pintar(static_cast<int>(zx), static_cast<int>(zy), color.r, color.g, color.b);
    }
};

// The first drawing of a grid-mode run: every cell of the model area is
// painted and counted, and the marked ones are listed for the next drawing.
void dibujarCompleto(EstadoGrilla& g, bool pinta) {
    IndiceGrilla& indice = g.indice;
    const VentanaZoom zoom(g);
    if (pinta) blanquearBorde(g.imagen1);
    g.totalPixeles = 0;
    indice.celdasCubiertas = 0;
    indice.nPintadas = 0;
    for (int x = 1; x <= kAnchoModelo; ++x) {
        for (int y = 1; y <= kAltoModelo; ++y) {
            Celda& celda = g.grilla[x][y];
            if (pinta) {
                const Color color = colorCelda(celda);
                g.imagen1.pintar(x, y, color.r, color.g, color.b);
                zoom.pintar(g.imagen6, x, y, color);
            }
            if (celda.estado == 1 || celda.marcada == 1) ++g.totalPixeles;
            if (celda.estado == 1) ++indice.celdasCubiertas;
            if (celda.marcada == 1) indice.pintadas[indice.nPintadas++] = clave(x, y);
            celda.marcada = 0;
        }
    }
    vaciarLista(indice.marcadas, indice.nMarcadas);
}

// A later drawing: since the one before, only the cells it painted as marked
// and the cells marked since can change colour, and cells are covered
// (estado 1) or not for the whole season.
void dibujarCambios(EstadoGrilla& g, bool pinta) {
    IndiceGrilla& indice = g.indice;
    const VentanaZoom zoom(g);
    const auto pintar = [&](int x, int y, Color color) {
        if (!pinta) return;
        g.imagen1.pintar(x, y, color.r, color.g, color.b);
        zoom.pintar(g.imagen6, x, y, color);
    };
    for (int i = 0; pinta && i < indice.nPintadas; ++i) {
        const int x = indice.pintadas[i] / kLadoGrilla;
        const int y = indice.pintadas[i] % kLadoGrilla;
        pintar(x, y, colorCelda(g.grilla[x][y]));
    }
    g.totalPixeles = indice.celdasCubiertas;
    for (int i = 0; i < indice.nMarcadas; ++i) {
        const int x = indice.marcadas[i] / kLadoGrilla;
        const int y = indice.marcadas[i] % kLadoGrilla;
        Celda& celda = g.grilla[x][y];
        pintar(x, y, kColorMarcada);
        if (celda.estado != 1) ++g.totalPixeles;
        celda.marcada = 0;
    }
    std::copy(indice.marcadas, indice.marcadas + indice.nMarcadas, indice.pintadas);
    if (indice.nPintadas > indice.nMarcadas)
        std::fill(indice.pintadas + indice.nMarcadas, indice.pintadas + indice.nPintadas, 0);
    indice.nPintadas = indice.nMarcadas;
    vaciarLista(indice.marcadas, indice.nMarcadas);
}

// Image1 and Image6 of a grid whose model area is all bare ground.
void dibujarSueloDesnudo(EstadoGrilla& g) {
    blanquearBorde(g.imagen1);
    for (int y = 1; y <= kAltoModelo; ++y)
        for (int x = 1; x <= kAnchoModelo; ++x)
            g.imagen1.pintar(x, y, kColorSuelo.r, kColorSuelo.g, kColorSuelo.b);
    const float zoomX = 10 - g.nuevoX[1];
    const float zoomY = 10 - g.nuevoY[1];
    // Only the cells within a cell of the window can fall into it.
    const int xDesde = std::max(1, celdasTruncadas(-2.0 - zoomX));
    const int xHasta = std::min(kAnchoModelo, celdasTruncadas(kLadoZoom + 1.0 - zoomX));
    const int yDesde = std::max(1, celdasTruncadas(-2.0 - zoomY));
    const int yHasta = std::min(kAltoModelo, celdasTruncadas(kLadoZoom + 1.0 - zoomY));
    for (int x = xDesde; x <= xHasta; ++x) {
        for (int y = yDesde; y <= yHasta; ++y) {
            const float zx = x + zoomX;
            const float zy = y + zoomY;
            if (zx > -1 && zx < kLadoZoom && zy > -1 && zy < kLadoZoom)
                g.imagen6.pintar(static_cast<int>(zx), static_cast<int>(zy), kColorSuelo.r,
                                 kColorSuelo.g, kColorSuelo.b);
        }
    }
    g.totalPixeles = 0;
}

}  // namespace

void sembrarGrilla(Corrida& c, const ListaCoordenadas& coordenadas) {
    EstadoGrilla& g = c.e.grilla;
    const double escala = c.p.escala;
    int fueraDeGrilla = 0;
    int sobrantes = 0;
    for (int i = 1; i <= coordenadas.nManchones; ++i) {
        if (i > kMaxManchones) {
            sobrantes = coordenadas.nManchones - kMaxManchones;
            break;
        }
        const RegistroCoordenada& registro = coordenadas.manchones[i];
        if (!dentroDeGrilla(registro.x, registro.y)) {
            ++fueraDeGrilla;
            continue;
        }
        const int k = ++g.nManchones;
        g.manchonX[k] = registro.x;
        g.manchonY[k] = registro.y;
        g.manchonRadio[k] = static_cast<float>(registro.radio);
        g.manchonLinea[k] = registro.linea;
        Celda& semilla = g.grilla[registro.x][registro.y];
        semilla.radio = celdasTruncadas(registro.radio / escala);
        semilla.manchon = k;
        semilla.xOrigen = registro.x;
        semilla.yOrigen = registro.y;
        g.manchonActivo[k] = 1;
    }
    if (fueraDeGrilla > 0)
        c.avisos.push_back("coordenadas.dat: " + std::to_string(fueraDeGrilla) +
                           " manchones con x o y fuera de la grilla (0..300) no se sembraron.");
    if (sobrantes > 0)
        c.avisos.push_back("coordenadas.dat: la lista guarda 999 manchones; se ignoraron " +
                           std::to_string(sobrantes) + ".");
}

void iniciarGrilla(Corrida& c) {
    EstadoGrilla& g = c.e.grilla;
    for (int k = 1; k <= g.nManchones; ++k) {
        const int cx = g.manchonX[k];
        const int cy = g.manchonY[k];
        // The seed cell may have been painted over by an earlier disc; this
        // patch then takes that disc's radius. Painting this disc only writes
        // the same radius back into it.
        const int radio = g.grilla[cx][cy].radio;
        bool cubre = false;
        // Only the disc's bounding box within the model area can be reached.
        const int xDesde = std::max(1, cx - radio);
        const int xHasta = std::min(kAnchoModelo, cx + radio);
        const int yDesde = std::max(1, cy - radio);
        const int yHasta = std::min(kAltoModelo, cy + radio);
        for (int x = xDesde; radio >= 0 && x <= xHasta; ++x) {
            for (int y = yDesde; y <= yHasta; ++y) {
                if (distancia(x, y, cx, cy) > radio) continue;
                cubre = true;
                Celda& celda = g.grilla[x][y];
                celda.manchon = k;
                celda.xOrigen = cx;
                celda.yOrigen = cy;
                celda.radio = radio;
                celda.estado = 1;
                celda.marcada = 1;
            }
        }
        // The grid holds 0..300 but only x 1..160, y 1..104 grow and count:
        // a disc wholly outside adds nothing to the covered area.
        if (!cubre && radio >= 0)
            c.avisos.push_back(
                "coordenadas.dat" +
                (g.manchonLinea[k] > 0 ? ", línea " + std::to_string(g.manchonLinea[k]) : "") +
                ": el manchón de x " + std::to_string(cx) + ", y " + std::to_string(cy) +
                " y radio " + std::to_string(radio) +
                " celdas cae fuera del área que cuenta el modelo (x 1 a " +
                std::to_string(kAnchoModelo) + ", y 1 a " + std::to_string(kAltoModelo) +
                "): no cubre ninguna celda y no suma superficie.");
    }
    if (!c.imagenes) return;
    blanquearBorde(g.imagen3);
    for (int x = 1; x <= kAnchoModelo; ++x) {
        for (int y = 1; y <= kAltoModelo; ++y) {
            const Color color = colorCelda(g.grilla[x][y]);
            g.imagen3.pintar(x, y, color.r, color.g, color.b);
        }
    }
}

void activarCelda(EstadoGrilla& g, int x, int y) {
    if (!dentroDeGrilla(x, y)) return;
    Celda& celda = g.grilla[x][y];
    if (celda.activa == 1) return;
    celda.activa = 1;
    IndiceGrilla& indice = g.indice;
    if (enAreaModelo(x, y)) indice.activadas[indice.nActivadas++] = clave(x, y);
}

void marcarCelda(EstadoGrilla& g, int x, int y) {
    if (!dentroDeGrilla(x, y)) return;
    Celda& celda = g.grilla[x][y];
    if (celda.marcada == 1) return;
    celda.marcada = 1;
    IndiceGrilla& indice = g.indice;
    if (enAreaModelo(x, y)) indice.marcadas[indice.nMarcadas++] = clave(x, y);
}

void expandirGrilla(Corrida& c, int d) {
    (void)d;
    EstadoGrilla& g = c.e.grilla;
    incorporarActivadas(g.indice);
    const bool crece = g.anillos + 1 < static_cast<double>(c.e.gramon.radioAcum);
    // The active cells of the model area in scan order: a cell a pass makes
    // active is marked at once and waits for the next pass.
    const int nActivas = g.indice.nActivas;
    for (int i = 0; i < nActivas; ++i) {
        const int x = g.indice.activas[i] / kLadoGrilla;
        const int y = g.indice.activas[i] % kLadoGrilla;
        Celda& celda = g.grilla[x][y];
        if (celda.activa != 1 || celda.marcada != 0) continue;
        marcarCelda(g, x, y);
        if (!crece) continue;
        if (celda.radio < kCeldasTope) celda.radio += 1;
        const int lados[4][2] = {{x, y + 1}, {x + 1, y}, {x, y - 1}, {x - 1, y}};
        for (const auto& v : lados) {
            if (g.grilla[v[0]][v[1]].radio == 0) ocupar(g, v[0], v[1], celda);
        }
        const int esquinas[4][2] = {{x + 1, y + 1}, {x - 1, y + 1}, {x - 1, y - 1}, {x + 1, y - 1}};
        for (const auto& v : esquinas) {
            const double alcance = distancia(v[0], v[1], celda.xOrigen, celda.yOrigen);
            if (alcance <= celda.radio - 1.0 && g.grilla[v[0]][v[1]].radio == 0)
                ocupar(g, v[0], v[1], celda);
        }
    }
}

void dibujarGrilla(Corrida& c, int d) {
    EstadoGrilla& g = c.e.grilla;
    const bool dibuja = g.anillos + 1 < static_cast<double>(c.e.gramon.radioAcum) || d == 1 ||
                        g.redibujar == kRedibujar;
    if (!dibuja) return;
    if (c.p.sinGrilla) {
        // In disc mode the grid holds only the seeds, neither marked nor
        // covered: every drawing shows bare ground and counts no cell, so the
        // first paints it without reading the grid and the others repeat it.
        if (g.anillos == 0) {
            if (c.imagenes) dibujarSueloDesnudo(g);
            g.totalPixeles = 0;
        }
    } else if (g.anillos == 0) {
        dibujarCompleto(g, c.imagenes);
    } else {
        dibujarCambios(g, c.imagenes);
    }
    g.redibujar = 0;
    g.anillos += 1;
}

double superficieCubierta(const EstadoGrilla& g, double escala) {
    return g.totalPixeles * escala * kCmAM * escala * kCmAM;
}

void areaGrilla(EstadoCorrida& e, const ParametrosCorrida& p, int d) {
    e.gramon.supGramon[d] = static_cast<float>(superficieCubierta(e.grilla, p.escala));
}

}  // namespace pradelia
