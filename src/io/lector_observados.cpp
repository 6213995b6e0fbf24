/*
 * Reads a CSV of observed measurements into Observaciones. analizarObservados drops a UTF-8 BOM,
 * splits the text into lines and skips those holding only separators and blanks. The first
 * remaining line is the header: its separator, ';' or ',', decides how fields are split and
 * whether numbers may use a decimal comma. Every later line goes through Lector::fila. Lector maps
 * header names to slots of kColumnas, validates each row and rejects repeated measurements through
 * vistas_. The first problem throws ErrorFila, which ends the read with a message naming the file,
 * and obs is replaced only when the whole file reads; unknown columns give warnings only.
 */
#include "io/lector_observados.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "io/archivo_entrada.h"
#include "io/lineas.h"
#include "model/catalogos/escenario_parametros.h"

namespace pradelia {

namespace {

// The recognised column names; their positions fix the slots of indice_. "escenario" and "sitio"
// are alternative names for one column.
constexpr std::array<std::string_view, 8> kColumnas = {"anio",  "dia", "fecha",     "variable",
                                                       "valor", "de",  "escenario", "sitio"};
constexpr int kAnioMinimo = 1;
constexpr int kAnioMaximo = 9999;

// Thrown at the first error; the read stops there.
struct ErrorFila {
    std::string mensaje;
};

// Spreadsheets set to Spanish save CSV with ';' between fields and a
// decimal comma; the header line tells which one the file uses.
char separadorDeCabecera(std::string_view cabecera) {
    const auto n = [&](char c) { return std::count(cabecera.begin(), cabecera.end(), c); };
    return n(';') > n(',') ? ';' : ',';
}

// Double quotes group a field, a doubled quote inside them is a literal quote, and separators
// inside quotes stay in the text: a;"b;c";"d""e" gives a, b;c and d"e. There is always at least
// one field, and each is trimmed of spaces and tabs.
std::vector<std::string> campos(std::string_view linea, char separador) {
    std::vector<std::string> salida(1);
    bool comillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (c == '"') {
            if (comillas && i + 1 < linea.size() && linea[i + 1] == '"') {
                salida.back().push_back('"');
                ++i;
            } else {
                comillas = !comillas;
            }
        } else if (c == separador && !comillas) {
            salida.emplace_back();
        } else {
            salida.back().push_back(c);
        }
    }
    for (auto& campo : salida) {
        const auto a = campo.find_first_not_of(" \t");
        const auto b = campo.find_last_not_of(" \t");
        campo = a == std::string::npos ? std::string() : campo.substr(a, b - a + 1);
    }
    return salida;
}

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool bisiesto(int anio) {
    return (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
}

// Day of the year of a YYYY-MM-DD date; 0 when it is no date.
int diaDelAnio(const std::string& texto, int& anio) {
    // Only exactly YYYY-MM-DD with digits passes.
    if (texto.size() != 10 || texto[4] != '-' || texto[7] != '-') return 0;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (texto[i] < '0' || texto[i] > '9') return 0;
    // anio is set before the month and day are checked, so it changes even when 0 is returned.
    anio = std::stoi(texto.substr(0, 4));
    const int mes = std::stoi(texto.substr(5, 2));
    const int dia = std::stoi(texto.substr(8, 2));
    static constexpr int kDiasMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (anio < 1 || mes < 1 || mes > 12 || dia < 1) return 0;
    const int largo = kDiasMes[mes - 1] + (mes == 2 && bisiesto(anio) ? 1 : 0);
    if (dia > largo) return 0;
    int j = dia;
    // Adds the lengths of the earlier months: 2024-03-01 gives 31 + 29 + 1 = 61.
    for (int m = 1; m < mes; ++m) j += kDiasMes[m - 1] + (m == 2 && bisiesto(anio) ? 1 : 0);
    return j;
}

// Call separador, then cabecera once, then fila for each data line.
class Lector {
  public:
    Lector(const std::string& nombre, Observaciones& obs, LecturaObservados& l)
        : nombre_(nombre), obs_(obs), l_(l) {}

    // ';' between fields: numbers may have a decimal comma.
    void separador(char c) { comaDecimal_ = c == ';'; }

    // Unknown names are warned about with the closest known name and then ignored; a known name
    // given twice fails. ancho_ counts every header field, ignored ones included.
    void cabecera(const std::vector<std::string>& nombres) {
        indice_.fill(-1);
        for (std::size_t i = 0; i < nombres.size(); ++i) {
            const auto it = std::find(kColumnas.begin(), kColumnas.end(), nombres[i]);
            if (it == kColumnas.end()) {
                l_.avisos.push_back(nombre_ + ", línea 1: se ignora la columna \"" + nombres[i] +
                                    "\" (¿quiso decir \"" +
                                    nombreMasParecido(nombres[i], kColumnas) + "\"?).");
                continue;
            }
            auto& j = indice_[static_cast<std::size_t>(it - kColumnas.begin())];
            if (j >= 0)
                throw ErrorFila{"línea 1: la columna \"" + nombres[i] + "\" está dos veces"};
            j = static_cast<int>(i);
        }
        // The header needs variable, valor and at least one of dia, fecha or anio; each row must
        // still supply a year.
        for (std::string_view falta : {"variable", "valor"})
            if (columna(falta) < 0)
                throw ErrorFila{"línea 1: falta la columna \"" + std::string(falta) + "\""};
        if (columna("dia") < 0 && columna("fecha") < 0 && columna("anio") < 0)
            throw ErrorFila{"línea 1: faltan las columnas \"anio\" y \"dia\" (o \"fecha\")"};
        if (columna("escenario") >= 0 && columna("sitio") >= 0)
            throw ErrorFila{"línea 1: \"escenario\" y \"sitio\" son la misma columna; dé una sola"};
        ancho_ = nombres.size();
    }

    // Every row must have exactly as many fields as the header.
    void fila(int linea, const std::vector<std::string>& f) {
        linea_ = linea;
        if (f.size() != ancho_)
            throw ErrorFila{"línea " + std::to_string(linea) + ": tiene " +
                            std::to_string(f.size()) + " campos y la cabecera " +
                            std::to_string(ancho_)};
        Observacion o;
        o.linea = linea;
        const std::string& variable = valor(f, "variable");
        const auto v = buscarVariable(variable);
        if (!v) {
            const auto nombres = nombresVariables();
            fallar("variable", "desconocida \"" + variable + "\"; ¿quiso decir \"" +
                                   nombreMasParecido(variable, nombres) + "\"?");
        }
        o.variable = *v;
        o.valor = numero(f, "valor");
        // "de" is optional, and a negative value fails.
        if (const std::string& de = valor(f, "de"); !de.empty()) {
            o.de = numero(f, "de");
            if (*o.de < 0) fallar("de", de + " es negativa; una desviación estándar es 0 o más");
        }
        const std::string& anio = valor(f, "anio");
        if (!anio.empty()) {
            if (!aEntero(anio, o.anio) || o.anio < kAnioMinimo || o.anio > kAnioMaximo)
                fallar("anio", "\"" + anio + "\" no es un año (1 a 9999)");
        }
        const std::string& dia = valor(f, "dia");
        const std::string& fecha = valor(f, "fecha");
        if (!dia.empty() && !fecha.empty()) fallar("fecha", "dé \"dia\" o \"fecha\", no ambos");
        // dia 366 passes the range check but is rejected next, as that day is not simulated.
        if (!dia.empty()) {
            if (!aEntero(dia, o.dia) || o.dia < 1 || o.dia > 366)
                fallar("dia", "\"" + dia + "\" no es un día juliano (1 a 365)");
            if (o.dia == 366) fallar("dia", "el día 366 de un año bisiesto no se simula");
        } else if (!fecha.empty()) {
            // A date fills anioFecha, not anio, so a row may carry both.
            o.dia = diaDelAnio(fecha, o.anioFecha);
            if (o.dia == 0) fallar("fecha", "\"" + fecha + "\" no es una fecha AAAA-MM-DD");
            if (o.dia == 366) fallar("fecha", "el 31 de diciembre de un año bisiesto no se simula");
        }
        if (o.anio == 0 && o.anioFecha == 0)
            fallar(columna("anio") >= 0 ? "anio" : "fecha",
                   "falta el año en que empieza la temporada");
        // Only daily variables need a day; other variables keep dia 0.
        if (o.dia == 0 && esVariableDiaria(o.variable))
            fallar(columna("fecha") >= 0 && columna("dia") < 0 ? "fecha" : "dia",
                   "falta el día de la medición de \"" + variable + "\", una salida diaria");
        const char* campoEscenario = columna("sitio") >= 0 ? "sitio" : "escenario";
        if (const std::string& e = valor(f, campoEscenario); !e.empty()) {
            double numeroEscenario = 0;
            // Read as a number, so a whole value written with a point passes; the cap at 1e15
            // keeps the cast exact.
            if (!aDoble(e, numeroEscenario) || numeroEscenario < 1 ||
                numeroEscenario != std::trunc(numeroEscenario) || numeroEscenario > 1e15)
                fallar(campoEscenario, "\"" + e + "\" no es un número de escenario (1, 2, ...)");
            o.escenario = static_cast<std::uint64_t>(numeroEscenario);
        }
        // A missing scenario counts as 0; vistas_ keeps the first line of each key for the
        // message.
        const auto clave =
            std::make_tuple(o.anio, o.anioFecha, o.dia, o.variable, o.escenario.value_or(0));
        const auto [it, nueva] = vistas_.emplace(clave, linea);
        if (!nueva)
            fallar("variable", "repite la medición de \"" + variable + "\" de la línea " +
                                   std::to_string(it->second) + " (mismo año, día y escenario)");
        obs_.filas.push_back(o);
    }

  private:
    // Every caller passes a name from kColumnas; -1 means the header lacks that column.
    int columna(std::string_view nombre) const {
        const auto it = std::find(kColumnas.begin(), kColumnas.end(), nombre);
        return indice_[static_cast<std::size_t>(it - kColumnas.begin())];
    }
    const std::string& valor(const std::vector<std::string>& f, std::string_view nombre) const {
        // Static, so the reference returned for an absent column stays valid.
        static const std::string kVacio;
        const int i = columna(nombre);
        return i < 0 ? kVacio : f[static_cast<std::size_t>(i)];
    }
    // With ';' between fields, commas become points, so "7,5" reads as 7.5, while "1.234,5"
    // becomes "1.234.5" and fails, hence the hint about thousands separators.
    double numero(const std::vector<std::string>& f, const char* campo) const {
        const std::string& texto = valor(f, campo);
        double x = 0;
        if (texto.empty()) fallar(campo, "falta el valor");
        std::string conPunto = texto;
        if (comaDecimal_) std::replace(conPunto.begin(), conPunto.end(), ',', '.');
        if (!aDoble(conPunto, x))
            fallar(campo, "\"" + texto + "\" no es un número" +
                              (comaDecimal_ ? " (con \";\" entre campos: coma o punto decimal, "
                                              "sin separador de miles)"
                                            : ""));
        return x;
    }
    [[noreturn]] void fallar(std::string_view campo, const std::string& mensaje) const {
        throw ErrorFila{"línea " + std::to_string(linea_) + ", " + std::string(campo) + ": " +
                        mensaje};
    }

    // A reference: the caller's name must outlive the Lector.
    const std::string& nombre_;
    Observaciones& obs_;
    LecturaObservados& l_;
    std::array<int, kColumnas.size()> indice_{};
    std::size_t ancho_ = 0;
    int linea_ = 0;
    bool comaDecimal_ = false;
    // Key (anio, anioFecha, dia, variable, scenario or 0) to the line where it first appeared.
    std::map<std::tuple<int, int, int, std::size_t, std::uint64_t>, int> vistas_;
};

}  // namespace

LecturaObservados analizarObservados(std::string_view texto, const std::string& nombre,
                                     Observaciones& obs) {
    LecturaObservados l;
    Observaciones leidas;
    leidas.archivo = nombre;
    if (texto.substr(0, 3) == "\xEF\xBB\xBF") texto.remove_prefix(3);  // spreadsheets' BOM
    Lector lector(nombre, leidas, l);
    try {
        int linea = 0;
        bool cabecera = true;
        char separador = ',';
        // linea also counts skipped lines, so the messages match the file's own line numbers.
        while (!texto.empty()) {
            const auto fin = texto.find('\n');
            std::string_view renglon = texto.substr(0, fin);
            // A last line with no '\n' is taken whole.
            texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
            ++linea;
            // Drops the '\r' of CRLF line ends.
            if (!renglon.empty() && renglon.back() == '\r') renglon.remove_suffix(1);
            // A line of separators only is a row a spreadsheet left empty.
            if (renglon.find_first_not_of(" \t,;") == std::string_view::npos) continue;
            if (cabecera) {
                separador = separadorDeCabecera(renglon);
                lector.separador(separador);
                lector.cabecera(campos(renglon, separador));
                cabecera = false;
            } else {
                lector.fila(linea, campos(renglon, separador));
            }
        }
        if (cabecera) throw ErrorFila{"está vacío: falta la cabecera"};
        if (leidas.filas.empty()) throw ErrorFila{"no tiene observaciones"};
    } catch (const ErrorFila& e) {
        // A message that ends in a question, as the suggestions do, gets no closing period.
        l.error = nombre + ", " + e.mensaje + (e.mensaje.ends_with('?') ? "" : ".");
        return l;
    }
    // Reached only when every line read, so obs is never left half filled.
    obs = std::move(leidas);
    return l;
}

LecturaObservados leerObservados(const std::filesystem::path& archivo, Observaciones& obs) {
    const ArchivoEntrada entrada = cargarArchivoEntrada(archivo);
    LecturaObservados l;
    if (entrada.estado == ArchivoEntrada::Estado::NoSeAbre) {
        l.error = "No se puede abrir el archivo de observaciones " + archivo.string() + ".";
        return l;
    }
    if (entrada.estado == ArchivoEntrada::Estado::Rechazado) {
        l.error = archivo.string() + ": " + entrada.motivo;
        return l;
    }
    // Any problem problemaDeTexto reports stops the read before parsing.
    if (std::string problema = problemaDeTexto(entrada.texto); !problema.empty()) {
        l.error = archivo.string() + ": " + problema;
        return l;
    }
    return analizarObservados(entrada.texto, archivo.string(), obs);
}

}  // namespace pradelia
