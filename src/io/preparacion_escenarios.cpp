/*
 * Loads everything a scenario run needs into an EscenariosPreparados. prepararEscenarios takes
 * ownership of the parsed file and reads each soil, then the patch coordinates, which are required
 * only when grid mode can be used. prepararClima then opens the weather source, settles the years,
 * fills one weather table per distinct day pair and year, and records, for each window and year,
 * why that season cannot run. validarEscenarios is a separate pass that applies each scenario's
 * parameters and checks them. Messages carry the place in the scenario file or the file's name.
 */
#include "io/preparacion_escenarios.h"

#include <algorithm>
#include <unordered_map>

#include "io/clima_modificado.h"
#include "io/formato_numeros.h"
#include "io/fuente_clima.h"
#include "io/lector_coordenadas.h"
#include "io/lector_suelo.h"
#include "model/corrida.h"

namespace pradelia {

namespace {

// The readers name the file by its usual name (soil.dat); a scenario file may
// name any file, so the message says which.
std::string conArchivo(const std::filesystem::path& archivo, const std::string& error) {
    // Only the bare name is looked for. A message that already contains it is kept as it is;
    // otherwise "perfil.dat: " is put in front.
    const std::string nombre = archivo.filename().string();
    return error.find(nombre) == std::string::npos ? nombre + ": " + error : error;
}

// Grid mode is in use when the base run has it, or when any point or any factor sets the parameter
// "grilla" to a nonzero value. The coordinates file is therefore needed if any scenario could run
// with a grid.
bool usaGrilla(const ConjuntoEscenarios& c) {
    if (!c.base.sinGrilla) return true;
    // puntos.valores is row-major with one column per parameter: with 3 parameters and "grilla" at
    // f = 1, the inner loop reads k = 1, 4, 7, ..., which is each point's grilla value.
    for (std::size_t f = 0; f < c.puntos.parametros.size(); ++f)
        if (c.puntos.parametros[f]->nombre == "grilla")
            for (std::size_t k = f; k < c.puntos.valores.size(); k += c.puntos.parametros.size())
                if (c.puntos.valores[k] != 0) return true;
    for (const auto& factor : c.factores)
        if (factor.clase == ClaseFactor::Parametro && factor.parametro->nombre == "grilla")
            for (const auto& valor : factor.valores)
                if (valor.numero != 0) return true;
    return false;
}

// Labels scenario k, counted from zero, as a one-based number for messages. A point list gives
// "punto 3 (a = 1, b = 2)" with values formatted as in records. Factors give "escenario 3 (factor
// = texto)", where indiceValor finds each factor's value for k. No factors gives just "escenario
// 3".
std::string escenarioConValores(const ConjuntoEscenarios& c, std::uint64_t k) {
    if (!c.puntos.vacio()) {
        std::string texto = "punto " + std::to_string(k + 1);
        const std::size_t n = c.puntos.parametros.size();
        for (std::size_t f = 0; f < n; ++f)
            texto += (f == 0 ? " (" : ", ") + std::string(c.puntos.parametros[f]->nombre) + " = " +
                     formatoRegistro(c.puntos.valores[k * n + f]);
        return texto + ")";
    }
    std::string texto = "escenario " + std::to_string(k + 1);
    for (std::size_t f = 0; f < c.factores.size(); ++f) {
        texto += f == 0 ? " (" : ", ";
        texto += c.factores[f].nombre + " = " + c.factores[f].valores[indiceValor(c, k, f)].texto;
    }
    return texto + (c.factores.empty() ? "" : ")");
}

std::string prepararClima(const ArchivoEscenarios& a, ConjuntoEscenarios& c, ClimaTemporadas& clima,
                          std::vector<std::string>& avisos) {
    const AperturaClima apertura = FuenteClima::abrir({a.clima});
    if (!apertura.ok()) return a.en(a.lugarClima) + apertura.error;
    for (const auto& aviso : apertura.avisos) avisos.push_back(aviso);
    const FuenteClima& fuente = *apertura.fuente;
    // A source without dates holds a single undated year, so explicit years cannot be matched to
    // it.
    if (!fuente.conFechas() && a.aniosDados)
        return a.en(a.lugarAnios) + a.clima.filename().string() +
               " tiene un solo año sin fecha: quite \"anios\" o use un clima de varios años.";
    if (!a.aniosDados && fuente.conFechas()) {
        // Every year whose base season lies within the source's dates: a season
        // with a missing day or value is run as refused, never left out.
        c.anios = fuente.aniosCubiertos(c.base.diaIni, c.base.diaFin);
        if (c.anios.empty())
            return a.en(a.lugarClima) + fuente.descripcion() +
                   " no cubre ninguna temporada de la corrida base.";
    }
    // Given years are each checked against the source before any table is filled.
    if (a.aniosDados)
        for (const int anio : c.anios)
            if (std::string error = fuente.verificarAnio(anio); !error.empty())
                return a.en(a.lugarAnios) + error;

    clima.disponer(ventanasDeConjunto(c), c.nAniosPorEscenario());
    // Tables are indexed by day pair and year, i = v * nAnios + y: 3 pairs over 10 years make 30
    // tables. The limit is checked before anything is allocated.
    const std::size_t n = clima.dias.size() * clima.nAnios;
    if (n > kMaxTablasClima)
        return a.archivo.string() + ": los pares de dia-ini y dia-fin por año piden " +
               std::to_string(n) + " tablas de clima; el máximo es " +
               std::to_string(kMaxTablasClima) + ".";
    clima.tablas.assign(n, TablaClima{});
    // Why each table's season cannot run, whatever the modifications, and the
    // extremes of its simulated days.
    std::vector<std::string> faltas(n);
    std::vector<ExtremosTemporada> extremos(n);
    for (std::size_t v = 0; v < clima.dias.size(); ++v)
        for (std::size_t y = 0; y < clima.nAnios; ++y) {
            const std::size_t i = v * clima.nAnios + y;
            const int anio = c.anios.empty() ? 0 : c.anios[y];
            const ClimaTemporadas::Dias& dias = clima.dias[v];
            // llenarTabla returns why the season lacks weather, or "" when it is complete. The
            // extremes are taken whatever it returns.
            faltas[i] = fuente.llenarTabla(anio, dias.diaIni, dias.diaFin, clima.tablas[i]);
            extremos[i] = extremosTemporada(dias.diaIni, dias.diaFin, clima.tablas[i]);
        }
    // Each window in each year: the missing weather of its table, else its
    // simulated days as the season will modify them.
    clima.rechazos.assign(clima.ventanas.size() * clima.nAnios, -1);
    // In rechazos, -1 means the window runs that year; any other value indexes clima.mensajes.
    // indices maps each distinct reason to its index, so a reason shared by many windows and years
    // is stored once.
    std::unordered_map<std::string, std::int32_t> indices;
    for (std::size_t v = 0; v < clima.ventanas.size(); ++v)
        for (std::size_t y = 0; y < clima.nAnios; ++y) {
            const int anio = c.anios.empty() ? 0 : c.anios[y];
            const ClimaTemporadas::Ventana& ventana = clima.ventanas[v];
            // Several windows may share one table; clima.tabla(v, y) finds it, while rechazos is
            // indexed by window.
            const std::size_t tabla = clima.tabla(v, y);
            std::string motivo = faltas[tabla];
            // Only a season whose modified extremes leave the ranges is looked
            // at day by day, for the first day out.
            if (motivo.empty() && !dentroDeLosRangos(ventana.modificacion, extremos[tabla]))
                motivo = revisarModificacion(ventana.modificacion, anio, ventana.diaIni,
                                             ventana.diaFin, clima.tablas[tabla]);
            if (motivo.empty()) continue;
            // try_emplace stores a reason only the first time, with the next free index; a
            // repeated reason gets the index already stored.
            const auto [lugar, nuevo] =
                indices.try_emplace(motivo, static_cast<std::int32_t>(clima.mensajes.size()));
            if (nuevo) clima.mensajes.push_back(std::move(motivo));
            clima.rechazos[v * clima.nAnios + y] = lugar->second;
        }
    return {};
}

}  // namespace

std::string prepararEscenarios(ArchivoEscenarios archivo, EscenariosPreparados& preparados) {
    EscenariosPreparados& p = preparados;
    p.archivo = std::move(archivo);
    const ArchivoEscenarios& a = p.archivo;
    ConjuntoEscenarios& c = p.archivo.conjunto;

    // p.suelos is sized first, so p.suelos[i] is the profile read from a.suelos[i]; the first soil
    // that fails stops the reading.
    p.suelos.assign(a.suelos.size(), PerfilSuelo{});
    for (std::size_t i = 0; i < a.suelos.size(); ++i) {
        const Lectura lectura = leerSuelo(a.suelos[i], p.suelos[i]);
        if (!lectura.ok()) return a.en(a.lugarSuelos[i]) + conArchivo(a.suelos[i], lectura.error);
        for (const auto& aviso : lectura.avisos)
            p.avisos.push_back(a.suelos[i].string() + ": " + aviso);
    }
    // This check comes before any patch file is read, so a grid run without one fails here.
    if (a.coordenadas.empty() && usaGrilla(c))
        return a.archivo.string() +
               ": el modo grilla necesita \"coordenadas\", el archivo de los manchones.";
    if (!a.coordenadas.empty()) {
        // p.coordenadas points to a list made with the struct, so the reader fills it in place.
        const Lectura lectura = leerCoordenadas(a.coordenadas, *p.coordenadas);
        if (!lectura.ok())
            return a.en(a.lugarCoordenadas) + conArchivo(a.coordenadas, lectura.error);
        for (const auto& aviso : lectura.avisos)
            p.avisos.push_back(a.coordenadas.string() + ": " + aviso);
    }
    return prepararClima(a, c, p.clima, p.avisos);
}

std::string validarEscenarios(const EscenariosPreparados& preparados, std::uint64_t desde,
                              std::uint64_t hasta) {
    const ConjuntoEscenarios& c = preparados.archivo.conjunto;
    // hasta is clamped to the scenario count, so the default UINT64_MAX means all of them, and a
    // desde at or past the count checks nothing.
    hasta = std::min(hasta, c.nEscenarios());
    ParametrosCorrida parametros;
    std::size_t suelo;
    for (std::uint64_t k = desde; k < hasta; ++k) {
        // The first scenario whose parameters are refused stops the check, and its label lists the
        // factor values that led to it.
        aplicarEscenario(c, k, parametros, suelo);
        if (const auto rechazo = validarParametros(parametros))
            return preparados.archivo.archivo.string() + ": " + escenarioConValores(c, k) + ": " +
                   rechazo.mensaje;
    }
    return {};
}

}  // namespace pradelia
