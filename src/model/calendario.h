// The season calendar: a 365-day year without leap day; simulation day d is
// Julian day diaIni + d - 1, wrapped past 365. diaFin is exclusive.
#pragma once

namespace pradelia {

constexpr int kDiasAnio = 365;

// Number of simulated days; equal start and end days make a whole year.
int calcularNDias(int diaIni, int diaFin);

// Simulation day treated as the sowing day (365 in place of 0).
int calcularDiaSiembra(int diaIni, int fechaSiembra);

// Julian day (1..365) of simulation day d.
int julianoDeDia(int diaIni, int d);

}  // namespace pradelia
