#include "io/escritor_salida.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "io/escritura_atomica.h"  // aWindows1252
#include "io/formato_numeros.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/catalogos/catalogo_salidas.h"
#include "model/clima/modificacion_clima.h"

namespace pradelia {

namespace {

// A fixed text of the report, turned into Windows-1252 bytes when the program
// is compiled (one byte for each accented letter of the UTF-8 source).
template <std::size_t N>
struct Texto1252 {
    char bytes[N] = {};
    std::size_t n = 0;
    consteval Texto1252(const char (&utf8)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if ((c == 0xC2 || c == 0xC3) && i + 2 < N) {
                const auto sigue = static_cast<unsigned char>(utf8[++i]);
                bytes[n++] = static_cast<char>(((c & 0x03) << 6) | (sigue & 0x3F));
            } else {
                bytes[n++] = utf8[i];
            }
        }
    }
    constexpr std::string_view vista() const { return {bytes, n}; }
};

// The report's title and the first column, which holds the day itself.
constexpr Texto1252 kInicioEncabezado{
    "<html><br><b> Evolución diaria de las variables de salida del Pradelia </b> "
    "<br><br><table border=1>\n"
    "<tr><td><b>Día Cálculo"};

// The markup before each column title 2..23 (titles from the output catalogue).
constexpr std::string_view kAntesTitulo[kColumnasReporte + 1] = {
    {},
    {},
    "</td><td><b>",
    "</td> <td><b>",
    "</td>   <td> <b>",
    "</td> <td> <b>",
    "</td>   <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td><td> <b>",
    "</td> <td> <b>",
    "</td><td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
    "</td><td> <b>",
    "</td><td> <b>",
    "</td> <td> <b>",
    "</td> <td> <b>",
};
constexpr std::string_view kFinEncabezado = "</td> </tr>  \n";

// The heading row in Windows-1252, built once from the output catalogue.
const std::string& encabezado() {
    static const std::string texto = [] {
        std::string utf8;
        for (int k = 2; k <= kColumnasReporte; ++k) {
            utf8 += kAntesTitulo[k];
            utf8 += salidaEnColumna(k)->columnaReporte;
        }
        utf8 += kFinEncabezado;
        return std::string(kInicioEncabezado.vista()) + aWindows1252(utf8);
    }();
    return texto;
}

// The footer label of a run parameter in Windows-1252, from the parameter catalogue.
struct EtiquetasPie {
    std::string cultivo, siembra, densidad, espaciamiento, inicioGramon, diaFin, sinGrilla,
        radioInicial, escala, biomasaAerea, biomasaSubt;
};

const EtiquetasPie& etiquetasPie() {
    static const EtiquetasPie etiquetas = [] {
        const auto de = [](const char* campo) {
            return aWindows1252(parametroPorCampo(campo)->etiquetaReporte);
        };
        return EtiquetasPie{de("cultivo"),
                            de("fechaSiembra"),
                            de("densidad"),
                            de("espaciamiento"),
                            de("inicioGramon"),
                            de("diaFin"),
                            de("sinGrilla"),
                            de("radioInicial"),
                            de("escala"),
                            de("biomasaAereaInicial"),
                            de("biomasaSubtInicial")};
    }();
    return etiquetas;
}

// The text that follows each of the real columns 3..23.
constexpr std::string_view kTrasColumna[24] = {
    {},           {},           {},           "</td> <td>", "</td> <td>",    "</td> <td>",
    "</td> <td>", "</td> <td>", "</td> <td>", "</td> <td>", "</td><td>",     "</td><td>",
    "</td><td>",  "</td><td>",  "</td> <td>", "</td> <td>", "</td><td>",     "</td> <td>",
    "</td> <td>", "</td><td>",  "</td> <td>", "</td> <td>", "</td>    <td>", "</td> </tr>",
};

// Longest row: its fixed texts, two integers and 21 reals.
constexpr std::size_t kLargoFila = 64 + 2 * 12 + 21 * (kLargoReporte + 16);

// A file name for the page: markup characters escaped, and any character the
// page's Windows-1252 bytes cannot hold shown as '?'.
std::string textoHtml(const std::string& texto) {
    std::string salida;
    const auto continuacion = [&](std::size_t j) {
        return j < texto.size() && (static_cast<unsigned char>(texto[j]) & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '&') {
            salida += "&amp;";
        } else if (c == '<') {
            salida += "&lt;";
        } else if (c == '>') {
            salida += "&gt;";
        } else if (c < 0x80) {
            salida += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && continuacion(i + 1)) {
            salida += texto.substr(i++, 2);
        } else {
            salida += '?';
            while (continuacion(i + 1)) ++i;
        }
    }
    return salida;
}

// The crop as the report spells it, in the page's Windows-1252 bytes.
std::string nombreCultivo(Cultivo cultivo) {
    return aWindows1252(filaCultivo(cultivo).informe);
}

char* copiar(char* destino, std::string_view texto) {
    std::memcpy(destino, texto.data(), texto.size());
    return destino + texto.size();
}

char* entero(char* destino, long long valor) {
    return std::to_chars(destino, destino + 24, valor).ptr;
}

// One table row, written into a buffer of its own and appended at once.
void fila(std::string& s, const EstadoCorrida& e, int i) {
    const EstadoGramon& g = e.gramon;
    const float columnas[24] = {
        0,
        0,
        0,
        g.expDiaria[i],
        g.supGramon[i],
        g.supVerde[i],
        g.crecDiario[i],
        g.crecAcumDia[i],
        g.biomasaAereaDia[i],
        g.biomasaSubtDia[i],
        e.maiz.iafPlanta[i],
        e.iafCultivo[i],
        e.rad[i],
        e.fiparCultivo[i],
        g.radGramon[i],
        e.pp[i],
        e.eto[i],
        e.tpCultivo[i],
        e.evapSuelo[i],
        e.hv[1][i],
        e.hv[2][i],
        e.pauGramon[i],
        g.factorAguaGramon[i],
        e.profRaices[i],
    };
    char texto[kLargoFila];
    char* p = copiar(texto, "<tr><td><b>");
    p = entero(p, i);
    p = copiar(p, "</b></td><td>");
    p = entero(p, e.diaJuliano[i]);
    p = copiar(p, "</td><td>");
    for (int k = 3; k <= 23; ++k) {
        p = escribirReporte(p, columnas[k]);
        p = copiar(p, kTrasColumna[k]);
    }
    *p++ = '\n';
    s.append(texto, static_cast<std::size_t>(p - texto));
}

// The markup before the label, the label, then a real or an integer, then a line feed.
void lineaReal(std::string& s, std::string_view marca, std::string_view etiqueta, double valor) {
    char numero[kLargoReporte];
    s += marca;
    s += etiqueta;
    s.append(numero, escribirReporte(numero, valor));
    s += '\n';
}

void lineaEntero(std::string& s, std::string_view marca, std::string_view etiqueta,
                 long long valor) {
    char numero[24];
    s += marca;
    s += etiqueta;
    s.append(numero, entero(numero, valor));
    s += '\n';
}

}  // namespace

std::string generarSalida(const ResultadoCorrida& resultado) {
    const EstadoCorrida& e = *resultado.estado;
    const ParametrosCorrida& p = resultado.parametros;
    constexpr std::size_t kLargoPie = 1024;
    std::string s;
    const std::string& cabeza = encabezado();
    const EtiquetasPie& et = etiquetasPie();
    s.reserve(cabeza.size() + kLargoFila * static_cast<std::size_t>(std::max(e.nDias, 0)) +
              kLargoPie + 8 * resultado.fuenteClima.size());
    s += cabeza;
    for (int i = 1; i <= e.nDias; ++i) fila(s, e, i);
    s += "</table> <html>\n";
    s += "<bR><br>";
    s += et.cultivo;
    s += nombreCultivo(p.cultivo);
    s += '\n';
    lineaEntero(s, "<bR><br>", et.siembra, p.fechaSiembra);
    lineaReal(s, "<bR>", et.densidad, p.densidad);
    lineaReal(s, "<bR>", et.espaciamiento, p.espaciamiento);
    lineaReal(s, "<bR><br>", et.inicioGramon, p.inicioGramon);
    lineaEntero(s, "<bR><br>", et.diaFin, p.diaFin);
    if (p.sinGrilla) {
        s += "<bR>";
        s += et.sinGrilla;
        s += '\n';
        lineaReal(s, "", et.radioInicial, p.radioInicial);
    } else {
        lineaReal(s, "<bR>", et.escala, p.escala);
    }
    lineaReal(s, "<bR>", et.biomasaAerea, p.biomasaAereaInicial);
    lineaReal(s, "<bR>", et.biomasaSubt, p.biomasaSubtInicial);
    if (!resultado.fuenteClima.empty()) {
        // Named constants rather than temporaries: clang 14 crashes generating
        // code for a consteval temporary used in place.
        static constexpr Texto1252 kClima{"<bR><br>Clima: "};
        static constexpr Texto1252 kAnioClima{"Año de inicio de la temporada: "};
        s += kClima.vista();
        s += aWindows1252(textoHtml(resultado.fuenteClima));
        s += '\n';
        lineaEntero(s, "<bR>", kAnioClima.vista(), resultado.anioClima);
    }
    if (const ModificacionClima m = modificacionClima(p); !m.nula()) {
        s += "<bR>Clima modificado: ";
        s += aWindows1252(textoHtml(textoModificacion(m)));
        s += '\n';
    }
    // Only a run with changed coefficients has these lines: one per
    // coefficient that differs from its default, with its value.
    for (const DescripcionCoeficiente* d : coeficientesCambiados(p.coef)) {
        std::string linea = std::string("Coeficiente ") + d->nombre;
        if (*d->unidad) linea += std::string(" (") + d->unidad + ")";
        linea += ": " + textoValorCoeficiente(*d, d->leer(p.coef)) + '\n';
        s += "<bR>";
        s += aWindows1252(textoHtml(linea));
    }
    return s;
}

}  // namespace pradelia
