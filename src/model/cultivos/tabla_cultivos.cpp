#include "model/cultivos/tabla_cultivos.h"

#include <algorithm>

#include "model/cultivos/girasol.h"
#include "model/cultivos/maiz.h"
#include "model/cultivos/soja.h"

namespace pradelia {

namespace {

// Maize and soybean keep no fixed values of their own between runs.
void sinValoresPropios(EstadoCorrida&, const CoeficientesModelo&) {}

// The soybean panel's days count simulation days from the first simulated day.
constexpr const char* kPropiosSoja[] = {"diaFinExp", "diaComLlen"};

// Plants per m² sown in the Pampas: maize 6 to 9, soybean 25 to 40, sunflower
// 4 to 6 (its model uses a fixed density of its own).
constexpr std::array<FilaCultivo, kNumCultivos> kTabla = {{
    {.cultivo = Cultivo::Maiz,
     .nombre = "maiz",
     .conAcento = "maíz",
     .titulo = "Maíz",
     .radio = "RadioButton3",
     .informe = "Maíz",
     .etiqueta = "Cultivo: Maíz",
     .grafico = "",
     .densidadUsual = {6, 9},
     .siembraPropia = false,
     .parametrosPropios = {},
     .iniciar = sinValoresPropios,
     .dia = diaMaiz,
     .desdeSiembra = false,  // its thermal time runs from the first simulated day
     .factorTranspiracion = factorTranspiracionMaiz},
    {.cultivo = Cultivo::Soja,
     .nombre = "soja",
     .conAcento = "soja",
     .titulo = "Soja",
     .radio = "RadioButton4",
     .informe = "Soja",
     .etiqueta = "Cultivo: Soja",
     .grafico = "ChartSoja",
     .densidadUsual = {25, 40},
     .siembraPropia = false,
     .parametrosPropios = kPropiosSoja,
     .iniciar = sinValoresPropios,
     .dia = diaSoja,
     .desdeSiembra = true,
     .factorTranspiracion = factorTranspiracionSoja},
    {.cultivo = Cultivo::Girasol,
     .nombre = "girasol",
     .conAcento = "girasol",
     .titulo = "Girasol",
     .radio = "RadioButton5",
     .informe = "Girasol ",  // the report has always carried the trailing space
     .etiqueta = "Cultivo: Girasol",
     .grafico = "ChartGirasol",
     .densidadUsual = {4, 6},
     .siembraPropia = true,
     .densidadPropia = "densidadGirasol",
     .parametrosPropios = {},
     .iniciar = iniciarGirasol,
     .dia = diaGirasol,
     .desdeSiembra = true,
     .factorTranspiracion = factorTranspiracionGirasol},
}};

constexpr bool textoVacio(const char* t) {
    return t == nullptr || *t == '\0';
}

// Every row in its enumerator's place with every name given (only grafico may
// be empty; the entry points cannot be left out): a row left short fails here,
// at compile time.
consteval bool tablaCompleta() {
    for (std::size_t i = 0; i < kTabla.size(); ++i) {
        const FilaCultivo& f = kTabla[i];
        if (static_cast<std::size_t>(f.cultivo) != i) return false;
        for (const char* t : {f.nombre, f.conAcento, f.titulo, f.radio, f.informe, f.etiqueta})
            if (textoVacio(t)) return false;
        if (f.grafico == nullptr) return false;
        if (!(f.densidadUsual.minimo > 0 && f.densidadUsual.minimo <= f.densidadUsual.maximo))
            return false;
    }
    return true;
}
static_assert(tablaCompleta(), "the crop table lacks a row or a piece of one");

template <typename T, typename F>
consteval std::array<T, kNumCultivos> columna(F campo) {
    std::array<T, kNumCultivos> valores{};
    for (std::size_t i = 0; i < kNumCultivos; ++i) valores[i] = campo(kTabla[i]);
    return valores;
}

// "Maiz / Soja / Girasol": the names with a capital initial.
consteval std::array<char, 64> etiquetaEleccion() {
    std::array<char, 64> texto{};
    std::size_t n = 0;
    for (const FilaCultivo& f : kTabla) {
        if (n > 0)
            for (const char c : std::string_view(" / ")) texto[n++] = c;
        for (const char* c = f.nombre; *c; ++c)
            texto[n++] = c == f.nombre && *c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c;
    }
    return texto;  // a label past 63 characters fails to compile (out of bounds)
}

}  // namespace

constexpr std::array<const char*, kNumCultivos> kNombresCultivos =
    columna<const char*>([](const FilaCultivo& f) { return f.nombre; });
constexpr std::array<const char*, kNumCultivos> kRadiosCultivos =
    columna<const char*>([](const FilaCultivo& f) { return f.radio; });
constexpr std::array<RangoUsual, kNumCultivos> kDensidadesUsuales =
    columna<RangoUsual>([](const FilaCultivo& f) { return f.densidadUsual; });
constexpr std::array<char, 64> kEtiquetaCultivos = etiquetaEleccion();

const std::array<FilaCultivo, kNumCultivos>& tablaCultivos() {
    return kTabla;
}

const FilaCultivo& filaCultivo(Cultivo c) {
    return kTabla[static_cast<std::size_t>(c)];
}

bool parametroPropio(Cultivo c, std::string_view campo) {
    const auto& propios = filaCultivo(c).parametrosPropios;
    return std::find(propios.begin(), propios.end(), campo) != propios.end();
}

bool parametroPropioDeAlguno(std::string_view campo) {
    return std::any_of(kTabla.begin(), kTabla.end(),
                       [&](const FilaCultivo& f) { return parametroPropio(f.cultivo, campo); });
}

std::string nombresCultivosEntreComillas() {
    std::string texto;
    for (std::size_t i = 0; i < kNumCultivos; ++i) {
        if (i > 0) texto += i + 1 == kNumCultivos ? " o " : ", ";
        texto += '"' + std::string(kTabla[i].nombre) + '"';
    }
    return texto;
}

}  // namespace pradelia
