// The run-parameter record: everything a run reads from the window (or the
// command line) before it starts. Plain data, filled afresh for every run.
#pragma once

#include "model/coeficientes.h"
#include "model/cultivos/tabla_cultivos.h"

namespace pradelia {

struct ParametrosCorrida {
    // Season and crop (Julian days 1..365; integer fields are truncated toward zero).
    int diaIni = 304;          // Julian day of the first simulated day
    int diaFin = 40;           // Julian day ending the season (not simulated)
    int fechaSiembra = 305;    // Julian sowing date
    float densidad = 7;        // plants per m2
    float espaciamiento = 70;  // row spacing, cm
    float escala = 10;         // cm per grid cell
    // Weed patch.
    float radioInicial = 20;         // cm
    float inicioGramon = 10;         // first simulation day on which the patch grows
    float biomasaAereaInicial = 50;  // g
    float biomasaSubtInicial = 20;   // g
    // Soybean panel (simulation days).
    int diaFinExp = 98;
    int diaComLlen = 112;
    // Run options; the defaults are the window's fixed states.
    bool considerarFactorAgua = true;
    Cultivo cultivo = Cultivo::Maiz;
    bool modeloCultivo = true;
    bool modeloGramon = true;
    bool sinGrilla = true;  // disc mode; false is grid mode
    bool labranzas = false;
    int herram = 1;  // 1 Cincel, 2 Rastra + rolo
    int denso = 1;   // 1 Denso, 2 Ralo
    bool submodeloEmergencia = false;
    // Weather modifications applied to the season's weather after it is read;
    // the defaults leave it as read.
    float deltaTmax = 0;      // deg C added to every day's maximum temperature
    float deltaTmin = 0;      // deg C added to every day's minimum temperature
    float multLluvia = 1;     // factor of every day's rain
    float multRadiacion = 1;  // factor of every day's global radiation
    // The model's coefficients, at their catalogue defaults unless set.
    CoeficientesModelo coef;
};

}  // namespace pradelia
