/*
 * Opens a weather source from named files and folders. Folder contents are sorted, then every file
 * is loaded and parsed on up to two threads. Each file then joins the source in order, so refusals
 * and warnings come out as if the files were read one by one. Dated files add their days to one
 * series, each day keeping its file number and line; a weather.dat named alone fills a single
 * undated table instead. The query methods pick years, name the files used and fill one season's
 * table, naming the first missing day.
 */
#include "io/fuente_clima.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "io/archivo_entrada.h"
#include "io/lector_clima.h"
#include "io/texto_clima.h"
#include "model/calendario.h"

namespace pradelia {

namespace {

// File numbers are kept in 16 bits in each day of the series.
constexpr std::size_t kMaxArchivosFuente = 32767;

// Expects ascending years and collapses consecutive runs: {2001, 2002, 2003, 2005} gives "2001 a
// 2003, 2005".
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

// Names one missing field, the first set among radiation, maximum and minimum temperature;
// otherwise the rain.
const char* nombreCampo(std::uint8_t faltantes) {
    if (faltantes & kFaltaRad) return "la radiación";
    if (faltantes & kFaltaTmax) return "la temperatura máxima";
    if (faltantes & kFaltaTmin) return "la temperatura mínima";
    return "la lluvia";
}

// Files parsed at once while a source opens: the two cores a small sweep has.
constexpr unsigned kHilosLectura = 2;

struct ArchivoPedido {
    std::filesystem::path ruta;
    // A folder's file is set aside with a warning where a named file would be refused, and its
    // weather.dat text is not kept.
    bool deCarpeta = false;
};

// One file as a reading thread leaves it.
struct ArchivoLeido {
    ArchivoEntrada::Estado estado = ArchivoEntrada::Estado::NoSeAbre;
    std::string motivo;
    FormatoClima formato = FormatoClima::WeatherDat;
    std::string texto;  // kept only for weather.dat named by itself: it is read apart
    DiasArchivo dias;   // a dated file's days, up to the line that did not read
    std::string error;  // why they stopped there; "" when the file read whole
};

// Loads one file, tells its format and parses its days; its text is let go
// once the days are out.
ArchivoLeido leerArchivo(const ArchivoPedido& pedido) {
    ArchivoLeido leido;
    BytesEntrada cargado = cargarBytesEntrada(pedido.ruta);
    leido.estado = cargado.estado;
    if (cargado.estado != ArchivoEntrada::Estado::Leido) {
        leido.motivo = std::move(cargado.motivo);
        return leido;
    }
    leido.formato = detectarFormato(cargado.texto());
    const FormatoLector& lector = lectorDe(leido.formato);
    if (lector.leerDias)
        leido.error = lector.leerDias(cargado.texto(), pedido.ruta.string(), leido.dias);
    else if (!pedido.deCarpeta)
        leido.texto = std::string(cargado.texto());
    return leido;
}

// Every file, on up to kHilosLectura threads taking the next file as they
// finish one; the results in the files' order.
std::vector<ArchivoLeido> leerArchivos(const std::vector<ArchivoPedido>& pedidos) {
    std::vector<ArchivoLeido> leidos(pedidos.size());
    std::atomic<std::size_t> siguiente{0};
    std::mutex cerrojo;
    std::exception_ptr falla;  // the first thread's failure (out of memory), raised here
    const auto trabajar = [&] {
        try {
            // Each index is taken once from the shared counter, so each file is read by one thread
            // into its own slot, with no lock.
            for (std::size_t i = siguiente++; i < pedidos.size(); i = siguiente++)
                leidos[i] = leerArchivo(pedidos[i]);
        } catch (...) {
            const std::lock_guard<std::mutex> guardia(cerrojo);
            if (!falla) falla = std::current_exception();
            // Pushing the counter past the end stops the other thread after its current file.
            siguiente = pedidos.size();
        }
    };
    std::vector<std::thread> ayudantes;
    // With zero or one file no helper starts and this thread does the work.
    const std::size_t hilos = std::min<std::size_t>(kHilosLectura, pedidos.size());
    try {
        for (std::size_t h = 1; h < hilos; ++h) ayudantes.emplace_back(trabajar);
    } catch (const std::system_error&) {
        // No thread to spare: this one reads them all.
    }
    trabajar();
    // The failure is raised only after every helper has joined, since destroying a joinable
    // std::thread terminates the program.
    for (std::thread& t : ayudantes) t.join();
    if (falla) std::rethrow_exception(falla);
    return leidos;
}

}  // namespace

AperturaClima FuenteClima::abrir(const std::vector<std::filesystem::path>& rutas) {
    AperturaClima apertura;
    if (rutas.empty()) {
        apertura.error = "No se indicó ningún archivo de clima.";
        return apertura;
    }
    std::string descripcion;
    for (const auto& ruta : rutas) descripcion += (descripcion.empty() ? "" : ", ") + ruta.string();

    // The files named and those of the folders named, in order.
    std::vector<ArchivoPedido> pedidos;
    std::vector<bool> esCarpeta(rutas.size());
    // Path r's entries in pedidos are desde[r] up to desde[r + 1]; a file then a folder of three
    // files gives {0, 1, 4}.
    std::vector<std::size_t> desde(rutas.size() + 1);  // each path's files in pedidos
    for (std::size_t r = 0; r < rutas.size(); ++r) {
        desde[r] = pedidos.size();
        std::error_code error;
        esCarpeta[r] = std::filesystem::is_directory(rutas[r], error);
        if (!esCarpeta[r]) {
            pedidos.push_back({rutas[r], false});
            continue;
        }
        std::vector<std::filesystem::path> hallados;
        for (const auto& entrada : std::filesystem::directory_iterator(rutas[r], error))
            if (entrada.is_regular_file(error)) hallados.push_back(entrada.path());
        // Sorting fixes the order, and so the file numbers and the first refusal met, whatever
        // order the listing returns.
        std::sort(hallados.begin(), hallados.end());
        for (auto& hallado : hallados) pedidos.push_back({std::move(hallado), true});
    }
    desde[rutas.size()] = pedidos.size();
    std::vector<ArchivoLeido> leidos = leerArchivos(pedidos);

    // The files join the source one after another, in order, as if each were
    // read only now: the first refusal met is the one reported.
    auto fuente = std::shared_ptr<FuenteClima>(new FuenteClima());
    std::optional<FormatoClima> formato;
    std::string primero;  // the file that set the source's format
    // "" when the file was taken or left aside (a folder's file of no known
    // format, with a warning); otherwise the refusal.
    const auto tomar = [&](std::size_t i, bool& tomado) -> std::string {
        const std::filesystem::path& ruta = pedidos[i].ruta;
        const bool deCarpeta = pedidos[i].deCarpeta;
        ArchivoLeido& leido = leidos[i];
        tomado = false;
        // An unreadable file the user named ends the opening; one from a folder only adds a
        // warning.
        if (leido.estado != ArchivoEntrada::Estado::Leido) {
            std::string motivo = leido.estado == ArchivoEntrada::Estado::NoSeAbre
                                     ? "no se pudo abrir"
                                     : leido.motivo;
            if (!deCarpeta)
                return leido.estado == ArchivoEntrada::Estado::NoSeAbre
                           ? "No se pudo abrir el archivo " + ruta.string() + "."
                           : ruta.string() + " " + motivo + ".";
            apertura.avisos.push_back(ruta.string() + ": " + motivo +
                                      "; se deja fuera de la fuente de clima.");
            return {};
        }
        const FormatoClima este = leido.formato;
        // That file in a folder is passed over without a warning.
        if (deCarpeta && ruta.filename() == kArchivoParametrosGenerador) return {};
        if (deCarpeta && !lectorDe(este).leerDias) {
            apertura.avisos.push_back(ruta.string() +
                                      ": no es un archivo de clima DSSAT (.WTH) ni NASA POWER "
                                      "(.csv); se deja fuera de la fuente de clima.");
            return {};
        }
        // The first file taken fixes the format; a later one of another format is refused, naming
        // both files.
        if (!formato) {
            formato = este;
            primero = ruta.string();
        } else if (este != *formato) {
            return ruta.string() + " es " + nombreFormato(este) + " y " + primero + " es " +
                   nombreFormato(*formato) + ": una fuente de clima tiene un solo formato.";
        }
        // Checked before numbering, so numbers stay at most kMaxArchivosFuente - 1 and fit in 16
        // bits.
        if (fuente->nombres_.size() == kMaxArchivosFuente)
            return descripcion + ": demasiados archivos de clima.";
        tomado = true;
        if (!lectorDe(este).leerDias) {
            // A weather.dat is taken only as the sole path; desdeTexto rebuilds apertura, and the
            // warnings gathered so far are put back ahead of its own.
            if (rutas.size() > 1)
                return ruta.string() +
                       ": un weather.dat tiene un solo año y no se combina con otros archivos.";
            std::vector<std::string> avisos = std::move(apertura.avisos);
            apertura = desdeTexto(leido.texto, ruta.string());
            apertura.avisos.insert(apertura.avisos.begin(), avisos.begin(), avisos.end());
            return apertura.error;
        }
        const int numero = static_cast<int>(fuente->nombres_.size());
        fuente->nombres_.push_back(ruta.string());
        // The days before a line that did not read join first: a date among
        // them already held is the refusal the reading meets first.
        std::string repetido = fuente->serie_.agregar(leido.dias, numero, fuente->nombres_);
        // Clearing frees the days at once, since leidos keeps every file until the opening ends.
        leido.dias = {};
        return repetido.empty() ? std::move(leido.error) : repetido;
    };

    for (std::size_t r = 0; r < rutas.size(); ++r) {
        bool tomado = false;
        if (!esCarpeta[r]) {
            // A named file is the single entry desde[r]; the opening stops on its refusal, and
            // also after a weather.dat, whose result apertura already holds.
            apertura.error = tomar(desde[r], tomado);
            if (!apertura.error.empty() || apertura.ok())
                return apertura;  // refused, or weather.dat
            continue;
        }
        std::size_t tomados = 0;
        for (std::size_t i = desde[r]; i < desde[r + 1]; ++i) {
            apertura.error = tomar(i, tomado);
            if (!apertura.error.empty()) return apertura;
            tomados += tomado ? 1 : 0;
        }
        // A folder whose files were all set aside with warnings is refused.
        if (tomados == 0) {
            apertura.error =
                rutas[r].string() +
                ": la carpeta no tiene archivos de clima DSSAT (.WTH) ni NASA POWER (.csv).";
            return apertura;
        }
    }
    // Every path reaching here gave at least one file taken, so formato is set.
    fuente->formato_ = *formato;
    fuente->descripcion_ = std::string(nombreFormato(*formato)) + " " + descripcion;
    apertura.fuente = std::move(fuente);
    return apertura;
}

// Reads one text as a whole source. A weather.dat fills the table and lineaIlegible_, which
// llenarTabla later passes to verificarTemporada, and is described by its name alone. Another
// format is checked as text, then parsed as file number 0. The source is handed out only when
// there is no error.
AperturaClima FuenteClima::desdeTexto(std::string_view texto, const std::string& nombre) {
    AperturaClima apertura;
    auto fuente = std::shared_ptr<FuenteClima>(new FuenteClima());
    fuente->formato_ = detectarFormato(texto);
    fuente->nombres_ = {nombre};
    fuente->descripcion_ = std::string(nombreFormato(fuente->formato_)) + " " + nombre;
    const FormatoLector& lector = lectorDe(fuente->formato_);
    if (!lector.leerDias) {
        auto tabla = std::make_shared<TablaClima>();
        const Lectura lectura = leerTextoClima(texto, nombre, *tabla, fuente->lineaIlegible_);
        apertura.avisos = lectura.avisos;
        apertura.error = lectura.error;
        fuente->tablaDat_ = std::move(tabla);
        fuente->descripcion_ = nombre;
    } else if (const std::string problema = problemaDeTexto(texto); !problema.empty()) {
        apertura.error = nombre + " " + problema + ".";
    } else {
        DiasArchivo dias;
        const std::string error = lector.leerDias(texto, nombre, dias);
        const std::string repetido = fuente->serie_.agregar(dias, 0, fuente->nombres_);
        // As in abrir, a repeated date outranks the reading error.
        apertura.error = repetido.empty() ? error : repetido;
    }
    if (apertura.error.empty()) apertura.fuente = std::move(fuente);
    return apertura;
}

// Marks each file that supplied a recorded day in the given years; names come back once each, in
// opening order.
std::vector<std::string> FuenteClima::archivosDe(std::span<const int> anios) const {
    std::vector<bool> usado(nombres_.size());
    for (const int anio : anios)
        for (int d = 1; d <= diasDelAnio(anio); ++d)
            if (const DiaSerie* dia = serie_.dia(anio, d); dia && dia->tieneRegistro())
                usado[static_cast<std::size_t>(dia->archivo)] = true;
    std::vector<std::string> archivos;
    for (std::size_t i = 0; i < nombres_.size(); ++i)
        if (usado[i]) archivos.push_back(nombres_[i]);
    return archivos;
}

std::vector<int> FuenteClima::aniosConTemporada(int diaIni, int diaFin) const {
    std::vector<int> anios;
    if (!conFechas()) return anios;
    // diaIni >= diaFin means the season crosses into the next year; equal days count as crossing.
    const bool cruza = !(diaIni < diaFin);
    for (const int anio : serie_.anios()) {
        // A day outside 1..kDiasAnio leaves every year out; otherwise each season day must be
        // recorded with no field missing.
        bool completa = diaIni >= 1 && diaIni <= kDiasAnio && diaFin >= 1 && diaFin <= kDiasAnio;
        for (int k = diaIni; completa && k <= (cruza ? kDiasAnio : diaFin); ++k) {
            const DiaSerie* dia = serie_.dia(anio, k);
            completa = dia && dia->tieneRegistro() && dia->faltantes == 0;
        }
        // Days 300 to 60, for example, check 300..kDiasAnio of anio and then 1..60 of anio + 1.
        for (int k = 1; completa && cruza && k <= diaFin; ++k) {
            const DiaSerie* dia = serie_.dia(anio + 1, k);
            completa = dia && dia->tieneRegistro() && dia->faltantes == 0;
        }
        if (completa) anios.push_back(anio);
    }
    return anios;
}

// Unlike aniosConTemporada, gaps inside do not matter: a year counts when its season lies between
// the first and last recorded days.
std::vector<int> FuenteClima::aniosCubiertos(int diaIni, int diaFin) const {
    std::vector<int> anios;
    if (!conFechas() || serie_.vacia() || diaIni < 1 || diaIni > kDiasAnio || diaFin < 1 ||
        diaFin > kDiasAnio)
        return anios;
    // First and last dated record, as (year, day of the year).
    const int anioIni = serie_.anios().front(), anioFin = serie_.anios().back();
    // These scans need the first and last years each to hold a recorded day.
    int primero = 1, ultimo = diasDelAnio(anioFin);
    while (!serie_.dia(anioIni, primero)->tieneRegistro()) ++primero;
    while (!serie_.dia(anioFin, ultimo)->tieneRegistro()) --ultimo;
    const bool cruza = !(diaIni < diaFin);
    for (int anio = anioIni; anio <= anioFin; ++anio) {
        const int anioUltimo = cruza ? anio + 1 : anio;
        const bool empiezaDentro = anio > anioIni || diaIni >= primero;
        const bool terminaDentro =
            anioUltimo < anioFin || (anioUltimo == anioFin && diaFin <= ultimo);
        // With records from day 100 of 2000 to day 200 of 2005 and a season from 300 to 60, 2000
        // and 2004 are kept; 2005 would end in 2006 and is left out.
        if (empiezaDentro && terminaDentro) anios.push_back(anio);
    }
    return anios;
}

std::string FuenteClima::verificarAnio(int anio) const {
    // binary_search treats anios() as ascending; a weather.dat has no years, so any year passes.
    if (!conFechas() || std::binary_search(anios().begin(), anios().end(), anio)) return {};
    return descripcion_ + ": no tiene datos del año " + std::to_string(anio) + "; tiene " +
           rangosDeAnios(anios()) + ".";
}

std::string FuenteClima::elegirAnio(std::optional<int> pedido, int& anio) const {
    // anio stays 0 for a weather.dat, and asking it for a year is refused.
    anio = 0;
    if (!conFechas())
        return pedido ? descripcion_ + ": un weather.dat no tiene años; no se elige ninguno."
                      : std::string();
    if (pedido) {
        anio = *pedido;
        return verificarAnio(anio);
    }
    // With no year asked, a one-year source chooses it; with several, the caller must choose.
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
    // No day, or a day without a record, is a gap in the source; a recorded day names its file,
    // line and first missing field.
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
        // The undated table is copied only when verificarTemporada accepts the season.
        if (rechazo.empty()) tabla = *tablaDat_;
        return rechazo;
    }
    // A year outside kAnioMinimoClima..kAnioMaximoClima returns verificarAnio's answer without
    // touching the table.
    if (anio < kAnioMinimoClima || anio > kAnioMaximoClima) return verificarAnio(anio);
    const bool cruza = !(diaIni < diaFin);
    tabla.nRegistros = kRegistrosClima;
    // The two years' blocks, looked up once.
    const auto* bloqueInicio = serie_.anio(anio);
    const auto* bloqueSiguiente = serie_.anio(anio + 1);
    // In the season's order, so that a refusal names its first missing day.
    for (int paso = 0; paso < kDiasAnio; ++paso) {
        // k runs from diaIni up and wraps to 1: with diaIni 300 and 365 days, paso 65 is day 365
        // and paso 66 is day 1.
        const int k = (diaIni - 1 + paso) % kDiasAnio + 1;
        // In a crossing season, days before diaIni come from the next year's block.
        const bool siguiente = cruza && k < diaIni;
        const auto* bloque = siguiente ? bloqueSiguiente : bloqueInicio;
        const bool necesario = cruza ? (k >= diaIni || k <= diaFin) : (k >= diaIni && k <= diaFin);
        const DiaSerie* dia = bloque ? &(*bloque)[static_cast<std::size_t>(k - 1)] : nullptr;
        RegistroClima& r = tabla.dias[k];
        if (dia && dia->tieneRegistro() && dia->faltantes == 0) {
            r = {k, dia->rad, dia->tmax, dia->tmin, dia->pp};
        } else {
            if (necesario) return faltante(siguiente ? anio + 1 : anio, k, dia);
            // Missing days outside the season are zeroed with their day number, so the table still
            // holds every day.
            r = {k, 0, 0, 0, 0};
        }
    }
    return {};
}

}  // namespace pradelia
