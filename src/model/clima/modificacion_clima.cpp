/*
 * Turns a run's parameters into a weather modification, applies it to one day's record, and writes
 * the modifications that are set as text, printing each number in its shortest round-trip form.
 */
#include "model/clima/modificacion_clima.h"

#include <charconv>

namespace pradelia {

namespace {

// Shortest text that reads back as the value, with the period.
std::string numero(float v) {
    char texto[32];
    // With no format argument, std::to_chars gives the shortest text that reads back as the same
    // float, and it does not depend on the locale; 32 chars holds any float.
    const auto fin = std::to_chars(texto, texto + sizeof texto, v).ptr;
    return std::string(texto, fin);
}

std::string suma(float v) {
    return (v < 0 ? "" : "+") + numero(v);
}

}  // namespace

ModificacionClima modificacionClima(const ParametrosCorrida& p) {
    return {p.deltaTmax, p.deltaTmin, p.multLluvia, p.multRadiacion};
}

RegistroClima modificarDia(const RegistroClima& r, const ModificacionClima& m) {
    RegistroClima d = r;
    d.tmax = r.tmax + m.deltaTmax;
    d.tmin = r.tmin + m.deltaTmin;
    d.pp = r.pp * m.multLluvia;
    d.rad = r.rad * m.multRadiacion;
    return d;
}

std::string textoModificacion(const ModificacionClima& m) {
    std::string texto;
    const auto agregar = [&](const std::string& parte) {
        texto += (texto.empty() ? "" : ", ") + parte;
    };
    // Each field is compared with its default, so only the ones that are set get listed. For
    // example, deltaTmax 2 and multLluvia 0.8 give "temperatura máxima +2 °C, lluvia × 0.8".
    const ModificacionClima nula;
    if (m.deltaTmax != nula.deltaTmax) agregar("temperatura máxima " + suma(m.deltaTmax) + " °C");
    if (m.deltaTmin != nula.deltaTmin) agregar("temperatura mínima " + suma(m.deltaTmin) + " °C");
    if (m.multLluvia != nula.multLluvia) agregar("lluvia × " + numero(m.multLluvia));
    if (m.multRadiacion != nula.multRadiacion) agregar("radiación × " + numero(m.multRadiacion));
    return texto;
}

}  // namespace pradelia
