/*
 * Adapts a single weather.dat to the scenario runner. abrirFuenteClima reads it once with
 * leerClima into a heap table, and ClimaUnAnio copies that same table into the caller's for every
 * season, whatever year is asked.
 */
#include "io/fuente_clima_escenarios.h"

#include "io/lector_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

// A weather.dat: one table, the same for every season.
class ClimaUnAnio : public FuenteClimaEscenarios {
  public:
    ClimaUnAnio(std::filesystem::path archivo, std::unique_ptr<TablaClima> tabla)
        : archivo_(std::move(archivo)), tabla_(std::move(tabla)) {}
    std::vector<int> anios() const override { return {}; }
    std::string llenarTemporada(int, int diaIni, int diaFin, TablaClima& tabla) const override {
        tabla = *tabla_;
        // The season reads positions diaIni..diaFin, wrapped past 365.
        const int necesario = diaIni < diaFin ? diaFin : kDiasAnio;
        if (tabla_->nRegistros < necesario)
            return "Falta el día " + std::to_string(tabla_->nRegistros + 1) + " en " +
                   archivo_.filename().string();
        return {};
    }

  private:
    std::filesystem::path archivo_;
    std::unique_ptr<TablaClima> tabla_;
};

}  // namespace

std::unique_ptr<FuenteClimaEscenarios> abrirFuenteClima(const std::filesystem::path& ruta,
                                                        std::string& error) {
    auto tabla = std::make_unique<TablaClima>();
    const Lectura lectura = leerClima(ruta, *tabla);
    if (!lectura.ok()) {
        error = lectura.error;
        return nullptr;
    }
    return std::make_unique<ClimaUnAnio>(ruta, std::move(tabla));
}

}  // namespace pradelia
