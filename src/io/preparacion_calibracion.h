// Everything a calibration needs before its search: the calibration file,
// its scenario file with the weather, soils and patches read, the fitted
// names, and the observations placed in the scenario file's seasons. The
// command line and the Python package both start a calibration here.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io/lector_calibracion.h"
#include "io/preparacion_escenarios.h"
#include "model/ajuste/calibracion.h"
#include "model/ajuste/pares_observados.h"

namespace pradelia {

struct CalibracionPreparada {
    std::optional<ArchivoCalibracion> archivo;
    std::unique_ptr<EscenariosPreparados> escenarios;
    std::vector<Ajustable> ajustables;
    Observaciones observados;
    PlanPares plan;  // the pairs of every season of the scenario file
};

// "" or the message that stops the calibration (naming the file and the
// place). avisos receives, in the order they arise, the input that was
// ignored: of the scenario file, of the observations, and the observations of
// years the scenario file does not run.
std::string prepararCalibracion(const std::filesystem::path& archivo,
                                const std::filesystem::path& observados, CalibracionPreparada& c,
                                std::vector<std::string>& avisos);

}  // namespace pradelia
