/*
 * Prepares a calibration in a fixed order and returns at the first failure. The steps are: read
 * the calibration file, read and prepare its scenario file, validate every scenario, resolve the
 * adjustable names, read the observations, then pair them with the seasons the scenario file runs.
 * Results land in c step by step, so after a failure c holds only what the earlier steps filled.
 * Warnings are appended to avisos as each source yields them.
 */
#include "io/preparacion_calibracion.h"

#include "io/lector_observados.h"

namespace pradelia {

std::string prepararCalibracion(const std::filesystem::path& archivo,
                                const std::filesystem::path& observados, CalibracionPreparada& c,
                                std::vector<std::string>& avisos) {
    LecturaCalibracion calibracion = leerCalibracion(archivo);
    if (!calibracion.archivo) return calibracion.error;
    c.archivo = std::move(calibracion.archivo);
    const ArchivoCalibracion& cal = *c.archivo;
    LecturaEscenarios lectura = leerEscenarios(cal.escenarios);
    // cal.en prefixes the place of the scenario setting in the calibration file; the reader's own
    // message follows it.
    if (!lectura.archivo) return cal.en(cal.lugarEscenarios) + lectura.error;
    c.escenarios = std::make_unique<EscenariosPreparados>();
    if (std::string error = prepararEscenarios(std::move(*lectura.archivo), *c.escenarios);
        !error.empty())
        return error;
    // Scenario warnings are copied before validation, so the caller gets them even when validation
    // then fails.
    avisos.insert(avisos.end(), c.escenarios->avisos.begin(), c.escenarios->avisos.end());
    if (std::string error = validarEscenarios(*c.escenarios); !error.empty()) return error;
    const ConjuntoEscenarios& conjunto = c.escenarios->archivo.conjunto;
    if (std::string error = prepararAjustables(cal, conjunto, c.ajustables); !error.empty())
        return error;

    const LecturaObservados lecturaObs = leerObservados(observados, c.observados);
    avisos.insert(avisos.end(), lecturaObs.avisos.begin(), lecturaObs.avisos.end());
    if (!lecturaObs.ok()) return lecturaObs.error;
    // The escenario column is checked as a sweep checks it, also against a
    // file of one scenario: a row of scenario 2 has no season here. The
    // tables carry the column only when the file has factors.
    const TemporadasObservadas temporadas = temporadasDelConjunto(conjunto, true);
    std::size_t ignoradas = 0;
    if (std::string error = planificarPares(c.observados, temporadas, c.plan, ignoradas);
        !error.empty())
        return error;
    // The plan is marked as a sweep exactly when the scenario file has factors.
    c.plan.barrido = !conjunto.factores.empty();
    if (ignoradas)
        avisos.push_back(observados.string() + ": " + std::to_string(ignoradas) +
                         " observaciones de años que el archivo de escenarios no corre no se "
                         "usan.");
    if (c.plan.pares.empty())
        return observados.string() +
               ": ninguna observación cae en las temporadas del archivo de escenarios.";
    // When variables are named, at least one pair must belong to a variable of positive weight;
    // pesos is indexed by the variable of the pair's observation row, and the message points at
    // the first variables entry.
    if (!cal.variables.empty()) {
        bool alguna = false;
        for (const ParObservado& par : c.plan.pares)
            alguna = alguna || cal.opciones.pesos[c.observados.filas[par.fila].variable] > 0;
        if (!alguna)
            return cal.en(cal.lugarVariables.front()) +
                   "ninguna de las variables con peso tiene observaciones.";
    }
    return {};
}

}  // namespace pradelia
