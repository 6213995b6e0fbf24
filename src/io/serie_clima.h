// A daily weather series keyed by date, gathered from the records of one or
// more dated files (DSSAT .WTH, NASA POWER CSV). Built once while reading,
// then only read: lookups are constant-time and never allocate.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pradelia {

// Years a dated source may hold; anything else is taken for a malformed date.
constexpr int kAnioMinimoClima = 1800;
constexpr int kAnioMaximoClima = 9999;  // generated years run from 3001
constexpr int kDiasAnioBisiesto = 366;

bool esBisiesto(int anio);
int diasDelAnio(int anio);
// "31/12/1985"
std::string textoFecha(int anio, int diaAnio);

// Fields of a day that the file marks missing.
enum CampoFaltante : std::uint8_t {
    kFaltaRad = 1,
    kFaltaTmax = 2,
    kFaltaTmin = 4,
    kFaltaPp = 8,
};

struct DiaSerie {
    float rad = 0;               // global radiation, MJ m-2 d-1
    float tmax = 0;              // deg C
    float tmin = 0;              // deg C
    float pp = 0;                // rain, mm
    std::uint32_t linea = 0;     // line of the record in its file
    std::int16_t archivo = -1;   // file index in the source; -1: no record for the day
    std::uint8_t faltantes = 0;  // CampoFaltante bits
    bool tieneRegistro() const { return archivo >= 0; }
};

// A day as a file gives it, before it joins a series: the readers parse each
// file into these on their own (files on several threads at once), then the
// days join the series file after file, in the files' order.
struct DiaLeido {
    int anio = 0;
    int diaAnio = 0;
    DiaSerie dia;  // archivo is set when the day joins a series
};
using DiasArchivo = std::vector<DiaLeido>;

class SerieClima {
  public:
    // Adds one day; a date already held is an error (the message names both
    // records through nombres, the source's file names).
    std::string agregar(int anio, int diaAnio, const DiaSerie& dia,
                        const std::vector<std::string>& nombres);
    // Adds a file's days, in their order, as file number archivo; "" or the
    // first date already held.
    std::string agregar(const DiasArchivo& dias, int archivo,
                        const std::vector<std::string>& nombres);
    // The day, or nullptr when the series has no block for that year.
    const DiaSerie* dia(int anio, int diaAnio) const;
    // The days of a year (index: day of the year - 1), or nullptr.
    const std::array<DiaSerie, kDiasAnioBisiesto>* anio(int anio) const;
    // Calendar years with at least one record, ascending.
    const std::vector<int>& anios() const { return anios_; }
    bool vacia() const { return anios_.empty(); }

  private:
    std::vector<int> anios_;  // ascending
    using Bloque = std::array<DiaSerie, kDiasAnioBisiesto>;
    // The block of a year, made when new; the place of a day in it.
    Bloque& bloque(int anio);
    DiaSerie& lugar(int anio, int diaAnio);
    std::string repetido(int anio, int diaAnio, const DiaSerie& dia, const DiaSerie& lugar,
                         const std::vector<std::string>& nombres) const;

    // One block per year of anios_, each allocated once: a year that comes
    // in before others moves pointers, not days.
    std::vector<std::unique_ptr<Bloque>> dias_;
    std::size_t ultimo_ = 0;  // block of the last day added: a file's days run year by year
};

// Reads one file's days with leerDias and adds them to serie as file number
// archivo (nombres[archivo] names it). Returns "" or the error, naming file and
// line; the days before a line that did not read join the series first, so a
// date among them already held is the error the reading meets first.
using LectorDias = std::string (*)(std::string_view texto, const std::string& nombre,
                                   DiasArchivo& dias);
std::string leerEnSerie(LectorDias leerDias, std::string_view texto, int archivo,
                        const std::vector<std::string>& nombres, SerieClima& serie);

}  // namespace pradelia
