/*
 * Turns a sensitivity study into a design on the unit cube, maps each row to the factors' units
 * for the scenario runner, runs the points in batches into one flat array of results, and computes
 * Morris or Sobol indices from it. The calls go in order: disponerEstudio (or disenoUnitario then
 * puntosDeEstudio), resultadosVacios, correrEstudio over one or more point ranges, then
 * calcularIndices with the same unit design. ResultadosSensibilidad's layout, with one point's
 * years side by side, is shared by the runner and the index code.
 */
#include "model/sensibilidad/estudio_sensibilidad.h"

#include <algorithm>
#include <cmath>

namespace pradelia {

namespace {

// Points run at a time.
constexpr std::size_t kPuntosPorTanda = 2048;
// Labels written into the anio and indice columns of the index rows.
constexpr std::string_view kTodos = "todos";
constexpr std::string_view kEntreAnios = "entre-anios";
constexpr std::string_view kSumaS1 = "suma_S1";
// Percentiles of a yearly index that bound its spread across the years.
constexpr double kPercentilBajo = 0.1, kPercentilAlto = 0.9;

// Any method other than Sobol is labelled morris.
std::string_view nombreMetodo(MetodoSensibilidad m) {
    return m == MetodoSensibilidad::Sobol ? "sobol" : "morris";
}

// The results of one study result: the mean over the years of each point
// (anio < 0) or one year's.
std::vector<double> serie(const ResultadosSensibilidad& r, std::size_t resultado, int anio) {
    std::vector<double> y(r.nPuntos);
    for (std::size_t p = 0; p < r.nPuntos; ++p) {
        // One point's years are contiguous: with nPuntos 3 and nAnios 2, result 1 at point 2
        // starts at (1*3+2)*2 = 10, so its years are 10 and 11.
        const float* v = &r.valores[(resultado * r.nPuntos + p) * r.nAnios];
        if (anio >= 0) {
            y[p] = v[anio];
            continue;
        }
        double suma = 0;
        for (std::size_t a = 0; a < r.nAnios; ++a) suma += v[a];
        y[p] = suma / static_cast<double>(r.nAnios);
    }
    return y;
}

// Each call appends a fixed number of rows for a study: 2k+1 for Sobol (S1 and ST per factor, then
// one sum row with an empty factor) and 3k for Morris. calcularIndices relies on that count to
// find a year's rows.
void agregarIndices(const EstudioSensibilidad& e, const std::vector<double>& unitario,
                    const std::vector<double>& y, const std::string& resultado,
                    const std::string& anio, std::vector<FilaIndice>& filas) {
    const std::string metodo(nombreMetodo(e.metodo));
    const std::size_t k = e.factores.size();
    const auto fila = [&](const std::string& factor, std::string indice, double valor) {
        filas.push_back({metodo, resultado, factor, std::move(indice), anio, valor});
    };
    const auto filaIc = [&](const std::string& factor, std::string indice,
                            const IndiceConIntervalo& i) {
        filas.push_back({metodo, resultado, factor, std::move(indice), anio, i.valor, true,
                         i.inferior, i.superior});
    };
    if (e.metodo == MetodoSensibilidad::Sobol) {
        // Sobol reads only y; the unit design is used only by Morris.
        const IndicesSobol s = indicesSobol(y, k, e.muestras, e.semilla);
        double suma = 0;
        for (std::size_t f = 0; f < k; ++f) {
            filaIc(e.factores[f].nombre, "S1", s.primerOrden[f]);
            filaIc(e.factores[f].nombre, "ST", s.total[f]);
            suma += s.primerOrden[f].valor;
        }
        fila("", std::string(kSumaS1), suma);
        return;
    }
    const IndicesMorris m = indicesMorris(unitario, y, k, e.muestras, e.semilla);
    for (std::size_t f = 0; f < k; ++f) {
        fila(e.factores[f].nombre, "mu", m.mu[f]);
        filaIc(e.factores[f].nombre, "mu_estrella", m.muEstrella[f]);
        fila(e.factores[f].nombre, "sigma", m.sigma[f]);
    }
}

}  // namespace

double FactorSensibilidad::valor(double u) const {
    u = std::clamp(u, 0.0, 1.0);
    if (!valores.empty()) {
        // Truncation picks the value: with 4 values, u = 0.6 gives 2.4, so index 2; u = 1 gives 4,
        // which the min pulls back to the last index, 3.
        const auto i = static_cast<std::size_t>(u * static_cast<double>(valores.size()));
        return valores[std::min(i, valores.size() - 1)];
    }
    // A factor with no parameter is treated as real. For an integer range 1..3, n is 3: u = 0.5
    // gives 1 + floor(1.5) = 2, and u = 1 gives 4, capped at 3.
    if (parametro && parametro->tipo != TipoParametro::Real) {
        // Each whole number of the range equally likely; u = 1 is the top.
        const double n = hasta - desde + 1;
        return std::min(hasta, desde + std::floor(u * n));
    }
    return desde + u * (hasta - desde);
}

std::size_t EstudioSensibilidad::nPuntos() const {
    const std::size_t k = factores.size();
    // A Morris trajectory visits k+1 points, so 10 trajectories of 3 factors give 40 points.
    return metodo == MetodoSensibilidad::Sobol ? muestras * filasPorBaseSobol(k)
                                               : muestras * (k + 1);
}

std::vector<int> nivelesMorris(const EstudioSensibilidad& e) {
    std::vector<int> niveles;
    for (const auto& f : e.factores)
        niveles.push_back(f.valores.empty() ? e.niveles : static_cast<int>(f.valores.size()));
    return niveles;
}

std::vector<double> disenoUnitario(const EstudioSensibilidad& e) {
    // The Saltelli design takes no seed; only the Morris design draws from semilla.
    if (e.metodo == MetodoSensibilidad::Sobol) return disenoSaltelli(e.factores.size(), e.muestras);
    return disenoMorris(nivelesMorris(e), e.muestras, e.semilla);
}

PuntosEscenarios puntosDeEstudio(const EstudioSensibilidad& e,
                                 const std::vector<double>& unitario) {
    PuntosEscenarios p;
    const std::size_t k = e.factores.size();
    for (const auto& f : e.factores) p.parametros.push_back(f.parametro);
    p.valores.resize(unitario.size());
    for (std::size_t i = 0; i < unitario.size(); ++i)
        p.valores[i] = e.factores[i % k].valor(unitario[i]);
    return p;
}

std::vector<double> disponerEstudio(const EstudioSensibilidad& e, ConjuntoEscenarios& c) {
    std::vector<double> unitario = disenoUnitario(e);
    c.puntos = puntosDeEstudio(e, unitario);
    // Every point meets the same draws in a year, so differences between points come from the
    // factors alone.
    c.semillaPorAnio = true;
    return unitario;
}

ResultadosSensibilidad resultadosVacios(const EstudioSensibilidad& e, const ConjuntoEscenarios& c) {
    ResultadosSensibilidad r;
    r.nPuntos = e.nPuntos();
    r.nAnios = c.nAniosPorEscenario();
    // Sized results times points times years, all zero, in the layout that correrEstudio writes
    // into.
    r.valores.assign(e.resultados.size() * r.nPuntos * r.nAnios, 0.0f);
    return r;
}

std::string correrEstudio(const EntradasEscenarios& entradas, const EstudioSensibilidad& e,
                          std::size_t desde, std::size_t hasta, unsigned hilos,
                          ResultadosSensibilidad& r, ControlEscenarios& control) {
    const std::size_t nAnios = r.nAnios;
    const auto& anios = entradas.conjunto.anios;
    std::vector<Temporada> temporadas;
    for (std::size_t inicio = desde; inicio < hasta; inicio += kPuntosPorTanda) {
        const std::size_t fin = std::min(hasta, inicio + kPuntosPorTanda);
        // Evaluations are numbered point * nAnios + year. With desde 0 and hasta 5000, the batches
        // are [0, 2048), [2048, 4096) and [4096, 5000), and the first covers evaluations 0 ..
        // 2048*nAnios.
        const Tramo tramo{inicio * nAnios, fin * nAnios};
        temporadas.assign(tramo.tamanio(), Temporada{});
        // Results already written for earlier batches stay in r when the run is stopped.
        if (!correrEscenarios(entradas, tramo, hilos, temporadas, control))
            return std::string(kCorridaCancelada);
        for (std::size_t s = 0; s < temporadas.size(); ++s) {
            const Temporada& t = temporadas[s];
            // With nAnios 3 and inicio 2048, season 7 of the batch is point 2050, year 1.
            const std::size_t p = inicio + s / nAnios, a = s % nAnios;
            // The first season that fails ends the whole range. The message counts points from 1
            // and names the year only when a year list exists.
            if (!t.ok())
                return "el punto " + std::to_string(p + 1) +
                       (anios.empty() ? "" : " en " + std::to_string(anios[a])) +
                       " no pudo correr: " +
                       entradas.clima.mensajes[static_cast<std::size_t>(t.rechazo)];
            for (std::size_t i = 0; i < e.resultados.size(); ++i)
                r.valores[(i * r.nPuntos + p) * nAnios + a] = t.valores[e.resultados[i]];
        }
    }
    return {};
}

std::vector<FilaIndice> calcularIndices(const EstudioSensibilidad& e,
                                        const std::vector<double>& unitario,
                                        const ResultadosSensibilidad& r,
                                        const std::vector<int>& anios) {
    std::vector<FilaIndice> filas;
    const auto definiciones = resultadosTemporada();
    for (std::size_t i = 0; i < e.resultados.size(); ++i) {
        const std::string resultado(definiciones[e.resultados[i]].nombre);
        // A single series, the mean over years, is used unless porAnio applies with at least two
        // years. A one-year porAnio study is labelled with that year.
        if (!e.porAnio || r.nAnios < 2) {
            agregarIndices(
                e, unitario, serie(r, i, -1), resultado,
                e.porAnio && !anios.empty() ? std::to_string(anios[0]) : std::string(kTodos),
                filas);
            continue;
        }
        const std::size_t desde = filas.size();
        for (std::size_t a = 0; a < r.nAnios; ++a)
            agregarIndices(e, unitario, serie(r, i, static_cast<int>(a)), resultado,
                           a < anios.size() ? std::to_string(anios[a]) : std::to_string(a + 1),
                           filas);
        // The spread across the years of each index, in the order of a year's rows.
        const std::size_t porAnio = (filas.size() - desde) / r.nAnios;
        for (std::size_t j = 0; j < porAnio; ++j) {
            std::vector<double> v;
            for (std::size_t a = 0; a < r.nAnios; ++a)
                v.push_back(filas[desde + a * porAnio + j].valor);
            double suma = 0;
            for (const double x : v) suma += x;
            std::sort(v.begin(), v.end());
            // The first year's row gives the method, result, factor and index name. Its value is
            // then replaced by the mean over the years, and its interval by the 10th and 90th
            // percentiles of the sorted values, even for indices that had no interval.
            FilaIndice f = filas[desde + j];
            f.anio = kEntreAnios;
            f.valor = suma / static_cast<double>(v.size());
            f.conIntervalo = true;
            f.inferior = percentil(v, kPercentilBajo);
            f.superior = percentil(v, kPercentilAlto);
            filas.push_back(std::move(f));
        }
    }
    return filas;
}

}  // namespace pradelia
