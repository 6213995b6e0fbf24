#include "io/lector_dssat.h"

#include <algorithm>
#include <array>

#include "io/texto_clima.h"

namespace pradelia {

namespace {

constexpr int kPivoteSiglo = 50;  // two-digit years below it are 20xx

// The columns the program needs, in the order of DiaSerie.
constexpr std::array<const char*, 5> kColumnas = {"DATE", "SRAD", "TMAX", "TMIN", "RAIN"};

struct Columna {
    std::string nombre;
    std::size_t fin = 0;  // last character of the name in the header line: fields end there
};

struct Encabezado {
    std::vector<Columna> columnas;
    std::array<std::size_t, kColumnas.size()> indice{};  // position in columnas of each needed one
};

// Header names with the position where each ends ("@DATE" ends the first).
std::vector<Columna> columnasDe(std::string_view linea) {
    std::vector<Columna> columnas;
    std::size_t i = 1;  // after '@'
    while (i < linea.size()) {
        while (i < linea.size() && esBlanco(linea[i])) ++i;
        const std::size_t inicio = i;
        while (i < linea.size() && !esBlanco(linea[i])) ++i;
        if (i > inicio) columnas.push_back({std::string(linea.substr(inicio, i - inicio)), i - 1});
    }
    return columnas;
}

enum class Ranura { Blanca, Valor, Desalineada };

// A field cut at the header's positions: right-aligned under its name, as the
// format writes it. Blanca when the slot holds only blanks (or the line ends
// before it); Desalineada when its text does not sit within the slot.
Ranura campoFijo(std::string_view linea, const Encabezado& e, std::size_t c,
                 std::string_view& valor) {
    valor = {};
    const std::size_t inicio = c == 0 ? 0 : e.columnas[c - 1].fin + 1;
    const std::size_t fin = e.columnas[c].fin + 1;  // one past
    if (inicio >= linea.size()) return Ranura::Blanca;
    const std::string_view trozo = linea.substr(inicio, fin - inicio);
    const std::string_view texto = recortar(trozo);
    if (texto.empty()) return Ranura::Blanca;
    if (std::any_of(texto.begin(), texto.end(), esBlanco)) return Ranura::Desalineada;
    // A value that runs over either edge of its slot belongs to no column.
    if (inicio > 0 && !esBlanco(linea[inicio - 1]) && !esBlanco(trozo.front()))
        return Ranura::Desalineada;
    if (fin < linea.size() && !esBlanco(linea[fin]) && !esBlanco(trozo.back()))
        return Ranura::Desalineada;
    valor = texto;
    return Ranura::Valor;
}

// The needed fields of a record: by position under the header, or else by
// order when the line has as many fields as the header names, or fewer with
// only trailing columns left blank. A needed field left blank under its name
// comes back empty (a missing value) when every other field of the line sits
// in its slot: reading by order would give it its neighbour's value.
bool camposRegistro(std::string_view linea, const Encabezado& e,
                    std::array<std::string_view, kColumnas.size()>& campos) {
    const auto sueltos = palabras(linea);
    const std::size_t ultimo = *std::max_element(e.indice.begin(), e.indice.end());
    if (sueltos.size() == e.columnas.size()) {
        for (std::size_t k = 0; k < campos.size(); ++k) campos[k] = sueltos[e.indice[k]];
        return true;
    }
    bool fijos = true;
    for (std::size_t k = 0; k < campos.size(); ++k)
        fijos = campoFijo(linea, e, e.indice[k], campos[k]) == Ranura::Valor && fijos;
    if (fijos) return true;
    std::size_t valores = 0;
    bool alineados = true;
    std::string_view ignorado;
    for (std::size_t c = 0; c < e.columnas.size() && alineados; ++c) {
        const Ranura r = campoFijo(linea, e, c, ignorado);
        alineados = r != Ranura::Desalineada;
        valores += r == Ranura::Valor ? 1 : 0;
    }
    // Every field in a slot of its own, and the date among them.
    if (alineados && valores == sueltos.size() && !campos[0].empty()) return true;
    if (sueltos.size() > ultimo && sueltos.size() < e.columnas.size()) {
        for (std::size_t k = 0; k < campos.size(); ++k) campos[k] = sueltos[e.indice[k]];
        return true;
    }
    return false;
}

bool esDigito(char c) {
    return c >= '0' && c <= '9';
}

// YYDDD or YYYYDDD.
std::string leerFecha(std::string_view texto, int& anio, int& diaAnio) {
    const bool digitos = std::all_of(texto.begin(), texto.end(), esDigito);
    if (!digitos || (texto.size() != 5 && texto.size() != 7))
        return "la fecha " + citar(texto) + " no es AAddd ni AAAAddd";
    const std::size_t cifrasAnio = texto.size() - 3;
    enteroDe(texto.substr(0, cifrasAnio), anio);
    enteroDe(texto.substr(cifrasAnio), diaAnio);
    if (cifrasAnio == 2) anio = anioDeDosCifras(anio);
    if (anio < kAnioMinimoClima || anio > kAnioMaximoClima)
        return "el año " + std::to_string(anio) + " de la fecha " + citar(texto) +
               " está fuera de " + std::to_string(kAnioMinimoClima) + "-" +
               std::to_string(kAnioMaximoClima);
    if (diaAnio < 1 || diaAnio > diasDelAnio(anio))
        return "el día " + std::to_string(diaAnio) + " de la fecha " + citar(texto) +
               " no existe en " + std::to_string(anio);
    return {};
}

// campo: 0 radiation, 1 maximum, 2 minimum temperature, 3 rain.
std::string leerValor(std::string_view texto, int campo, float& valor, std::uint8_t& faltantes) {
    static constexpr const char* kNombres[4] = {"SRAD", "TMAX", "TMIN", "RAIN"};
    static constexpr CampoFaltante kFaltas[4] = {kFaltaRad, kFaltaTmax, kFaltaTmin, kFaltaPp};
    const char* columna = kNombres[campo];
    if (texto.empty()) {  // left blank: missing, as -99
        faltantes |= kFaltas[campo];
        valor = 0;
        return {};
    }
    if (!realDe(texto, valor)) {
        std::string error = std::string(columna) + " " + citar(texto) + " no es un número";
        if (texto.find(',') != std::string_view::npos)
            error += " (el separador decimal es el punto)";
        return error;
    }
    if (valor <= kValorFaltante) {
        faltantes |= kFaltas[campo];
        valor = 0;
        return {};
    }
    return fueraDeRango(campo, valor);
}

}  // namespace

int anioDeDosCifras(int aa) {
    return aa < kPivoteSiglo ? 2000 + aa : 1900 + aa;
}

std::string leerDssat(std::string_view texto, int archivo, const std::vector<std::string>& nombres,
                      SerieClima& serie) {
    const std::string& nombre = nombres[static_cast<std::size_t>(archivo)];
    RecorridoLineas lineas(texto);
    std::string_view linea;
    Encabezado encabezado;
    bool enDatos = false;  // under a @DATE header
    bool vioDatos = false;
    int dias = 0;
    while (lineas.siguiente(linea)) {
        const std::string_view limpia = recortar(linea);
        if (limpia.empty() || limpia.front() == '*' || limpia.front() == '!') continue;
        if (linea.front() == '@') {
            auto columnas = columnasDe(linea);
            enDatos = !columnas.empty() && columnas.front().nombre == "DATE";
            if (!enDatos) continue;
            vioDatos = true;
            encabezado.columnas = std::move(columnas);
            for (std::size_t k = 0; k < kColumnas.size(); ++k) {
                const auto hallada =
                    std::find_if(encabezado.columnas.begin(), encabezado.columnas.end(),
                                 [&](const Columna& c) { return c.nombre == kColumnas[k]; });
                if (hallada == encabezado.columnas.end())
                    return enLinea(nombre, lineas.numero()) + "falta la columna " + kColumnas[k] +
                           " en el encabezado @DATE";
                encabezado.indice[k] =
                    static_cast<std::size_t>(hallada - encabezado.columnas.begin());
            }
            continue;
        }
        if (!enDatos) continue;  // the station line and other blocks

        std::array<std::string_view, kColumnas.size()> campos;
        if (!camposRegistro(linea, encabezado, campos))
            return enLinea(nombre, lineas.numero()) +
                   "el registro no coincide con las columnas del encabezado @DATE";
        int anio = 0, diaAnio = 0;
        std::string error = leerFecha(campos[0], anio, diaAnio);
        DiaSerie dia;
        dia.linea = static_cast<std::uint32_t>(lineas.numero());
        dia.archivo = static_cast<std::int16_t>(archivo);
        float* destino[4] = {&dia.rad, &dia.tmax, &dia.tmin, &dia.pp};
        for (int k = 0; k < 4 && error.empty(); ++k)
            error =
                leerValor(campos[static_cast<std::size_t>(k) + 1], k, *destino[k], dia.faltantes);
        if (!error.empty()) return enLinea(nombre, lineas.numero()) + error;
        error = serie.agregar(anio, diaAnio, dia, nombres);
        if (!error.empty()) return error;
        ++dias;
    }
    if (!vioDatos) return nombre + ": no tiene la línea de encabezado @DATE SRAD TMAX TMIN RAIN";
    if (dias == 0) return nombre + ": no tiene registros diarios después del encabezado @DATE";
    return {};
}

}  // namespace pradelia
