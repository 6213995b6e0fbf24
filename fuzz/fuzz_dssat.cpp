// Any bytes as a DSSAT (.WTH) weather file: the reader adds days to the series or
// returns a message naming the file and line, and every day it adds holds
// finite values. The same bytes also lay out a well-formed file (columns in
// any order, optional ones, blank fields): every record is read, a blank
// needed field is a missing value and never a neighbour's.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "io/lector_dssat.h"
#include "io/texto_clima.h"
#include "serie_fuzz.h"

namespace {

// The input's bytes in turn, then zeros.
class Bytes {
  public:
    Bytes(const std::uint8_t* datos, std::size_t largo) : datos_(datos), largo_(largo) {}
    unsigned siguiente() { return pos_ < largo_ ? datos_[pos_++] : 0u; }

  private:
    const std::uint8_t* datos_;
    std::size_t largo_;
    std::size_t pos_ = 0;
};

struct Columna {
    const char* nombre;
    int campo;  // 0..3: SRAD, TMAX, TMIN, RAIN; -1: an optional column
};

void probarCamposEnBlanco(const std::uint8_t* datos, std::size_t largo) {
    using namespace pradelia;
    Bytes b(datos, largo);
    std::vector<Columna> columnas = {{"SRAD", 0}, {"TMAX", 1}, {"TMIN", 2}, {"RAIN", 3}};
    const Columna opcionales[] = {{"WIND", -1}, {"DEWP", -1}, {"PAR", -1}, {"RHUM", -1}};
    const unsigned nOpcionales = b.siguiente() % 5;
    for (unsigned i = 0; i < nOpcionales; ++i) columnas.push_back(opcionales[i]);
    for (std::size_t i = columnas.size() - 1; i > 0; --i)
        std::swap(columnas[i], columnas[b.siguiente() % (i + 1)]);

    std::string texto = "*WEATHER DATA : FUZZ\n\n@DATE";
    for (const Columna& c : columnas) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "%6s", c.nombre);
        texto += nombre;
    }
    texto += '\n';
    const int dias = 1 + static_cast<int>(b.siguiente() % 12);
    struct Esperado {
        float valores[4];
        std::uint8_t faltantes;
        int linea;
    };
    std::vector<Esperado> esperados;
    int linea = 3;
    static constexpr CampoFaltante kFaltas[4] = {kFaltaRad, kFaltaTmax, kFaltaTmin, kFaltaPp};
    for (int d = 1; d <= dias; ++d) {
        Esperado e{{0, 0, 0, 0}, 0, ++linea};
        char campo[32];
        std::snprintf(campo, sizeof campo, "90%03d", d);
        std::string registro = campo;
        for (const Columna& c : columnas) {
            const unsigned azar = b.siguiente();
            if (azar % 4 == 0) {  // left blank
                registro += "      ";
                if (c.campo >= 0) e.faltantes |= kFaltas[c.campo];
                continue;
            }
            // In tenths, inside each field's range: radiation 0-30, temperatures
            // -20 to 40, rain 0-200.
            const int decimas = c.campo == 0   ? static_cast<int>(azar % 301)
                                : c.campo == 3 ? static_cast<int>(azar * 7 % 2001)
                                               : static_cast<int>(azar * 3 % 601) - 200;
            std::snprintf(campo, sizeof campo, "%6.1f", decimas / 10.0);
            registro += campo;
            if (c.campo >= 0) e.valores[c.campo] = std::strtof(campo, nullptr);
        }
        // Files end their records with or without the trailing blanks.
        if (b.siguiente() % 2) registro.erase(registro.find_last_not_of(' ') + 1);
        texto += registro + '\n';
        esperados.push_back(e);
    }

    SerieClima serie;
    const std::string error = leerDssat(texto, 0, oraculo::nombres(), serie);
    if (!error.empty()) std::abort();
    for (int d = 1; d <= dias; ++d) {
        const DiaSerie* dia = serie.dia(1990, d);
        const Esperado& e = esperados[static_cast<std::size_t>(d - 1)];
        if (!dia || !dia->tieneRegistro() || dia->faltantes != e.faltantes ||
            static_cast<int>(dia->linea) != e.linea)
            std::abort();
        const float leidos[4] = {dia->rad, dia->tmax, dia->tmin, dia->pp};
        for (int k = 0; k < 4; ++k)
            if (!(e.faltantes & kFaltas[k]) && !oraculo::mismoValor(leidos[k], e.valores[k]))
                std::abort();
    }
    oraculo::mismaLecturaConBom(texto, leerDssat);
}

// Every word of the input read as a one-decimal value reads the same, to the
// bit, through the general short-number reader.
void probarDecimas(const std::uint8_t* datos, std::size_t largo) {
    using namespace pradelia;
    const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
    for (const std::string_view palabra : palabras(texto)) {
        float decima = 0, corto = 0;
        if (realDecima(palabra, decima) &&
            (!realCorto(palabra, corto) || !oraculo::mismoValor(decima, corto)))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    probarCamposEnBlanco(datos, largo);
    probarDecimas(datos, largo);
    return probarLectorSerie(datos, largo, pradelia::leerDssat);
}
