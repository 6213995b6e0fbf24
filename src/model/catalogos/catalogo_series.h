// The one catalogue of chart series a run feeds: name, chart, title, type,
// axis, whether it is drawn, colour. The window builds its charts from it,
// the run result keys its points by it, and the tests name series through it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pradelia {

enum class Serie : std::uint8_t {
    // Chart14, main view upper
    LineSeries73,
    Series15,
    Series14,
    Series11,
    Series12,
    // Chart1, main view lower
    Series2,
    Series3,
    Series4,
    Series5,
    Series8,
    // Chart4, Chart10 (weed panel)
    LineSeries11,
    LineSeries14,
    LineSeries16,
    LineSeries33,
    LineSeries56,
    LineSeries48,
    // Chart8, Chart9, Chart7, Chart22 (crop panel)
    LineSeries36,
    LineSeries37,
    LineSeries41,
    LineSeries43,
    LineSeries44,
    LineSeries45,
    LineSeries47,
    LineSeries35,
    Series27,
    LineSeries57,
    Series21,
    Series22,
    Series23,
    Series24,
    Series25,
    // Chart19, Chart20, Chart13 (useful water panel)
    LineSeries32,
    LineSeries34,
    AreaSeries3,
    AreaSeries4,
    LineSeries61,
    LineSeries62,
    LineSeries63,
    // Chart12, Chart16, Chart21, Chart17, Chart18 (soil moisture panel)
    Series9,
    Series16,
    Series17,
    AreaSeries1,
    Series18,
    Series19,
    AreaSeries5,
    LineSeries31,
    LineSeries55,
    AreaSeries2,
    LineSeries15,
    LineSeries30,
    Series20,
    // Chart5 (soil evaporation panel)
    LineSeries20,
    LineSeries21,
    LineSeries22,
    LineSeries23,
    // Chart2, Chart3 (hidden Panel1), Chart6 (hidden Panel2)
    LineSeries1,
    LineSeries2,
    LineSeries3,
    LineSeries4,
    LineSeries5,
    LineSeries6,
    LineSeries8,
    LineSeries24,
    LineSeries25,
    // ChartSoja, ChartGirasol (crop panel, shown for the crop of the run)
    LineSeriesNudosSoja,
    LineSeriesBiomasaSoja,
    LineSeriesGranoSoja,
    LineSeriesIafGirasol,
    LineSeriesSenescGirasol,
    // Chart10 (weed panel): the patch's shoot and rhizome biomass
    LineSeriesBiomasaAerea,
    LineSeriesBiomasaSubt,
};

constexpr std::size_t kNumSeries = static_cast<std::size_t>(Serie::LineSeriesBiomasaSubt) + 1;

enum class TipoSerie : std::uint8_t { Linea, Area, Barra, Puntos };
enum class EjeSerie : std::uint8_t { Izquierdo, Derecho };

struct ColorRgb {
    std::uint8_t r, g, b;
};

// The window-system colours the charts use.
namespace colores {
constexpr ColorRgb kAzul{0, 0, 255};
constexpr ColorRgb kRojo{255, 0, 0};
constexpr ColorRgb kVerde{0, 128, 0};
constexpr ColorRgb kAmarillo{255, 255, 0};
constexpr ColorRgb kBlanco{255, 255, 255};
constexpr ColorRgb kNegro{0, 0, 0};
constexpr ColorRgb kGranate{128, 0, 0};
}  // namespace colores

struct DescripcionSerie {
    Serie serie;
    std::string_view nombre;   // component name, e.g. "LineSeries73"
    std::string_view grafico;  // chart it belongs to, e.g. "Chart14"
    std::string_view titulo;   // legend title, exactly as shown ("" for none)
    TipoSerie tipo;
    EjeSerie eje;
    bool dibujada;  // false: switched off or on a chart that is never shown
    ColorRgb color;
};

const std::array<DescripcionSerie, kNumSeries>& catalogoSeries();
const DescripcionSerie& describir(Serie serie);

}  // namespace pradelia
