/*
 * Builds the warning text of one season. A refused season gets none. Otherwise the text starts
 * with the scenario's parameter warnings, rebuilt only when the scenario changes, and a no-grain
 * warning follows when avisaSinGrano says so.
 */
#include "model/escenarios/avisos_temporada.h"

#include "model/catalogos/catalogo_parametros.h"

namespace pradelia {

namespace {

std::size_t indiceGranoSoja() {
    const auto resultados = resultadosTemporada();
    for (std::size_t i = 0; i < resultados.size(); ++i)
        if (resultados[i].nombre == "granoSoja_final") return i;
    return resultados.size();  // not reached: the catalogue has it
}

void agregar(std::string& texto, const std::string& aviso) {
    if (!texto.empty()) texto += kSeparadorAvisos;
    texto += aviso;
}

}  // namespace

const std::string& AvisosTemporadas::texto(std::uint64_t t, const Temporada& temporada) {
    texto_.clear();
    if (!temporada.ok()) return texto_;
    // A scenario's nAnios seasons are consecutive, so the cached parameter warnings hold until k
    // changes.
    const std::uint64_t k = t / c_.nAniosPorEscenario();
    if (k != escenario_) {
        std::size_t suelo = 0;
        aplicarEscenario(c_, k, p_, suelo);
        escenario_ = k;
        deParametros_.clear();
        for (const std::string& aviso : avisosParametros(p_)) agregar(deParametros_, aviso);
    }
    texto_ = deParametros_;
    // Searched once, on the first call, and kept for every later call.
    static const std::size_t grano = indiceGranoSoja();
    if (avisaSinGrano(p_, temporada.valores[grano])) agregar(texto_, avisoSinGrano(p_));
    return texto_;
}

}  // namespace pradelia
