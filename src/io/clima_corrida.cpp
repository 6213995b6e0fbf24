/*
 * Gets a run's weather table and records where it came from. leerClimaCorrida reads weather.dat or
 * the chosen source, then checks the run's modifications over the season. anotarClima, called
 * after the run, fills the result's weather fields and log lines.
 */
#include "io/clima_corrida.h"

#include "io/clima_modificado.h"
#include "io/lector_clima.h"
#include "model/clima/modificacion_clima.h"

namespace pradelia {

Lectura leerClimaCorrida(const ClimaElegido* clima, const std::filesystem::path& directorio,
                         const ParametrosCorrida& p, TablaClima& tabla) {
    // When there is no choice, or the choice has no source, the run falls back to weather.dat; the
    // later check then uses year 0, so its refusals name Julian days.
    const bool deArchivo = !clima || !clima->fuente;
    Lectura lectura;
    if (deArchivo) {
        lectura = leerClima(directorio / "weather.dat", tabla, p.diaIni, p.diaFin);
    } else {
        const TablaTemporada* llena = clima->llena.get();
        if (llena && llena->anio == clima->anio && llena->diaIni == p.diaIni &&
            llena->diaFin == p.diaFin) {
            tabla = llena->tabla;
        } else {
            // A dated source first confirms it covers the year, and the table is filled only if
            // that check passed.
            if (clima->fuente->conFechas())
                lectura.error = clima->fuente->verificarAnio(clima->anio);
            if (lectura.ok())
                lectura.error = clima->fuente->llenarTabla(clima->anio, p.diaIni, p.diaFin, tabla);
        }
    }
    if (lectura.ok())
        lectura.error = revisarModificacion(modificacionClima(p), deArchivo ? 0 : clima->anio,
                                            p.diaIni, p.diaFin, tabla);
    return lectura;
}

void anotarClima(const ClimaElegido* clima, ResultadoCorrida& resultado) {
    // These are cleared first so that a reused result keeps no source or year from an earlier run.
    resultado.fuenteClima.clear();
    resultado.anioClima = 0;
    if (clima && clima->fuente && clima->fuente->conFechas()) {
        resultado.fuenteClima = clima->fuente->descripcion();
        resultado.anioClima = clima->anio;
        resultado.registro.textoPropio("Clima: " + resultado.fuenteClima);
        resultado.registro.texto("Año de inicio de la temporada: ");
        resultado.registro.entero(clima->anio);
    }
    const ModificacionClima m = modificacionClima(resultado.parametros);
    if (!m.nula()) resultado.registro.textoPropio("Clima modificado: " + textoModificacion(m));
}

}  // namespace pradelia
