#include "io/lector_clima.h"

#include <fstream>
#include <string>

#include "io/lineas.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

constexpr int kLineasEncabezado = 5;

// The latest Julian day the season reads (its weather runs through diaFin).
int ultimoDiaNecesario(int diaIni, int diaFin) { return diaIni < diaFin ? diaFin : kDiasAnio; }

}  // namespace

Lectura leerClima(const std::filesystem::path& archivo, TablaClima& tabla, int diaIni,
                  int diaFin) {
    Lectura lectura;
    tabla = TablaClima{};
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) {
        lectura.error = "No se pudo abrir el archivo weather.dat (" + archivo.string() + ").";
        return lectura;
    }
    if (!saltarEncabezado(entrada, kLineasEncabezado)) {
        lectura.error = "weather.dat: el encabezado debe tener 5 líneas de menos de 256 caracteres.";
        return lectura;
    }
    std::string campos[5];
    int n = 0;
    while (true) {
        int leidos = 0;
        while (leidos < 5 && entrada >> campos[leidos]) ++leidos;
        if (leidos == 0) break;
        RegistroClima r;
        const bool completo = leidos == 5 && aEntero(campos[0], r.dia) && aReal(campos[1], r.rad) &&
                              aReal(campos[2], r.tmax) && aReal(campos[3], r.tmin) &&
                              aReal(campos[4], r.pp);
        if (!completo) {
            lectura.avisos.push_back("weather.dat: el registro " + std::to_string(n + 1) +
                                     " no se pudo leer; se ignora desde ahí.");
            break;
        }
        if (n == kRegistrosClima) {
            lectura.avisos.push_back("weather.dat: tiene más de 365 registros; se ignoran los siguientes.");
            break;
        }
        tabla.dias[++n] = r;
    }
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
