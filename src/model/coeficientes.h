// The model's coefficients: every quantity of nature a process uses (the
// weed's radiation use efficiency, the crops' thermal times, the water
// balance's evaporation constants…), as one plain record that the run
// carries in ParametrosCorrida::coef and every process reads by field.
//
// PRADELIA_COEFICIENTES is the single list: each entry gives the field's
// type, its name, today's value (the default, exactly as the process used it),
// the process, the unit, the valid range, the meaning and, where a bound is
// not obvious, why it is there. The record below and the catalogue
// (catalogo_coeficientes.h) are both made from it, so a coefficient is added
// by one entry here and the formula that reads it.
//
// Types are those the formulas were written with: float where the value was
// stored in single precision, int where it takes part in integer or
// single-precision arithmetic, double elsewhere; so that a run at the
// defaults computes exactly what it always did.
#pragma once

namespace pradelia {

// clang-format off
#define PRADELIA_COEFICIENTES(X) \
    /* The weed patch. */ \
    X(double, coberturaGramon, 0.489, "gramón", "fracción", 0.05, 1, \
      "Fracción del disco del manchón cubierta por gramón.", "") \
    X(double, verdeGramon, 0.0968, "gramón", "fracción", 0.001, 1, \
      "Fracción del disco del manchón que intercepta luz.", "") \
    X(double, fraccionPar, 0.5, "gramón", "fracción", 0.4, 0.6, \
      "Fracción fotosintéticamente activa (PAR) de la radiación global.", \
      "la PAR es entre 0.4 y 0.6 de la radiación global en cualquier clima") \
    X(double, tbaseGramon, 13, "gramón", "°C", 0, 25, \
      "Temperatura media bajo la cual el gramón no crece.", \
      "especie estival: su temperatura base no baja de 0 °C ni pasa de 25 °C") \
    X(double, tplenaGramon, 20.5, "gramón", "°C", 5, 40, \
      "Temperatura media desde la cual la eficiencia es plena; entre la base y ella crece lineal.", "") \
    X(double, eurGramon, 3.7, "gramón", "g/MJ PAR", 0.5, 8, \
      "Eficiencia de uso de la radiación del gramón (g por MJ de PAR interceptada).", \
      "las especies C4 no pasan de unos 4 a 5 g/MJ PAR; 8 deja margen") \
    X(double, aereaGramon, 0.88, "gramón", "fracción", 0, 1, \
      "Fracción del crecimiento que va a la biomasa aérea.", "") \
    X(double, subtGramon, 0.12, "gramón", "fracción", 0, 1, \
      "Fracción del crecimiento que va a rizomas (biomasa subterránea).", "") \
    X(double, expansionPorGramo, 1.33, "gramón", "cm/g", 0, 10, \
      "Expansión radial del manchón por gramo de crecimiento del día.", "") \
    X(double, crecTopeGramon, 1.66, "gramón", "g", 0.1, 50, \
      "Crecimiento diario sobre el cual la expansión no aumenta más.", "") \
    X(double, parLimiteGramon, 4.75, "gramón", "MJ/m²", 0, 20, \
      "PAR bajo el cultivo por debajo de la cual la luz limita la expansión.", \
      "la PAR diaria no pasa de unos 15 MJ/m²") \
    X(double, luzAGramon, 0.1637, "gramón", "cm por MJ/m²", 0, 2, \
      "Pendiente de la expansión limitada por luz contra la PAR bajo el cultivo.", "") \
    X(double, luzBGramon, 0.2274, "gramón", "cm", 0, 5, \
      "Ordenada de la expansión limitada por luz.", "") \
    X(double, aguaAGramon, 3.11, "gramón", "", 0, 20, \
      "Factor agua del gramón 1 / (1 + e^(a - b pau / eto)): a.", "") \
    X(double, aguaBGramon, 62.58, "gramón", "mm", 0, 500, \
      "Factor agua del gramón: b, respuesta al agua útil relativa por mm de eto.", "") \
    X(double, zonaGramon, 400, "balance hídrico", "mm", 50, 2000, \
      "Profundidad de la zona de raíces del gramón para su agua útil.", \
      "los rizomas y raíces del gramón no pasan de unos 2 m") \
    /* Maize. */ \
    X(double, tbaseMaiz, 8.0, "maíz", "°C", 0, 15, \
      "Temperatura base del tiempo térmico del maíz.", "") \
    X(float, hojasMaxMaiz, 18.3f, "maíz", "hojas", 1, 19, \
      "Número final de hojas por planta.", \
      "la tabla de hojas del maíz guarda los rangos 0 a 19") \
    X(double, hojaMayorAMaiz, 0.46, "maíz", "", 0, 1, \
      "Rango de la hoja más grande = a × hojas finales + b: a.", "") \
    X(double, hojaMayorBMaiz, 3.53, "maíz", "hojas", 0, 10, \
      "Rango de la hoja más grande: b.", "") \
    X(double, areaHojaMayorMaiz, 750, "maíz", "cm²", 100, 1500, \
      "Área de la hoja más grande de la planta.", \
      "las hojas de maíz más grandes miden de 400 a 1000 cm²") \
    X(double, ttCanopeoMaiz, 87, "maíz", "°C d", 0, 500, \
      "Tiempo térmico desde la siembra a partir del cual hay canopeo.", "") \
    X(double, hojasAMaiz, 2.5, "maíz", "hojas", 0, 10, \
      "Hojas expandidas por planta = a e^(b tt): a.", "") \
    X(double, hojasBMaiz, 0.00225, "maíz", "1/(°C d)", 0, 0.01, \
      "Hojas expandidas: b, por grado día desde la siembra.", "") \
    X(double, perfilAMaiz, 0.0344, "maíz", "", 0, 0.2, \
      "Perfil del área de las hojas e^(-a x² + b x³), x = rango − hoja mayor: a.", "") \
    X(double, perfilBMaiz, 0.000731, "maíz", "", 0, 0.01, \
      "Perfil del área de las hojas: b.", "") \
    X(double, senescAMaiz, 0.00161, "maíz", "fracción", 0, 0.1, \
      "Fracción senescente del área foliar = a e^(b tt): a.", "") \
    X(double, senescBMaiz, 0.00328, "maíz", "1/(°C d)", 0, 0.01, \
      "Fracción senescente: b, por grado día.", "") \
    X(double, aguaAMaiz, 270, "maíz", "", 0, 10000, \
      "Factor agua del desarrollo del maíz 1 / (1 + a e^(-b pau)): a.", "") \
    X(double, aguaBMaiz, 32.2, "maíz", "", 0, 200, \
      "Factor agua del desarrollo del maíz: b.", "") \
    /* Soybean. */ \
    X(double, tbaseSoja, 7.0, "soja", "°C", 0, 15, \
      "Temperatura base del tiempo térmico de la soja.", "") \
    X(double, ttInicioNudosSoja, 75.6 + 126, "soja", "°C d", 0, 1000, \
      "Tiempo térmico antes de que aparezcan nudos.", "") \
    X(double, tbaseNudosSoja, 13.0, "soja", "°C", 0, 20, \
      "Temperatura base de la aparición de nudos.", "") \
    X(double, tasaNudosSoja, 0.018, "soja", "nudos/(°C d)", 0, 0.1, \
      "Nudos por grado día sobre la base.", "") \
    X(double, nudosAguaBSoja, 20, "soja", "", 0, 200, \
      "Factor agua de los nudos 2 / (1 + e^(-b (pau − u))) − 1: b.", "") \
    X(double, nudosAguaUmbralSoja, 0.05, "soja", "fracción", 0, 1, \
      "Factor agua de los nudos: u, agua útil relativa en que vale 0.", "") \
    X(double, areaASoja, 0.02, "soja", "m²/nudo", 0, 0.1, \
      "Área foliar por planta = a n + b + (e^(-c n) − 1) d: a.", "") \
    X(double, areaBSoja, 0.0008, "soja", "m²", 0, 0.01, \
      "Área foliar por planta: b.", "") \
    X(double, areaCSoja, 0.16, "soja", "1/nudo", 0, 2, \
      "Área foliar por planta: c.", "") \
    X(double, areaDSoja, 0.1, "soja", "m²", 0, 1, \
      "Área foliar por planta: d.", "") \
    X(double, eurSoja, 0.9, "soja", "g/MJ", 0.1, 3, \
      "Eficiencia de uso de la radiación global interceptada por la soja.", \
      "la soja no pasa de unos 1.5 g/MJ de radiación global") \
    X(double, fraccionReservaSoja, 0.666, "soja", "fracción", 0, 1, \
      "Reserva foliar del día = f × (r × biomasa): f.", "") \
    X(double, reservaPorBiomasaSoja, 0.00065, "soja", "g/g", 0, 0.01, \
      "Reserva foliar del día: r, gramos de reserva por gramo de biomasa.", "") \
    X(float, reservaInicialSoja, 4.0f, "soja", "g/m²", 0, 50, \
      "Reserva foliar al comenzar.", "") \
    X(double, incrementoIcSoja, 0.01, "soja", "1/día", 0, 0.05, \
      "Índice de cosecha ganado por día de llenado.", \
      "ninguna soja sube su índice de cosecha más de 0.05 por día") \
    X(double, costoBiomasaSoja, 1.3, "soja", "g/g", 1, 3, \
      "Gramos de biomasa que cuesta un gramo de grano.", \
      "un gramo de grano cuesta al menos un gramo de biomasa") \
    X(double, costoReservaSoja, 0.5 * 0.065, "soja", "g/g", 0, 1, \
      "Gramos de reserva foliar que cuesta un gramo de grano.", "") \
    X(double, iafMinimoLlenadoSoja, 0.1, "soja", "m²/m²", 0, 2, \
      "Índice de área foliar mínimo durante el llenado.", "") \
    /* Sunflower. */ \
    X(float, paramEmergenciaGirasol, 3.0f, "girasol", "", 0, 20, \
      "Parámetro del tiempo térmico a emergencia (a + b × este parámetro).", "") \
    X(double, ttEmergAGirasol, 66, "girasol", "°C d", 0, 300, \
      "Tiempo térmico a emergencia: a.", "") \
    X(double, ttEmergBGirasol, 11, "girasol", "°C d", 0, 50, \
      "Tiempo térmico a emergencia: b.", "") \
    X(float, paramHojas1Girasol, 309, "girasol", "", 0, 1000, \
      "Primer parámetro del número total de hojas ((p1 + a) + b p2) × e + c.", "") \
    X(float, paramHojas2Girasol, 2.99f, "girasol", "", 0, 50, \
      "Segundo parámetro del número total de hojas.", "") \
    X(double, hojasAGirasol, 30, "girasol", "", 0, 200, \
      "Número total de hojas: a.", "") \
    X(double, hojasBGirasol, 30, "girasol", "", 0, 200, \
      "Número total de hojas: b.", "") \
    X(double, hojasEscalaGirasol, 1.0 / 14, "girasol", "", 0.02, 0.1, \
      "Número total de hojas: e, la escala.", \
      "da de 11 a 45 hojas; la tabla guarda 39 y las de más no se simulan") \
    X(double, hojasCGirasol, 2, "girasol", "hojas", 0, 10, \
      "Número total de hojas: c.", "") \
    X(double, hojaMayorAGirasol, 0.61, "girasol", "", 0, 1, \
      "Rango de la hoja más grande = a × hojas totales + b: a.", "") \
    X(double, hojaMayorBGirasol, 1.54, "girasol", "hojas", 0, 10, \
      "Rango de la hoja más grande: b.", "") \
    X(double, areaPorRangoBasalGirasol, 25, "girasol", "cm²", 0, 100, \
      "Área potencial por rango de las seis hojas basales.", "") \
    X(double, areaHoja6Girasol, 150, "girasol", "cm²", 0, 600, \
      "Área potencial de la hoja 6.", "") \
    X(double, areaPorRangoGirasol, 74, "girasol", "cm²", 0, 300, \
      "Área potencial ganada por rango hasta la hoja más grande.", "") \
    X(double, caidaPorRangoGirasol, 117, "girasol", "cm²", 0, 500, \
      "Área potencial perdida por rango sobre la hoja más grande.", "") \
    X(float, densidadGirasol, 7, "girasol", "plantas/m²", 0.5, 20, \
      "Densidad del girasol, fija sea cual sea la del cultivo.", \
      "los girasoles se siembran entre 2 y 10 plantas/m²") \
    X(double, tbaseGirasol, 4.0, "girasol", "°C", 0, 15, \
      "Temperatura base del tiempo térmico del girasol.", "") \
    X(double, ttAparicionBasalGirasol, 39, "girasol", "°C d", 1, 200, \
      "Tiempo térmico entre las seis primeras hojas.", "") \
    X(double, ttAparicion6Girasol, 234, "girasol", "°C d", 0, 1000, \
      "Tiempo térmico de aparición de la hoja 6.", "") \
    X(double, ttAparicionGirasol, 24, "girasol", "°C d", 1, 200, \
      "Tiempo térmico entre las hojas siguientes.", "") \
    X(double, ttExpansionGirasol, 350, "girasol", "°C d", 10, 2000, \
      "Tiempo térmico durante el que se expande una hoja.", "") \
    X(double, expansionDiariaGirasol, 1.0 / 18, "girasol", "1/día", 0, 1, \
      "Fracción del área potencial que una hoja expande por día.", "") \
    X(double, ttExpMinGirasol, 4, "girasol", "°C d", 0, 20, \
      "Tiempo térmico del día hasta el cual la hoja no se expande.", "") \
    X(double, ttExpPlenoGirasol, 20, "girasol", "°C d", 5, 40, \
      "Tiempo térmico del día con expansión plena (al subir 1/16 por °C d desde el mínimo).", "") \
    X(double, ttExpMaxGirasol, 40, "girasol", "°C d", 20, 80, \
      "Tiempo térmico del día desde el cual la hoja no se expande.", "") \
    X(double, subidaExpGirasol, 0.0625, "girasol", "1/(°C d)", 0, 1, \
      "Factor de expansión ganado por °C d entre el mínimo y el pleno.", "") \
    X(double, bajadaExpGirasol, 0.05, "girasol", "1/(°C d)", 0, 1, \
      "Factor de expansión perdido por °C d entre el pleno y el máximo.", "") \
    X(double, demandaPorEtoGirasol, 0.1, "girasol", "", 0.01, 1, \
      "Demanda de la expansión: esta fracción de la eto.", "") \
    X(double, cocienteSinLimiteGirasol, 0.94, "girasol", "", 0, 10, \
      "Cociente agua útil / demanda desde el cual el agua no limita la expansión.", "") \
    X(double, pendienteAguaGirasol, 1.06, "girasol", "", 0, 10, \
      "Pendiente del factor agua de la expansión bajo ese cociente.", "") \
    X(double, iafAltoGirasol, 1.2, "girasol", "m²/m²", 0, 10, \
      "Índice de área foliar sobre el cual se cuentan días hacia la senescencia.", "") \
    X(int, diasAntesSenescenciaGirasol, 13, "girasol", "días", 0, 200, \
      "Días con índice alto tras los cuales empieza la senescencia.", "") \
    X(double, senescAGirasol, 0.4147, "girasol", "", 0, 2, \
      "Senescencia diaria = a × expansión de días atrás − b: a.", "") \
    X(double, senescBGirasol, 0.0182, "girasol", "m²/m²", 0, 1, \
      "Senescencia diaria: b.", "") \
    /* Interception by rows. */ \
    X(double, extincionAMaiz, 0.59, "intercepción", "", 0, 2, \
      "Coeficiente de extinción del maíz = a − b × espaciamiento (m): a.", "") \
    X(double, extincionBMaiz, 0.21, "intercepción", "1/m", 0, 1, \
      "Coeficiente de extinción del maíz: b.", "") \
    X(double, pisoIntercepcionMaiz, 0.4, "intercepción", "fracción", 0, 1, \
      "Fracción interceptada mínima del maíz pasado el día del piso.", "") \
    X(double, extincionASoja, 0.57, "intercepción", "", 0, 2, \
      "Coeficiente de extinción de la soja = a − b × espaciamiento (m): a.", "") \
    X(double, extincionBSoja, 0.22, "intercepción", "1/m", 0, 1, \
      "Coeficiente de extinción de la soja: b.", "") \
    X(double, pisoIntercepcionSoja, 0.2, "intercepción", "fracción", 0, 1, \
      "Fracción interceptada mínima de la soja pasado el día del piso.", "") \
    X(int, diaPisoIntercepcion, 100, "intercepción", "día de simulación", 0, 366, \
      "Día de simulación tras el cual rige el piso de la fracción interceptada.", "") \
    X(double, extincionGirasol, 0.86, "intercepción", "", 0.1, 2, \
      "Coeficiente de extinción del girasol.", "") \
    /* Roots. */ \
    X(float, raicesIniciales, 50, "raíces", "mm", 0, 500, \
      "Profundidad de raíces al comenzar, y su piso.", "") \
    X(double, pauSinEstresRaices, 0.25, "raíces", "fracción", 0, 1, \
      "Agua útil relativa desde la cual las raíces avanzan a su tasa plena.", "") \
    X(int, pendienteEstresRaices, 4, "raíces", "", 0, 20, \
      "Bajo ese umbral el avance se multiplica por este valor × agua útil relativa (1 con 4 y 0.25).", "") \
    X(double, tasaRaicesMaiz, 0.18, "raíces", "cm/(°C d)", 0, 1, \
      "Avance de las raíces del maíz por grado día.", "") \
    X(double, raicesMaxMaiz, 1300, "raíces", "mm", 100, 4000, \
      "Profundidad máxima de raíces del maíz.", \
      "ningún cultivo de grano pasa de unos 3 m de raíces") \
    X(double, tbaseRaicesSoja, 7.8, "raíces", "°C", 0, 20, \
      "Temperatura base del avance de las raíces de la soja.", "") \
    X(double, tasaRaicesSoja, 0.22, "raíces", "cm/(°C d)", 0, 1, \
      "Avance de las raíces de la soja por grado día.", "") \
    X(double, raicesMaxSoja, 1400, "raíces", "mm", 100, 4000, \
      "Profundidad máxima de raíces de la soja.", \
      "ningún cultivo de grano pasa de unos 3 m de raíces") \
    X(double, tasaRaicesGirasol, 0.2, "raíces", "cm/(°C d)", 0, 1, \
      "Avance de las raíces del girasol por grado día.", "") \
    X(double, raicesMaxGirasol, 2300, "raíces", "mm", 100, 4000, \
      "Profundidad máxima de raíces del girasol.", \
      "ningún cultivo de grano pasa de unos 3 m de raíces") \
    /* Water balance: reference evapotranspiration. */ \
    X(double, albedoSuelo, 0.13, "balance hídrico", "fracción", 0.05, 0.4, \
      "Albedo del suelo desnudo.", "los suelos van de 0.05 (húmedo oscuro) a 0.4 (seco claro)") \
    X(double, albedoCanopeo, 0.23, "balance hídrico", "fracción", 0.1, 0.4, \
      "Albedo del canopeo cerrado.", "") \
    X(double, extincionAlbedo, 0.75, "balance hídrico", "", 0, 3, \
      "El albedo se acerca al del canopeo con e^(-k iaf): k.", "") \
    X(double, pesoTmax, 0.6, "balance hídrico", "fracción", 0, 1, \
      "Temperatura diurna = a tmax + b tmin: a.", "") \
    X(double, pesoTmin, 0.4, "balance hídrico", "fracción", 0, 1, \
      "Temperatura diurna: b.", "") \
    X(double, equilA, 0.00488, "balance hídrico", "", 0, 0.02, \
      "Evaporación de equilibrio (a − b albedo) rad (tdiurna + t): a.", "") \
    X(double, equilB, 0.00437, "balance hídrico", "", 0, 0.02, \
      "Evaporación de equilibrio: b.", "") \
    X(double, equilT, 29, "balance hídrico", "°C", 0, 60, \
      "Evaporación de equilibrio: t.", "") \
    X(double, tmaxCalida, 35, "balance hídrico", "°C", 20, 50, \
      "Temperatura máxima sobre la cual rige el factor de día cálido.", "") \
    X(double, pendienteCalida, 0.05, "balance hídrico", "1/°C", 0, 1, \
      "Factor ganado por °C sobre esa máxima.", "") \
    X(double, factorTemplado, 1.1, "balance hídrico", "", 0.5, 2, \
      "Factor de la evaporación de equilibrio en días templados.", "") \
    X(double, tmaxFria, 5, "balance hídrico", "°C", -20, 20, \
      "Temperatura máxima hasta la cual rige el factor de día frío.", "") \
    X(double, friaA, 0.01, "balance hídrico", "", 0, 1, \
      "Factor de día frío a e^(b (tmax + t)): a.", "") \
    X(double, friaB, 0.18, "balance hídrico", "1/°C", 0, 1, \
      "Factor de día frío: b.", "") \
    X(double, friaT, 20, "balance hídrico", "°C", 0, 50, \
      "Factor de día frío: t.", "") \
    /* Water balance: soil water. */ \
    X(double, extincionAgua, 0.5, "balance hídrico", "", 0.1, 2, \
      "Extinción de la transpiración y la evaporación por el índice de área foliar.", "") \
    X(double, limiteEtapa1, 11.6, "balance hídrico", "mm", 1, 50, \
      "Evaporación acumulada que cierra la etapa 1 del suelo.", "") \
    X(double, evapSueloMax, 5.0, "balance hídrico", "mm", 0.5, 20, \
      "Tope de la evaporación potencial del suelo.", "") \
    X(double, factorEvaporacion, 0.7, "balance hídrico", "fracción", 0, 1, \
      "Factor de la evaporación potencial y de la real del suelo.", "") \
    X(double, coefEtapa2, 3.5, "balance hídrico", "mm por raíz de día", 0.5, 10, \
      "Evaporación de la etapa 2: este coeficiente × raíz de los días.", "") \
    X(double, excesoRestado, 0.4, "balance hídrico", "fracción", 0, 1, \
      "Fracción del exceso sobre la etapa 1 que se resta el día del cambio.", "") \
    X(double, excesoEtapa2, 0.6, "balance hídrico", "fracción", 0, 1, \
      "Fracción de ese exceso que abre la etapa 2.", "") \
    X(double, transpMaizA, 9, "balance hídrico", "", 0, 1000, \
      "Factor de transpiración del maíz 1 / (1 + a e^(-b pau)): a.", "") \
    X(double, transpMaizB, 15.3, "balance hídrico", "", 0, 200, \
      "Factor de transpiración del maíz: b.", "") \
    X(double, transpSojaB, 14, "balance hídrico", "", 0, 200, \
      "Factor de transpiración de la soja 2 / (1 + e^(-b pau)) − 1: b.", "") \
    /* Emergence of tillage fragments. */ \
    X(double, tbaseEmergencia, 8, "emergencia", "°C", 0, 20, \
      "Temperatura base del tiempo térmico de emergencia.", "") \
    X(double, curvaAEmergencia, 1.1297, "emergencia", "", 0, 10, \
      "Emergencia acumulada (1 − a e^(-b tt)) × 100: a.", "") \
    X(double, curvaBEmergencia, 0.0021, "emergencia", "1/(°C d)", 0, 0.1, \
      "Emergencia acumulada: b.", "") \
    /* Tillage: fragments dragged by the tool. */ \
    X(double, arrastreMaximo, 1800, "labranzas", "cm", 10, 5000, \
      "Distancia máxima a la que la herramienta arrastra fragmentos.", \
      "ninguna herramienta arrastra rizomas más de 50 m") \
    X(double, cincelDensoA, 0.014, "labranzas", "1/m", 0.001, 1, \
      "Cincel, manchón denso: % arrastrado más allá de dist = 1 / (a dist + b): a.", "") \
    X(double, cincelDensoB, 0.0098, "labranzas", "", 0.001, 1, \
      "Cincel, manchón denso: b.", "") \
    X(double, cincelRaloA, 96.72, "labranzas", "%", 0, 200, \
      "Cincel, manchón ralo: % = a e^(-dist / l) + c: a.", "") \
    X(double, cincelRaloL, 0.53, "labranzas", "m", 0.01, 20, \
      "Cincel, manchón ralo: l.", "") \
    X(double, cincelRaloC, 2.88, "labranzas", "%", 0, 100, \
      "Cincel, manchón ralo: c.", "") \
    X(double, rastraDensoA, 109.37, "labranzas", "%", 0, 200, \
      "Rastra y rolo, manchón denso: % = a e^(-dist / l): a.", "") \
    X(double, rastraDensoL, 2.82, "labranzas", "m", 0.01, 20, \
      "Rastra y rolo, manchón denso: l.", "") \
    X(double, rastraRaloA, 115.82, "labranzas", "%", 0, 200, \
      "Rastra y rolo, manchón ralo: % = a e^(-dist / l) + c: a.", "") \
    X(double, rastraRaloL, 1.65, "labranzas", "m", 0.01, 20, \
      "Rastra y rolo, manchón ralo: l.", "") \
    X(double, rastraRaloC, 12.77, "labranzas", "%", 0, 100, \
      "Rastra y rolo, manchón ralo: c.", "")
// clang-format on

struct CoeficientesModelo {
// Each list entry passes its type, name and default first. The variadic tail swallows the process,
// unit, range, meaning and reason, so the record keeps only the values. For example, X(double,
// coberturaGramon, 0.489, ...) becomes double coberturaGramon = 0.489;. The default is pasted as
// written: 18.3f stays a float literal, 75.6 + 126 and 0.5 * 0.065 are computed in double, and 309
// becomes a float field's value. The range is not applied here, so a value outside it is stored as
// given.
#define PRADELIA_CAMPO(tipo, nombre, defecto, ...) tipo nombre = defecto;
    // Fields are declared in the list's order. Every field has a default member initializer, so a
    // default-constructed CoeficientesModelo holds every default value. The #undef that follows
    // keeps the helper's name from reaching other files that include this header.
    PRADELIA_COEFICIENTES(PRADELIA_CAMPO)
#undef PRADELIA_CAMPO
};

}  // namespace pradelia
