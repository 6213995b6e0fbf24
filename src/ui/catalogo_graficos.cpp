#include "ui/catalogo_graficos.h"

#include <array>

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

struct Leyenda {
    Serie serie;
    std::string_view texto;
    double factor = 1;  // from the model's unit to the legend's
};

// Legends of the drawn series, in the window's words and with units; the
// others keep the catalogue's title. "Agua útil máxima" is the water the
// layer holds between its limits: the capacity "Agua útil" fills.
constexpr std::array<Leyenda, 34> kLeyendas{{
    {Serie::LineSeries73, "Superficie gramón (m²)"},
    {Serie::Series15, "IAF cultivo (m²/m²)"},
    {Serie::Series2, "Radiación (MJ/m²/día)"},
    {Serie::Series3, "Temperatura media (°C)"},
    {Serie::LineSeries11, "Expansión diaria (cm/día)"},
    {Serie::LineSeries14, "Crecimiento (g/día)"},
    {Serie::LineSeries33, "Superficie gramón (m²)", 1e-4},
    {Serie::LineSeries56, "Crecimiento acumulado (g)"},
    {Serie::LineSeries36, "IAF (m²/m²)"},
    {Serie::LineSeries37, "fIPAR (fracción)"},
    {Serie::LineSeries43, "Transpiración potencial (mm/día)"},
    {Serie::LineSeries32, "Agua útil máxima (mm)"},
    {Serie::LineSeries34, "Agua útil (mm)"},
    {Serie::AreaSeries3, "Agua útil máxima (mm)"},
    {Serie::AreaSeries4, "Agua útil (mm)"},
    {Serie::LineSeries61, "Profundidad radical (mm)"},
    {Serie::Series9, "Humedad (cm³/cm³)"},
    {Serie::Series16, "Límite superior (cm³/cm³)"},
    {Serie::Series17, "Límite inferior (cm³/cm³)"},
    {Serie::AreaSeries1, "Humedad (cm³/cm³)"},
    {Serie::Series18, "Límite superior (cm³/cm³)"},
    {Serie::Series19, "Límite inferior (cm³/cm³)"},
    {Serie::AreaSeries5, "Humedad (cm³/cm³)"},
    {Serie::LineSeries31, "Límite superior (cm³/cm³)"},
    {Serie::LineSeries55, "Límite inferior (cm³/cm³)"},
    {Serie::LineSeries20, "Transpiración cultivo (mm/día)"},
    {Serie::LineSeries21, "Evaporación suelo (mm/día)"},
    {Serie::LineSeries22, "Precipitación (mm)"},
    {Serie::LineSeries23, "ETo (mm/día)"},
    {Serie::LineSeriesNudosSoja, "Nudos (nudos/planta)"},
    {Serie::LineSeriesBiomasaSoja, "Biomasa fuera del grano (g/m²)"},
    {Serie::LineSeriesGranoSoja, "Grano (g/m²)"},
    {Serie::LineSeriesIafGirasol, "IAF girasol (m²/m²)"},
    {Serie::LineSeriesSenescGirasol, "Senescencia (m²/m² por día)"},
}};

// Bars take 70 % of the one-day slot; the rain bars of the evaporation chart
// are drawn narrow, 5 % of the slot.
constexpr double kAnchoBarraNormal = 0.7;
constexpr double kAnchoBarraAngosta = 0.05;

}  // namespace

std::span<const DescripcionGrafico> catalogoGraficos() {
    return kGraficos;
}

const DescripcionGrafico* buscarGrafico(std::string_view nombre) {
    for (const auto& g : kGraficos)
        if (g.nombre == nombre) return &g;
    return nullptr;
}

std::string_view leyendaSerie(Serie serie) {
    for (const Leyenda& l : kLeyendas)
        if (l.serie == serie) return l.texto;
    return describir(serie).titulo;
}

double factorSerie(Serie serie) {
    for (const Leyenda& l : kLeyendas)
        if (l.serie == serie) return l.factor;
    return 1;
}

double anchoBarra(std::string_view serie) {
    return serie == "LineSeries22" ? kAnchoBarraAngosta : kAnchoBarraNormal;
}

}  // namespace pradelia::ui
