// Soybean state of a run: node count, biomass, leaf pool and seed filling.
#pragma once

#include "model/dimensiones.h"

namespace pradelia {

struct EstadoSoja {
    float ttSoja;                 // deg C d above 7 deg C since sowing
    float tasaNudos;              // nodes per day
    float nudosSoja;              // nodes per plant
    float areaFoliarPlantaSoja;   // m2 per plant
    float crecDiarioSoja;         // g m-2 d-1
    float biomasaSoja;            // g m-2, biomass outside the seeds
    float reservaPorIaf;          // g m-2 per unit of leaf area index
    float indiceCosecha;          // harvest index, fraction
    float sgr;                    // seed growth of the day, g m-2 d-1
    float reservaFoliar[kDias];   // leaf pool, g m-2
    float granoSoja[kDias];       // accumulated seed mass, g m-2
    float nudosSojaDia[kDias];    // nudosSoja at the end of day d
    float biomasaSojaDia[kDias];  // biomasaSoja at the end of day d
    // At the end of soybean day d, for the charts: the seed growth, the
    // harvest index, the leaf pool per unit of leaf area index and the leaf
    // pool of that day (entry 1 of reservaFoliar is reset on every later day).
    float sgrDia[kDias];
    float indiceCosechaDia[kDias];
    float reservaPorIafDia[kDias];
    float reservaFoliarDia[kDias];
};

}  // namespace pradelia
