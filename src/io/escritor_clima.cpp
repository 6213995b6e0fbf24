/*
 * Renders a season's weather table as the text of a weather.dat: five header lines, then one line
 * per record with day, radiation, maximum and minimum temperature and rain. Every header line
 * passes through linea, which trims it to a length the reader accepts and turns line breaks into
 * spaces, so a long or multi-line source name cannot add or split lines.
 */
#include "io/escritor_clima.h"

#include "io/formato_numeros.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

// The reader takes header lines shorter than 256 characters.
constexpr std::size_t kLargoEncabezado = 250;

std::string linea(std::string texto) {
    if (texto.size() > kLargoEncabezado) texto.resize(kLargoEncabezado);
    for (char& c : texto)
        if (c == '\n' || c == '\r') c = ' ';
    return texto + '\n';
}

}  // namespace

std::string generarWeatherDat(const TablaClima& tabla, const std::string& fuente, int anio,
                              int diaIni, int diaFin) {
    // A season crosses the year end unless diaIni comes before diaFin, and equal days count as
    // crossing. For anio 2020, diaIni 300 and diaFin 120 the title reads temporada 2020/2021 and
    // the third line reads dias 300-365 del anio 2020, dias 1-299 del anio 2021.
    const bool cruza = !(diaIni < diaFin);
    const std::string dias =
        "dias julianos " + std::to_string(diaIni) + " a " + std::to_string(diaFin);
    std::string texto;
    texto.reserve(48 * kDiasAnio + 1024);
    if (anio == 0) {  // an undated weather.dat, copied as it is
        texto += linea("Pradelia weather.dat - temporada de " + dias +
                       " (365 registros, registro k = dia juliano k)");
        texto += linea("# fuente: " + fuente);
        texto += linea("# registros del weather.dat de origen, en su orden");
    } else {
        const std::string siguiente = std::to_string(anio + 1);
        texto += linea("Pradelia weather.dat - temporada " + std::to_string(anio) +
                       (cruza ? "/" + siguiente : std::string()) + ", " + dias +
                       " (365 registros, registro k = dia juliano k)");
        texto += linea("# fuente: " + fuente);
        const std::string resto =
            "; sin el dia 366 de los bisiestos; fuera de la temporada, 0 si falta";
        texto += linea(cruza ? "# dias " + std::to_string(diaIni) + "-365 del anio " +
                                   std::to_string(anio) + ", dias 1-" + std::to_string(diaIni - 1) +
                                   " del anio " + siguiente + resto
                             : "# dias 1-365 del anio " + std::to_string(anio) + resto);
    }
    texto += linea("# columnas: dia  radiacion(MJ/m2)  tmax(C)  tmin(C)  lluvia(mm)");
    texto += linea("dia   rad   tmax  tmin   pp");
    // Records run from 1 up to nRegistros or kRegistrosClima, whichever is smaller.
    for (int k = 1; k <= tabla.nRegistros && k <= kRegistrosClima; ++k) {
        const RegistroClima& r = tabla.dias[k];
        texto += std::to_string(r.dia);
        for (float valor : {r.rad, r.tmax, r.tmin, r.pp}) {
            texto += ' ';
            texto += formatoExacto(valor);
        }
        texto += '\n';
    }
    return texto;
}

}  // namespace pradelia
