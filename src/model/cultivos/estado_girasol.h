// Sunflower state of a run: run-start parameters, leaf tables, leaf area
// index with its lagged senescence.
#pragma once

#include "model/dimensiones.h"

namespace pradelia {

constexpr int kHojasGirasol = 40;  // leaf-rank tables hold 40 entries

struct EstadoGirasol {
    // Parameters set at the start of every run whatever the crop.
    float ttEmergGirasol;        // deg C d from sowing to emergence
    float hojasTotalesGirasol;   // total leaf number
    float hojaMayorGirasol;      // rank of the largest leaf
    float areaHojaMayorGirasol;  // cm2
    float areaHojaPot[kHojasGirasol];  // potential leaf area by rank, cm2
    float densidadGirasol;       // plants per m2
    // Day state.
    float factorTempHoja;             // 0..1
    float ttHoja[kHojasGirasol];      // deg C d per leaf since it appeared
    float expHoja[kHojasGirasol];     // cm2 per plant per day
    float expFoliarDiaria;            // cm2 per plant per day, after the water factor
    float expFoliarDiariaDia[kDias];  // its daily record
    float iafGirasol[kDias];          // m2 m-2 after senescence
    int diasIafAlto;                  // days with the index before senescence above 1.2
    float senescGirasol[kDias];       // m2 m-2 lost on day d
};

}  // namespace pradelia
