#include "io/escritor_salida.h"

#include "io/escritura_atomica.h"
#include "io/formato_numeros.h"

namespace pradelia {

namespace {

constexpr const char* kEncabezado =
    "<html><br><b> Evolución diaria de las variables de salida del Pradelia </b> "
    "<br><br><table border=1>";

constexpr const char* kColumnas =
    "</td> <td><b> Expansión Diaria Gramón (cm)</td>   <td> <b>Expansión Acum. Gramón (m2)</td> "
    "<td> <b>Sup Verde (m2)</td>   <td> <b>Crecimiento Diario Gramón</td> <td> <b>Crecimiento "
    "Acum. Gramón</td> <td> <b>Biomasa Aérea </td> <td> <b>Biomasa Subt.</td> <td> "
    "<b>IAF/Planta Cultivo</td> <td> <b>IAF/m2 Cultivo</td> <td> <b>PAR Incidente </td> <td> "
    "<b>iPAR Cultivo</td> <td> <b>Rad Gramón</td><td> <b>Pp </td> <td> <b>Eto </td><td> <b>Tp "
    "cultivo</td> <td> <b>E suelo</td> <td> <b>HV 0-20 </td><td> <b>HV 20-40 </td><td> <b>PAU "
    "gramon</td> <td> <b>factor Agua Gramon</td> <td> <b>prof rad </td> </tr>  ";

// The text that follows each of the real columns 3..23.
constexpr const char* kTrasColumna[24] = {
    nullptr,        nullptr,        nullptr,        "</td> <td>",   "</td> <td>",
    "</td> <td>",   "</td> <td>",   "</td> <td>",   "</td> <td>",   "</td> <td>",
    "</td><td>",    "</td><td>",    "</td><td>",    "</td><td>",    "</td> <td>",
    "</td> <td>",   "</td><td>",    "</td> <td>",   "</td> <td>",   "</td><td>",
    "</td> <td>",   "</td> <td>",   "</td>    <td>", "</td> </tr>",
};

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

const char* nombreCultivo(Cultivo cultivo) {
    switch (cultivo) {
        case Cultivo::Soja:
            return "Soja";
        case Cultivo::Girasol:
            return "Girasol ";
        case Cultivo::Maiz:
            break;
    }
    return "Maíz";
}

void fila(std::string& s, const EstadoCorrida& e, int i) {
    const EstadoGramon& g = e.gramon;
    const float columnas[24] = {
        0, 0, 0,
        g.expDiaria[i], g.supGramon[i], g.supVerde[i], g.crecDiario[i], g.crecAcumDia[i],
        g.biomasaAereaDia[i], g.biomasaSubtDia[i], e.maiz.iafPlanta[i], e.iafCultivo[i],
        e.rad[i], e.fiparCultivo[i], g.radGramon[i], e.pp[i], e.eto[i], e.tpCultivo[i],
        e.evapSuelo[i], e.hv[1][i], e.hv[2][i], e.pauGramon[i], g.factorAguaGramon[i],
        e.profRaices[i],
    };
    s += "<tr><td><b>";
    s += std::to_string(i);
    s += "</b></td><td>";
    s += std::to_string(e.diaJuliano[i]);
    s += "</td><td>";
    for (int k = 3; k <= 23; ++k) {
        s += formatoReporte(columnas[k]);
        s += kTrasColumna[k];
    }
    s += '\n';
}

}  // namespace

std::string generarSalida(const ResultadoCorrida& resultado) {
    const EstadoCorrida& e = *resultado.estado;
    const ParametrosCorrida& p = resultado.parametros;
    std::string s;
    s.reserve(512 * static_cast<std::size_t>(e.nDias + 4));
    s += kEncabezado;
    s += '\n';
    s += "<tr><td><b>Día Cálculo</td><td><b>Día Juliano";
    s += kColumnas;
    s += '\n';
    for (int i = 1; i <= e.nDias; ++i) fila(s, e, i);
    s += "</table> <html>\n";
    s += "<bR><br>Cultivo:";
    s += nombreCultivo(p.cultivo);
    s += "\n<bR><br>Fecha de Siembra (día jul):" + std::to_string(p.fechaSiembra) + '\n';
    s += "<bR>Densidad Cultivo (Pl/m2):" + formatoReporte(p.densidad) + '\n';
    s += "<bR>Espaciamiento cultivo (cm):" + formatoReporte(p.espaciamiento) + '\n';
    s += "<bR><br>Fecha inicio Gramón (DDS):" + formatoReporte(p.inicioGramon) + '\n';
    s += "<bR><br>Fecha Fin cálculos (dia jul.):" + std::to_string(p.diaFin) + '\n';
    if (p.sinGrilla) {
        s += "<bR>Sin Grillas \n";
        s += "Radio inicial (cm): " + formatoReporte(p.radioInicial) + '\n';
    } else {
        s += "<bR>Escala (cm/pixel): " + formatoReporte(p.escala) + '\n';
    }
    s += "<bR>Biomasa Aérea inicial (cm): " + formatoReporte(p.biomasaAereaInicial) + '\n';
    s += "<bR>Biomasa Subt inicial (cm): " + formatoReporte(p.biomasaSubtInicial) + '\n';
    if (!resultado.fuenteClima.empty()) {
        s += "<bR><br>Clima: " + textoHtml(resultado.fuenteClima) + '\n';
        s += "<bR>Año de inicio de la temporada: " + std::to_string(resultado.anioClima) + '\n';
    }
    return aWindows1252(s);
}

std::string escribirSalida(const std::filesystem::path& archivo, const ResultadoCorrida& resultado) {
    return escribirAtomico(archivo, generarSalida(resultado));
}

}  // namespace pradelia
