/*
 * Grid entry points that take their arguments and change nothing; each casts its parameters to
 * void so unused-parameter warnings stay quiet.
 */
#include "model/grilla.h"

namespace pradelia {

void sembrarGrilla(Corrida& c, const ListaCoordenadas& coordenadas) {
    (void)c;
    (void)coordenadas;
}

void iniciarGrilla(Corrida& c) { (void)c; }

void expandirGrilla(Corrida& c, int d) {
    (void)c;
    (void)d;
}

void dibujarGrilla(Corrida& c, int d) {
    (void)c;
    (void)d;
}

// Writes no covered area for day d.
void areaGrilla(EstadoCorrida& e, const ParametrosCorrida& p, int d) {
    (void)e;
    (void)p;
    (void)d;
}

}  // namespace pradelia
