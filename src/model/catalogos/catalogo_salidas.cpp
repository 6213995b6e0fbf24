/*
 * Catalogue of the simulation's daily outputs. Each row gives a name, unit, meaning, optional
 * report label and column, the chart series that plot it, and two readers built by VALOR: one for
 * a single day and one that fills a run of days from the same expression. A compile-time table
 * maps report columns to rows, and a static_assert refuses a catalogue that leaves a column empty
 * or fills one twice. Lookups by name, chart series or report column scan the same constant rows,
 * so they never allocate and never change.
 */
#include "model/catalogos/catalogo_salidas.h"

#include <array>

namespace pradelia {

namespace {

using enum Serie;

// The value of day d, and the same expression over a run of days: a whole
// column read without a call per day.
#define VALOR(expr)                                                          \
    [](const EstadoCorrida& e, int d) -> float { return expr; },             \
        [](const EstadoCorrida& e, int primero, int n, float* destino) {     \
            for (int d = primero; d < primero + n; ++d) *destino++ = (expr); \
        }
// Declares a constexpr array of the series named after it; an array needs at least one element, so
// outputs with no chart use kNinguna instead.
#define SERIES(nombre, ...) constexpr Serie nombre[] = {__VA_ARGS__};

// The chart series that plot each output, one point a day.
SERIES(kTmin, Series4)
SERIES(kRad, Series2)
SERIES(kPp, AreaSeries2, LineSeries22)
SERIES(kHv1, LineSeries1, Series9)
SERIES(kHv2, LineSeries2, AreaSeries1)
SERIES(kHv3, AreaSeries5)
SERIES(kEto, Series20, LineSeries23)
SERIES(kTp, LineSeries47, LineSeries43, LineSeries30, LineSeries20)
SERIES(kEvap, LineSeries15, LineSeries21)
SERIES(kAguaUtil, LineSeries34)
SERIES(kAguaDisp, LineSeries32)
SERIES(kAguaUtilGramon, AreaSeries4)
SERIES(kAguaDispGramon, AreaSeries3)
SERIES(kIaf, LineSeries36, Series27, Series15)
SERIES(kFipar, LineSeries35, LineSeries37, LineSeries41)
SERIES(kRaices, LineSeries61)
SERIES(kGrano, Series25, LineSeriesGranoSoja)
SERIES(kNudosSoja, LineSeriesNudosSoja)
SERIES(kBiomasaSoja, LineSeries57, LineSeriesBiomasaSoja)
SERIES(kIafGirasol, LineSeriesIafGirasol)
SERIES(kSenescGirasol, LineSeriesSenescGirasol)
SERIES(kRadio, Series12)
SERIES(kSup, LineSeries73)
SERIES(kRadGramon, Series14, LineSeries16)
SERIES(kCrec, Series11, LineSeries14)
SERIES(kExp, LineSeries11)
SERIES(kFactorGramon, Series8)
SERIES(kCrecAcum, LineSeries56)
SERIES(kPctEmergencia, Series5)
SERIES(kBiomasaAerea, LineSeriesBiomasaAerea)
SERIES(kBiomasaSubt, LineSeriesBiomasaSubt)

#undef SERIES

constexpr std::span<const Serie> kNinguna{};

// Row order is the catalogue order callers see. A report position of 0 keeps the output out of the
// report, and the label is nullptr there. Each VALOR fills two members with lambdas that capture
// nothing. The bulk one writes n consecutive days: with primero=10 and n=3 it stores days 10, 11
// and 12 in destino[0..2], and the caller must supply that room.
constexpr DescripcionSalida kCatalogo[] = {
    {"diaJuliano", "día juliano", "Día juliano del día simulado.", "Día Juliano", 2, kNinguna,
     VALOR(static_cast<float>(e.diaJuliano[d]))},
    {"tmax", "°C", "Temperatura máxima del día.", nullptr, 0, kNinguna, VALOR(e.tmax[d])},
    {"tmin", "°C", "Temperatura mínima del día.", nullptr, 0, kTmin, VALOR(e.tmin[d])},
    {"rad", "MJ/m²/día", "Radiación solar incidente del día.", "PAR Incidente ", 12, kRad,
     VALOR(e.rad[d])},
    {"pp", "mm", "Lluvia del día.", "Pp ", 15, kPp, VALOR(e.pp[d])},
    {"hv1", "cm³/cm³", "Contenido volumétrico de agua de la capa 0-20 cm al final del día.",
     "HV 0-20 ", 19, kHv1, VALOR(e.hv[1][d])},
    {"hv2", "cm³/cm³", "Contenido volumétrico de agua de la capa 20-40 cm al final del día.",
     "HV 20-40 ", 20, kHv2, VALOR(e.hv[2][d])},
    {"hv3", "cm³/cm³", "Contenido volumétrico de agua de la capa 40-200 cm al final del día.",
     nullptr, 0, kHv3, VALOR(e.hv[3][d])},
    {"eto", "mm", "Evapotranspiración de referencia del día.", "Eto ", 16, kEto, VALOR(e.eto[d])},
    {"factorTransp", "fracción", "Fracción de la transpiración potencial que el agua permite.",
     nullptr, 0, kNinguna, VALOR(e.factorTransp[d])},
    {"tpCultivo", "mm", "Transpiración del cultivo del día.", "Tp cultivo", 17, kTp,
     VALOR(e.tpCultivo[d])},
    {"evapSuelo", "mm", "Evaporación del suelo del día.", "E suelo", 18, kEvap,
     VALOR(e.evapSuelo[d])},
    {"aguaUtil", "mm", "Agua sobre el límite inferior en la zona de raíces del cultivo.", nullptr,
     0, kAguaUtil, VALOR(e.aguaUtil[d])},
    {"aguaDisp", "mm", "Capacidad de agua útil de la zona de raíces del cultivo.", nullptr, 0,
     kAguaDisp, VALOR(e.aguaDisp[d])},
    {"pauCultivo", "fracción", "Fracción de agua útil en la zona de raíces del cultivo.", nullptr,
     0, kNinguna, VALOR(e.pauCultivo[d])},
    {"aguaUtilGramon", "mm", "Agua sobre el límite inferior en los primeros 400 mm.", nullptr, 0,
     kAguaUtilGramon, VALOR(e.aguaUtilGramon[d])},
    {"aguaDispGramon", "mm", "Capacidad de agua útil de los primeros 400 mm.", nullptr, 0,
     kAguaDispGramon, VALOR(e.aguaDispGramon[d])},
    {"pauGramon", "fracción", "Fracción de agua útil en los primeros 400 mm, la del gramón.",
     "PAU gramon", 21, kNinguna, VALOR(e.pauGramon[d])},
    {"iafCultivo", "m²/m²", "Índice de área foliar del cultivo.", "IAF/m2 Cultivo", 11, kIaf,
     VALOR(e.iafCultivo[d])},
    {"fiparCultivo", "fracción", "Fracción de la radiación interceptada por el cultivo.",
     "iPAR Cultivo", 13, kFipar, VALOR(e.fiparCultivo[d])},
    {"profRaices", "mm", "Profundidad de raíces del cultivo.", "prof rad ", 23, kRaices,
     VALOR(e.profRaices[d])},
    {"factorAguaCultivo", "fracción", "Factor de agua del cultivo (1 sin estrés).", nullptr, 0,
     kNinguna, VALOR(e.factorAguaCultivo[d])},
    {"ttDiario", "°C·d", "Tiempo térmico del cultivo del día.", nullptr, 0, kNinguna,
     VALOR(e.ttDiario[d])},
    {"iafPlanta", "cm²/planta", "Área foliar verde por planta de maíz.", "IAF/Planta Cultivo", 10,
     kNinguna, VALOR(e.maiz.iafPlanta[d])},
    {"nudosSoja", "nudos/planta", "Nudos por planta de la soja.", nullptr, 0, kNudosSoja,
     VALOR(e.soja.nudosSojaDia[d])},
    {"biomasaSoja", "g/m²", "Biomasa de la soja fuera del grano.", nullptr, 0, kBiomasaSoja,
     VALOR(e.soja.biomasaSojaDia[d])},
    {"reservaFoliar", "g/m²", "Reserva foliar de la soja.", nullptr, 0, kNinguna,
     VALOR(e.soja.reservaFoliar[d])},
    {"granoSoja", "g/m²", "Grano acumulado de la soja.", nullptr, 0, kGrano,
     VALOR(e.soja.granoSoja[d])},
    {"expFoliarDiaria", "cm²/planta", "Expansión foliar del día por planta de girasol.", nullptr, 0,
     kNinguna, VALOR(e.girasol.expFoliarDiariaDia[d])},
    {"iafGirasol", "m²/m²", "Índice de área foliar del girasol tras la senescencia.", nullptr, 0,
     kIafGirasol, VALOR(e.girasol.iafGirasol[d])},
    {"senescGirasol", "m²/m²", "Índice de área foliar del girasol perdido en el día.", nullptr, 0,
     kSenescGirasol, VALOR(e.girasol.senescGirasol[d])},
    {"radioAcumDia", "cm", "Radio del manchón de gramón.", nullptr, 0, kRadio,
     VALOR(e.gramon.radioAcumDia[d])},
    {"supGramon", "m²", "Superficie del manchón de gramón.", "Expansión Acum. Gramón (m2)", 4, kSup,
     VALOR(e.gramon.supGramon[d])},
    {"supVerde", "m²", "Superficie verde del manchón de gramón.", "Sup Verde (m2)", 5, kNinguna,
     VALOR(e.gramon.supVerde[d])},
    {"parBajoCultivo", "MJ/m²/día", "Radiación que llega al gramón bajo el cultivo.", nullptr, 0,
     kNinguna, VALOR(e.gramon.parBajoCultivo[d])},
    {"radGramon", "MJ", "Radiación interceptada por el manchón de gramón.", "Rad Gramón", 14,
     kRadGramon, VALOR(e.gramon.radGramon[d])},
    {"crecDiario", "g", "Crecimiento del manchón de gramón en el día.", "Crecimiento Diario Gramón",
     6, kCrec, VALOR(e.gramon.crecDiario[d])},
    {"biomasaAereaDia", "g", "Biomasa aérea del manchón de gramón.", "Biomasa Aérea ", 8,
     kBiomasaAerea, VALOR(e.gramon.biomasaAereaDia[d])},
    {"biomasaSubtDia", "g", "Biomasa subterránea del manchón de gramón.", "Biomasa Subt.", 9,
     kBiomasaSubt, VALOR(e.gramon.biomasaSubtDia[d])},
    {"expDiaria", "cm", "Expansión del radio del manchón de gramón en el día.",
     " Expansión Diaria Gramón (cm)", 3, kExp, VALOR(e.gramon.expDiaria[d])},
    {"expCeldas", "celdas", "Expansión del día en celdas de la grilla.", nullptr, 0, kNinguna,
     VALOR(e.gramon.expCeldas[d])},
    {"factorAguaGramon", "fracción", "Factor de agua del gramón (1 sin estrés).",
     "factor Agua Gramon", 22, kFactorGramon, VALOR(e.gramon.factorAguaGramon[d])},
    {"crecAcumDia", "g", "Biomasa total acumulada del manchón de gramón.",
     "Crecimiento Acum. Gramón", 7, kCrecAcum, VALOR(e.gramon.crecAcumDia[d])},
    {"ttEmergencia", "°C·d", "Tiempo térmico del día para la emergencia de fragmentos.", nullptr, 0,
     kNinguna, VALOR(e.grilla.ttEmergencia[d])},
    {"pctEmergencia", "%", "Emergencia acumulada de los fragmentos de labranza.", nullptr, 0,
     kPctEmergencia, VALOR(e.grilla.pctEmergencia[d])},
};

#undef VALOR

// Report positions 0 .. kColumnasReporte; each column is filled once.
constexpr std::array<const DescripcionSalida*, kColumnasReporte + 1> columnas() {
    // Value-initialised, so every column with no row stays nullptr, including 0 and 1.
    std::array<const DescripcionSalida*, kColumnasReporte + 1> c{};
    // A position above kColumnasReporte would index past the array and stop constant evaluation,
    // so a bad row fails the build. For example, diaJuliano goes to c[2] and rad to c[12].
    for (const auto& s : kCatalogo)
        if (s.posicionReporte > 0) c[static_cast<std::size_t>(s.posicionReporte)] = &s;
    // A second row with the same position overwrites the first here; reporteCompleto catches that
    // through the count.
    return c;
}
// Computed once at compile time; salidaEnColumna reads it without searching.
constexpr auto kColumnas = columnas();

// The two checks together mean each column from 2 to kColumnasReporte has exactly one row.
constexpr bool reporteCompleto() {
    // Counts the rows that claim any positive position.
    int n = 0;
    // A bool adds 0 or 1, so n ends as the number of reported rows.
    for (const auto& s : kCatalogo) n += s.posicionReporte > 0;
    // Every column from 2 up must have a row. Column 1 is not checked here, but a row at 1 would
    // push n past the required count.
    for (int k = 2; k <= kColumnasReporte; ++k)
        if (!kColumnas[static_cast<std::size_t>(k)]) return false;
    // Columns 2 .. K are K-1 slots, all filled. A count of exactly K-1 then rules out a shared
    // column (which would empty another slot) and a row at column 1.
    return n == kColumnasReporte - 1;
}
// Runs at compile time, so a catalogue edit that breaks the report layout never builds.
static_assert(reporteCompleto(), "every report column 2 .. 23 is filled by exactly one output");

}  // namespace

// A view over the constant array in catalogue order; it stays valid for the whole program.
std::span<const DescripcionSalida> catalogoSalidas() {
    return kCatalogo;
}

// A linear scan with an exact, case-sensitive comparison of contents; nullptr when no row has that
// name.
const DescripcionSalida* salidaPorNombre(std::string_view nombre) {
    // string_view compared with const char* compares the characters, not the pointers.
    for (const auto& s : kCatalogo)
        if (nombre == s.nombre) return &s;
    return nullptr;
}

// Searches every row's series list in catalogue order; if two rows listed the same series, the
// earlier row would win.
const DescripcionSalida* salidaDeSerie(Serie serie) {
    // Rows with kNinguna have an empty span and are skipped.
    for (const auto& s : kCatalogo)
        for (Serie listada : s.series)
            if (listada == serie) return &s;
    // The series is not in any row of the catalogue.
    return nullptr;
}

// Maps a report column to the row that fills it. Positions 0 and 1 give nullptr because no row
// occupies them.
const DescripcionSalida* salidaEnColumna(int posicion) {
    // Bounds check before indexing; kColumnas has kColumnasReporte + 1 slots.
    if (posicion < 0 || posicion > kColumnasReporte) return nullptr;
    // For example, 12 yields the rad row and 2 the diaJuliano row.
    return kColumnas[static_cast<std::size_t>(posicion)];
}

}  // namespace pradelia
