/*
 * Parses NASA POWER daily CSV text in three stages over one line walker. First comes the header
 * block, where each of the four needed parameters must state the expected unit. The first
 * non-blank line after the header is taken as the column names. Every later non-blank line is one
 * day: a year, a day of year (from DOY, or from MO and DY), then radiation, maximum and minimum
 * temperature and rain. A value at or below the missing marker is flagged in the day's mask and
 * set to zero. The first bad line returns a message naming file and line, and leerPower hands
 * leerDiasPower to leerEnSerie so a file's days join a series.
 */
#include "io/lector_power.h"

#include <algorithm>
#include <array>
#include <optional>

#include "io/texto_clima.h"

namespace pradelia {

namespace {

// Both markers are compared after trimming, so surrounding spaces do not matter.
constexpr std::string_view kInicioEncabezado = "-BEGIN HEADER-";
constexpr std::string_view kFinEncabezado = "-END HEADER-";

// nombre is matched both as the first word of a header parameter line and as a column name, and
// unidad must equal the text in that line's last parentheses exactly.
struct Parametro {
    const char* nombre;
    const char* unidad;  // the unit the model needs, as POWER writes it
    CampoFaltante falta;
};

// In the order of DiaSerie: radiation, maximum and minimum temperature, rain.
constexpr std::array<Parametro, 4> kParametros = {{
    {"ALLSKY_SFC_SW_DWN", "MJ/m^2/day", kFaltaRad},
    {"T2M_MAX", "C", kFaltaTmax},
    {"T2M_MIN", "C", kFaltaTmin},
    {"PRECTOTCORR", "mm/day", kFaltaPp},
}};

// The text inside the last parentheses of a parameter line: its unit.
std::string_view unidadDe(std::string_view linea) {
    // Searching from the end picks the last parenthesised text, so earlier parentheses on the line
    // are ignored; with no ')' or no '(' before it the result is empty, which then fails the unit
    // comparison.
    const std::size_t cierre = linea.rfind(')');
    if (cierre == std::string_view::npos) return {};
    const std::size_t apertura = linea.rfind('(', cierre);
    if (apertura == std::string_view::npos) return {};
    return recortar(linea.substr(apertura + 1, cierre - apertura - 1));
}

// Gives the index of the first exact match, so with duplicate column names the earliest one is
// used.
std::optional<std::size_t> columna(const std::vector<std::string_view>& nombres,
                                   std::string_view buscada) {
    const auto hallada = std::find(nombres.begin(), nombres.end(), buscada);
    if (hallada == nombres.end()) return std::nullopt;
    return static_cast<std::size_t>(hallada - nombres.begin());
}

// Day of the year of a month and day; 0 when the date does not exist.
int diaDelAnio(int anio, int mes, int dia) {
    // February gains a day in leap years. For example, 1 March is 31 + 29 + 1 = 61 in 2024 and 60
    // in 2023, and 30 February gives 0 because largo is at most 29.
    static constexpr int kDiasMes[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12) return 0;
    const int largo = kDiasMes[mes - 1] + (mes == 2 && esBisiesto(anio) ? 1 : 0);
    if (dia < 1 || dia > largo) return 0;
    int total = dia;
    for (int m = 1; m < mes; ++m) total += kDiasMes[m - 1] + (m == 2 && esBisiesto(anio) ? 1 : 0);
    return total;
}

}  // namespace

std::string leerDiasPower(std::string_view texto, const std::string& nombre, DiasArchivo& dias) {
    // Cleared first so dias holds only this file's days, including when an error returns partway
    // through.
    dias.clear();
    RecorridoLineas lineas(texto);
    std::string_view linea;

    // The header block, with the units of the parameters.
    bool enEncabezado = false, encabezadoCerrado = false;
    // Marks which of the four parameters had their unit line; all four must be set once the header
    // closes.
    std::array<bool, kParametros.size()> conUnidad{};
    while (!encabezadoCerrado && lineas.siguiente(linea)) {
        const std::string_view limpia = recortar(linea);
        if (!enEncabezado) {
            // Blank lines before the start marker are skipped, but any other first line refuses
            // the file.
            if (limpia.empty()) continue;
            if (limpia != kInicioEncabezado)
                return enLinea(nombre, lineas.numero()) + "falta la línea " +
                       std::string(kInicioEncabezado) + " del encabezado de POWER";
            enEncabezado = true;
            continue;
        }
        if (limpia == kFinEncabezado) {
            encabezadoCerrado = true;
            continue;
        }
        const auto partes = palabras(limpia);
        if (partes.empty()) continue;
        // A line is matched by its first word against the four names, so lines for other
        // parameters pass unchecked. A wrong unit returns at once, and for radiation (k == 0) the
        // message adds the community hint.
        for (std::size_t k = 0; k < kParametros.size(); ++k) {
            if (partes.front() != kParametros[k].nombre) continue;
            const std::string_view unidad = unidadDe(limpia);
            if (unidad != kParametros[k].unidad) {
                std::string error = enLinea(nombre, lineas.numero()) + kParametros[k].nombre +
                                    " viene en " + citar(unidad) + " y el programa necesita " +
                                    kParametros[k].unidad;
                if (k == 0) error += " (descárguelo con community=AG)";
                return error;
            }
            conUnidad[k] = true;
        }
    }
    if (!encabezadoCerrado)
        return nombre + ": el encabezado de POWER no termina con " + std::string(kFinEncabezado);
    for (std::size_t k = 0; k < kParametros.size(); ++k)
        if (!conUnidad[k])
            return nombre + ": el encabezado de POWER no da la unidad de " + kParametros[k].nombre;

    // The column line.
    int lineaColumnas = 0;
    std::vector<std::string_view> nombresColumnas;
    while (lineas.siguiente(linea)) {
        if (recortar(linea).empty()) continue;
        lineaColumnas = lineas.numero();
        nombresColumnas = separar(linea, ',');
        break;
    }
    if (lineaColumnas == 0) return nombre + ": falta la línea de columnas tras el encabezado";
    const auto faltaColumna = [&](std::string_view columna) {
        return enLinea(nombre, lineaColumnas) + "falta la columna " + std::string(columna);
    };
    const auto colAnio = columna(nombresColumnas, "YEAR");
    if (!colAnio) return faltaColumna("YEAR");
    const auto colDia = columna(nombresColumnas, "DOY");
    const auto colMes = columna(nombresColumnas, "MO");
    const auto colDiaMes = columna(nombresColumnas, "DY");
    // DOY is used whenever it exists; only without it are both MO and DY required.
    if (!colDia && !(colMes && colDiaMes)) return faltaColumna("DOY (o MO y DY)");
    std::array<std::size_t, kParametros.size()> colValor{};
    for (std::size_t k = 0; k < kParametros.size(); ++k) {
        const auto c = columna(nombresColumnas, kParametros[k].nombre);
        if (!c) return faltaColumna(kParametros[k].nombre);
        colValor[k] = *c;
    }

    // The overload with an output vector refills campos, reusing its storage for every record.
    std::vector<std::string_view> campos;  // keeps its room from line to line
    while (lineas.siguiente(linea)) {
        if (recortar(linea).empty()) continue;
        const auto prefijoDe = [&] { return enLinea(nombre, lineas.numero()); };
        separar(linea, ',', campos);
        // Every record must have as many fields as the column line; a decimal comma would split
        // numbers into extra fields, hence the hint.
        if (campos.size() != nombresColumnas.size())
            return prefijoDe() + "tiene " + std::to_string(campos.size()) +
                   " campos y la línea de columnas " + std::to_string(nombresColumnas.size()) +
                   " (¿coma decimal? el separador decimal es el punto)";
        DiaLeido leido;
        // References, so the parsed year and day are written straight into leido.
        int& anio = leido.anio;
        int& diaAnio = leido.diaAnio;
        if (!enteroDe(campos[*colAnio], anio) || anio < kAnioMinimoClima || anio > kAnioMaximoClima)
            return prefijoDe() + "el año " + citar(campos[*colAnio]) + " no es válido";
        if (colDia) {
            // The day must lie between 1 and diasDelAnio(anio) for the record's own year.
            if (!enteroDe(campos[*colDia], diaAnio) || diaAnio < 1 || diaAnio > diasDelAnio(anio))
                return prefijoDe() + "el día del año " + citar(campos[*colDia]) + " no es válido";
        } else {
            int mes = 0, dia = 0;
            // diaDelAnio is assigned inside the condition, and 0 means the date does not exist.
            // The message shows the date as day/month.
            if (!enteroDe(campos[*colMes], mes) || !enteroDe(campos[*colDiaMes], dia) ||
                (diaAnio = diaDelAnio(anio, mes, dia)) == 0)
                return prefijoDe() + "la fecha " + citar(campos[*colDiaMes]) + "/" +
                       citar(campos[*colMes]) + " no existe";
        }
        DiaSerie& d = leido.dia;
        d.linea = static_cast<std::uint32_t>(lineas.numero());
        // In kParametros order, so for each k the pointer, colValor[k], the missing bit and the
        // range check all refer to the same quantity.
        float* destino[kParametros.size()] = {&d.rad, &d.tmax, &d.tmin, &d.pp};
        for (std::size_t k = 0; k < kParametros.size(); ++k) {
            const std::string_view valor = campos[colValor[k]];
            if (!realDe(valor, *destino[k]))
                return prefijoDe() + kParametros[k].nombre + " " + citar(valor) +
                       " no es un número";
            // A missing value adds its bit with |=, so several missing fields in one day
            // accumulate. It is zeroed and skips the range check, so a missing value never fails
            // dentroDeRango.
            if (*destino[k] <= kValorFaltante) {
                d.faltantes |= kParametros[k].falta;
                *destino[k] = 0;
                continue;
            }
            if (!dentroDeRango(static_cast<int>(k), *destino[k]))
                return prefijoDe() + fueraDeRango(static_cast<int>(k), *destino[k]);
        }
        // A day is appended only after all four values pass.
        dias.push_back(leido);
    }
    // A file with a header and a column line but no day records is refused.
    if (dias.empty())
        return nombre + ": no tiene registros diarios después de la línea de columnas";
    return {};
}

std::string leerPower(std::string_view texto, int archivo, const std::vector<std::string>& nombres,
                      SerieClima& serie) {
    return leerEnSerie(leerDiasPower, texto, archivo, nombres, serie);
}

}  // namespace pradelia
