// Writers of the scenario tables: temporadas.csv (one row per season) and
// resumen.csv (one row per scenario, statistics across its years). One header
// line of names each, so that spreadsheets and pandas read them as they are.
// Rows are made one season at a time, in season order, so a sweep streams
// them to disk (flujo_escenarios.h) and holds only the scenario at hand.
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "io/esquema_tabla.h"
#include "model/escenarios/escenario.h"
#include "model/escenarios/escenario_resultados.h"

namespace pradelia {

// The seasons of tramo, temporadas[i] being season tramo.desde + i; mensajes
// holds the reasons that Temporada::rechazo points at.
struct TablaEscenarios {
    const ConjuntoEscenarios& conjunto;
    Tramo tramo;
    std::span<const Temporada> temporadas;
    std::span<const std::string> mensajes;
};

std::string cabeceraTemporadas(const ConjuntoEscenarios& c);
std::string cabeceraResumen(const ConjuntoEscenarios& c);
// Appends season t's row of temporadas.csv, line end included; motivo is
// the reason of a refused season, avisos the season's warnings
// (AvisosTemporadas).
void agregarFilaTemporada(const ConjuntoEscenarios& c, std::uint64_t t, const Temporada& temporada,
                          std::string_view motivo, std::string_view avisos, std::string& filas);

// The rows of resumen.csv for the seasons of a slice given in order: a
// scenario's row is made once its last season of the slice is in.
class AcumuladorResumen {
  public:
    AcumuladorResumen(const ConjuntoEscenarios& c, Tramo tramo);
    // Season t, the one after the previous; appends a finished scenario's row.
    void agregar(std::uint64_t t, const Temporada& temporada, std::string& filas);

  private:
    void cerrarEscenario(std::string& filas);

    const ConjuntoEscenarios& c_;
    Tramo tramo_;
    std::uint64_t escenario_ = 0;
    std::size_t temporadas_ = 0;  // of escenario_ in the slice so far
    std::array<std::vector<double>, kNumResultadosTemporada> valores_;  // seasons that ran
};

// The columns of each table, with type, meaning and unit, for its sidecar.
std::vector<CampoTabla> camposTemporadas(const ConjuntoEscenarios& c);
std::vector<CampoTabla> camposResumen(const ConjuntoEscenarios& c);

void escribirResumen(const TablaEscenarios& tabla, std::ostream& salida);

// The text as one CSV field: quoted when it holds a comma, a quote or a line end.
std::string campoCsv(std::string_view texto);

}  // namespace pradelia
