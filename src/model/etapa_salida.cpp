/*
 * Turns a finished run into chart points. A constant table holds one source per chart series, in
 * the order of the Serie enum, which is checked at compile time. Each source says on which days
 * its series gets a point, and either gives its own reader or relies on the catalogue output that
 * lists the series. producirPuntos walks every source over days 1..nDias and appends (day, value)
 * points. The two tillage series are skipped there and filled by producirPuntosLabranzas, step by
 * step, from each patch's tillage curve, only in grid mode with tillage on.
 */
#include "model/etapa_salida.h"

#include <array>

#include "model/catalogos/catalogo_salidas.h"
#include "model/clima/tiempo_termico.h"
#include "model/grilla/labranzas.h"

namespace pradelia {

namespace {

// The days a series has a point.
enum class Cuando : std::uint8_t {
    Siempre,
    ConAgua,      // with the water model
    ConAguaDisp,  // with the water model, on days with root-zone capacity (aguaDisp > 0)
    DiasSoja,     // on the days the soybean step ran
    DiasGirasol,  // on the days the sunflower step ran
    // hayPunto returns false for these, so the daily loop never adds them.
    Labranzas,    // one point per tillage step, not per day
};

using Lector = double (*)(const EstadoCorrida& e, const ParametrosCorrida& p, int d);

// A chart series: when it has points, how many a day and, unless it plots a
// daily output of the catalogue (DescripcionSalida::series), its own reader.
struct FuenteSerie {
    Serie serie;
    Cuando cuando;
    // nullptr means the value comes from the catalogue output's valor for day d.
    Lector propio = nullptr;
    // The same (day, value) point is pushed this many times for each day that has a point.
    int porDia = 1;
};

// Builds a captureless lambda that converts to Lector. Its parameters are marked maybe_unused
// because each expression reads only some of them.
#define LEER(expr)                                                                           \
    []([[maybe_unused]] const EstadoCorrida& e, [[maybe_unused]] const ParametrosCorrida& p, \
       [[maybe_unused]] int d) -> double { return expr; }

// Water above the lower limit of layers desde..hasta, mm.
double aguaSobreLl(const EstadoCorrida& e, int d, int desde, int hasta) {
    // Adds each layer's (hv - ll) times its thickness, so a layer below its lower limit adds a
    // negative amount. For example, hv 0.30, ll 0.12 and thickness 100 add 18. With desde > hasta
    // the sum is 0.
    double suma = 0;
    for (int i = desde; i <= hasta; ++i)
        suma += (static_cast<double>(e.hv[i][d]) - e.suelo.ll[i]) * e.suelo.espesorCapa[i];
    return suma;
}

// The patch surface as the day's charts see it: grid mode counts its cells
// only after them, so they show 0 there.
float supGramonDelDia(const EstadoCorrida& e, const ParametrosCorrida& p, int d) {
    // With sinGrilla the day's series value is used; in grid mode it is 0.
    return p.sinGrilla ? e.gramon.supGramon[d] : 0.0f;
}

using enum Serie;
using enum Cuando;

// The entry at index i must be Serie i, because producirPuntos and salidasDeSeries index by the
// enum value. LineSeries33 scales square metres by 10000. LineSeries62 and 63 read entry d - 1,
// the value at the start of day d. LineSeries44 uses ConAguaDisp, so it never divides by a zero
// capacity: 60 over 120 plots 5.
constexpr FuenteSerie kFuentes[] = {
    {LineSeries73, Siempre, LEER(supGramonDelDia(e, p, d))},
    {Series15, Siempre},
    {Series14, Siempre},
    {Series11, Siempre},
    {Series12, Siempre},
    {Series2, Siempre},
    {Series3, Siempre, LEER(temperaturaMedia(e.tmax[d], e.tmin[d]))},
    {Series4, Siempre},
    {Series5, Siempre},
    {Series8, Siempre},
    {LineSeries11, Siempre},
    {LineSeries14, Siempre},
    {LineSeries16, Siempre},
    {LineSeries33, Siempre, LEER(static_cast<double>(supGramonDelDia(e, p, d)) * 10000)},
    {LineSeries56, Siempre},
    {LineSeries48, Siempre, LEER(e.gramon.radioAcumFinDia[d])},
    {LineSeries36, Siempre},
    {LineSeries37, Siempre},
    {LineSeries41, Siempre},
    {LineSeries43, ConAgua},
    {LineSeries44, ConAguaDisp, LEER(10 * static_cast<double>(e.aguaUtil[d]) / e.aguaDisp[d])},
    {LineSeries45, ConAgua, LEER(0)},
    {LineSeries47, ConAgua},
    {LineSeries35, Siempre},
    {Series27, Siempre},
    {LineSeries57, DiasSoja},
    {Series21, DiasSoja, LEER(e.soja.sgrDia[d])},
    {Series22, DiasSoja, LEER(e.soja.indiceCosechaDia[d])},
    {Series23, DiasSoja, LEER(e.soja.reservaFoliarDia[d])},
    {Series24, DiasSoja, LEER(e.soja.reservaPorIafDia[d])},
    {Series25, DiasSoja},
    {LineSeries32, ConAgua},
    {LineSeries34, ConAgua},
    {AreaSeries3, ConAgua},
    {AreaSeries4, ConAgua},
    {LineSeries61, Siempre, LEER(e.profRaicesFinDia[d])},
    {LineSeries62, Siempre, LEER(e.aguaUtil[d - 1])},
    {LineSeries63, Siempre, LEER(e.aguaDisp[d - 1])},
    {Series9, ConAgua},
    {Series16, ConAgua, LEER(e.suelo.ul[1])},
    {Series17, ConAgua, LEER(e.suelo.ll[1])},
    {AreaSeries1, ConAgua},
    {Series18, ConAgua, LEER(e.suelo.ul[2])},
    {Series19, ConAgua, LEER(e.suelo.ll[2])},
    {AreaSeries5, ConAgua},
    {LineSeries31, ConAgua, LEER(e.suelo.ul[3])},
    {LineSeries55, ConAgua, LEER(e.suelo.ll[3])},
    {AreaSeries2, ConAgua},
    {LineSeries15, ConAgua},
    {LineSeries30, ConAgua},
    {Series20, ConAgua},
    {LineSeries20, ConAgua},
    {LineSeries21, ConAgua},
    {LineSeries22, ConAgua},
    {LineSeries23, ConAgua},
    {LineSeries1, ConAgua},
    {LineSeries2, ConAgua},
    {LineSeries3, Siempre, LEER(aguaSobreLl(e, d, 3, 3))},
    {LineSeries4, Siempre, LEER(aguaSobreLl(e, d, 1, 3))},
    {LineSeries5, Siempre, LEER(aguaSobreLl(e, d, 2, 3))},
    {LineSeries6, ConAgua, LEER(static_cast<double>(e.hv[1][d]) * e.suelo.espesorCapa[1])},
    {LineSeries8, ConAgua, LEER(e.pp[d]), 2},
    {LineSeries24, Labranzas},
    {LineSeries25, Labranzas},
    {LineSeriesNudosSoja, DiasSoja},
    {LineSeriesBiomasaSoja, DiasSoja},
    {LineSeriesGranoSoja, DiasSoja},
    {LineSeriesIafGirasol, DiasGirasol},
    {LineSeriesSenescGirasol, DiasGirasol},
    {LineSeriesBiomasaAerea, Siempre},
    {LineSeriesBiomasaSubt, Siempre},
};

#undef LEER

// The function is constexpr so that a missing, extra or misplaced source fails the build.
constexpr bool fuentesEnOrden() {
    if (std::size(kFuentes) != kNumSeries) return false;
    for (std::size_t i = 0; i < kNumSeries; ++i)
        if (static_cast<std::size_t>(kFuentes[i].serie) != i) return false;
    return true;
}
static_assert(fuentesEnOrden(), "one source per chart series, in enum order");

// For each series, the output of the catalogue that lists it.
const std::array<const DescripcionSalida*, kNumSeries>& salidasDeSeries() {
    // Built once on the first call. A series that has its own reader still gets its entry here but
    // never uses it.
    static const auto tabla = [] {
        std::array<const DescripcionSalida*, kNumSeries> t{};
        for (std::size_t i = 0; i < kNumSeries; ++i) t[i] = salidaDeSerie(static_cast<Serie>(i));
        return t;
    }();
    return tabla;
}

// The crop sources need the crop model on, the matching crop and a day on or after sowing; with
// diaSiembra 0 that is every day.
bool hayPunto(Cuando cuando, const ParametrosCorrida& p, const EstadoCorrida& e, int d) {
    switch (cuando) {
        case Siempre:
            return true;
        case ConAgua:
            return p.considerarFactorAgua;
        case ConAguaDisp:
            return p.considerarFactorAgua && e.aguaDisp[d] > 0;
        case DiasSoja:
            return p.modeloCultivo && p.cultivo == Cultivo::Soja && d >= e.diaSiembra;
        case DiasGirasol:
            return p.modeloCultivo && p.cultivo == Cultivo::Girasol && d >= e.diaSiembra;
        case Labranzas:
            return false;
    }
    return false;
}

}  // namespace

// Points are appended to r.series and never cleared here. The catalogue output is looked up once
// per source and dereferenced only when there is no reader of its own.
void producirPuntos(const ParametrosCorrida& p, const EstadoCorrida& e, ResultadoCorrida& r) {
    for (const FuenteSerie& f : kFuentes) {
        if (f.cuando == Labranzas) continue;
        std::vector<Punto>& puntos = r.series[static_cast<std::size_t>(f.serie)];
        const DescripcionSalida* salida =
            f.propio ? nullptr : salidasDeSeries()[static_cast<std::size_t>(f.serie)];
        for (int d = 1; d <= e.nDias; ++d) {
            if (!hayPunto(f.cuando, p, e, d)) continue;
            const double y =
                f.propio ? f.propio(e, p, d) : static_cast<double>(salida->valor(e, d));
            for (int i = 0; i < f.porDia; ++i) puntos.push_back({static_cast<double>(d), y});
        }
    }
    // Tillage points exist only with the grid and tillage both on.
    if (!p.sinGrilla && p.labranzas) producirPuntosLabranzas(p, e.grilla, r);
}

// For each patch in the coordinate list, builds a CurvaArrastre from its band width and records
// pasosPorManchon steps. The x value is the step index, which restarts at 0 for every patch.
void producirPuntosLabranzas(const ParametrosCorrida& p, const EstadoGrilla& g,
                             ResultadoCorrida& r) {
    std::vector<Punto>& porc = r.series[static_cast<std::size_t>(LineSeries24)];
    std::vector<Punto>& prob = r.series[static_cast<std::size_t>(LineSeries25)];
    const double pasos = pasosPorManchon(p);
    for (int k = 1; k <= g.nManchones; ++k) {
        const long long ancho = bandaManchon(g, k, p.escala).ancho;
        // A patch whose band has no width adds no points.
        if (ancho <= 0) continue;
        CurvaArrastre curva(p, ancho);
        for (long long paso = 0; paso < pasos; ++paso) {
            // Both series grow together, so once the cap is reached they stop at the same length
            // for the whole run, not just for this patch.
            if (porc.size() >= kPuntosLabranzaMaximos) return;
            const CurvaArrastre::Paso s = curva.siguiente();
            porc.push_back({static_cast<double>(paso), s.porcManchones});
            prob.push_back({static_cast<double>(paso), static_cast<double>(s.prob)});
        }
    }
}

}  // namespace pradelia
