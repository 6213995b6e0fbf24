#include "io/lector_dssat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "io/campos_linea.h"
#include "io/texto_clima.h"

namespace pradelia {

namespace {

constexpr int kPivoteSiglo = 50;  // two-digit years below it are 20xx

// Multiplies a 64-bit key so that its top bits, the index of a small table,
// depend on all of its bits.
constexpr std::uint64_t kMezcla = 0x9E3779B97F4A7C15u;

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

// The needed fields of records read through their masks, worked out once
// for each placement of non-blank characters: camposRegistro looks at
// nothing else of such a record (and the header), and a file's records
// come in a handful of placements.
class Disposiciones {
  public:
    void olvidar() { entradas_ = {}; }  // under a new header

    bool campos(const CamposMascara& linea, const Encabezado& e,
                std::array<std::string_view, kColumnas.size()>& campos) {
        Entrada& entrada = entradas_[(linea.noBlancos() * kMezcla) >> (64 - kBitsIndice)];
        if (entrada.noBlancos != linea.noBlancos()) {
            entrada.noBlancos = linea.noBlancos();
            entrada.leidos = camposRegistro(linea, e, campos);
            for (std::size_t k = 0; k < campos.size(); ++k) {
                entrada.largo[k] = static_cast<std::uint8_t>(campos[k].size());
                entrada.desde[k] = static_cast<std::uint8_t>(
                    campos[k].empty() ? 0 : campos[k].data() - linea.linea().data());
            }
            return entrada.leidos;
        }
        // A blank field comes back empty at the line's start.
        const char* const inicio = linea.linea().data();
        for (std::size_t k = 0; k < campos.size(); ++k)
            campos[k] = std::string_view(inicio + entrada.desde[k], entrada.largo[k]);
        return entrada.leidos;
    }

  private:
    static constexpr int kBitsIndice = 5;
    struct Entrada {
        std::uint64_t noBlancos = 0;  // 0: unused (a record has a field)
        bool leidos = false;
        std::array<std::uint8_t, kColumnas.size()> desde{}, largo{};
    };
    std::array<Entrada, std::size_t{1} << kBitsIndice> entradas_{};
};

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

// The year of the last record and its length in days, looked up again only
// when the year changes.
struct AnioEnCurso {
    int anio = -1;
    int dias = 0;
};

// The number a value's text writes: realDecima, or the general readers for
// what it does not take.
[[gnu::noinline]] bool numeroLeido(std::string_view texto, float& valor) {
    return realDecima(texto, valor) || realDe(texto, valor);
}

// The texts of up to seven characters already read on this thread, by their
// bytes: a station's files repeat a few hundred values, and the reading
// depends on nothing else, so what is remembered holds for any file.
struct Recordado {
    std::uint64_t clave = 0;  // the text's bytes (the first in the lowest) and length; 0: empty
    float valor = 0;
};
constexpr int kBitsRecordados = 11;
thread_local std::array<Recordado, std::size_t{1} << kBitsRecordados> tRecordados{};

[[gnu::noinline]] bool leerYRecordar(std::string_view texto, std::uint64_t clave, Recordado& r,
                                     float& valor) {
    if (!numeroLeido(texto, valor)) return false;
    r = {clave, valor};
    return true;
}

// numeroLeido, looked up first among the texts remembered when eight bytes
// from the text's start lie before finTexto.
inline bool numeroDeValor(std::string_view texto, const char* finTexto, float& valor) {
    constexpr std::size_t kMaxRecordado = 7;  // the eighth byte of the key holds the length
    constexpr std::ptrdiff_t kBytesClave = 8;
    const std::size_t largo = texto.size();
    if (std::endian::native != std::endian::little || largo > kMaxRecordado ||
        finTexto - texto.data() < kBytesClave)
        return numeroLeido(texto, valor);
    std::uint64_t bytes;
    std::memcpy(&bytes, texto.data(), sizeof bytes);
    const std::uint64_t clave =
        (bytes & ((std::uint64_t{1} << (8 * largo)) - 1)) | (std::uint64_t{largo} << 56);
    Recordado& r = tRecordados[(clave * kMezcla) >> (64 - kBitsRecordados)];
    if (r.clave != clave) return leerYRecordar(texto, clave, r, valor);
    valor = r.valor;
    return true;
}

// One value of a record: blank or -99 is missing (kept as 0); any other
// must read and lie in the range of field kCampo.
template <int kCampo>
bool valorCorriente(std::string_view texto, const char* finTexto, float& valor,
                    std::uint8_t& faltantes) {
    static constexpr CampoFaltante kFaltas[4] = {kFaltaRad, kFaltaTmax, kFaltaTmin, kFaltaPp};
    if (!texto.empty()) {
        if (!numeroDeValor(texto, finTexto, valor)) return false;
        if (valor > kValorFaltante) return dentroDeRango(kCampo, valor);
    }
    faltantes |= kFaltas[kCampo];
    valor = 0;
    return true;
}

// The record's date and values when every one reads and lies in its range,
// without building any message; false sends the record to leerFecha and
// leerValor, which tell what is wrong.
bool registroCorriente(const std::array<std::string_view, kColumnas.size()>& campos,
                       const char* finTexto, AnioEnCurso& enCurso, DiaLeido& leido) {
    const std::string_view fecha = campos[0];
    if (fecha.size() != 5 && fecha.size() != 7) return false;
    const auto cifra = [&fecha](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(fecha[i]) - '0');
    };
    // YY or YYYY, then the three digits of the day of the year.
    const std::size_t cifrasAnio = fecha.size() - 3;
    std::uint32_t anio = 0;
    bool cifras = true;
    for (std::size_t i = 0; i < cifrasAnio; ++i) {
        cifras = cifras && cifra(i) < 10;
        anio = anio * 10 + cifra(i);
    }
    const std::uint32_t c0 = cifra(cifrasAnio), c1 = cifra(cifrasAnio + 1),
                        c2 = cifra(cifrasAnio + 2);
    if (!cifras || c0 > 9 || c1 > 9 || c2 > 9) return false;
    leido.anio = cifrasAnio == 2 ? anioDeDosCifras(static_cast<int>(anio)) : static_cast<int>(anio);
    leido.diaAnio = static_cast<int>(c0 * 100 + c1 * 10 + c2);
    if (leido.anio != enCurso.anio) {
        if (leido.anio < kAnioMinimoClima || leido.anio > kAnioMaximoClima) return false;
        enCurso = {leido.anio, diasDelAnio(leido.anio)};
    }
    if (leido.diaAnio < 1 || leido.diaAnio > enCurso.dias) return false;
    DiaSerie& dia = leido.dia;
    return valorCorriente<0>(campos[1], finTexto, dia.rad, dia.faltantes) &&
           valorCorriente<1>(campos[2], finTexto, dia.tmax, dia.faltantes) &&
           valorCorriente<2>(campos[3], finTexto, dia.tmin, dia.faltantes) &&
           valorCorriente<3>(campos[4], finTexto, dia.pp, dia.faltantes);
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
    Disposiciones disposiciones;
    AnioEnCurso anioEnCurso;
    while (true) {
        // Most lines are found together with their mask in one pass.
        LineaCorta corta;
        const std::string_view resto = lineas.resto();
        const bool conMascara = lineaCorta(resto, corta);
        if (conMascara) {
            linea = std::string_view(resto.data(), corta.largo);
            lineas.pasar(corta.conFin);
        } else if (!lineas.siguiente(linea)) {
            break;
        }
        // Blank lines and comments are left aside.
        const std::size_t primero =
            !conMascara            ? primerNoBlanco(linea)
            : corta.noBlancos == 0 ? linea.size()
                                   : static_cast<std::size_t>(std::countr_zero(corta.noBlancos));
        if (primero == linea.size() || linea[primero] == '*' || linea[primero] == '!') continue;
        if (linea.front() == '@') {
            auto columnas = columnasDe(linea);
            enDatos = !columnas.empty() && columnas.front().nombre == "DATE";
            if (!enDatos) continue;
            vioDatos = true;
            encabezado.columnas = std::move(columnas);
            disposiciones.olvidar();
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
        const bool leidos =
            linea.size() > CamposMascara::kMaxCaracteres
                ? camposRegistro(CamposLista(linea, sueltos), encabezado, campos)
                : disposiciones.campos(conMascara ? CamposMascara(linea, corta.noBlancos)
                                                  : CamposMascara(linea, finTexto),
                                       encabezado, campos);
        if (!leidos)
            return enLinea(nombre, lineas.numero()) +
                   "el registro no coincide con las columnas del encabezado @DATE";
        if (dias.empty()) {
            // Room for the records the rest of the text can hold, at most
            // once more: a record takes 30 to 60 bytes.
            constexpr std::size_t kBytesPorDia = 48;
            dias.reserve(lineas.resto().size() / kBytesPorDia + 1);
        }
        DiaLeido leido;
        if (!registroCorriente(campos, finTexto, anioEnCurso, leido)) {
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
