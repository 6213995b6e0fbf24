#include "ui/catalogo_graficos.h"

#include <array>

namespace pradelia::ui {

namespace {

using enum EscalaEje;

constexpr DescripcionEje kLibre{};
constexpr DescripcionEje kDesdeCero{"", DesdeCero};
constexpr DescripcionEje kHumedad{"", Fija, 0.0, 0.5};  // volumetric water, cm3/cm3

constexpr std::array<DescripcionGrafico, 20> kGraficos{{
    // Main view.
    {"Chart14",
     "",
     false,
     "",
     {"DDS"},
     {"Superficie cubierta gramón (m2)"},
     {"IAF cultivo "},
     true},
    {"Chart1", "", false, "", {"DDS"}, {"Temperatura (°C)"}, {"Radiación (MJ/m2)"}, true},
    // Weed growth.
    {"Chart4", "Panel5", false, "", kDesdeCero, {"Expansión (cm)"}, {"crecimiento (g/dìa)"}, true},
    {"Chart10", "Panel5", false, "", kDesdeCero, {"Superficie (cm2)"}, {"Biomasa (g)"}, true},
    // Crop.
    {"Chart8", "Panel3", false, "", kDesdeCero, kLibre, kLibre, true},
    {"Chart9", "Panel3", false, "", kDesdeCero, {"mm"}, kLibre, true},
    {"Chart7", "Panel3", true, "", {"días", DesdeCero}, {"IPAR"}, {"LAI"}, true},
    {"Chart22", "Panel3", true, "", {"días"}, {"IPAR"}, kLibre, true},
    // Useful water of crop and weed.
    {"Chart19", "Panel6", false, "Agua Util Cultivo", kDesdeCero, {"mm", DesdeCero}, kLibre, true},
    {"Chart20", "Panel6", false, "Agua Util Gramón", kDesdeCero, {"mm", DesdeCero}, kLibre, true},
    {"Chart13", "Panel6", false, "Profundidad radical cultivo", kDesdeCero, {"mm"}, kLibre, false},
    // Soil moisture by layer.
    {"Chart12", "Panel4", false, "0-20 cm", kLibre, kHumedad, kLibre, true},
    {"Chart16", "Panel4", false, "20-40 cm", kLibre, kHumedad, kLibre, true},
    {"Chart21", "Panel4", false, "40-200 cm", kLibre, kHumedad, kLibre, true},
    {"Chart17", "Panel4", true, "", kLibre, kLibre, kLibre, true},
    {"Chart18", "Panel4", true, "", kLibre, kLibre, kLibre, true},
    // Soil evaporation.
    {"Chart5", "Panel7", false, "Parámetros Evaporación Suelo", kLibre, {"mm"}, {"Pp (mm)"}, true},
    // Panels no command shows.
    {"Chart2",
     "Panel1",
     false,
     "NIvel de agua en el suelo",
     kDesdeCero,
     {"", Fija, 0.1, 0.4},
     kLibre,
     true},
    {"Chart3", "Panel1", false, "Agua util (mm)", kLibre, kLibre, kLibre, true},
    {"Chart6", "Panel2", false, "", {"Distancia", DesdeCero}, kLibre, kLibre, true},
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

double anchoBarra(std::string_view serie) {
    return serie == "LineSeries22" ? kAnchoBarraAngosta : kAnchoBarraNormal;
}

}  // namespace pradelia::ui
