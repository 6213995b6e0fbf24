#include "ui/catalogo_graficos.h"

#include <array>
#include <string>

#include "model/catalogos/catalogo_salidas.h"

namespace pradelia::ui {

namespace {

using enum EscalaEje;

constexpr DescripcionEje kLibre{};
constexpr DescripcionEje kDesdeCero{"", DesdeCero};
// Every simulated day is drawn at x = its simulation day (1 = first day).
constexpr DescripcionEje kDia{"Día de simulación"};
constexpr DescripcionEje kDiaDesdeCero{"Día de simulación", DesdeCero};
constexpr DescripcionEje kHumedad{"Humedad volumétrica (cm³/cm³)", Fija, 0.0, 0.5};
constexpr DescripcionEje kAguaMm{"Agua (mm)", DesdeCero};

// Vertical axes of quantities that are never negative start at 0; only
// temperature follows its data both ways.
constexpr std::array<DescripcionGrafico, 22> kGraficos{{
    // Main view.
    {"Chart14",
     "",
     false,
     "",
     kDia,
     {"Superficie del manchón de gramón (m²)", DesdeCero},
     {"IAF del cultivo (m²/m²)", DesdeCero},
     true,
     "Superficie gramón e IAF cultivo"},
    {"Chart1",
     "",
     false,
     "",
     kDia,
     {"Temperatura (°C)"},
     {"Radiación (MJ/m²/día)", DesdeCero},
     true,
     "Temperatura y radiación"},
    // Weed growth.
    {"Chart4",
     "Panel5",
     false,
     "",
     kDiaDesdeCero,
     {"Expansión (cm/día)", DesdeCero},
     {"Crecimiento (g/día)", DesdeCero},
     true,
     "Expansión y crecimiento del gramón"},
    {"Chart10",
     "Panel5",
     false,
     "",
     kDiaDesdeCero,
     {"Superficie (m²)", DesdeCero},
     {"Biomasa (g)", DesdeCero},
     true,
     "Superficie y biomasa del gramón"},
    // Crop.
    {"Chart8",
     "Panel3",
     false,
     "",
     kDiaDesdeCero,
     {"fIPAR (fracción)", DesdeCero},
     {"IAF (m²/m²)", DesdeCero},
     true,
     "Intercepción e IAF del cultivo"},
    {"Chart9",
     "Panel3",
     false,
     "",
     kDiaDesdeCero,
     {"Transpiración (mm/día)", DesdeCero},
     kLibre,
     true,
     "Transpiración del cultivo"},
    {"Chart7",
     "Panel3",
     true,
     "",
     {"días", DesdeCero},
     {"IPAR", DesdeCero},
     {"LAI", DesdeCero},
     true,
     "IPAR y LAI"},
    {"Chart22", "Panel3", true, "", {"días"}, {"IPAR", DesdeCero}, kLibre, true, "IPAR soja"},
    // The crop's own outputs: shown after a run of that crop.
    {"ChartSoja",
     "Panel3",
     true,
     "",
     kDiaDesdeCero,
     {"Nudos/planta", DesdeCero},
     {"g/m²", DesdeCero},
     true,
     "Nudos, biomasa y grano de la soja"},
    {"ChartGirasol",
     "Panel3",
     true,
     "",
     kDiaDesdeCero,
     {"IAF (m²/m²)", DesdeCero},
     {"m²/m² por día", DesdeCero},
     true,
     "IAF y senescencia del girasol"},
    // Useful water of crop and weed.
    {"Chart19", "Panel6", false, "Agua útil del cultivo (zona de raíces)", kDiaDesdeCero, kAguaMm,
     kLibre, true, ""},
    {"Chart20", "Panel6", false, "Agua útil del gramón (0–40 cm)", kDiaDesdeCero, kAguaMm, kLibre,
     true, ""},
    {"Chart13",
     "Panel6",
     false,
     "Profundidad radical del cultivo",
     kDiaDesdeCero,
     {"Profundidad (mm)", DesdeCero},
     kLibre,
     false,
     ""},
    // Soil moisture by layer.
    {"Chart12", "Panel4", false, "0-20 cm", kDia, kHumedad, kLibre, true, ""},
    {"Chart16", "Panel4", false, "20-40 cm", kDia, kHumedad, kLibre, true, ""},
    {"Chart21", "Panel4", false, "40-200 cm", kDia, kHumedad, kLibre, true, ""},
    {"Chart17",
     "Panel4",
     true,
     "",
     kDia,
     {"Precipitación (mm)", DesdeCero},
     kLibre,
     true,
     "Precipitación"},
    {"Chart18",
     "Panel4",
     true,
     "",
     kDia,
     {"mm/día", DesdeCero},
     kLibre,
     true,
     "Evaporación y transpiración"},
    // Soil evaporation.
    {"Chart5",
     "Panel7",
     false,
     "Transpiración, evaporación, lluvia y ETo",
     kDia,
     {"Agua (mm/día)", DesdeCero},
     {"Precipitación (mm)", DesdeCero},
     true,
     ""},
    // Panels no command shows.
    {"Chart2",
     "Panel1",
     false,
     "Nivel de agua en el suelo",
     kDiaDesdeCero,
     {"", Fija, 0.1, 0.4},
     kLibre,
     true,
     ""},
    {"Chart3", "Panel1", false, "Agua útil (mm)", kDia, kDesdeCero, kLibre, true, ""},
    {"Chart6",
     "Panel2",
     false,
     "",
     {"Distancia", DesdeCero},
     kDesdeCero,
     kLibre,
     true,
     "Labranzas"},
}};

// How a legend gives its unit: the unit of the daily output the series plots
// (catalogo_salidas), that unit per day for the day's flows, or a unit of its
// own for a series that plots no daily output.
enum class UnidadLeyenda { DeLaSalida, PorDia, Propia };

struct Leyenda {
    Serie serie;
    std::string_view texto;  // what is plotted
    UnidadLeyenda unidad = UnidadLeyenda::DeLaSalida;
    std::string_view propia = {};  // the unit, UnidadLeyenda::Propia only
    double factor = 1;             // from the model's unit to the legend's
    // The daily output the series shows in that output's own unit once
    // scaled by factor, when its model points are the output in another unit
    // (the patch area in cm²); nullptr otherwise.
    const char* muestra = nullptr;
};

using enum UnidadLeyenda;

// Legends of the drawn series, in the window's words and with units; the
// others keep the catalogue's title. "Agua útil máxima" is the water the
// layer holds between its limits: the capacity "Agua útil" fills.
constexpr std::array<Leyenda, 36> kLeyendas{{
    {Serie::LineSeries73, "Superficie gramón"},
    {Serie::Series15, "IAF cultivo"},
    {Serie::Series2, "Radiación"},
    {Serie::Series3, "Temperatura media", Propia, "°C"},
    {Serie::LineSeries11, "Expansión diaria", PorDia},
    {Serie::LineSeries14, "Crecimiento", PorDia},
    {Serie::LineSeries33, "Superficie gramón", Propia, "m²", 1e-4, "supGramon"},
    {Serie::LineSeries56, "Crecimiento acumulado"},
    {Serie::LineSeries36, "IAF"},
    {Serie::LineSeries37, "fIPAR"},
    {Serie::LineSeries43, "Transpiración potencial", PorDia},
    {Serie::LineSeries32, "Agua útil máxima"},
    {Serie::LineSeries34, "Agua útil"},
    {Serie::AreaSeries3, "Agua útil máxima"},
    {Serie::AreaSeries4, "Agua útil"},
    {Serie::LineSeries61, "Profundidad radical"},
    {Serie::Series9, "Humedad"},
    {Serie::Series16, "Límite superior", Propia, "cm³/cm³"},
    {Serie::Series17, "Límite inferior", Propia, "cm³/cm³"},
    {Serie::AreaSeries1, "Humedad"},
    {Serie::Series18, "Límite superior", Propia, "cm³/cm³"},
    {Serie::Series19, "Límite inferior", Propia, "cm³/cm³"},
    {Serie::AreaSeries5, "Humedad"},
    {Serie::LineSeries31, "Límite superior", Propia, "cm³/cm³"},
    {Serie::LineSeries55, "Límite inferior", Propia, "cm³/cm³"},
    {Serie::LineSeries20, "Transpiración cultivo", PorDia},
    {Serie::LineSeries21, "Evaporación suelo", PorDia},
    {Serie::LineSeries22, "Precipitación"},
    {Serie::LineSeries23, "ETo", PorDia},
    {Serie::LineSeriesNudosSoja, "Nudos"},
    {Serie::LineSeriesBiomasaSoja, "Biomasa fuera del grano"},
    {Serie::LineSeriesGranoSoja, "Grano"},
    {Serie::LineSeriesIafGirasol, "IAF girasol"},
    {Serie::LineSeriesSenescGirasol, "Senescencia", PorDia},
    {Serie::LineSeriesBiomasaAerea, "Biomasa aérea"},
    {Serie::LineSeriesBiomasaSubt, "Biomasa subterránea (rizomas)"},
}};

// "Nombre (unidad)"; a day's flow reads "mm/día", or "m²/m² por día" when the
// unit already divides.
std::string textoLeyenda(const Leyenda& l) {
    std::string unidad;
    if (l.unidad == Propia) {
        unidad = l.propia;
    } else {
        const DescripcionSalida* salida = salidaDeSerie(l.serie);
        unidad = salida ? salida->unidad : "";
        if (l.unidad == PorDia)
            unidad += unidad.find('/') == std::string::npos ? "/día" : " por día";
    }
    return std::string(l.texto) + " (" + unidad + ")";
}

// Bars take 70 % of the one-day slot; the rain bars of the evaporation chart
// are drawn narrow, 5 % of the slot.
constexpr double kAnchoBarraNormal = 0.7;
constexpr double kAnchoBarraAngosta = 0.05;

}  // namespace

std::span<const DescripcionGrafico> catalogoGraficos() {
    return kGraficos;
}

std::string_view leyendaSerie(Serie serie) {
    static const auto textos = [] {
        std::array<std::string, kLeyendas.size()> t;
        for (std::size_t i = 0; i < kLeyendas.size(); ++i) t[i] = textoLeyenda(kLeyendas[i]);
        return t;
    }();
    for (std::size_t i = 0; i < kLeyendas.size(); ++i)
        if (kLeyendas[i].serie == serie) return textos[i];
    return describir(serie).titulo;
}

double factorSerie(Serie serie) {
    for (const Leyenda& l : kLeyendas)
        if (l.serie == serie) return l.factor;
    return 1;
}

std::vector<SerieDeSalida> seriesDeSalida(const DescripcionSalida& salida) {
    std::vector<SerieDeSalida> series;
    for (const Serie s : salida.series) series.push_back({s, factorSerie(s)});
    for (const Leyenda& l : kLeyendas)
        if (l.muestra && salida.nombre == std::string_view(l.muestra))
            series.push_back({l.serie, 1});
    return series;
}

double anchoBarra(std::string_view serie) {
    return serie == "LineSeries22" ? kAnchoBarraAngosta : kAnchoBarraNormal;
}

}  // namespace pradelia::ui
