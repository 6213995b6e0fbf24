// A weather source: weather.dat, DSSAT .WTH files or a NASA POWER daily CSV,
// told apart by their content. Opened once from files or folders, then only
// read: it fills the model's 365-position weather table for any season it
// covers, from any thread at once, without allocating when the season is
// complete.
//
// A season that starts in year Y takes positions diaIni..365 from year Y and,
// when it crosses the year end, positions 1..diaFin from year Y + 1. Position
// k is day of the year k: day 366 of a leap year is left out.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/formatos_clima.h"
#include "io/serie_clima.h"
#include "model/entradas.h"

namespace pradelia {

class FuenteClima;

// The weather generator's record of its fit, written beside the years it
// generates: a folder's reading leaves it aside without a word.
constexpr const char* kArchivoParametrosGenerador = "parametros.toml";

struct AperturaClima {
    std::shared_ptr<const FuenteClima> fuente;  // empty when the source could not be read
    std::string error;                          // names the file and the line
    std::vector<std::string> avisos;            // input that was ignored
    bool ok() const { return fuente != nullptr; }
};

class FuenteClima {
  public:
    // Files and folders; a folder gives every DSSAT or POWER file in it (its
    // other files are left aside, each named in a warning). weather.dat takes
    // no other file with it, and one source holds one format. The files are
    // parsed on two threads, each holding one file's text at a time; their
    // days join the source in the files' order, so the messages are those of
    // reading them one after another.
    static AperturaClima abrir(const std::vector<std::filesystem::path>& rutas);
    // One file's bytes, named nombre in the messages.
    static AperturaClima desdeTexto(std::string_view texto, const std::string& nombre);

    FormatoClima formato() const { return formato_; }
    // weather.dat holds one undated year; the other formats hold dates.
    bool conFechas() const { return formato_ != FormatoClima::WeatherDat; }
    // Calendar years with at least one day, ascending (empty for weather.dat).
    const std::vector<int>& anios() const { return serie_.anios(); }
    // Years whose season diaIni..diaFin the source holds complete.
    std::vector<int> aniosConTemporada(int diaIni, int diaFin) const;
    // Years whose season diaIni..diaFin lies within the dates the source
    // spans, from its first record to its last: a season among them may still
    // lack a day or a value, and is refused when its table is filled.
    std::vector<int> aniosCubiertos(int diaIni, int diaFin) const;
    // "" when the season may start in anio; otherwise a message listing the
    // source's years.
    std::string verificarAnio(int anio) const;
    // The year the season starts: pedido when given (one of the source's
    // years), else the source's only year; 0 for weather.dat, which takes
    // none. "" or why no year can be chosen.
    std::string elegirAnio(std::optional<int> pedido, int& anio) const;
    // The files that hold the days of the given years, in the source's order.
    std::vector<std::string> archivosDe(std::span<const int> anios) const;
    // "NASA POWER pergamino.csv" / "DSSAT examples/clima": for the log and the report.
    const std::string& descripcion() const { return descripcion_; }

    // Fills all 365 positions for the season starting in anio (ignored for
    // weather.dat). Returns "" or the refusal naming the file and the date of
    // the first day the season needs and the source lacks or marks missing;
    // after a refusal the table's contents are unspecified. Positions outside
    // the season that the source lacks hold zeros.
    std::string llenarTabla(int anio, int diaIni, int diaFin, TablaClima& tabla) const;

  private:
    FuenteClima() = default;
    std::string faltante(int anio, int diaAnio, const DiaSerie* dia) const;

    FormatoClima formato_ = FormatoClima::WeatherDat;
    std::string descripcion_;
    std::vector<std::string> nombres_;  // the files, as named in messages
    SerieClima serie_;
    // weather.dat: its table and the line of the record that ended it.
    std::shared_ptr<const TablaClima> tablaDat_;
    int lineaIlegible_ = 0;
};

}  // namespace pradelia
