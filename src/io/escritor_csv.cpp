#include "io/escritor_csv.h"

#include "io/formato_numeros.h"
#include "model/catalogos/catalogo_salidas.h"

namespace pradelia {

// One header line of names, then one row per simulation day, the columns of
// the output catalogue in its order.
std::string generarCsv(const EstadoCorrida& e) {
    const auto salidas = catalogoSalidas();
    std::string texto = "dia";
    for (const DescripcionSalida& salida : salidas) {
        texto += ',';
        texto += salida.nombre;
    }
    texto += '\n';
    for (int d = 1; d <= e.nDias; ++d) {
        texto += std::to_string(d);
        for (const DescripcionSalida& salida : salidas) {
            texto += ',';
            texto += formatoExacto(salida.valor(e, d));
        }
        texto += '\n';
    }
    return texto;
}

std::vector<CampoTabla> camposCsv() {
    std::vector<CampoTabla> campos{
        {"dia", "integer", "Día de simulación (1 es el primer día simulado)", "día de simulación"}};
    for (const DescripcionSalida& salida : catalogoSalidas())
        campos.push_back({salida.nombre, "number", salida.significado, salida.unidad});
    return campos;
}

}  // namespace pradelia
