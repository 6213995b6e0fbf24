/*
 * Holds the chart series catalogue as one compile-time array with one row per Serie enumerator,
 * giving its name as text, chart, legend title, type, axis, whether it is drawn and its colour. A
 * compile-time check proves that row i describes the enumerator of value i, which is what lets
 * describir index the array by that value instead of searching. catalogoSeries hands out the whole
 * array and describir a single row; both return references into the same static array, which lives
 * for the whole program.
 */
#include "model/catalogos/catalogo_series.h"

namespace pradelia {

namespace {

using enum TipoSerie;
using enum EjeSerie;
using namespace colores;

// Each use expands to two initializers, the enumerator and its name as a string literal, so
// S(Series15) gives Serie::Series15, "Series15" and the component name can never drift from the
// enumerator; it is undefined right after the array so it does not leak into later code.
#define S(id) Serie::id, #id

// Titles are kept exactly as shown, trailing spaces included ("Superficie Gramón (m2) ", "Pp
// "), several repeat ("TP Cultivo", "Agua Util", "N") and "" means no legend title, so a title
// does not identify a series. Rows of one chart need not be adjacent: Chart10 appears in two
// places. A missing row leaves a trailing element value-initialized with serie 0, so the order
// check fails; an extra row does not compile.
constexpr std::array<DescripcionSerie, kNumSeries> kCatalogo{{
    {S(LineSeries73), "Chart14", "Superficie Gramón (m2) ", Linea, Izquierdo, true, kAzul},
    {S(Series15), "Chart14", "IAF Cultivo", Linea, Derecho, true, kNegro},
    {S(Series14), "Chart14", "IPARg", Linea, Izquierdo, false, kBlanco},
    {S(Series11), "Chart14", "Crecimiento (g/dia)", Linea, Izquierdo, false, kVerde},
    {S(Series12), "Chart14", "RadioAcum", Linea, Izquierdo, false, kAmarillo},
    {S(Series2), "Chart1", "Radiación", Linea, Derecho, true, kAmarillo},
    {S(Series3), "Chart1", "Temperatura media", Linea, Izquierdo, true, kRojo},
    {S(Series4), "Chart1", "Tmin", Linea, Izquierdo, false, kAzul},
    {S(Series5), "Chart1", "% Emergencia gramón", Linea, Izquierdo, false, kNegro},
    {S(Series8), "Chart1", "Factor Agua", Linea, Izquierdo, false, kBlanco},
    {S(LineSeries11), "Chart4", "Expansión diaria (cm)", Linea, Izquierdo, true, kRojo},
    {S(LineSeries14), "Chart4", "Crecimiento (g/dia)", Linea, Derecho, true, kVerde},
    {S(LineSeries16), "Chart4", "RADg (MJ)", Linea, Derecho, false, kBlanco},
    {S(LineSeries33), "Chart10", "Superficie Gramón (m2)", Linea, Izquierdo, true, kAzul},
    {S(LineSeries56), "Chart10", "Crecimiento Acumulado (g)", Linea, Derecho, true, kNegro},
    {S(LineSeries48), "Chart10", "RadioAcum (cm)", Linea, Derecho, false, kAmarillo},
    {S(LineSeries36), "Chart8", "LAI", Linea, Derecho, true, kVerde},
    {S(LineSeries37), "Chart8", "fIPAR", Linea, Izquierdo, true, kAzul},
    {S(LineSeries41), "Chart8", "Factor Agua", Linea, Izquierdo, false, kAzul},
    {S(LineSeries43), "Chart9", "TP Cultivo", Linea, Izquierdo, true, kVerde},
    {S(LineSeries44), "Chart9", "Tmax", Linea, Izquierdo, false, kAzul},
    {S(LineSeries45), "Chart9", "TA Cultivo", Linea, Izquierdo, false, kNegro},
    {S(LineSeries47), "Chart9", "TP Cultivo", Linea, Izquierdo, false, kBlanco},
    {S(LineSeries35), "Chart7", "IPAR", Linea, Izquierdo, false, kAzul},
    {S(Series27), "Chart7", "", Linea, Izquierdo, false, kRojo},
    {S(LineSeries57), "Chart22", "IPAR", Linea, Izquierdo, false, kRojo},
    {S(Series21), "Chart22", "", Linea, Izquierdo, false, kBlanco},
    {S(Series22), "Chart22", "", Linea, Izquierdo, false, kAzul},
    {S(Series23), "Chart22", "", Linea, Izquierdo, false, kNegro},
    {S(Series24), "Chart22", "", Linea, Izquierdo, false, kVerde},
    {S(Series25), "Chart22", "", Linea, Izquierdo, false, kAmarillo},
    {S(LineSeries32), "Chart19", "Agua Disponible", Area, Izquierdo, true, kAzul},
    {S(LineSeries34), "Chart19", "Agua Util", Area, Izquierdo, true, kRojo},
    {S(AreaSeries3), "Chart20", "Agua Disponible", Area, Izquierdo, true, kAzul},
    {S(AreaSeries4), "Chart20", "Agua Util", Area, Izquierdo, true, kRojo},
    {S(LineSeries61), "Chart13", "Prof rad", Linea, Izquierdo, true, kVerde},
    {S(LineSeries62), "Chart13", "Agua Util", Linea, Izquierdo, false, kAzul},
    {S(LineSeries63), "Chart13", "Agua Disp", Linea, Izquierdo, false, kRojo},
    {S(Series9), "Chart12", "% Hum", Area, Izquierdo, true, kRojo},
    {S(Series16), "Chart12", "ul", Linea, Izquierdo, true, kNegro},
    {S(Series17), "Chart12", "ll", Linea, Izquierdo, true, kAmarillo},
    {S(AreaSeries1), "Chart16", "% Hum", Area, Izquierdo, true, kRojo},
    {S(Series18), "Chart16", "ul", Linea, Izquierdo, true, kNegro},
    {S(Series19), "Chart16", "ll", Linea, Izquierdo, true, kAmarillo},
    {S(AreaSeries5), "Chart21", "% Hum", Area, Izquierdo, true, kRojo},
    {S(LineSeries31), "Chart21", "ul", Linea, Izquierdo, true, kNegro},
    {S(LineSeries55), "Chart21", "ll", Linea, Izquierdo, true, kAmarillo},
    {S(AreaSeries2), "Chart17", "Pp    ", Barra, Izquierdo, false, kNegro},
    {S(LineSeries15), "Chart18", "es", Linea, Izquierdo, false, kGranate},
    {S(LineSeries30), "Chart18", "Tc", Linea, Izquierdo, false, kVerde},
    {S(Series20), "Chart18", "eto", Linea, Izquierdo, false, kAzul},
    {S(LineSeries20), "Chart5", "TP Cultivo (mm)", Linea, Izquierdo, true, kAzul},
    {S(LineSeries21), "Chart5", "Evap Suelo (mm)", Linea, Izquierdo, true, kGranate},
    {S(LineSeries22), "Chart5", "pp (mm)", Barra, Derecho, true, kNegro},
    {S(LineSeries23), "Chart5", "Eto (mm)", Linea, Izquierdo, true, kVerde},
    {S(LineSeries1), "Chart2", "H1", Linea, Izquierdo, false, kAzul},
    {S(LineSeries2), "Chart2", "H2", Linea, Izquierdo, false, kRojo},
    {S(LineSeries3), "Chart2", "Horizonte 3", Linea, Izquierdo, false, kAmarillo},
    {S(LineSeries4), "Chart2", "N", Linea, Izquierdo, false, kVerde},
    {S(LineSeries5), "Chart2", "N", Linea, Izquierdo, false, kAzul},
    {S(LineSeries6), "Chart3", "H1", Linea, Izquierdo, false, kAzul},
    {S(LineSeries8), "Chart3", "pp", Barra, Izquierdo, false, kNegro},
    {S(LineSeries24), "Chart6", "Manchones", Puntos, Izquierdo, false, kVerde},
    {S(LineSeries25), "Chart6", "Prob", Puntos, Izquierdo, false, kAzul},
    {S(LineSeriesNudosSoja), "ChartSoja", "Nudos", Linea, Izquierdo, true, kVerde},
    {S(LineSeriesBiomasaSoja), "ChartSoja", "Biomasa", Linea, Derecho, true, kNegro},
    {S(LineSeriesGranoSoja), "ChartSoja", "Grano", Linea, Derecho, true, kRojo},
    {S(LineSeriesIafGirasol), "ChartGirasol", "IAF", Linea, Izquierdo, true, kVerde},
    {S(LineSeriesSenescGirasol), "ChartGirasol", "Senescencia", Linea, Derecho, true, kGranate},
    {S(LineSeriesBiomasaAerea), "Chart10", "Biomasa aérea", Linea, Derecho, true, kVerde},
    {S(LineSeriesBiomasaSubt), "Chart10", "Biomasa subterránea", Linea, Derecho, true, kGranate},
}};

#undef S

// Compares each row's enumerator value with its index; run by the static_assert at build time, so
// swapping the rows of Series14 and Series11 (indices 2 and 3) stops the build instead of making
// describir return the wrong row.
constexpr bool catalogoEnOrden() {
    for (std::size_t i = 0; i < kCatalogo.size(); ++i)
        if (static_cast<std::size_t>(kCatalogo[i].serie) != i) return false;
    return true;
}
static_assert(catalogoEnOrden(), "the catalogue lists the series in enum order");

}  // namespace

// The rows come in enum order, so position i describes the Serie of value i and a caller may
// iterate or index the array either way.
const std::array<DescripcionSerie, kNumSeries>& catalogoSeries() {
    return kCatalogo;
}

// Constant-time lookup by the enumerator's underlying value; the argument must be one of the
// declared enumerators, whose values run 0 .. kNumSeries - 1, since no bounds check is made here.
const DescripcionSerie& describir(Serie serie) {
    return kCatalogo[static_cast<std::size_t>(serie)];
}

}  // namespace pradelia
