/*
 * Keeps a table of the thirteen season results, each with a name, a unit, a meaning and a function
 * that measures it from the finished run state and parameters. medirTemporada runs every measurer
 * in table order into a Temporada, so valores[i] matches resultadosTemporada()[i].
 * resultadosTemporada builds the same table once, with empty units filled in from the output
 * catalogue. calcularEstadisticos sorts one scenario's yearly values and derives the mean, sample
 * deviation, extremes and linearly interpolated percentiles from them.
 */
#include "model/escenarios/escenario_resultados.h"

#include <algorithm>
#include <cmath>

#include "model/catalogos/catalogo_salidas.h"

namespace pradelia {

namespace {

// Adds entries 1..nDias and skips entry 0, the value before day 1. It accumulates in double and
// narrows only at the end; nDias 0 gives 0.
float suma(const float* serie, int nDias) {
    double total = 0;
    for (int d = 1; d <= nDias; ++d) total += serie[d];
    return static_cast<float>(total);
}

// Starts from 0, so a series with only negative values, or nDias 0, gives 0.
float maximo(const float* serie, int nDias) {
    float mayor = 0;
    for (int d = 1; d <= nDias; ++d) mayor = std::max(mayor, serie[d]);
    return mayor;
}

// Counts days from sowing to the last day, starting at day 1 even when diaSiembra is 0. It gives 0
// unless both the water model and the crop model are on.
float diasEstres(const EstadoCorrida& e, const ParametrosCorrida& p) {
    if (!p.considerarFactorAgua || !p.modeloCultivo) return 0;
    int dias = 0;
    for (int d = std::max(e.diaSiembra, 1); d <= e.nDias; ++d)
        if (e.pauCultivo[d] < kUmbralEstresHidrico) ++dias;
    return static_cast<float>(dias);
}

using E = const EstadoCorrida&;
using P = const ParametrosCorrida&;

// A result without a unit of its own takes its daily output's from the output
// catalogue: the name before the statistic suffix (pp_suma: pp, in mm).
const ResultadoTemporadaDef kResultados[kNumResultadosTemporada] = {
    {"supGramon_final", "", "Superficie del manchón al final de la temporada",
     [](E e, P) { return e.gramon.supGramon[e.nDias]; }},
    {"radioAcumDia_final", "", "Radio del manchón al final de la temporada",
     [](E e, P) { return e.gramon.radioAcumDia[e.nDias]; }},
    {"biomasaAereaDia_final", "", "Biomasa aérea del manchón al final de la temporada",
     [](E e, P) { return e.gramon.biomasaAereaDia[e.nDias]; }},
    {"biomasaSubtDia_final", "", "Biomasa subterránea del manchón al final de la temporada",
     [](E e, P) { return e.gramon.biomasaSubtDia[e.nDias]; }},
    {"crecAcumDia_final", "", "Crecimiento acumulado del manchón en la temporada",
     [](E e, P) { return e.gramon.crecAcumDia[e.nDias]; }},
    {"iafCultivo_max", "", "Índice de área foliar máximo del cultivo",
     [](E e, P) { return maximo(e.iafCultivo, e.nDias); }},
    {"granoSoja_final", "", "Grano de soja acumulado al final de la temporada",
     [](E e, P) { return e.soja.granoSoja[e.nDias]; }},
    {"pp_suma", "", "Lluvia de la temporada", [](E e, P) { return suma(e.pp, e.nDias); }},
    {"eto_suma", "", "Evapotranspiración de referencia de la temporada",
     [](E e, P) { return suma(e.eto, e.nDias); }},
    {"tpCultivo_suma", "", "Transpiración del cultivo en la temporada",
     [](E e, P) { return suma(e.tpCultivo, e.nDias); }},
    {"evapSuelo_suma", "", "Evaporación del suelo en la temporada",
     [](E e, P) { return suma(e.evapSuelo, e.nDias); }},
    {"estresHidrico_dias", "días",
     "Días desde la siembra con menos de la mitad del agua útil en la zona de raíces", diasEstres},
    {"factorAguaGramon_media", "", "Factor agua medio del gramón en la temporada",
     [](E e, P) {
         // nDias 0 returns 0 rather than dividing by zero.
         return e.nDias > 0 ? static_cast<float>(suma(e.gramon.factorAguaGramon, e.nDias) /
                                                 static_cast<double>(e.nDias))
                            : 0.0f;
     }},
};

// Takes the unit from the text before the last underscore, so pp_suma looks up pp.
// estresHidrico_dias already has a unit and is left alone. The returned pointer is used directly,
// so the prefix of every result without a unit has to name a catalogue output.
std::array<ResultadoTemporadaDef, kNumResultadosTemporada> conUnidades() {
    std::array<ResultadoTemporadaDef, kNumResultadosTemporada> r;
    std::copy(std::begin(kResultados), std::end(kResultados), r.begin());
    for (ResultadoTemporadaDef& d : r)
        if (d.unidad.empty())
            d.unidad = salidaPorNombre(d.nombre.substr(0, d.nombre.rfind('_')))->unidad;
    return r;
}

}  // namespace

// The function-local static is built on the first call and then shared by every later call.
std::span<const ResultadoTemporadaDef, kNumResultadosTemporada> resultadosTemporada() {
    static const std::array<ResultadoTemporadaDef, kNumResultadosTemporada> resultados =
        conUnidades();
    return resultados;
}

// Reads the measurers from kResultados itself, since the copy with units has the same functions.
void medirTemporada(const EstadoCorrida& e, const ParametrosCorrida& p, Temporada& t) {
    for (std::size_t i = 0; i < kNumResultadosTemporada; ++i)
        t.valores[i] = kResultados[i].medir(e, p);
}

// The span must not be empty. For 5 values and q = 0.9, posicion is 3.6, abajo is 3 and fraccion
// is 0.6, giving v[3] + 0.6 (v[4] - v[3]). For q = 1, arriba is held at the last index.
double percentil(std::span<const double> ordenados, double q) {
    const double posicion = q * static_cast<double>(ordenados.size() - 1);
    const auto abajo = static_cast<std::size_t>(std::floor(posicion));
    const std::size_t arriba = std::min(abajo + 1, ordenados.size() - 1);
    const double fraccion = posicion - static_cast<double>(abajo);
    return ordenados[abajo] + fraccion * (ordenados[arriba] - ordenados[abajo]);
}

// An empty span returns all zeros with n 0, and one value leaves de at 0. After the sort, the
// minimum and maximum are the two ends.
Estadisticos calcularEstadisticos(std::span<double> valores) {
    Estadisticos s;
    s.n = valores.size();
    if (valores.empty()) return s;
    std::sort(valores.begin(), valores.end());
    double total = 0;
    for (const double v : valores) total += v;
    s.media = total / static_cast<double>(s.n);
    if (s.n > 1) {
        double cuadrados = 0;
        for (const double v : valores) cuadrados += (v - s.media) * (v - s.media);
        s.de = std::sqrt(cuadrados / static_cast<double>(s.n - 1));
    }
    s.minimo = valores.front();
    s.maximo = valores.back();
    s.p10 = percentil(valores, 0.1);
    s.p50 = percentil(valores, 0.5);
    s.p90 = percentil(valores, 0.9);
    return s;
}

}  // namespace pradelia
