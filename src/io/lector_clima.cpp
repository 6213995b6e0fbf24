#include "io/lector_clima.h"

#include <algorithm>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

#include "io/archivo_entrada.h"
#include "io/lineas.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

constexpr int kLineasEncabezado = 5;

// The latest Julian day the season reads (its weather runs through diaFin).
int ultimoDiaNecesario(int diaIni, int diaFin) {
    return diaIni < diaFin ? diaFin : kDiasAnio;
}

// Physical bounds of a day's weather; a value outside them is a typing or
// unit error, and would drive the model to overflow.
// Fields 2..5 of a record, in file order.
struct RangoClima {
    const char* campo;
    float minimo, maximo;
    const char* unidad;
};
constexpr RangoClima kRangos[4] = {
    {"radiación", 0, 50, "MJ/m²"},
    {"temperatura máxima", -60, 60, "°C"},
    {"temperatura mínima", -60, 60, "°C"},
    {"lluvia", 0, 1000, "mm"},
};

std::string numero(float v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << v;
    return s.str();
}

// Where the next record starts, as a byte offset (the end when none is left).
std::size_t inicioDelRegistro(std::istringstream& entrada, const std::string& texto) {
    entrada >> std::ws;
    const auto pos = entrada.tellg();
    return pos < 0 ? texto.size() : static_cast<std::size_t>(pos);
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
    Lectura lectura;
    vaciar(tabla);
    if (const std::string problema = problemaDeTexto(texto); !problema.empty()) {
        lectura.error = "weather.dat " + problema + ".";
        return lectura;
    }
    std::istringstream entrada(texto);
    if (!saltarEncabezado(entrada, kLineasEncabezado)) {
        lectura.error =
            "weather.dat: el encabezado debe tener 5 líneas de menos de 256 caracteres.";
        return lectura;
    }
    std::string campos[5];
    int n = 0;
    int diasInvertidos = 0;  // tmin above tmax
    int primeraLineaInvertida = 0;
    while (true) {
        const std::size_t inicio = inicioDelRegistro(entrada, texto);
        int leidos = 0;
        while (leidos < 5 && entrada >> campos[leidos]) ++leidos;
        if (leidos == 0) break;
        RegistroClima r;
        const bool completo = leidos == 5 && aEntero(campos[0], r.dia) && aReal(campos[1], r.rad) &&
                              aReal(campos[2], r.tmax) && aReal(campos[3], r.tmin) &&
                              aReal(campos[4], r.pp);
        if (!completo) {
            lectura.avisos.push_back("weather.dat: el registro " + std::to_string(n + 1) +
                                     " (línea " + std::to_string(lineaDe(texto, inicio)) +
                                     ") no se pudo leer; se ignora desde ahí.");
            break;
        }
        if (n == kRegistrosClima) {
            lectura.avisos.push_back(
                "weather.dat: tiene más de 365 registros; se ignoran los siguientes.");
            break;
        }
        const float valores[4] = {r.rad, r.tmax, r.tmin, r.pp};
        for (int k = 0; k < 4; ++k) {
            const RangoClima& rango = kRangos[k];
            const float v = valores[k];
            if (v < rango.minimo || v > rango.maximo) {
                vaciar(tabla);
                lectura.error = "weather.dat, línea " + std::to_string(lineaDe(texto, inicio)) +
                                ", " + rango.campo + ": " + numero(v) +
                                " está fuera del rango de " + numero(rango.minimo) + " a " +
                                numero(rango.maximo) + " " + rango.unidad + ".";
                return lectura;
            }
        }
        if (r.tmin > r.tmax && diasInvertidos++ == 0)
            primeraLineaInvertida = lineaDe(texto, inicio);
        tabla.dias[++n] = r;
    }
    // Stations do record such days (a front passing at night): kept as read.
    if (diasInvertidos > 0)
        lectura.avisos.push_back(
            "weather.dat: " +
            (diasInvertidos == 1 ? std::string("1 registro tiene")
                                 : std::to_string(diasInvertidos) + " registros tienen") +
            " la mínima por encima de la máxima (línea " + std::to_string(primeraLineaInvertida) +
            (diasInvertidos == 1 ? "" : " la primera") + "); se usan como están.");
    tabla.nRegistros = n;
    if (n == 0) {
        lectura.error = "weather.dat: no contiene ningún registro de clima.";
        return lectura;
    }
    if (n < ultimoDiaNecesario(diaIni, diaFin))
        lectura.avisos.push_back("weather.dat: tiene " + std::to_string(n) +
                                 " registros; los días de la temporada sin registro valen 0.");
    return lectura;
}

}  // namespace pradelia
