/*
 * Runs a scenario sweep from a TOML file. The file is read and prepared, and its fingerprint and
 * provenance are computed. Then either --unir merges part tables or the sweep runs the seasons of
 * its part. Rows reach the tables only through a FlujoEscenarios, which is opened in a locked
 * output folder before the first season. Rows from --continuar are replayed into it before new
 * seasons run. The tables become final only at confirmar, after the ajuste/pares tables are added
 * when there are observations. Scenario parameters are validated in chunks ahead of the seasons
 * that use them. A stop signal ends the sweep at the next check: the rows done are kept as a
 * partial file, or none are kept with observations.
 */
#include "cli/escenarios.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>

#include "cli/barrido_cli.h"
#include "io/archivo_entrada.h"
#include "io/bloqueo_directorio.h"
#include "io/escritor_ajuste.h"
#include "io/flujo_escenarios.h"
#include "io/huella.h"
#include "io/lector_observados.h"
#include "io/lector_temporadas.h"
#include "io/preparacion_escenarios.h"
#include "io/procedencia_barrido.h"
#include "io/salida_estudio.h"
#include "model/ajuste/pares_observados.h"
#include "model/catalogos/escenario_parametros.h"
#include "model/escenarios/escenario_en_orden.h"

namespace pradelia {

namespace {

// The tables of every sweep; with observations, also the fit's.
const std::vector<std::string> kTablasBarrido{"temporadas.csv", "resumen.csv"};
// These names, together with kTablasBarrido, are handed to quitarTablasNoEscritas as the tables
// this run wrote.
const std::vector<std::string> kTablasAjuste{"ajuste.csv", "pares.csv"};

// Scenarios whose parameters are checked before the first season; the rest
// are checked just before their seasons run, so that a huge sweep starts at
// once (a bad scenario still stops it before anything is written).
constexpr std::uint64_t kEscenariosValidadosAntes = 100'000;

// The runner's seasons, in order, into the tables; the first failure to
// write stops the sweep and is kept.
// The reason of each refused season that has observations is kept, to name
// the observations it leaves out.
class RecepcionFlujo : public ReceptorTemporadas {
  public:
    // plan is null when the sweep has no observations, and then no refusal reasons are recorded.
    RecepcionFlujo(FlujoEscenarios& flujo, std::span<const std::string> mensajes, PlanPares* plan)
        : flujo_(flujo), mensajes_(mensajes), plan_(plan) {}
    // t is the season's index in the whole sweep. A refused season's reason is looked up by using
    // its rechazo value as an index into mensajes; an accepted season passes an empty reason.
    bool recibir(std::uint64_t t, const Temporada& temporada) override {
        const std::string_view motivo =
            temporada.ok() ? std::string_view()
                           : mensajes_[static_cast<std::size_t>(temporada.rechazo)];
        // Only refused seasons that hold observations are stored, so the map grows with the
        // observations rather than with the sweep.
        if (plan_ && !temporada.ok() && !plan_->deTemporada(t).empty())
            rechazosConPares_[t] = motivo;
        // error_ is overwritten on every call, so the runner must stop at the first false return
        // to keep the first failure.
        error_ = flujo_.agregar(temporada, motivo);
        return error_.empty();
    }
    const std::string& error() const { return error_; }
    // Returns an empty string for a season that was accepted or that has no observations.
    std::string motivo(std::uint64_t t) const {
        const auto it = rechazosConPares_.find(t);
        return it == rechazosConPares_.end() ? std::string() : it->second;
    }

  private:
    FlujoEscenarios& flujo_;
    std::span<const std::string> mensajes_;
    PlanPares* plan_;
    std::map<std::uint64_t, std::string> rechazosConPares_;
    std::string error_;
};

// Opens the tables in the output folder (created if missing) and takes the
// folder, so that a second sweep into it is refused. "" or a message.
std::string abrirSalida(FlujoEscenarios& flujo, BloqueoDirectorio& bloqueo,
                        const std::string& salida) {
    // The tables are opened first, so a folder that cannot hold them fails before the lock is
    // tried; the lock's message, or "", is the result.
    if (std::string error = flujo.abrir(salida); !error.empty()) return error;
    return bloqueo.tomar(salida, false);
}

// This needs no scenario file, so it runs before the ARCHIVO and --salida checks.
int listarResultados() {
    for (const auto& r : resultadosTemporada())
        std::cout << r.nombre << " (" << r.unidad << "): " << r.significado << '\n';
    std::cout << "resumen.csv: cada resultado con _media, _de, _min, _p10, _p50, _p90 y _max "
                 "a través de los años del escenario.\n";
    return kSalidaHecha;
}

// --unir: the parts' tables, checked against the scenario file (their
// fingerprints, seasons and rows), streamed into the whole run's tables.
int unirPartes(const ConjuntoEscenarios& c, const std::vector<std::string>& directorios,
               const std::string& huella, const EsquemaTabla& procedencia,
               const std::string& salida) {
    namespace fs = std::filesystem;
    // n counts the seasons of the whole run, and every part's range must lie within [0, n).
    const std::uint64_t n = c.nTemporadas();
    struct Parte {
        fs::path tabla;
        std::uint64_t desde = 0, hasta = 0;
    };
    std::vector<Parte> partes;
    for (const std::string& directorio : directorios) {
        Parte parte{fs::path(directorio) / "temporadas.csv"};
        if (const std::string motivo = motivoNoEsArchivoComun(parte.tabla); !motivo.empty()) {
            std::cerr << parte.tabla.string() << ": " << motivo << ".\n";
            return kSalidaArchivo;
        }
        if (const std::string error =
                comprobarHuellaParte(parte.tabla, huella, *procedencia.escenario);
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
        // The part's range is read from its table's schema sidecar. The second key is read only if
        // the first was read without error.
        const fs::path sidecar = archivoEsquema(parte.tabla);
        std::string error;
        const std::string desde = leerExtraEsquema(sidecar, kClaveDesde, error);
        const std::string hasta =
            error.empty() ? leerExtraEsquema(sidecar, kClaveHasta, error) : "";
        // A missing or non-numeric bound makes stoull throw. Setting hasta to 0 then makes the
        // check below reject the part.
        try {
            parte.desde = std::stoull(desde);
            parte.hasta = std::stoull(hasta);
        } catch (const std::exception&) {
            parte.hasta = 0;
        }
        // Ranges are half-open. With n = 100, [0, 40) is accepted, [40, 40) is rejected as empty,
        // and [90, 120) is rejected for passing n.
        if (parte.desde >= parte.hasta || parte.hasta > n) {
            std::cerr << sidecar.string() << ": las temporadas de la parte no son válidas.\n";
            return kSalidaArchivo;
        }
        partes.push_back(parte);
    }
    std::sort(partes.begin(), partes.end(),
              [](const Parte& a, const Parte& b) { return a.desde < b.desde; });
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    // Maps a season index to a readable label: the scenario is t / nAnios + 1 and the year is
    // anios[t % nAnios]. With nAnios = 10, t = 23 is scenario 3 with the fourth listed year.
    const auto temporada = [&](std::uint64_t t) {
        std::string texto = "la temporada del escenario " + std::to_string(t / nAnios + 1);
        if (!c.anios.empty()) texto += ", año " + std::to_string(c.anios[t % nAnios]);
        return texto;
    };
    // Walks the sorted parts, expecting each one to start where the last ended. With n = 100,
    // parts [0, 40) and [40, 100) reach 100. Adding [30, 100) is refused because it overlaps. A
    // directory given twice repeats its range and is refused the same way.
    std::uint64_t esperada = 0;
    for (const Parte& parte : partes) {
        if (parte.desde < esperada) {
            std::cerr << parte.tabla.string() << ": " << temporada(parte.desde)
                      << " ya estaba en otra parte.\n";
            return kSalidaArchivo;
        }
        // A gap stops the walk, leaving esperada at the first season with no part. For example,
        // [0, 40) and [50, 100) stop at 40.
        if (parte.desde > esperada) break;
        esperada = parte.hasta;
    }
    if (esperada < n) {
        // Seasons without a part are n minus the sizes of the parts. For the example above, 100 −
        // 40 − 50 = 10.
        std::uint64_t sinParte = n;
        for (const Parte& parte : partes) sinParte -= parte.hasta - parte.desde;
        std::cerr << "Falta " << temporada(esperada) << " (" << sinParte
                  << " temporadas sin parte): ¿faltan partes?\n";
        return kSalidaArchivo;
    }

    // The merged flow covers the whole run, so its tables are the ones a single unsplit sweep
    // would write.
    FlujoEscenarios flujo(c, {0, n}, huella, procedencia);
    BloqueoDirectorio bloqueo;
    if (std::string error = abrirSalida(flujo, bloqueo, salida); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    Temporada leida;
    std::string motivo, error;
    for (const Parte& parte : partes) {
        LectorTemporadas lector;
        error = lector.abrir(parte.tabla, c);
        // Each row must be the next season index of its part. A table that ends early, with no
        // read error, gets a message naming the missing season.
        for (std::uint64_t t = parte.desde; error.empty() && t < parte.hasta; ++t) {
            // Stopping here returns before confirmar, so the merged tables are never made final.
            if (senalDeParada()) return detenido("no se escribió ningún archivo.");
            if (lector.siguiente(t, leida, motivo, error))
                error = flujo.agregar(leida, motivo);
            else if (error.empty())
                error = parte.tabla.string() + ": termina antes de " + temporada(t) + ".";
        }
        // Reading one index past the range must fail. A row found there means the table holds more
        // seasons than its sidecar declares.
        if (error.empty() && lector.siguiente(parte.hasta, leida, motivo, error))
            error = parte.tabla.string() + ": tiene filas después de " +
                    temporada(parte.hasta - 1) + ", su última temporada.";
        if (!error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
    }
    if (senalDeParada()) return detenido("no se escribió ningún archivo.");
    if (std::string error = flujo.confirmar(); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    // A nonempty list of removed tables is turned into a warning, not an error.
    if (const std::string aviso =
            avisoTablasQuitadas(quitarTablasNoEscritas(salida, kTablasBarrido));
        !aviso.empty())
        std::cerr << aviso << '\n';
    std::cout << n << " temporadas unidas en " << salida << '\n';
    return kSalidaHecha;
}

// --continuar: the rows a stopped sweep kept, checked against this sweep's
// fingerprint and seasons, go first into the new tables. "" or a message.
std::string retomarParcial(const ConjuntoEscenarios& c, Tramo tramo, const std::string& huella,
                           const std::filesystem::path& salida, FlujoEscenarios& flujo) {
    const std::filesystem::path parcial = archivoParcial(salida);
    std::error_code ignorado;
    // A missing partial file is only a warning: the sweep starts from its first season rather than
    // failing.
    if (!std::filesystem::exists(parcial, ignorado)) {
        std::cerr << "aviso: --continuar: no hay temporadas guardadas en " << salida
                  << "; la corrida empieza desde el principio.\n";
        return {};
    }
    const std::filesystem::path sidecar = archivoEsquema(parcial);
    std::string error;
    // The fingerprint and both bounds are read in order, and the first read error is returned.
    const std::string suya = leerExtraEsquema(sidecar, kClaveHuella, error);
    std::string desde, hasta;
    if (error.empty()) desde = leerExtraEsquema(sidecar, kClaveDesde, error);
    if (error.empty()) hasta = leerExtraEsquema(sidecar, kClaveHasta, error);
    if (!error.empty()) return error;
    if (suya != huella)
        return parcial.string() +
               ": es de otro experimento (su huella no es la de este archivo de escenarios, sus "
               "archivos y su semilla): no se puede continuar. Bórrelo para empezar de nuevo.";
    std::uint64_t guardadas = 0;
    // The partial rows must start exactly where this part starts. Their count is hasta −
    // tramo.desde, in unsigned arithmetic.
    try {
        if (std::stoull(desde) != tramo.desde) throw std::invalid_argument("desde");
        guardadas = std::stoull(hasta) - tramo.desde;
    } catch (const std::exception&) {
        return sidecar.string() + ": sus temporadas no son las de esta parte de la corrida.";
    }
    // With tramo [100, 200), hasta 150 gives 50 saved seasons, and hasta 250 gives 150 > 100,
    // which is refused. A hasta below 100 wraps to a huge count and is refused here too.
    if (guardadas > tramo.tamanio())
        return sidecar.string() + ": sus temporadas no son las de esta parte de la corrida.";
    LectorTemporadas lector;
    if (error = lector.abrir(parcial, c); !error.empty()) return error;
    Temporada leida;
    std::string motivo;
    // The saved rows are replayed into flujo, so flujo.siguiente() moves past them and the main
    // loop resumes at the first unsaved season.
    for (std::uint64_t t = tramo.desde; t < tramo.desde + guardadas; ++t) {
        if (!lector.siguiente(t, leida, motivo, error))
            return error.empty() ? parcial.string() + ": faltan filas." : error;
        if (error = flujo.agregar(leida, motivo); !error.empty()) return error;
    }
    std::cerr << "Continúa tras " << guardadas << " temporadas guardadas en " << parcial.string()
              << ".\n";
    return {};
}

// --observados: the observations read and placed in the sweep's seasons
// (by their escenario or sitio column, or in every scenario without one),
// before anything is written. "" or a message naming the line and field.
std::string planificarObservados(const ConjuntoEscenarios& c, const std::string& archivo,
                                 Observaciones& observados, PlanPares& plan, ArchivoLeido& leido) {
    const LecturaObservados lectura = leerObservados(archivo, observados);
    // Warnings are printed before the result is checked, so they appear even when the reading
    // fails.
    for (const auto& aviso : lectura.avisos) std::cerr << "aviso: " << aviso << '\n';
    if (!lectura.ok()) return lectura.error;
    const TemporadasObservadas temporadas = temporadasDelConjunto(c, true);
    std::size_t ignoradas = 0;
    if (std::string error = planificarPares(observados, temporadas, plan, ignoradas);
        !error.empty())
        return error;
    // Observations of years outside the sweep are only counted and reported, not treated as an
    // error.
    if (ignoradas)
        std::cerr << "aviso: " << archivo << ": " << ignoradas
                  << " observaciones de años que el archivo de escenarios no corre no se "
                     "comparan.\n";
    if (plan.pares.empty())
        return archivo + ": ninguna observación cae en las temporadas del archivo de escenarios.";
    std::string error;
    // The file's SHA-256 is kept, with its name, as the provenance of the ajuste and pares tables.
    leido = {archivo, sha256Archivo(archivo, error)};
    return error;
}

// What --help says of the scenario file: its keys, with the parameter names
// taken from the catalogue.
std::string claves() {
    // The parameter list is built from the catalogue, so the help text lists exactly the names
    // parametrosEscenario holds.
    std::string nombres = "cultivo (" + nombresCultivosEntreComillas() + ")";
    for (const auto& p : parametrosEscenario()) {
        nombres += ", " + std::string(p.nombre);
        if (!p.unidad.empty()) nombres += " (" + std::string(p.unidad) + ")";
    }
    return "El archivo de escenarios (TOML; rutas relativas al archivo):\n"
           "  clima = \"RUTA\"        archivo o carpeta de clima (DSSAT .WTH, NASA POWER o "
           "weather.dat)\n"
           "  anios = [1990, 1991] o { desde = 1970, hasta = 2005 }   años en que empiezan las "
           "temporadas (por defecto, todos los de la fuente)\n"
           "  suelo = \"RUTA\"        archivo de suelo (como soil.dat)\n"
           "  coordenadas = \"RUTA\"  archivo de manchones (como coordenadas.dat; lo necesita "
           "el modo grilla)\n"
           "  semilla = N            semilla base de las temporadas (entero de 0 a 4294967295)\n"
           "  [parametros]           la corrida base: NOMBRE = valor, con los nombres de abajo\n"
           "  [factores]             NOMBRE = [v1, v2, …] o { desde = a, hasta = b, paso = c } "
           "(también suelo = [\"a.dat\", \"b.dat\"] y cultivo = [\"maiz\", \"soja\"]); "
           "cada combinación de valores es un escenario, corrido en cada año\n"
           "Nombres de parámetros (los de las opciones de pradelia-cli, sin los guiones): " +
           nombres +
           ". Las opciones sí/no (sin-agua, grilla, labranzas, …) valen true o false. Números "
           "con punto decimal: en una lista, 7,5 son dos valores.\n"
           "Ejemplo: examples/escenarios/siembra_densidad.toml.\n\n";
}

}  // namespace

int ejecutarEscenarios(const std::vector<std::string>& argumentos,
                       const std::vector<std::string>& lineaComandos) {
    // From the start: a signal during the reading stops as cleanly as one
    // during the seasons.
    instalarManejadoresParada();
    CLI::App app{
        "Corre cada escenario de un archivo TOML (combinaciones de factores) en cada año del "
        "clima y escribe temporadas.csv (una fila por temporada) y resumen.csv (una fila por "
        "escenario) en el directorio de salida, cada una con su esquema (NOMBRE.csv.json); con "
        "--observados, también ajuste.csv y pares.csv.",
        "pradelia-cli escenarios"};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    std::string archivo, salida, parteTexto, observadosArchivo;
    unsigned hilos = hilosPorDefecto();
    bool forzar = false, listar = false, continuar = false;
    std::vector<std::string> partesUnir;
    app.add_option("ARCHIVO", archivo, "Archivo de escenarios (.toml)")->type_name("ARCHIVO");
    app.add_option("--salida", salida, "Directorio donde escribir temporadas.csv y resumen.csv")
        ->type_name("DIR");
    app.add_option("--hilos", hilos, "Hilos de cálculo (por defecto, todos los núcleos)")
        ->check(CLI::Range(1u, 4096u))
        ->capture_default_str();
    auto* opcionParte =
        app.add_option("--parte", parteTexto,
                       "K/N: corre sólo la K-ésima de N porciones de las temporadas")
            ->type_name("K/N");
    app.add_flag("--forzar", forzar, "Corre aunque pase de 10 000 000 temporadas");
    app.add_flag("--continuar", continuar,
                 "Sigue una corrida detenida (Ctrl-C, SIGTERM, SIGHUP) desde las temporadas que "
                 "guardó en temporadas.csv.parcial");
    app.add_option("--unir", partesUnir,
                   "Une los temporadas.csv de los directorios de las partes en las tablas de la "
                   "corrida entera")
        ->type_name("DIR")
        ->expected(1, -1);
    app.add_option("--observados", observadosArchivo,
                   "Observaciones (CSV) a comparar con las temporadas: escribe ajuste.csv y "
                   "pares.csv")
        ->type_name("OBS.csv");
    app.add_flag("--list-outputs", listar, "Lista los resultados de cada temporada con su unidad");
    app.footer(
        claves() +
        "Estado de salida: 0 hecho; 2 argumento inválido; 1 problema con el archivo de escenarios, "
        "los archivos que nombra o el directorio de salida; 128 + el número de la señal si se "
        "detiene con Ctrl-C, SIGTERM o SIGHUP (las tablas anteriores quedan; las temporadas "
        "hechas quedan en temporadas.csv.parcial para --continuar, salvo con --observados).");
    // A returned status, such as after help or an option error, ends the command with that status.
    if (const auto estado = analizarSubcomando(app, argumentos)) return *estado;
    if (listar) return listarResultados();
    if (archivo.empty() || salida.empty()) {
        std::cerr << "Faltan el archivo de escenarios y --salida DIR.\n" << app.help();
        return kSalidaArgumento;
    }
    // Without --parte the part is 1/1, the whole sweep.
    std::uint64_t parte = 1, partes = 1;
    const bool conParte = opcionParte->count() > 0;
    if (conParte && !leerParte(parteTexto, parte, partes)) {
        std::cerr << "--parte: \"" << parteTexto << "\" debe ser K/N con 1 <= K <= N.\n";
        return kSalidaArgumento;
    }
    if (!partesUnir.empty() && (conParte || continuar)) {
        std::cerr << "--unir no va con --parte ni con --continuar.\n";
        return kSalidaArgumento;
    }
    // The fit is measured on the seasons as they run: it needs all of them
    // in this run.
    if (!observadosArchivo.empty() && (conParte || continuar || !partesUnir.empty())) {
        std::cerr << "--observados no va con --parte, --continuar ni --unir: el ajuste compara "
                     "las temporadas que corren en esta corrida, y necesita todas.\n";
        return kSalidaArgumento;
    }

    LecturaEscenarios lectura = leerEscenarios(archivo);
    if (!lectura.archivo) {
        std::cerr << lectura.error << '\n';
        return kSalidaArchivo;
    }
    const auto preparados = prepararConAvisos(std::move(*lectura.archivo));
    if (!preparados) return kSalidaArchivo;
    std::string huella;
    EsquemaTabla procedencia;
    procedencia.lineaComandos = lineaComandos;
    if (std::string error = calcularHuella(preparados->archivo, huella, procedencia);
        !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    if (senalDeParada()) return detenido("no se escribió ningún archivo.");
    const ConjuntoEscenarios& c = preparados->archivo.conjunto;
    const std::uint64_t nTemporadas = c.nTemporadas();

    // --unir returns here, before the season limit and parameter validation, which apply only to
    // sweeps that run seasons.
    if (!partesUnir.empty()) return unirPartes(c, partesUnir, huella, procedencia, salida);

    if (nTemporadas > kMaxTemporadasSinForzar && !forzar) {
        std::cerr << archivo << ": " << c.nEscenarios() << " escenarios por "
                  << c.nAniosPorEscenario() << " años son "
                  << textoDemasiadasTemporadas(nTemporadas, hilos) << '\n';
        return kSalidaArgumento;
    }
    const Tramo tramo = tramoDeParte(nTemporadas, parte, partes);
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    // This is the exclusive end, in scenarios, of the first validated chunk. With nAnios = 30 and
    // tramo [0, 9000), the tramo ends at scenario (8999 / 30) + 1 = 300, below 0 + 100000, so all
    // 300 are checked. A part starting mid-scenario includes that scenario, via tramo.desde /
    // nAnios.
    std::uint64_t validadosHasta = std::min(tramo.tamanio() ? (tramo.hasta - 1) / nAnios + 1 : 0,
                                            tramo.desde / nAnios + kEscenariosValidadosAntes);
    if (std::string error = validarEscenarios(*preparados, tramo.desde / nAnios, validadosHasta);
        !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }

    // Observations are read and placed before the output folder is opened, so a bad observation
    // file leaves the folder untouched.
    Observaciones observados;
    PlanPares plan;
    ArchivoLeido leidoObservados;
    if (!observadosArchivo.empty())
        if (std::string error =
                planificarObservados(c, observadosArchivo, observados, plan, leidoObservados);
            !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }
    if (senalDeParada()) return detenido("no se escribió ningún archivo.");
    // medicion always exists but is handed to the runner only when there are observations.
    MedicionPares medicion(plan, observados);
    ObservadorTemporadas* observador = observadosArchivo.empty() ? nullptr : &medicion;

    // The output folder is created and its tables opened before the first
    // season: a folder that cannot hold them is found now, not at the end.
    FlujoEscenarios flujo(c, tramo, huella, procedencia);
    BloqueoDirectorio bloqueo;
    if (std::string error = abrirSalida(flujo, bloqueo, salida); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    // Resuming needs the opened flow, since the saved rows are written into it before any new
    // season runs.
    if (continuar)
        if (std::string error = retomarParcial(c, tramo, huella, salida, flujo); !error.empty()) {
            std::cerr << error << '\n';
            return kSalidaArchivo;
        }

    ControlEscenarios control;
    // The plan is passed only with observations, so refusal reasons are recorded only when the
    // pair warnings can use them.
    RecepcionFlujo recepcion(flujo, preparados->clima.mensajes, observador ? &plan : nullptr);
    const bool terminal = progresoVisible();
    const auto inicio = std::chrono::steady_clock::now();
    const auto segundos = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    };
    // Seasons in the tables before the current run of the runner, and those
    // it has run so far.
    std::uint64_t antes = flujo.siguiente() - tramo.desde;
    // Progress counts rows already in flujo before the current batch plus those the runner reports
    // for it, so resumed seasons count as done.
    const auto hechas = [&] { return antes + control.hechas.load(); };
    if (terminal) mostrarProgreso(hechas(), tramo.tamanio(), 0);
    // The runner goes through the scenarios checked so far in one stretch.
    const std::uint64_t ultimoEscenario = tramo.tamanio() ? (tramo.hasta - 1) / nAnios + 1 : 0;
    // Each pass runs one batch: from the next season the flow expects up to the end of the
    // scenarios validated so far, clipped to the tramo.
    while (flujo.siguiente() < tramo.hasta && !senalDeParada()) {
        // When the flow reaches the end of the validated scenarios, the next chunk of up to
        // kEscenariosValidadosAntes scenarios is checked first. With nAnios = 10 and
        // validadosHasta = 100000, this happens at season 1,000,000 and validates scenarios
        // [100000, 200000).
        if (validadosHasta * nAnios <= flujo.siguiente()) {
            const std::uint64_t hasta =
                std::min(ultimoEscenario, flujo.siguiente() / nAnios + kEscenariosValidadosAntes);
            if (std::string error = validarEscenarios(*preparados, validadosHasta, hasta);
                !error.empty()) {
                if (terminal) std::fputc('\n', stderr);
                std::cerr << error << '\n';
                return kSalidaArchivo;
            }
            validadosHasta = hasta;
        }
        const Tramo tanda{flujo.siguiente(), std::min(tramo.hasta, validadosHasta * nAnios)};
        // antes and the runner's counter are reset per batch, so hechas() stays the count for the
        // whole tramo.
        antes = tanda.desde - tramo.desde;
        control.hechas = 0;
        bool completa = false;
        // The batch runs inside esperarTrabajo, which is given the cancel flag and a callback that
        // redraws progress from the elapsed time.
        esperarTrabajo(
            [&] {
                completa = correrEscenariosEnOrden(preparados->entradas(), tanda, hilos, recepcion,
                                                   control, observador);
            },
            control.cancelar, [&] { mostrarProgreso(hechas(), tramo.tamanio(), segundos()); });
        // A write failure in the receiver takes precedence over the batch's completion flag. A
        // newline first ends the progress line on a terminal.
        if (!recepcion.error().empty()) {
            if (terminal) std::fputc('\n', stderr);
            std::cerr << recepcion.error() << '\n';
            return kSalidaArchivo;
        }
        // An incomplete batch ends the loop. The checks after it decide whether that was a stop
        // signal.
        if (!completa) break;
    }
    antes = flujo.siguiente() - tramo.desde;
    control.hechas = 0;
    if (terminal) {
        mostrarProgreso(hechas(), tramo.tamanio(), segundos());
        std::fputc('\n', stderr);
    }
    // The fit compares every season of one run: a sweep with observations
    // cannot be continued, so its rows are not kept for --continuar.
    if (senalDeParada() && observador)
        return detenido(
            "no se escribió ningún archivo (con --observados una corrida detenida no se "
            "continúa: el ajuste necesita todas las temporadas en una corrida). Las tablas "
            "anteriores quedan como estaban.");
    if (senalDeParada()) {
        // The saved count includes rows replayed by --continuar, as they are already in flujo.
        const std::uint64_t guardadas = flujo.siguiente() - tramo.desde;
        if (std::string error = flujo.conservarParcial(); !error.empty()) {
            std::cerr << error << '\n';
            return detenido("las tablas anteriores quedan como estaban.");
        }
        if (guardadas == 0) return detenido("no se escribió ningún archivo.");
        return detenido(std::to_string(guardadas) + " de " + std::to_string(tramo.tamanio()) +
                        " temporadas guardadas en " + archivoParcial(salida).string() +
                        "; --continuar sigue desde ahí. Las tablas anteriores quedan como "
                        "estaban.");
    }
    std::size_t nPares = 0;
    if (observador) {
        // Observations whose season was refused are warned about, with the refusal reason recorded
        // by recepcion.
        for (const std::string& aviso : avisosParesSinSimular(
                 plan, observados, [&](std::uint64_t t) { return recepcion.motivo(t); }))
            std::cerr << "aviso: " << aviso << '\n';
        nPares = paresSimulados(plan);
        // With no simulated pair, the sweep fails before confirmar, so not even the season tables
        // are written.
        if (nPares == 0) {
            std::cerr << observadosArchivo
                      << ": ninguna observación tiene par simulado: todas caen en temporadas "
                         "rechazadas; no se escribió ningún archivo (sin --observados se "
                         "escriben las tablas de las temporadas).\n";
            return kSalidaArchivo;
        }
        // Both fit tables carry the observation file's name and hash as their provenance.
        flujo.agregarTabla("ajuste.csv", generarAjuste(plan, observados), camposAjuste(true),
                           {leidoObservados});
        flujo.agregarTabla("pares.csv", generarPares(plan, observados), camposPares(true),
                           {leidoObservados});
    }
    if (std::string error = flujo.confirmar(); !error.empty()) {
        std::cerr << error << '\n';
        return kSalidaArchivo;
    }
    // kTablasAjuste is added only when the fit tables were written, so quitarTablasNoEscritas is
    // told which of them this run produced.
    std::vector<std::string> escritas = kTablasBarrido;
    if (observador) escritas.insert(escritas.end(), kTablasAjuste.begin(), kTablasAjuste.end());
    if (const std::string aviso = avisoTablasQuitadas(quitarTablasNoEscritas(salida, escritas));
        !aviso.empty())
        std::cerr << aviso << '\n';
    if (observador)
        std::cout << "Ajuste de " << nPares << " pares observado-simulado: "
                  << (std::filesystem::path(salida) / "ajuste.csv").string() << ", "
                  << (std::filesystem::path(salida) / "pares.csv").string() << '\n';
    // The count is the whole tramo, including seasons resumed from a partial file, and the time is
    // measured from the start of this run only.
    std::cout << tramo.tamanio() << " temporadas (" << flujo.rechazadas() << " rechazadas) en "
              << std::fixed << std::setprecision(2) << segundos()
              << " s: " << (std::filesystem::path(salida) / "temporadas.csv").string() << ", "
              << (std::filesystem::path(salida) / "resumen.csv").string() << '\n';
    return kSalidaHecha;
}

}  // namespace pradelia
