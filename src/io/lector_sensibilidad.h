// Reader of a sensitivity study file (TOML): a scenario file's weather,
// years, soil, [parametros] and [coeficientes] as the base, and a
// [sensibilidad] table with the method, the sample size, the seed, the
// results to analyse, whether the years are pooled, and the factors in
// [sensibilidad.factores], each with a range { desde, hasta } or a list of
// values. Every value is checked here; an error names the file, the line
// and the column.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/lector_escenarios.h"
#include "model/sensibilidad/estudio_sensibilidad.h"

namespace pradelia {

struct ArchivoSensibilidad {
    ArchivoEscenarios escenarios;  // the base; its conjunto has no factors
    EstudioSensibilidad estudio;
    LugarArchivo lugarMuestras;  // where the size of the study is set
    std::vector<std::string> avisos;
};

struct LecturaSensibilidad {
    std::optional<ArchivoSensibilidad> archivo;
    std::string error;
};

LecturaSensibilidad leerSensibilidad(const std::filesystem::path& archivo);
LecturaSensibilidad analizarSensibilidad(std::string_view texto,
                                         const std::filesystem::path& archivo);

// The most values a design may hold (points times factors).
constexpr std::size_t kMaxValoresDiseno = 20'000'000;

}  // namespace pradelia
