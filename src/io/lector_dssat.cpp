#include "io/lector_dssat.h"

#include <algorithm>
#include <array>

#include "io/campos_linea.h"
#include "io/texto_clima.h"

namespace pradelia {

namespace {

constexpr int kPivoteSiglo = 50;  // two-digit years below it are 20xx

// The columns the program needs, in the order of DiaSerie.
constexpr std::array<const char*, 5> kColumnas = {"DATE", "SRAD", "TMAX", "TMIN", "RAIN"};

struct Columna {
    std::string nombre;
    std::size_t fin = 0;    // last character of the name in the header line: fields end there
    PosicionRanura ranura;  // from one past the previous column's end through fin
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
        if (i > inicio)
            columnas.push_back(
                {std::string(linea.substr(inicio, i - inicio)), i - 1,
                 PosicionRanura::de(columnas.empty() ? 0 : columnas.back().fin + 1, i)});
    }
    return columnas;
}

// The needed fields of a record: by position under the header, or else by
// order when the line has as many fields as the header names, or fewer with
// only trailing columns left blank. A needed field left blank under its name
// comes back empty (a missing value) when every other field of the line sits
// in its slot: reading by order would give it its neighbour's value. A field
// sits in the slot of its column: right-aligned under its name, as the
// format writes it.
template <class Campos>
bool camposRegistro(const Campos& linea, const Encabezado& e,
                    std::array<std::string_view, kColumnas.size()>& campos) {
    const auto ranura = [&](std::size_t c, std::string_view& valor) {
        return linea.ranura(e.columnas[c].ranura, valor);
    };
    const std::size_t sueltos = linea.cantidad();
    const std::size_t ultimo = *std::max_element(e.indice.begin(), e.indice.end());
    if (sueltos == e.columnas.size()) {
        for (std::size_t k = 0; k < campos.size(); ++k) campos[k] = linea.campo(e.indice[k]);
        return true;
    }
    bool fijos = true;
    for (std::size_t k = 0; k < campos.size(); ++k)
        fijos = ranura(e.indice[k], campos[k]) == Ranura::Valor && fijos;
    if (fijos) return true;
    std::size_t valores = 0;
    bool alineados = true;
    std::string_view ignorado;
    for (std::size_t c = 0; c < e.columnas.size() && alineados; ++c) {
        const Ranura r = ranura(c, ignorado);
        alineados = r != Ranura::Desalineada;
        valores += r == Ranura::Valor ? 1 : 0;
    }
    // Every field in a slot of its own, and the date among them.
    if (alineados && valores == sueltos && !campos[0].empty()) return true;
    if (sueltos > ultimo && sueltos < e.columnas.size()) {
        for (std::size_t k = 0; k < campos.size(); ++k) campos[k] = linea.campo(e.indice[k]);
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
    if (dentroDeRango(campo, valor)) return {};
    return fueraDeRango(campo, valor);
}

// The record's date and values when every one reads and lies in its range,
// without building any message; false sends the record to leerFecha and
// leerValor, which tell what is wrong.
bool registroCorriente(const std::array<std::string_view, kColumnas.size()>& campos,
                       DiaLeido& leido) {
    const std::string_view fecha = campos[0];
    if (fecha.size() != 5 && fecha.size() != 7) return false;
    int numero = 0;
    for (const char c : fecha) {
        if (!esDigito(c)) return false;
        numero = numero * 10 + (c - '0');
    }
    constexpr int kMilDias = 1000;  // the last three digits are the day of the year
    leido.anio = numero / kMilDias;
    leido.diaAnio = numero % kMilDias;
    if (fecha.size() == 5) leido.anio = anioDeDosCifras(leido.anio);
    if (leido.anio < kAnioMinimoClima || leido.anio > kAnioMaximoClima || leido.diaAnio < 1 ||
        leido.diaAnio > diasDelAnio(leido.anio))
        return false;
    static constexpr CampoFaltante kFaltas[4] = {kFaltaRad, kFaltaTmax, kFaltaTmin, kFaltaPp};
    DiaSerie& dia = leido.dia;
    float* destino[4] = {&dia.rad, &dia.tmax, &dia.tmin, &dia.pp};
    for (int k = 0; k < 4; ++k) {
        const std::string_view texto = campos[static_cast<std::size_t>(k) + 1];
        float& valor = *destino[k];
        if (!texto.empty() && !realCorto(texto, valor) && !realDe(texto, valor)) return false;
        if (texto.empty() || valor <= kValorFaltante) {  // left blank, or -99: missing
            dia.faltantes |= kFaltas[k];
            valor = 0;
        } else if (!dentroDeRango(k, valor)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int anioDeDosCifras(int aa) {
    return aa < kPivoteSiglo ? 2000 + aa : 1900 + aa;
}

std::string leerDiasDssat(std::string_view texto, const std::string& nombre, DiasArchivo& dias) {
    dias.clear();
    RecorridoLineas lineas(texto);
    std::string_view linea;
    Encabezado encabezado;
    std::vector<std::string_view> sueltos;
    const char* const finTexto = texto.data() + texto.size();
    bool enDatos = false;  // under a @DATE header
    bool vioDatos = false;
    while (lineas.siguiente(linea)) {
        // Blank lines and comments are left aside.
        const std::size_t primero = primerNoBlanco(linea);
        if (primero == linea.size() || linea[primero] == '*' || linea[primero] == '!') continue;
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
        const bool leidos = linea.size() <= CamposMascara::kMaxCaracteres
                                ? camposRegistro(CamposMascara(linea, finTexto), encabezado, campos)
                                : camposRegistro(CamposLista(linea, sueltos), encabezado, campos);
        if (!leidos)
            return enLinea(nombre, lineas.numero()) +
                   "el registro no coincide con las columnas del encabezado @DATE";
        DiaLeido leido;
        if (!registroCorriente(campos, leido)) {
            leido = {};
            std::string error = leerFecha(campos[0], leido.anio, leido.diaAnio);
            DiaSerie& dia = leido.dia;
            float* destino[4] = {&dia.rad, &dia.tmax, &dia.tmin, &dia.pp};
            for (int k = 0; k < 4 && error.empty(); ++k)
                error = leerValor(campos[static_cast<std::size_t>(k) + 1], k, *destino[k],
                                  dia.faltantes);
            if (!error.empty()) return enLinea(nombre, lineas.numero()) + error;
        }
        leido.dia.linea = static_cast<std::uint32_t>(lineas.numero());
        dias.push_back(leido);
    }
    if (!vioDatos) return nombre + ": no tiene la línea de encabezado @DATE SRAD TMAX TMIN RAIN";
    if (dias.empty()) return nombre + ": no tiene registros diarios después del encabezado @DATE";
    return {};
}

std::string leerDssat(std::string_view texto, int archivo, const std::vector<std::string>& nombres,
                      SerieClima& serie) {
    return leerEnSerie(leerDiasDssat, texto, archivo, nombres, serie);
}

}  // namespace pradelia
