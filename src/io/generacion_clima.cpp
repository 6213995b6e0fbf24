#include "io/generacion_clima.h"

#include <memory>
#include <system_error>

#include "io/escritor_dssat.h"
#include "io/lote_escritura.h"
#include "io/parametros_generador.h"
#include "model/calendario.h"

namespace pradelia {

void aniosCompletos(const FuenteClima& fuente, std::vector<TablaClima>& tablas,
                    std::vector<int>& anios) {
    tablas.clear();
    anios.clear();
    auto tabla = std::make_unique<TablaClima>();
    for (const int anio : fuente.anios())
        if (fuente.llenarTabla(anio, 1, kDiasAnio, *tabla).empty()) {
            tablas.push_back(*tabla);
            anios.push_back(anio);
        }
}

std::string nombreAnioGenerado(int anio) {
    return std::string(kEstacionGenerada) + std::to_string(anio) + ".WTH";
}

ResultadoGeneracion generarClimaEnCarpeta(const PedidoGeneracion& pedido) {
    ResultadoGeneracion r;
    std::error_code ec;
    if (std::filesystem::exists(pedido.salida, ec)) {
        if (!std::filesystem::is_directory(pedido.salida, ec)) {
            r.error = pedido.salida.string() + " existe y no es una carpeta.";
            return r;
        }
        if (!std::filesystem::is_empty(pedido.salida, ec)) {
            // Years of an earlier generation would mix with these in one source.
            r.error = pedido.salida.string() +
                      " ya tiene archivos: los años generados van a una carpeta nueva o vacía.";
            return r;
        }
    }
    const AperturaClima apertura = FuenteClima::abrir(pedido.clima);
    r.avisos = apertura.avisos;
    if (!apertura.ok()) {
        r.error = apertura.error;
        return r;
    }
    const FuenteClima& fuente = *apertura.fuente;
    r.fuente = fuente.descripcion();
    if (!fuente.conFechas()) {
        r.error = r.fuente +
                  ": un weather.dat tiene un solo año sin fecha; el ajuste necesita al menos " +
                  std::to_string(kAniosMinimosAjuste) + " años completos con fechas.";
        return r;
    }
    std::vector<TablaClima> tablas;
    aniosCompletos(fuente, tablas, r.ajuste);
    const AjusteGenerador ajuste = ajustarGenerador(tablas, r.ajuste);
    if (!ajuste.error.empty()) {
        r.error = r.fuente + ": " + ajuste.error;
        return r;
    }

    LoteEscritura lote;
    std::string error = lote.crearDirectorio(pedido.salida);
    if (error.empty())
        error =
            lote.agregar(pedido.salida / "parametros.toml",
                         generarParametrosToml(ajuste.parametros, r.fuente, r.ajuste,
                                               pedido.semilla, kPrimerAnioGenerado, pedido.anios));
    const EstacionDssat estacion{kEstacionGenerada, "PRADELIA, CLIMA SINTETICO",
                                 "generado con semilla " + std::to_string(pedido.semilla) +
                                     ", ajustado a " + std::to_string(r.ajuste.size()) +
                                     " años de " + r.fuente};
    GeneradorClima generador(ajuste.parametros, pedido.semilla);
    auto tabla = std::make_unique<TablaClima>();
    for (int i = 0; i < pedido.anios && error.empty(); ++i) {
        const int anio = kPrimerAnioGenerado + i;
        generador.generarAnio(*tabla);
        error = lote.agregar(pedido.salida / nombreAnioGenerado(anio),
                             generarWth(*tabla, anio, estacion));
    }
    if (error.empty()) error = lote.confirmar();
    r.error = error;
    return r;
}

}  // namespace pradelia
