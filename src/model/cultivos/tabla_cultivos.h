// The crop table: one row per crop with everything the program needs of a crop
// outside its process files (names, the window's radio button, the report's
// spelling, its usual density and its process entry points). Every place that
// depends on the crop reads its row, so a new crop is one enumerator, one row
// and its process files; a row left incomplete fails to compile.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace pradelia {

struct Corrida;
struct EstadoCorrida;
struct CoeficientesModelo;

// The crops; Cantidad counts them and is no crop. Each value indexes its row.
enum class Cultivo { Maiz, Soja, Girasol, Cantidad };
inline constexpr std::size_t kNumCultivos = static_cast<std::size_t>(Cultivo::Cantidad);

// The values agronomists usually sow a crop with: far outside them the run is
// still valid, but likely a value meant for another crop.
struct RangoUsual {
    double minimo, maximo;
};

// An entry point a crop's row must name: it has no default and takes no
// nullptr, so a row that leaves one out does not compile. It calls as the
// function it holds.
template <typename F>
struct Entrada {
    F* funcion;
    consteval Entrada(F* f) : funcion(f) {}
    Entrada(std::nullptr_t) = delete;
    constexpr operator F*() const { return funcion; }
};

struct FilaCultivo {
    Cultivo cultivo;
    const char* nombre;        // "maiz": option value, parameter and scenario files
    const char* conAcento;     // "maíz": inside running text
    const char* titulo;        // "Maíz": radio button caption, chart footers
    const char* radio;         // object name of its radio button in the window
    const char* informe;       // its spelling in salida1.htm (UTF-8; the writer converts)
    const char* etiqueta;      // caption of LabelCultivo1 once the crop has run
    const char* grafico;       // its own chart in the crop panel; "" for none
    RangoUsual densidadUsual;  // plants/m2
    // Sown at a fixed density and row spacing of its own: the run's density
    // and spacing do not apply.
    bool siembraPropia;
    // The coefficient that holds that density (catalogue name), for a crop
    // sown at its own; nullptr for the others.
    const char* densidadPropia = nullptr;
    // Run parameters only this crop reads (catalogue field names).
    std::span<const char* const> parametrosPropios;
    // The crop's own fixed values, set at the start of every run whatever its crop.
    Entrada<void(EstadoCorrida& e, const CoeficientesModelo& k)> iniciar;
    // The crop's day d; from the sowing day on when desdeSiembra, else every day.
    Entrada<void(Corrida& c, int d)> dia;
    bool desdeSiembra;
    // Transpiration factor (0..1) of the root-zone fraction of available water.
    Entrada<double(double pau, const CoeficientesModelo& k)> factorTranspiracion;
};

const std::array<FilaCultivo, kNumCultivos>& tablaCultivos();
const FilaCultivo& filaCultivo(Cultivo c);

// Whether crop c reads the run parameter campo as its own, and whether any crop does.
bool parametroPropio(Cultivo c, std::string_view campo);
bool parametroPropioDeAlguno(std::string_view campo);

// "\"maiz\", \"soja\" o \"girasol\"": the names for messages and help.
std::string nombresCultivosEntreComillas();

// Columns of the table for the parameter catalogue, which is built at compile
// time: the names, the radio buttons and the usual densities by crop, and the
// choice's label ("Maiz / Soja / Girasol").
extern const std::array<const char*, kNumCultivos> kNombresCultivos;
extern const std::array<const char*, kNumCultivos> kRadiosCultivos;
extern const std::array<RangoUsual, kNumCultivos> kDensidadesUsuales;
extern const std::array<char, 64> kEtiquetaCultivos;

}  // namespace pradelia
