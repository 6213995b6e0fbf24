/*
 * Writes the sweep tables, temporadas.csv with one row per season and the per-scenario summary,
 * with their headers and sidecar columns, plus the CSV quoting the other writers share. A season's
 * global index t splits into scenario t / nAniosPorEscenario and year t % nAniosPorEscenario.
 * Every row starts with the 1-based scenario and the text of each factor's value.
 * AcumuladorResumen takes a slice's seasons in order, gathers each result from the seasons that
 * ran, and writes a summary row at each scenario's last year or at the slice's end.
 */
#include "io/escritor_escenarios.h"

#include <charconv>

#include "model/catalogos/escenario_parametros.h"
#include "model/escenarios/avisos_temporada.h"

namespace pradelia {

namespace {

constexpr std::string_view kEstadoOk = "ok";
constexpr std::string_view kEstadoRechazada = "rechazada: ";

// Shortest text that reads back as the same single-precision value: the
// results are floats, and the statistics carry no more precision than them.
void numero(std::string& salida, float valor) {
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    salida.append(texto, fin);
}

// k is 0-based and printed 1-based; indiceValor picks which of factor f's values scenario k uses.
void columnasFactores(const ConjuntoEscenarios& c, std::uint64_t k, std::string& salida) {
    salida += std::to_string(k + 1);
    for (std::size_t f = 0; f < c.factores.size(); ++f) {
        salida += ',';
        salida += campoCsv(c.factores[f].valores[indiceValor(c, k, f)].texto);
    }
}

std::string cabeceraFactores(const ConjuntoEscenarios& c) {
    std::string salida = "escenario";
    for (const auto& factor : c.factores) salida += ',' + campoCsv(factor.nombre);
    return salida;
}

std::vector<CampoTabla> camposFactores(const ConjuntoEscenarios& c) {
    std::vector<CampoTabla> campos{{"escenario", "integer",
                                    "Número del escenario (combinación de valores de los factores)",
                                    ""}};
    for (const Factor& f : c.factores) {
        // A parameter factor with its catalogue entry is numeric and takes that entry's label and
        // unit, a crop factor is text, and every other factor is described as a soil file.
        if (f.clase == ClaseFactor::Parametro && f.parametro)
            campos.push_back({f.nombre, "number", std::string(f.parametro->etiqueta),
                              std::string(f.parametro->unidad)});
        else if (f.clase == ClaseFactor::Cultivo)
            campos.push_back({f.nombre, "string", "Cultivo", ""});
        else
            campos.push_back({f.nombre, "string", "Archivo de suelo", ""});
    }
    return campos;
}

// Indexed in parallel with kSufijosEstadisticos, in the order cerrarEscenario writes the
// statistics.
const char* const kSignificadoEstadistico[] = {
    "media", "desvío estándar", "mínimo", "percentil 10", "mediana", "percentil 90", "máximo"};

}  // namespace

std::string campoCsv(std::string_view texto) {
    // Only fields holding a comma, quote, CR or LF are quoted, with each inner quote doubled:
    // a"b,c becomes "a""b,c".
    if (texto.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(texto);
    std::string campo = "\"";
    for (const char c : texto) {
        if (c == '"') campo += '"';
        campo += c;
    }
    return campo + '"';
}

std::string cabeceraTemporadas(const ConjuntoEscenarios& c) {
    std::string salida = cabeceraFactores(c) + ",anio,estado";
    for (const auto& r : resultadosTemporada()) salida += ',' + std::string(r.nombre);
    return salida + ",semilla,avisos";
}

std::string cabeceraResumen(const ConjuntoEscenarios& c) {
    std::string salida = cabeceraFactores(c) + ",anios,rechazadas";
    for (const auto& r : resultadosTemporada())
        for (const auto sufijo : kSufijosEstadisticos)
            salida += ',' + std::string(r.nombre) + '_' + std::string(sufijo);
    return salida;
}

void agregarFilaTemporada(const ConjuntoEscenarios& c, std::uint64_t t, const Temporada& temporada,
                          std::string_view motivo, std::string_view avisos, std::string& filas) {
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    columnasFactores(c, t / nAnios, filas);
    filas += ',';
    // With 3 years per scenario, t 7 is scenario 2 (written 3) at year index 1; with no year list
    // the anio field is empty.
    if (!c.anios.empty()) filas += std::to_string(c.anios[t % nAnios]);
    if (temporada.ok()) {
        filas += ',';
        filas += kEstadoOk;
        for (const float valor : temporada.valores) {
            filas += ',';
            numero(filas, valor);
        }
    } else {
        filas += ',';
        filas += campoCsv(std::string(kEstadoRechazada) + std::string(motivo));
        // A refused season leaves one empty field per result, so the semilla and avisos columns
        // stay in place.
        filas.append(kNumResultadosTemporada, ',');
    }
    filas += ',';
    filas += std::to_string(temporada.semilla);
    filas += ',';
    filas += campoCsv(avisos);
    filas += '\n';
}

// The first row belongs to the scenario that holds the slice's first season, even when the slice
// starts mid-scenario.
AcumuladorResumen::AcumuladorResumen(const ConjuntoEscenarios& c, Tramo tramo)
    : c_(c), tramo_(tramo), escenario_(tramo.desde / c.nAniosPorEscenario()) {}

// With 3 years per scenario and a slice from 4 to 8, seasons 4 and 5 close scenario 1, and seasons
// 6 and 7 close scenario 2 at the slice end; t must arrive consecutively.
void AcumuladorResumen::agregar(std::uint64_t t, const Temporada& temporada, std::string& filas) {
    const std::uint64_t nAnios = c_.nAniosPorEscenario();
    ++temporadas_;
    if (temporada.ok())
        for (std::size_t r = 0; r < kNumResultadosTemporada; ++r)
            valores_[r].push_back(temporada.valores[r]);
    // The scenario's last year, or the slice's last season.
    if (t % nAnios == nAnios - 1 || t + 1 == tramo_.hasta) cerrarEscenario(filas);
}

void AcumuladorResumen::cerrarEscenario(std::string& filas) {
    // Every season that ran adds to each result's list, so the first list's size is the count that
    // ran and the rest of temporadas_ were refused.
    const std::size_t ok = valores_[0].size();
    columnasFactores(c_, escenario_, filas);
    filas += ',' + std::to_string(ok) + ',' + std::to_string(temporadas_ - ok);
    for (auto& valores : valores_) {
        const Estadisticos s = calcularEstadisticos(valores);
        for (const double v : {s.media, s.de, s.minimo, s.p10, s.p50, s.p90, s.maximo}) {
            filas += ',';
            // A scenario with no season that ran gets empty statistic fields.
            if (s.n > 0) numero(filas, static_cast<float>(v));
        }
        // Clearing the lists and advancing escenario_ prepare the next scenario's row.
        valores.clear();
    }
    filas += '\n';
    ++escenario_;
    temporadas_ = 0;
}

std::vector<CampoTabla> camposTemporadas(const ConjuntoEscenarios& c) {
    std::vector<CampoTabla> campos = camposFactores(c);
    campos.push_back({"anio", "integer", "Año en que empieza la temporada", ""});
    campos.push_back({"estado", "string",
                      "\"ok\", o \"rechazada: \" y el motivo por el que la temporada no corrió",
                      ""});
    for (const auto& r : resultadosTemporada())
        campos.push_back(
            {std::string(r.nombre), "number", std::string(r.significado), std::string(r.unidad)});
    campos.push_back({"semilla", "integer", "Semilla pseudoaleatoria de la temporada", ""});
    campos.push_back({"avisos", "string",
                      "Avisos de la temporada separados por \"" + std::string(kSeparadorAvisos) +
                          "\" (un cultivo que no se siembra, un llenado de soja fuera de la "
                          "temporada, una temporada de soja sin grano...); vacío cuando no hay",
                      ""});
    return campos;
}

std::vector<CampoTabla> camposResumen(const ConjuntoEscenarios& c) {
    std::vector<CampoTabla> campos = camposFactores(c);
    campos.push_back({"anios", "integer", "Temporadas del escenario que corrieron", ""});
    campos.push_back({"rechazadas", "integer", "Temporadas del escenario rechazadas", ""});
    for (const auto& r : resultadosTemporada())
        for (std::size_t s = 0; s < kSufijosEstadisticos.size(); ++s)
            campos.push_back({std::string(r.nombre) + '_' + std::string(kSufijosEstadisticos[s]),
                              "number",
                              std::string(r.significado) + ": " + kSignificadoEstadistico[s] +
                                  " a través de los años",
                              std::string(r.unidad)});
    return campos;
}

void escribirResumen(const TablaEscenarios& tabla, std::ostream& salida) {
    std::string filas = cabeceraResumen(tabla.conjunto) + '\n';
    AcumuladorResumen acumulador(tabla.conjunto, tabla.tramo);
    for (std::uint64_t i = 0; i < tabla.tramo.tamanio(); ++i) {
        acumulador.agregar(tabla.tramo.desde + i, tabla.temporadas[i], filas);
        // The buffer is written out after each season, so at most one summary row is held at a
        // time.
        salida << filas;
        filas.clear();
    }
    // When the slice is empty the loop never runs, and this writes the header alone.
    salida << filas;
}

}  // namespace pradelia
