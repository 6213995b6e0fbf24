// Tillage before the season: breaks the file patches into one-cell fragments
// dragged along the direction of work, by tool and patch density.
#pragma once

#include "model/contexto_corrida.h"

namespace pradelia {

void labrar(Corrida& c);

// The transport curve of one patch, step by step: each step drags the
// fragments one cell farther and gives the share of the patch it carries (%)
// and the chance per cell of the band (before its cap at 100), which divides
// that share among the ancho rows of the band. It draws nothing, so the
// tillage charts can replay it from the patch list after the run.
class CurvaArrastre {
  public:
    struct Paso {
        float porcManchones;
        int prob;
    };
    CurvaArrastre(const ParametrosCorrida& p, long long ancho) : p_(p), ancho_(ancho) {}
    Paso siguiente();

  private:
    const ParametrosCorrida& p_;
    long long ancho_;
    long long paso_ = 0;
    float distArrastre_ = 0;   // m
    float curvaRestante_ = 0;  // %
};

// Rows yMin .. yMin + ancho - 1 of file patch k's band; ancho <= 0: no band.
struct BandaManchon {
    int yMin;
    long long ancho;
};
BandaManchon bandaManchon(const EstadoGrilla& g, int k, double escala);

// Steps each file patch is dragged: paso runs while paso < this (cm / escala).
double pasosPorManchon(const ParametrosCorrida& p);

// Chart points kept per tillage series; only scales far below a centimetre a
// cell come near it.
constexpr std::size_t kPuntosLabranzaMaximos = 200'000;

}  // namespace pradelia
