// Reader of a calibration file (TOML): the scenario file whose weather,
// years, soil and base parameters make the seasons, the names to fit with
// their bounds, the variables and their weights, the objective and the
// search. Errors name the file, line and column, as the scenario reader's.
//
//   escenarios = "pergamino.toml"
//   metodo = "bobyqa"              # or "nelder-mead"
//   arranques = 4                  # starting points
//   evaluaciones = 200             # most evaluations of each local search
//   semilla = 1                    # of the Latin hypercube of starting points
//   objetivo = "rmse-estandarizado"
//   [ajustar]
//   radio-inicial = { desde = 5, hasta = 60 }
//   [variables]                    # weights; default: every variable observed, weight 1
//   supGramon = 1
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/lector_escenarios.h"
#include "model/ajuste/calibracion.h"

namespace pradelia {

struct NombreAjustable {
    std::string nombre;
    double desde = 0, hasta = 0;
    LugarArchivo lugar;
};

struct ArchivoCalibracion {
    std::filesystem::path archivo;
    std::filesystem::path escenarios;  // resolved against the file's folder
    LugarArchivo lugarEscenarios;
    std::vector<NombreAjustable> ajustar;
    std::vector<std::pair<std::string, double>> variables;  // name, weight
    std::vector<LugarArchivo> lugarVariables;
    OpcionesCalibracion opciones;  // pesos filled once the variables are known

    std::string en(LugarArchivo lugar) const;
};

struct LecturaCalibracion {
    std::optional<ArchivoCalibracion> archivo;
    std::string error;
};

LecturaCalibracion leerCalibracion(const std::filesystem::path& archivo);
LecturaCalibracion analizarCalibracion(std::string_view texto,
                                       const std::filesystem::path& archivo);

// The fitted names as the calibration sees them: each with its bounds, its
// base value in c and how to set it; checks that a name is not also a factor
// of the scenario file. "" or a message naming the place in the file.
std::string prepararAjustables(const ArchivoCalibracion& a, const ConjuntoEscenarios& c,
                               std::vector<Ajustable>& ajustables);

}  // namespace pradelia
