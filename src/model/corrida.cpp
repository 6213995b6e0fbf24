#include "model/corrida.h"

#include <algorithm>
#include <cmath>

#include "model/calendario.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "model/clima/clima.h"
#include "model/constantes.h"
#include "model/contexto_corrida.h"
#include "model/cultivos/cultivo.h"
#include "model/cultivos/tabla_cultivos.h"
#include "model/estado.h"
#include "model/etapa_salida.h"
#include "model/gramon/emergencia.h"
#include "model/gramon/gramon.h"
#include "model/grilla/grilla.h"
#include "model/grilla/labranzas.h"
#include "model/suelo/balance_hidrico.h"
#include "model/suelo/evapotranspiracion.h"

namespace pradelia {

namespace {

// Log entries a day can add at most (three day lines, the crop lines) and the
// run-level lines (options, summary, emergence steps of up to 999 patches).
constexpr std::size_t kEntradasPorDia = 8;
constexpr std::size_t kEntradasFijas = 3 * kMaxManchonesNuevos + 20 * 4 + 32;
// Points per series: one or two a day.
constexpr std::size_t kPuntosPorSerie = 2 * kDias;

void prepararResultado(const ParametrosCorrida& p, PedidoCorrida pedido, ResultadoCorrida& r) {
    r.parametros = p;
    for (auto& serie : r.series) {
        serie.clear();
        if (pedido.puntos) serie.reserve(kPuntosPorSerie);
    }
    r.registro.vaciar();
    r.registro.activar(pedido.registro);
    if (pedido.registro)
        r.registro.reservar(kEntradasPorDia * kDias + kEntradasFijas +
                            2 * catalogoCoeficientes().size());
    r.etiquetaCultivo.clear();
    r.consola.clear();
    r.avisos.clear();
    r.fuenteClima.clear();
    r.anioClima = 0;
    limpiarUsado(*r.estado);
}

// New bitmaps start white, each written once: the images a step of the run
// paints whole are left to it (Image1 to the drawing of day 1, Image3 to the
// initial discs of grid mode, Image2 to tillage).
void prepararImagenes(const ParametrosCorrida& p, EstadoGrilla& g) {
    blanquearImagen(g.imagen6);
    if (p.sinGrilla) blanquearImagen(g.imagen3);
    if (p.sinGrilla || !p.labranzas) blanquearImagen(g.imagen2);
}

void cargarSuelo(const PerfilSuelo& suelo, EstadoCorrida& e) {
    e.suelo = suelo;
    for (int i = 1; i <= kCapasSuelo; ++i) e.hv[i][0] = suelo.hvInicial[i];
}

void resumen(Corrida& c) {
    const EstadoCorrida& e = c.e;
    RegistroCorrida& log = c.registro;
    log.texto("Total pixels: ");
    log.entero(e.grilla.totalPixeles);
    log.texto("Superficie Cubierta (m2): ");
    log.realDoble(superficieCubierta(e.grilla, c.p.escala));
    log.texto("Crecimiento Gramón (g)");
    log.real(e.gramon.crecAcum);
    log.real(c.p.radioInicial);
}

// A soybean season that ends before any grain is filled says so: its
// development days count simulation days, which is easy to misread.
void avisarSinGrano(Corrida& c) {
    const EstadoCorrida& e = c.e;
    if (e.nDias >= 1 && avisaSinGrano(c.p, e.soja.granoSoja[e.nDias]))
        c.avisos.push_back(avisoSinGrano(c.p));
}

void simularDia(Corrida& c, int d) {
    const ParametrosCorrida& p = c.p;
    EstadoCorrida& e = c.e;
    RegistroCorrida& log = c.registro;
    const bool grilla = !p.sinGrilla;

    log.texto("F-siembra");
    log.entero(e.diaSiembra);
    log.entero(d);
    if (p.considerarFactorAgua) {
        calcularEto(e, d, p.coef);
        balanceHidrico(c, d);
    }
    if (p.modeloCultivo) pasoCultivo(c, d);
    if (p.submodeloEmergencia && grilla) pasoEmergencia(c, d);
    crecerGramon(c, d);
    if (grilla && p.modeloGramon) expandirGrilla(c, d);
    dibujarGrilla(c, d);
    if (grilla) areaGrilla(e, p, d);
    finDiaGramon(e, d);
    finDiaCultivo(e, d);
}

}  // namespace

RechazoParametros validarParametros(const ParametrosCorrida& p) {
    for (const DescripcionParametro& d : catalogoParametros())
        if (!parametroEnUso(d, p))
            continue;
        else if (std::string mensaje = validarValor(d, d.leer(p)); !mensaje.empty())
            return {d.etiqueta, std::move(mensaje), &d};
    if (auto rechazo = validarCoeficientes(p.coef))
        return {rechazo.coeficiente->nombre, std::move(rechazo.mensaje), nullptr};
    return {};
}

void ejecutarCorrida(const ParametrosCorrida& p, const EntradasCorrida& entradas,
                     std::uint32_t semilla, ResultadoCorrida& resultado, PedidoCorrida pedido) {
    prepararResultado(p, pedido, resultado);
    EstadoCorrida& e = *resultado.estado;
    GeneradorAleatorio azar;
    Corrida c{resultado.parametros, e, azar, resultado.registro, resultado.consola,
              resultado.avisos};
    c.imagenes = pedido.imagenes;
    RegistroCorrida& log = resultado.registro;

    iniciarGramon(c);
    if (pedido.imagenes) prepararImagenes(p, e.grilla);
    azar.sembrar(semilla);
    log.texto("herram");
    log.entero(p.herram);
    log.texto("denso");
    log.entero(p.denso);
    // A run with changed coefficients says so; a run at the defaults keeps its log.
    if (log.activo())
        for (const DescripcionCoeficiente* d : coeficientesCambiados(p.coef)) {
            log.textoPropio(std::string("coeficiente ") + d->nombre);
            log.realDoble(d->leer(p.coef));
        }

    e.nDias = calcularNDias(p.diaIni, p.diaFin);
    // The start root depth is also written on day 5, however short the season.
    e.uso.dias = std::max(e.nDias, kDiaRaicesIniciales);
    e.uso.areaGrilla = p.sinGrilla ? 0 : 1;
    e.diaSiembra = calcularDiaSiembra(p.diaIni, p.fechaSiembra);
    extraerTemporada(entradas.clima, p.diaIni, p.diaFin, modificacionClima(p), e);
    cargarSuelo(entradas.suelo, e);
    sembrarGrilla(c, entradas.coordenadas);
    iniciarCultivo(e, p.coef);
    log.texto("Procesando iteraciones:");
    // Every crop's fixed values are set whatever the crop of the run.
    for (const FilaCultivo& f : tablaCultivos()) f.iniciar(e, p.coef);
    if (!p.sinGrilla) {
        iniciarGrilla(c);
        if (p.labranzas) labrar(c);
    }
    if (p.submodeloEmergencia) iniciarEmergencia(e);

    for (int d = 1; d <= e.nDias; ++d) simularDia(c, d);
    resumen(c);
    avisarSinGrano(c);
    if (c.etiquetaCultivo) resultado.etiquetaCultivo = c.etiquetaCultivo;
    if (pedido.puntos) producirPuntos(resultado.parametros, e, resultado);
}

}  // namespace pradelia
