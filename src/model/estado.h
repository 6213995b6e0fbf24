// The run state: every daily series (single precision, entry d = simulation
// day d, entry 0 = before day 1), scalar, counter and flag of one run. It is a
// plain record of fixed-size tables, all zero at the start of every run and
// then given the start values the model states; nothing is allocated while the
// days run. A new state comes from memory the system has already zeroed; a
// state used again clears only what the run before wrote (see UsoEstado).
#pragma once

#include <memory>

#include "model/cultivos/estado_girasol.h"
#include "model/cultivos/estado_soja.h"
#include "model/dimensiones.h"
#include "model/entradas.h"
#include "model/grilla/estado_grilla.h"

namespace pradelia {

struct EstadoMaiz {
    float ttDesdeInicio;    // deg C d since the first simulated day, never water-reduced
    float hojaMax;          // leaves per plant
    float hojaMayor;        // rank of the largest leaf
    float areaHojaMayor;    // cm2
    float hojasExpandidas;  // leaves counted as expanded
    // ttAcum (deg C d) of a day whose leaf count came out clearly above the
    // final number: from it on every leaf counts as expanded. 0: not yet.
    float ttHojasCompletas;
    float areaHoja[20];        // cm2 by leaf rank 0..18
    float areaFoliarPlanta;    // cm2 per plant
    float fraccionSenescente;  // fraction of the plant's leaf area
    float iafPlanta[kDias];    // green leaf area per plant, cm2
};

struct EstadoGramon {
    float radioAcum;                // patch radius, cm (grid mode: cells)
    float biomasaAerea;             // g
    float biomasaSubt;              // g
    float crecAcum;                 // g, total biomass of the patch
    float supDiscoInicial;          // cm2
    float radioInicialEf;           // cm
    float tMedia;                   // deg C, working value of the day
    float eur;                      // g per MJ, working value of the day
    float expPotencial;             // cm, working value of the day
    float radioAcumDia[kDias];      // cm
    float supGramon[kDias];         // m2
    float supVerde[kDias];          // m2
    float parBajoCultivo[kDias];    // MJ m-2
    float radGramon[kDias];         // MJ
    float crecDiario[kDias];        // g
    float biomasaAereaDia[kDias];   // g
    float biomasaSubtDia[kDias];    // g
    float expDiaria[kDias];         // cm
    float expCeldas[kDias];         // cells
    float factorAguaGramon[kDias];  // 0..1
    float crecAcumDia[kDias];       // g
    float radioAcumFinDia[kDias];   // radioAcum at the end of day d, kept on days the patch rests
};

// What a run wrote into the state beyond its small tables, so that the next
// run on the same state clears only that.
struct UsoEstado {
    int dias;        // daily entries 0..dias + 1 hold values
    int areaGrilla;  // 1: the model area of the grid and the ring around it hold values
};

struct EstadoCorrida {
    UsoEstado uso;
    int nDias;       // simulated days
    int diaSiembra;  // simulation day treated as the sowing day

    // Season weather, entries 1..nDias + 1.
    float tmax[kDias];  // deg C
    float tmin[kDias];  // deg C
    float rad[kDias];   // MJ m-2 d-1
    float pp[kDias];    // mm
    int diaJuliano[kDias];

    // Soil profile and layer water.
    PerfilSuelo suelo;
    float hv[kCapasSuelo + 1][kDias];  // cm3/cm3 at the end of day d

    // Water side.
    float eto[kDias];             // mm
    float factorTransp[kDias];    // 0..1
    float tpCultivo[kDias];       // mm
    float evapSuelo[kDias];       // mm
    float aguaUtil[kDias];        // mm in the crop root zone
    float aguaDisp[kDias];        // mm capacity of the crop root zone
    float pauCultivo[kDias];      // 0..1
    float aguaUtilGramon[kDias];  // mm in the top 400 mm
    float aguaDispGramon[kDias];  // mm capacity of the top 400 mm
    float pauGramon[kDias];       // 0..1
    float evapAcum1;              // mm, cumulative stage-1 soil evaporation
    float evapAcum2;              // mm, cumulative stage-2 soil evaporation
    float diasEtapa2;             // days in stage 2
    int enEtapa2;                 // 1 while the surface is in stage 2

    // Crop state shared by the three crops.
    float iafCultivo[kDias];         // m2 leaf per m2 ground
    float fiparCultivo[kDias];       // intercepted fraction of radiation
    float profRaices[kDias];         // root depth, mm
    float factorAguaCultivo[kDias];  // 0..1
    float ttDiario[kDias];           // deg C d
    // profRaices[d] at the end of day d: the next day may raise entry d to
    // the start depth.
    float profRaicesFinDia[kDias];  // mm
    float ttAcum;                   // deg C d
    int cultivoActivo;              // 0 or 99
    float coefExt;                  // extinction coefficient of the day

    EstadoMaiz maiz;
    EstadoSoja soja;
    EstadoGirasol girasol;
    EstadoGramon gramon;
    EstadoGrilla grilla;
};

// Every entry, scalar, counter and flag back to zero.
void limpiarEstado(EstadoCorrida& estado);

// Back to zero what the last run recorded in estado.uso: the daily series up
// to the days it used, the grid cells it wrote, the patch lists up to their
// counts and every small table. The raster images are left as they are: every
// run paints them afresh.
void limpiarUsado(EstadoCorrida& estado);

// A zeroed state from memory the system hands out already zeroed, so that the
// pages a run never touches cost nothing.
struct LiberarEstado {
    void operator()(EstadoCorrida* estado) const;
};
using EstadoPropio = std::unique_ptr<EstadoCorrida, LiberarEstado>;
EstadoPropio nuevoEstado();

}  // namespace pradelia
