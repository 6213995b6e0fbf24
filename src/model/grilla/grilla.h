// The patch grid: seeding from the coordinate records, the initial discs, the
// daily ring expansion, the drawing into the raster images with the count of
// covered cells, and the covered area of grid mode.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

// Seeds one cell per coordinate record (both modes) and fills the patch list.
void sembrarGrilla(Corrida& c, const ListaCoordenadas& coordenadas);
void iniciarGrilla(Corrida& c);
void expandirGrilla(Corrida& c, int d);
// A cell joins the growing front (activa) or is marked for the next drawing;
// cells of the model area are listed so that grid mode visits only them.
// Every change of those two flags during the days goes through here.
void activarCelda(EstadoGrilla& g, int x, int y);
void marcarCelda(EstadoGrilla& g, int x, int y);
void dibujarGrilla(Corrida& c, int d);
// Covered area in m²: the covered cells times the cell side escala (cm) squared.
double superficieCubierta(const EstadoGrilla& g, double escala);
void areaGrilla(EstadoCorrida& e, const ParametrosCorrida& p, int d);

}  // namespace pradelia
