#include "io/fuente_clima.h"

#include <algorithm>
#include <optional>

#include "io/archivo_entrada.h"
#include "io/lector_clima.h"
#include "io/lector_dssat.h"
#include "io/lector_power.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

// File numbers are kept in 16 bits in each day of the series.
constexpr std::size_t kMaxArchivosFuente = 32767;

bool empiezaCon(std::string_view texto, std::string_view prefijo) {
    return texto.substr(0, prefijo.size()) == prefijo;
}

std::string rangosDeAnios(const std::vector<int>& anios) {
    std::string texto;
    for (std::size_t i = 0; i < anios.size();) {
        std::size_t j = i;
        while (j + 1 < anios.size() && anios[j + 1] == anios[j] + 1) ++j;
        if (!texto.empty()) texto += ", ";
        texto += std::to_string(anios[i]);
        if (j > i) texto += " a " + std::to_string(anios[j]);
        i = j + 1;
    }
    return texto;
}

const char* nombreCampo(std::uint8_t faltantes) {
    if (faltantes & kFaltaRad) return "la radiación";
    if (faltantes & kFaltaTmax) return "la temperatura máxima";
    if (faltantes & kFaltaTmin) return "la temperatura mínima";
    return "la lluvia";
}

}  // namespace

FormatoClima detectarFormato(std::string_view texto) {
    // The whole text: a DSSAT file may hold a long comment block before its
    // @DATE line.
    RecorridoLineas lineas(texto);
    std::string_view linea;
    bool primera = true;
    while (lineas.siguiente(linea)) {
        const std::string_view limpia = recortar(linea);
        if (limpia.empty()) continue;
        if (empiezaCon(limpia, "-BEGIN HEADER-")) return FormatoClima::Power;
        if (primera && empiezaCon(limpia, "YEAR,")) return FormatoClima::Power;
        if (primera && empiezaCon(limpia, "*WEATHER")) return FormatoClima::Dssat;
        if (limpia.front() == '@' && recortar(limpia.substr(1)).substr(0, 4) == "DATE")
            return FormatoClima::Dssat;
        primera = false;
    }
    return FormatoClima::WeatherDat;
}

const char* nombreFormato(FormatoClima formato) {
    switch (formato) {
        case FormatoClima::Dssat:
            return "DSSAT";
        case FormatoClima::Power:
            return "NASA POWER";
        case FormatoClima::WeatherDat:
            break;
    }
    return "weather.dat";
}

AperturaClima FuenteClima::abrir(const std::vector<std::filesystem::path>& rutas) {
    AperturaClima apertura;
    if (rutas.empty()) {
        apertura.error = "No se indicó ningún archivo de clima.";
        return apertura;
    }
    std::string descripcion;
    for (const auto& ruta : rutas) descripcion += (descripcion.empty() ? "" : ", ") + ruta.string();

    // File by file: each one's text is parsed into the series and let go
    // before the next is loaded, so a folder never sits whole in memory.
    auto fuente = std::shared_ptr<FuenteClima>(new FuenteClima());
    std::optional<FormatoClima> formato;
    std::string primero;  // the file that set the source's format
    // "" when the file was read or left aside (a folder's file of no known
    // format, with a warning); otherwise the refusal.
    const auto leer = [&](const std::filesystem::path& ruta, bool deCarpeta,
                          bool& tomado) -> std::string {
        tomado = false;
        ArchivoEntrada cargado = cargarArchivoEntrada(ruta);
        if (cargado.estado != ArchivoEntrada::Estado::Leido) {
            std::string motivo = cargado.estado == ArchivoEntrada::Estado::NoSeAbre
                                     ? "no se pudo abrir"
                                     : cargado.motivo;
            if (!deCarpeta)
                return cargado.estado == ArchivoEntrada::Estado::NoSeAbre
                           ? "No se pudo abrir el archivo " + ruta.string() + "."
                           : ruta.string() + " " + motivo + ".";
            apertura.avisos.push_back(ruta.string() + ": " + motivo +
                                      "; se deja fuera de la fuente de clima.");
            return {};
        }
        const FormatoClima este = detectarFormato(cargado.texto);
        if (deCarpeta && este == FormatoClima::WeatherDat) {
            apertura.avisos.push_back(ruta.string() +
                                      ": no es un archivo de clima DSSAT (.WTH) ni NASA POWER "
                                      "(.csv); se deja fuera de la fuente de clima.");
            return {};
        }
        if (!formato) {
            formato = este;
            primero = ruta.string();
        } else if (este != *formato) {
            return ruta.string() + " es " + nombreFormato(este) + " y " + primero + " es " +
                   nombreFormato(*formato) + ": una fuente de clima tiene un solo formato.";
        }
        if (fuente->nombres_.size() == kMaxArchivosFuente)
            return descripcion + ": demasiados archivos de clima.";
        tomado = true;
        if (este == FormatoClima::WeatherDat) {
            if (rutas.size() > 1)
                return ruta.string() +
                       ": un weather.dat tiene un solo año y no se combina con otros archivos.";
            std::vector<std::string> avisos = std::move(apertura.avisos);
            apertura = desdeTexto(cargado.texto, ruta.string());
            apertura.avisos.insert(apertura.avisos.begin(), avisos.begin(), avisos.end());
            return apertura.error;
        }
        const int numero = static_cast<int>(fuente->nombres_.size());
        fuente->nombres_.push_back(ruta.string());
        return este == FormatoClima::Dssat
                   ? leerDssat(cargado.texto, numero, fuente->nombres_, fuente->serie_)
                   : leerPower(cargado.texto, numero, fuente->nombres_, fuente->serie_);
    };

    for (const auto& ruta : rutas) {
        std::error_code error;
        bool tomado = false;
        if (!std::filesystem::is_directory(ruta, error)) {
            apertura.error = leer(ruta, false, tomado);
            if (!apertura.error.empty() || apertura.ok())
                return apertura;  // refused, or weather.dat
            continue;
        }
        std::vector<std::filesystem::path> hallados;
        for (const auto& entrada : std::filesystem::directory_iterator(ruta, error))
            if (entrada.is_regular_file(error)) hallados.push_back(entrada.path());
        std::sort(hallados.begin(), hallados.end());
        std::size_t tomados = 0;
        for (const auto& hallado : hallados) {
            apertura.error = leer(hallado, true, tomado);
            if (!apertura.error.empty()) return apertura;
            tomados += tomado ? 1 : 0;
        }
        if (tomados == 0) {
            apertura.error =
                ruta.string() +
                ": la carpeta no tiene archivos de clima DSSAT (.WTH) ni NASA POWER (.csv).";
            return apertura;
        }
    }
    fuente->formato_ = *formato;
    fuente->descripcion_ = std::string(nombreFormato(*formato)) + " " + descripcion;
    apertura.fuente = std::move(fuente);
    return apertura;
}

AperturaClima FuenteClima::desdeTexto(std::string_view texto, const std::string& nombre) {
    AperturaClima apertura;
    auto fuente = std::shared_ptr<FuenteClima>(new FuenteClima());
    fuente->formato_ = detectarFormato(texto);
    fuente->nombres_ = {nombre};
    fuente->descripcion_ = std::string(nombreFormato(fuente->formato_)) + " " + nombre;
    switch (fuente->formato_) {
        case FormatoClima::WeatherDat: {
            auto tabla = std::make_shared<TablaClima>();
            const Lectura lectura = leerTextoClima(texto, nombre, *tabla, fuente->lineaIlegible_);
            apertura.avisos = lectura.avisos;
            apertura.error = lectura.error;
            fuente->tablaDat_ = std::move(tabla);
            fuente->descripcion_ = nombre;
            break;
        }
        case FormatoClima::Dssat:
        case FormatoClima::Power:
            apertura.error = problemaDeTexto(std::string(texto));
            if (!apertura.error.empty()) {
                apertura.error = nombre + " " + apertura.error + ".";
                break;
            }
            apertura.error = fuente->formato_ == FormatoClima::Dssat
                                 ? leerDssat(texto, 0, fuente->nombres_, fuente->serie_)
                                 : leerPower(texto, 0, fuente->nombres_, fuente->serie_);
            break;
    }
    if (apertura.error.empty()) apertura.fuente = std::move(fuente);
    return apertura;
}

std::vector<int> FuenteClima::aniosConTemporada(int diaIni, int diaFin) const {
    std::vector<int> anios;
    if (!conFechas()) return anios;
    const bool cruza = !(diaIni < diaFin);
    for (const int anio : serie_.anios()) {
        bool completa = diaIni >= 1 && diaIni <= kDiasAnio && diaFin >= 1 && diaFin <= kDiasAnio;
        for (int k = diaIni; completa && k <= (cruza ? kDiasAnio : diaFin); ++k) {
            const DiaSerie* dia = serie_.dia(anio, k);
            completa = dia && dia->tieneRegistro() && dia->faltantes == 0;
        }
        for (int k = 1; completa && cruza && k <= diaFin; ++k) {
            const DiaSerie* dia = serie_.dia(anio + 1, k);
            completa = dia && dia->tieneRegistro() && dia->faltantes == 0;
        }
        if (completa) anios.push_back(anio);
    }
    return anios;
}

std::vector<int> FuenteClima::aniosCubiertos(int diaIni, int diaFin) const {
    std::vector<int> anios;
    if (!conFechas() || serie_.vacia() || diaIni < 1 || diaIni > kDiasAnio || diaFin < 1 ||
        diaFin > kDiasAnio)
        return anios;
    // First and last dated record, as (year, day of the year).
    const int anioIni = serie_.anios().front(), anioFin = serie_.anios().back();
    int primero = 1, ultimo = diasDelAnio(anioFin);
    while (!serie_.dia(anioIni, primero)->tieneRegistro()) ++primero;
    while (!serie_.dia(anioFin, ultimo)->tieneRegistro()) --ultimo;
    const bool cruza = !(diaIni < diaFin);
    for (int anio = anioIni; anio <= anioFin; ++anio) {
        const int anioUltimo = cruza ? anio + 1 : anio;
        const bool empiezaDentro = anio > anioIni || diaIni >= primero;
        const bool terminaDentro =
            anioUltimo < anioFin || (anioUltimo == anioFin && diaFin <= ultimo);
        if (empiezaDentro && terminaDentro) anios.push_back(anio);
    }
    return anios;
}

std::string FuenteClima::verificarAnio(int anio) const {
    if (!conFechas() || std::binary_search(anios().begin(), anios().end(), anio)) return {};
    return descripcion_ + ": no tiene datos del año " + std::to_string(anio) + "; tiene " +
           rangosDeAnios(anios()) + ".";
}

std::string FuenteClima::elegirAnio(std::optional<int> pedido, int& anio) const {
    anio = 0;
    if (!conFechas())
        return pedido ? descripcion_ + ": un weather.dat no tiene años; no se elige ninguno."
                      : std::string();
    if (pedido) {
        anio = *pedido;
        return verificarAnio(anio);
    }
    if (anios().size() == 1) {
        anio = anios().front();
        return {};
    }
    return descripcion_ + ": tiene más de un año (" + rangosDeAnios(anios()) +
           "): falta elegir el año en que empieza la temporada.";
}

std::string FuenteClima::faltante(int anio, int diaAnio, const DiaSerie* dia) const {
    const std::string fecha = textoFecha(anio, diaAnio) + " (día " + std::to_string(diaAnio) +
                              " de " + std::to_string(anio) + ")";
    if (!dia || !dia->tieneRegistro())
        return descripcion_ + ": no hay datos del " + fecha + ", que la temporada necesita.";
    return enLinea(nombres_[static_cast<std::size_t>(dia->archivo)], static_cast<int>(dia->linea)) +
           "falta " + nombreCampo(dia->faltantes) + " del " + fecha +
           ", que la temporada necesita.";
}

std::string FuenteClima::llenarTabla(int anio, int diaIni, int diaFin, TablaClima& tabla) const {
    if (diaIni < 1 || diaIni > kDiasAnio || diaFin < 1 || diaFin > kDiasAnio)
        return "La temporada debe empezar y terminar entre los días julianos 1 y 365.";
    if (!conFechas()) {
        std::string rechazo =
            verificarTemporada(*tablaDat_, lineaIlegible_, nombres_.front(), diaIni, diaFin);
        if (rechazo.empty()) tabla = *tablaDat_;
        return rechazo;
    }
    if (anio < kAnioMinimoClima || anio > kAnioMaximoClima) return verificarAnio(anio);
    const bool cruza = !(diaIni < diaFin);
    tabla.nRegistros = kRegistrosClima;
    // The two years' blocks, looked up once.
    const auto* bloqueInicio = serie_.anio(anio);
    const auto* bloqueSiguiente = serie_.anio(anio + 1);
    // In the season's order, so that a refusal names its first missing day.
    for (int paso = 0; paso < kDiasAnio; ++paso) {
        const int k = (diaIni - 1 + paso) % kDiasAnio + 1;
        const bool siguiente = cruza && k < diaIni;
        const auto* bloque = siguiente ? bloqueSiguiente : bloqueInicio;
        const bool necesario = cruza ? (k >= diaIni || k <= diaFin) : (k >= diaIni && k <= diaFin);
        const DiaSerie* dia = bloque ? &(*bloque)[static_cast<std::size_t>(k - 1)] : nullptr;
        RegistroClima& r = tabla.dias[k];
        if (dia && dia->tieneRegistro() && dia->faltantes == 0) {
            r = {k, dia->rad, dia->tmax, dia->tmin, dia->pp};
        } else {
            if (necesario) return faltante(siguiente ? anio + 1 : anio, k, dia);
            r = {k, 0, 0, 0, 0};
        }
    }
    return {};
}

}  // namespace pradelia
