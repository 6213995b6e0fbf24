// Soybean state of a run: node count, biomass, leaf pool and seed filling.
#pragma once

#include "model/dimensiones.h"

namespace pradelia {

struct EstadoSoja {
    float ttSoja;                // deg C d above 7 deg C since sowing
    float tasaNudos;             // nodes per day
    float nudosSoja;             // nodes per plant
    float areaFoliarPlantaSoja;  // m2 per plant
    float crecDiarioSoja;        // g m-2 d-1
    float biomasaSoja;           // g m-2, biomass outside the seeds
    float reservaPorIaf;         // g m-2 per unit of leaf area index
    float indiceCosecha;         // harvest index, fraction
    float sgr;                   // seed growth of the day, g m-2 d-1
    float reservaFoliar[kDias];  // leaf pool, g m-2
    float granoSoja[kDias];      // accumulated seed mass, g m-2
    float nudosSojaDia[kDias];   // nudosSoja at the end of day d
    float biomasaSojaDia[kDias]; // biomasaSoja at the end of day d
};

}  // namespace pradelia
