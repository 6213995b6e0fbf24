#include "io/lector_clima.h"

#include <algorithm>
#include <iterator>

#include "io/archivo_entrada.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

constexpr int kLineasEncabezado = 5;
constexpr int kCamposRegistro = 5;
constexpr std::size_t kLargoLinea = 255;  // characters a header line may hold

// Walks the bytes as the C++ stream reader does: header lines, then fields
// separated by white space; counts lines for the messages.
class Cursor {
  public:
    explicit Cursor(std::string_view texto) : texto_(sinMarcaUtf8(texto)) {}

    // A header line of at most 255 characters (a longer one fails, as does
    // the end of the text before any character).
    bool saltarLinea() {
        if (pos_ >= texto_.size()) return false;
        const std::size_t fin = texto_.find('\n', pos_);
        const std::size_t largo = (fin == std::string_view::npos ? texto_.size() : fin) - pos_;
        if (largo > kLargoLinea) return false;
        pos_ = fin == std::string_view::npos ? texto_.size() : fin + 1;
        ++linea_;
        return true;
    }

    // The next field, or an empty view at the end of the text; linea
    // receives the line it sits on.
    std::string_view campo(int& linea) {
        while (pos_ < texto_.size() && esBlanco(texto_[pos_])) {
            if (texto_[pos_] == '\n') ++linea_;
            ++pos_;
        }
        const std::size_t inicio = pos_;
        while (pos_ < texto_.size() && !esBlanco(texto_[pos_])) ++pos_;
        linea = linea_;
        return texto_.substr(inicio, pos_ - inicio);
    }

  private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    int linea_ = 1;
};

// The last Julian day the season reads (its weather runs through diaFin).
int ultimoDiaNecesario(int diaIni, int diaFin) {
    return diaIni < diaFin ? diaFin : kDiasAnio;
}

// Every position back to zeros (what an unread table holds).
void vaciar(TablaClima& tabla) {
    std::fill(std::begin(tabla.dias), std::end(tabla.dias), RegistroClima{});
    tabla.nRegistros = 0;
}

}  // namespace

Lectura leerClima(const std::filesystem::path& archivo, TablaClima& tabla, int diaIni, int diaFin) {
    vaciar(tabla);
    ArchivoEntrada cargado = cargarArchivoEntrada(archivo);
    Lectura lectura;
    if (cargado.estado == ArchivoEntrada::Estado::NoSeAbre) {
        lectura.error = "No se pudo abrir el archivo weather.dat (" + archivo.string() + ").";
        return lectura;
    }
    if (cargado.estado == ArchivoEntrada::Estado::Rechazado) {
        lectura.error = "weather.dat (" + archivo.string() + ") " + cargado.motivo + ".";
        return lectura;
    }
    return leerClimaDeTexto(cargado.texto, tabla, diaIni, diaFin);
}

Lectura leerClimaDeTexto(const std::string& texto, TablaClima& tabla, int diaIni, int diaFin) {
    const std::string nombre = "weather.dat";
    int lineaIlegible = 0;
    Lectura lectura = leerTextoClima(texto, nombre, tabla, lineaIlegible);
    if (lectura.ok())
        lectura.error = verificarTemporada(tabla, lineaIlegible, nombre, diaIni, diaFin);
    return lectura;
}

Lectura leerTextoClima(std::string_view texto, const std::string& nombre, TablaClima& tabla,
                       int& lineaIlegible) {
    Lectura lectura;
    vaciar(tabla);
    lineaIlegible = 0;
    if (const std::string problema = problemaDeTexto(texto); !problema.empty()) {
        lectura.error = nombre + " " + problema + ".";
        return lectura;
    }
    Cursor cursor(texto);
    for (int i = 0; i < kLineasEncabezado; ++i) {
        if (!cursor.saltarLinea()) {
            lectura.error =
                nombre + ": el encabezado debe tener 5 líneas de menos de 256 caracteres.";
            return lectura;
        }
    }
    int n = 0;
    int diasInvertidos = 0;  // tmin above tmax
    int primeraLineaInvertida = 0;
    while (true) {
        std::string_view campos[kCamposRegistro];
        int lineas[kCamposRegistro] = {};
        int leidos = 0;
        while (leidos < kCamposRegistro && !(campos[leidos] = cursor.campo(lineas[leidos])).empty())
            ++leidos;
        if (leidos == 0) break;
        RegistroClima r;
        const bool completo = leidos == kCamposRegistro && enteroDe(campos[0], r.dia) &&
                              realDe(campos[1], r.rad) && realDe(campos[2], r.tmax) &&
                              realDe(campos[3], r.tmin) && realDe(campos[4], r.pp);
        if (!completo) {
            // A decimal comma ("12,5") is a whole file written for another
            // locale, not one bad record: refused, saying how to write it.
            for (int k = 1; k < leidos; ++k) {
                const auto coma = campos[k].find(',');
                if (coma == std::string_view::npos) continue;
                std::string conPunto(campos[k]);
                conPunto[coma] = '.';
                float valor;
                if (!realDe(conPunto, valor)) continue;
                vaciar(tabla);
                lectura.error = nombre + ", línea " + std::to_string(lineas[k]) + ": \"" +
                                std::string(campos[k]) + "\" lleva coma decimal; los números de " +
                                nombre + " se escriben con punto (" + conPunto + ").";
                return lectura;
            }
            lineaIlegible = lineas[0];
            lectura.avisos.push_back(nombre + ": el registro " + std::to_string(n + 1) +
                                     " (línea " + std::to_string(lineaIlegible) +
                                     ") no se pudo leer; se ignora desde ahí.");
            break;
        }
        if (n == kRegistrosClima) {
            lectura.avisos.push_back(nombre +
                                     ": tiene más de 365 registros; se ignoran los siguientes.");
            break;
        }
        const float valores[4] = {r.rad, r.tmax, r.tmin, r.pp};
        for (int k = 0; k < 4; ++k) {
            if (dentroDeRango(k, valores[k])) continue;
            const std::string fuera = fueraDeRango(k, valores[k]);
            vaciar(tabla);
            lectura.error = nombre + ", línea " + std::to_string(lineas[0]) + ", " + fuera + ".";
            return lectura;
        }
        if (r.tmin > r.tmax && diasInvertidos++ == 0) primeraLineaInvertida = lineas[0];
        tabla.dias[++n] = r;
    }
    // Stations do record such days (a front passing at night): kept as read.
    if (diasInvertidos > 0)
        lectura.avisos.push_back(
            nombre + ": " +
            (diasInvertidos == 1 ? std::string("1 registro tiene")
                                 : std::to_string(diasInvertidos) + " registros tienen") +
            " la mínima por encima de la máxima (línea " + std::to_string(primeraLineaInvertida) +
            (diasInvertidos == 1 ? "" : " la primera") + "); se usan como están.");
    tabla.nRegistros = n;
    if (n == 0) lectura.error = nombre + ": no contiene ningún registro de clima.";
    return lectura;
}

std::string verificarTemporada(const TablaClima& tabla, int lineaIlegible,
                               const std::string& nombre, int diaIni, int diaFin) {
    // The season's days in order run from diaIni; the first one past the
    // last record is the first missing.
    const int falta = std::max(tabla.nRegistros + 1, diaIni);
    if (falta > ultimoDiaNecesario(diaIni, diaFin)) return {};
    std::string mensaje = nombre + ": falta el registro del día juliano " + std::to_string(falta) +
                          ", que la temporada necesita";
    if (lineaIlegible > 0)
        mensaje += ": el registro de la línea " + std::to_string(lineaIlegible) +
                   " no se pudo leer y la lectura terminó allí.";
    else
        mensaje += " (el archivo tiene " + std::to_string(tabla.nRegistros) + " registros).";
    return mensaje;
}

}  // namespace pradelia
