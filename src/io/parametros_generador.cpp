/*
 * Turns a fitted generator's parameters into the text of a TOML document. A root table gets the
 * source, the fitted years, the seed and the range of generated years, then a rain table, a
 * radiation table, one table per weather variable and the two autoregression matrices. The result
 * is written after a fixed block of comment lines that explains each key. The two helpers below
 * turn arrays of numbers into TOML arrays of doubles, and every numeric series here goes through
 * them. Nothing is kept between calls.
 */
#include "io/parametros_generador.h"

#include <toml++/toml.h>

#include <sstream>

namespace pradelia {

namespace {

// Any range whose elements convert to double becomes a flat array. Integers are widened too, so
// every number these helpers emit is written as a float.
template <typename Rango>
toml::array lista(const Rango& valores) {
    toml::array a;
    for (const auto v : valores) a.push_back(static_cast<double>(v));
    return a;
}

// The matrix is copied row by row, so a kVariablesClima by kVariablesClima matrix becomes an array
// of kVariablesClima arrays, with the first index as the row.
toml::array matriz(const double (&m)[kVariablesClima][kVariablesClima]) {
    toml::array filas;
    for (const auto& fila : m) filas.push_back(lista(fila));
    return filas;
}

}  // namespace

std::string generarParametrosToml(const ParametrosGenerador& p, const std::string& fuente,
                                  std::span<const int> aniosAjuste, std::uint32_t semilla,
                                  int primerAnio, int nAnios) {
    toml::table raiz;
    raiz.insert("fuente", fuente);
    toml::array anios;
    for (const int a : aniosAjuste) anios.push_back(a);
    raiz.insert("anios_ajustados", std::move(anios));
    // The seed is widened to the signed 64-bit integer a TOML integer holds, so every 32-bit seed
    // keeps its value.
    raiz.insert("semilla", static_cast<std::int64_t>(semilla));
    // The range is inclusive: primerAnio 2001 with nAnios 10 gives desde 2001 and hasta 2010, and
    // nAnios 0 gives a hasta one below desde.
    raiz.insert("anios_generados",
                toml::table{{"desde", primerAnio}, {"hasta", primerAnio + nAnios - 1}});

    toml::table lluvia;
    lluvia.insert("umbral_mm", static_cast<double>(kLluviaMinima));
    lluvia.insert("p_humedo_tras_seco", lista(p.pHumedoTrasSeco));
    lluvia.insert("p_humedo_tras_humedo", lista(p.pHumedoTrasHumedo));
    lluvia.insert("gamma_forma", lista(p.alfa));
    lluvia.insert("gamma_escala_mm", lista(p.beta));
    lluvia.insert("desvio_log_factor_mensual", lista(p.desvioLogLluvia));
    raiz.insert("lluvia", std::move(lluvia));
    raiz.insert("radiacion", toml::table{{"latitud", p.latitud},
                                         {"claridad_minima", p.claridadMinima},
                                         {"claridad_maxima", p.claridadMaxima}});

    // kNombres names the table of p.variables[v], so entries 0, 1 and 2 of p.variables are written
    // as tmax, tmin and claridad in that order.
    constexpr const char* kNombres[kVariablesClima] = {"tmax", "tmin", "claridad"};
    for (int v = 0; v < kVariablesClima; ++v) {
        const VariableGenerada& g = p.variables[v];
        toml::table t;
        // Index 0 of media and desvio goes under the dry keys and index 1 under the wet ones; each
        // .c is written as the coefficient list c0, a1, b1, ... that the header text describes.
        t.insert("media_seco", lista(g.media[0].c));
        t.insert("media_humedo", lista(g.media[1].c));
        t.insert("varianza_seco", lista(g.desvio[0].c));
        t.insert("varianza_humedo", lista(g.desvio[1].c));
        // Residual quantiles are written only when the fit has them: for each variable and state,
        // an array of months, each month the list held in c.
        if (p.conCuantiles)
            for (int estado = 0; estado < 2; ++estado) {
                toml::array meses;
                for (const auto& c : p.cuantiles[static_cast<std::size_t>(v)][estado])
                    meses.push_back(lista(c));
                t.insert(estado ? "residuo_en_puntajes_humedo" : "residuo_en_puntajes_seco",
                         std::move(meses));
            }
        raiz.insert(kNombres[v], std::move(t));
    }
    raiz.insert("autorregresion", toml::table{{"a", matriz(p.a)}, {"b", matriz(p.b)}});

    // The explanatory comment block comes first, then the table streamed as TOML, so the text's
    // key names must match the ones inserted above.
    std::ostringstream s;
    s << "# Generador de clima de Pradelia: parámetros ajustados a la fuente.\n"
         "# Lluvia: cadena de Markov de primer orden y montos gamma (forma, escala en mm)\n"
         "# por mes, de enero a diciembre; un día es húmedo desde umbral_mm. Los montos\n"
         "# de cada mes van por un factor lognormal de media 1 sorteado para el mes, con\n"
         "# desvío desvio_log_factor_mensual de su logaritmo (meses lluviosos y secos).\n"
         "# tmax y tmin (°C) y claridad (radiación global / extraterrestre de la latitud\n"
         "# y el día, FAO-56): media y varianza de los días secos y húmedos como series\n"
         "# de Fourier sobre el año, c0, a1, b1, a2, b2, a3, b3 con t = (día - 1) / 365:\n"
         "# c0 + suma de a_h cos(2 pi h t) + b_h sin(2 pi h t). residuo_en_puntajes_seco\n"
         "# y _humedo: por mes, el residuo estandarizado en los puntajes normales -3.5, -3.25, "
         "..., 3.5 (la\n"
         "# distribución de la estación, colas incluidas). La claridad generada queda\n"
         "# entre claridad_minima y claridad_maxima, las de la estación.\n"
         "# autorregresion: puntajes normales de (tmax, tmin, claridad),\n"
         "# x(t) = a x(t-1) + b e(t).\n"
      << raiz << '\n';
    return s.str();
}

}  // namespace pradelia
