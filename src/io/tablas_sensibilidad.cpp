/*
 * Writes and reads back the tables of a sensitivity study. Each row of muestras.csv is built by
 * inicioFila (point, its place in the design via lugarEnDiseno, year, factor values) followed by
 * the results. generarMuestras streams those rows into the lot of escribirTablasSensibilidad,
 * which adds indices.csv and the schema sidecars. leerMuestrasParte rebuilds the same row start
 * for every line it reads and compares the text. Both directions share the layout of r.valores:
 * result, then point, then year.
 */
#include "io/tablas_sensibilidad.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "io/archivo_entrada.h"
#include "io/lote_escritura.h"
#include "io/texto_clima.h"

namespace pradelia {

namespace {

// std::to_chars without a precision writes the shortest text that reads back to the same value,
// which is what lets leerMuestrasParte compare a row's text with the one rebuilt here.
template <typename T>
void numero(std::string& salida, T valor) {
    char texto[32];
    salida.append(texto, std::to_chars(texto, texto + sizeof texto, valor).ptr);
}

// Column order must match inicioFila followed by the results, camposMuestras, and the column count
// that leerMuestrasParte expects.
std::string cabecera(const DisenoCorrido& d) {
    std::string t = "punto,grupo,paso,anio";
    for (const auto& f : d.estudio.factores) t += "," + f.nombre;
    for (const std::size_t r : d.estudio.resultados)
        t += "," + std::string(resultadosTemporada()[r].nombre);
    return t + "\n";
}

// Where point p sits in the design: its base row or trajectory (1-based) and
// its role: A, B or the factor taken from B (Sobol); inicio or the factor
// the step moved (Morris).
void lugarEnDiseno(const DisenoCorrido& d, std::size_t p, std::string& salida) {
    const EstudioSensibilidad& e = d.estudio;
    const std::size_t k = e.factores.size();
    if (e.metodo == MetodoSensibilidad::Sobol) {
        // Each base row spans porBase points: rol 0 is A, rol 1 is B, and rol r ≥ 2 is factor r -
        // 2. With porBase 5, p = 7 gives group 2 and rol 2, the first factor.
        const std::size_t porBase = filasPorBaseSobol(k), rol = p % porBase;
        numero(salida, p / porBase + 1);
        salida += rol == 0 ? ",A" : rol == 1 ? ",B" : "," + e.factores[rol - 2].nombre;
        return;
    }
    // A Morris trajectory holds k + 1 points: its start and one point per step. With k = 2, p = 4
    // falls in trajectory 2 (t = 1) at step 1, whose factor factorDelPaso picks from the unit
    // design.
    const std::size_t t = p / (k + 1), paso = p % (k + 1);
    numero(salida, t + 1);
    salida +=
        paso == 0 ? ",inicio" : "," + e.factores[factorDelPaso(d.unitario, k, t, paso)].nombre;
}

// The row of point p in year a up to (and without) its results.
void inicioFila(const DisenoCorrido& d, std::size_t p, std::size_t a, std::string& salida) {
    const std::size_t k = d.estudio.factores.size();
    numero(salida, p + 1);
    salida += ',';
    lugarEnDiseno(d, p, salida);
    salida += ',';
    // A one-year weather table writes year 0, the value leerMuestrasParte expects when d.anios is
    // empty.
    if (d.anios.empty())
        salida += '0';
    else
        numero(salida, d.anios[a]);
    for (std::size_t f = 0; f < k; ++f) {
        salida += ',';
        numero(salida, d.puntos.valores[p * k + f]);
    }
}

}  // namespace

std::string generarMuestras(const DisenoCorrido& d, const ResultadosSensibilidad& r,
                            std::size_t desde, std::size_t hasta,
                            const std::function<std::string(const std::string&)>& escribir) {
    std::string t = cabecera(d);
    const std::size_t nRes = d.estudio.resultados.size();
    // Each point's rows, one per year, are handed to escribir together and the buffer is then
    // cleared, so at most one point's text is held at a time.
    for (std::size_t p = desde; p < hasta; ++p) {
        for (std::size_t a = 0; a < r.nAnios; ++a) {
            inicioFila(d, p, a, t);
            for (std::size_t i = 0; i < nRes; ++i) {
                t += ',';
                // With nPuntos 10 and nAnios 3, result 1 of point 2 in year 0 sits at (1·10 + 2)·3
                // + 0 = 36.
                numero(t, r.valores[(i * r.nPuntos + p) * r.nAnios + a]);
            }
            t += '\n';
        }
        if (std::string error = escribir(t); !error.empty()) return error;
        t.clear();
    }
    // After the loop t is empty unless no point was written. In that case it holds only the
    // header, so an empty range still yields a header-only table.
    return t.empty() ? std::string() : escribir(t);
}

std::string escribirTablasSensibilidad(LoteEscritura& lote, const std::filesystem::path& directorio,
                                       const DisenoCorrido& d, const ResultadosSensibilidad& r,
                                       std::size_t desde, std::size_t hasta,
                                       const std::vector<FilaIndice>* filas,
                                       const EsquemaTabla& procedencia) {
    const std::filesystem::path muestras = directorio / "muestras.csv";
    std::size_t flujo = 0;
    // The samples go to a stream of the lot rather than a whole text, since their size grows with
    // points times years.
    if (std::string error = lote.abrir(muestras, flujo); !error.empty()) return error;
    if (std::string error = generarMuestras(
            d, r, desde, hasta, [&](const std::string& t) { return lote.escribir(flujo, t); });
        !error.empty())
        return error;
    // The sidecars keep the other fields of procedencia and swap only the column list.
    EsquemaTabla esquema = procedencia;
    esquema.campos = camposMuestras(d);
    if (std::string error = lote.agregar(archivoEsquema(muestras), generarEsquemaTabla(esquema));
        !error.empty())
        return error;
    if (filas) {
        const std::filesystem::path indices = directorio / "indices.csv";
        if (std::string error = lote.agregar(indices, textoIndices(*filas)); !error.empty())
            return error;
        esquema.campos = camposIndices();
        if (std::string error = lote.agregar(archivoEsquema(indices), generarEsquemaTabla(esquema));
            !error.empty())
            return error;
    }
    return {};
}

// The same names escribirTablasSensibilidad adds to the lot, with conIndices matching whether
// filas is given.
std::vector<std::string> tablasSensibilidad(bool conIndices) {
    if (conIndices) return {"muestras.csv", "indices.csv"};
    return {"muestras.csv"};
}

// Each entry gives name, type, meaning and unit, in the order cabecera writes the columns.
std::vector<CampoTabla> camposMuestras(const DisenoCorrido& d) {
    const bool sobol = d.estudio.metodo == MetodoSensibilidad::Sobol;
    std::vector<CampoTabla> campos{
        {"punto", "integer", "Número del punto evaluado del diseño", ""},
        {"grupo", "integer",
         sobol ? "Fila base del diseño de Saltelli a la que pertenece el punto"
               : "Trayectoria del diseño de Morris a la que pertenece el punto",
         ""},
        {"paso", "string",
         sobol ? "Papel del punto: A, B, o el factor que toma su valor de B"
               : "Papel del punto: inicio de la trayectoria, o el factor que movió el paso",
         ""},
        {"anio", "integer", "Año en que empieza la temporada (0: clima de un solo año)", ""}};
    // A factor tied to a parameter takes that parameter's label and unit; one without a parameter
    // keeps its own name as meaning and no unit.
    for (const FactorSensibilidad& f : d.estudio.factores)
        campos.push_back({f.nombre, "number",
                          f.parametro ? std::string(f.parametro->etiqueta) : f.nombre,
                          f.parametro ? std::string(f.parametro->unidad) : ""});
    for (const std::size_t i : d.estudio.resultados) {
        const ResultadoTemporadaDef& r = resultadosTemporada()[i];
        campos.push_back(
            {std::string(r.nombre), "number", std::string(r.significado), std::string(r.unidad)});
    }
    return campos;
}

std::vector<CampoTabla> camposIndices() {
    // The value's unit changes from row to row with the index: its unit
    // says so, where "-" would call it a number without one.
    const std::string porFila = "según el índice";
    const std::string unidadIndice =
        "; S1, ST y suma_S1 son fracciones de la varianza; mu, mu_estrella y sigma están en la "
        "unidad del resultado por todo el rango del factor";
    return {
        {"metodo", "string", "Método del estudio: morris o sobol", ""},
        {"resultado", "string", "Resultado de temporada analizado (columna de muestras.csv)", ""},
        {"factor", "string", "Factor del índice; vacío en suma_S1", ""},
        {"indice", "string", "Índice: S1, ST, suma_S1 (Sobol); mu, mu_estrella, sigma (Morris)",
         ""},
        {"anio", "string",
         "Año del índice, \"todos\" para el de la media de los años, o \"entre-anios\" para la "
         "media de los índices de cada año",
         ""},
        {"valor", "number", "Valor del índice" + unidadIndice, porFila},
        {"inferior", "number",
         "Límite inferior del intervalo de confianza bootstrap (entre años: el percentil 10)" +
             unidadIndice,
         porFila},
        {"superior", "number",
         "Límite superior del intervalo de confianza bootstrap (entre años: el percentil 90)" +
             unidadIndice,
         porFila},
    };
}

std::string textoIndices(const std::vector<FilaIndice>& filas) {
    std::string t = "metodo,resultado,factor,indice,anio,valor,inferior,superior\n";
    // Fields are joined as given; inferior and superior are left empty when the row has no
    // interval.
    for (const auto& f : filas) {
        t += f.metodo + "," + f.resultado + "," + f.factor + "," + f.indice + "," + f.anio + ",";
        numero(t, f.valor);
        t += ',';
        if (f.conIntervalo) numero(t, f.inferior);
        t += ',';
        if (f.conIntervalo) numero(t, f.superior);
        t += '\n';
    }
    return t;
}

std::string leerMuestrasParte(const std::filesystem::path& archivo, const DisenoCorrido& d,
                              ResultadosSensibilidad& r, std::vector<char>& leidos) {
    // A FIFO would block the open, a directory would read as empty. A part
    // holds as many rows as its seasons: it is read a line at a time.
    if (const std::string motivo = motivoNoEsArchivoComun(archivo); !motivo.empty())
        return archivo.string() + ": " + motivo + ".";
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) return "No se pudo abrir el archivo " + archivo.string() + ".";
    const std::size_t nRes = d.estudio.resultados.size();
    const std::size_t nColumnas = 4 + d.estudio.factores.size() + nRes;
    std::size_t linea = 0;
    const auto fallo = [&](const std::string& motivo) {
        return archivo.string() + ":" + std::to_string(linea) + ": " + motivo;
    };
    std::string esperado, texto;
    // One flag per point and year, to catch a row seen twice and a point missing some of its
    // years.
    std::vector<char> vistos(r.nPuntos * r.nAnios, 0);
    while (std::getline(entrada, texto)) {
        ++linea;
        // A table cut short (a full disk, a killed copy) may end in a row
        // that still parses, with a shorter number: only whole lines count.
        if (entrada.eof()) return fallo("la fila está cortada (no termina en fin de línea).");
        if (!texto.empty() && texto.back() == '\r') texto.pop_back();
        const std::string_view fila(texto);
        if (linea == 1) {
            // The header must match this design's text exactly, with factor and result names in
            // order.
            if (std::string(fila) + "\n" != cabecera(d))
                return fallo(
                    "las columnas no son las de este estudio (otro archivo de "
                    "sensibilidad, o sus factores o resultados cambiaron).");
            continue;
        }
        const auto campos = separar(fila, ',');
        if (campos.size() != nColumnas)
            return fallo("se esperaban " + std::to_string(nColumnas) + " campos.");
        std::size_t punto = 0;
        const auto [finPunto, errPunto] =
            std::from_chars(campos[0].data(), campos[0].data() + campos[0].size(), punto);
        // Any other defect in punto, such as trailing characters, shows up in the comparison with
        // the rebuilt row start below.
        if (errPunto != std::errc() || punto < 1 || punto > r.nPuntos)
            return fallo("punto \"" + std::string(campos[0]) + "\" fuera del diseño.");
        const std::size_t p = punto - 1;
        std::size_t a = 0;
        if (!d.anios.empty()) {
            int anio = 0;
            // A year that does not parse stays 0 and must still be found in d.anios; the row
            // comparison below also checks its text.
            std::from_chars(campos[3].data(), campos[3].data() + campos[3].size(), anio);
            while (a < d.anios.size() && d.anios[a] != anio) ++a;
            if (a == d.anios.size())
                return fallo("el año \"" + std::string(campos[3]) + "\" no es de este estudio.");
        }
        esperado.clear();
        inicioFila(d, p, a, esperado);
        // The row's start runs to the end of the last factor field. Comparing it with what
        // inicioFila writes checks group, step, year and every factor value at once.
        const std::size_t largoInicio = static_cast<std::size_t>(
            campos[4 + d.estudio.factores.size() - 1].end() - fila.begin());
        if (fila.substr(0, largoInicio) != esperado)
            return fallo("el punto " + std::to_string(punto) +
                         " no coincide con el diseño de este archivo (otra semilla, otros "
                         "rangos u otro método).");
        if (vistos[p * r.nAnios + a])
            return fallo("el punto " + std::to_string(punto) + " del año " +
                         std::string(campos[3]) + " está repetido.");
        vistos[p * r.nAnios + a] = 1;
        for (std::size_t i = 0; i < nRes; ++i) {
            const auto c = campos[4 + d.estudio.factores.size() + i];
            float v = 0;
            // The whole field must parse as a float, so "1.5x" or an empty field is refused.
            const auto [finV, errV] = std::from_chars(c.data(), c.data() + c.size(), v);
            // nan or inf would turn every index into 0 or nan without a word.
            if (errV != std::errc() || finV != c.data() + c.size() || !std::isfinite(v))
                return fallo(std::string(resultadosTemporada()[d.estudio.resultados[i]].nombre) +
                             ": \"" + std::string(c) + "\" no es un número finito.");
            r.valores[(i * r.nPuntos + p) * r.nAnios + a] = v;
        }
    }
    // getline ends the loop on end of file as well as on a read error; only bad() tells a failed
    // read.
    if (entrada.bad()) return "No se pudo leer el archivo " + archivo.string() + ".";
    for (std::size_t p = 0; p < r.nPuntos; ++p) {
        std::size_t anios = 0;
        for (std::size_t a = 0; a < r.nAnios; ++a) anios += vistos[p * r.nAnios + a];
        // A point with no rows belongs to another part and is left for it.
        if (anios == 0) continue;
        if (anios != r.nAnios)
            return archivo.string() + ": al punto " + std::to_string(p + 1) + " le faltan años.";
        // leidos is shared across every part read into r, so a point found in two parts is
        // refused.
        if (leidos[p])
            return archivo.string() + ": el punto " + std::to_string(p + 1) +
                   " ya estaba en otra parte.";
        leidos[p] = 1;
    }
    return {};
}

}  // namespace pradelia
