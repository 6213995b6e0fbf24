// What the input files yield, as plain tables the model reads: the weather
// year, the soil profile and the patch coordinate records.
#pragma once

namespace pradelia {

constexpr int kRegistrosClima = 365;  // one weather record per Julian day
constexpr int kCapasSuelo = 10;       // soil layers held (only 1..3 are used)
constexpr int kCapasConBalance = 3;   // the layers the water balance works, 1..3
constexpr int kMaxManchones = 999;    // patches of the coordinate file held

struct RegistroClima {
    int dia = 0;     // day label of the file (only carried into the report)
    float rad = 0;   // global radiation, MJ m-2 d-1
    float tmax = 0;  // deg C
    float tmin = 0;  // deg C
    float pp = 0;    // rain, mm
};

// Position k (1..365) holds record k of weather.dat; position 0 is unused.
struct TablaClima {
    RegistroClima dias[kRegistrosClima + 1] = {};
    int nRegistros = 0;
};

// Layers 1..nCapas from the surface down; slot 0 is the surface reference.
struct PerfilSuelo {
    float profCapa[kCapasSuelo + 1] = {};     // depth of the layer bottom, cm
    float espesorCapa[kCapasSuelo + 1] = {};  // thickness, mm
    float ll[kCapasSuelo + 1] = {};           // lower limit, cm3/cm3
    float ul[kCapasSuelo + 1] = {};           // upper limit, cm3/cm3
    float hvInicial[kCapasSuelo + 1] = {};    // water content at the start, cm3/cm3
    int nCapas = 0;
};

struct RegistroCoordenada {
    int x = 0;      // grid cell of the patch centre (column)
    int y = 0;      // grid cell of the patch centre (row)
    int radio = 0;  // cm
    int linea = 0;  // line of coordenadas.dat where the record starts; 0: not from a file
};

// Patch records k = 1..nManchones of coordenadas.dat, in file order.
struct ListaCoordenadas {
    RegistroCoordenada manchones[kMaxManchones + 1] = {};
    int nManchones = 0;
};

}  // namespace pradelia
