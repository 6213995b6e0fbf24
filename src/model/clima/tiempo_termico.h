// The day's mean temperature and its thermal time above a base, shared by the
// crops, the weed and the emergence of the tillage fragments.
#pragma once

namespace pradelia {

// Mean of the day's extremes (deg C), summed in double precision.
inline double temperaturaMedia(float tmax, float tmin) {
    return (static_cast<double>(tmax) + tmin) * 0.5;
}

// Thermal time of the day (deg C d) above tbase (deg C), 0 below it. Callers
// that store it in single precision round the result once, after the floor.
inline double tiempoTermicoDiario(float tmax, float tmin, double tbase) {
    const double tt = temperaturaMedia(tmax, tmin) - tbase;
    return tt < 0 ? 0.0 : tt;
}

}  // namespace pradelia
