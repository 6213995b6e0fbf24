#include "io/escritor_csv.h"

#include <functional>

#include "io/formato_numeros.h"

namespace pradelia {

namespace {

struct Columna {
    const char* nombre;
    std::function<float(const EstadoCorrida&, int)> valor;
};

#define SERIE(nombre, expr) \
    Columna { nombre, [](const EstadoCorrida& e, int d) -> float { return expr; } }

const Columna kColumnas[] = {
    SERIE("diaJuliano", static_cast<float>(e.diaJuliano[d])),
    SERIE("tmax", e.tmax[d]),
    SERIE("tmin", e.tmin[d]),
    SERIE("rad", e.rad[d]),
    SERIE("pp", e.pp[d]),
    SERIE("hv1", e.hv[1][d]),
    SERIE("hv2", e.hv[2][d]),
    SERIE("hv3", e.hv[3][d]),
    SERIE("eto", e.eto[d]),
    SERIE("factorTransp", e.factorTransp[d]),
    SERIE("tpCultivo", e.tpCultivo[d]),
    SERIE("evapSuelo", e.evapSuelo[d]),
    SERIE("aguaUtil", e.aguaUtil[d]),
    SERIE("aguaDisp", e.aguaDisp[d]),
    SERIE("pauCultivo", e.pauCultivo[d]),
    SERIE("aguaUtilGramon", e.aguaUtilGramon[d]),
    SERIE("aguaDispGramon", e.aguaDispGramon[d]),
    SERIE("pauGramon", e.pauGramon[d]),
    SERIE("iafCultivo", e.iafCultivo[d]),
    SERIE("fiparCultivo", e.fiparCultivo[d]),
    SERIE("profRaices", e.profRaices[d]),
    SERIE("factorAguaCultivo", e.factorAguaCultivo[d]),
    SERIE("ttDiario", e.ttDiario[d]),
    SERIE("iafPlanta", e.maiz.iafPlanta[d]),
    SERIE("reservaFoliar", e.soja.reservaFoliar[d]),
    SERIE("granoSoja", e.soja.granoSoja[d]),
    SERIE("expFoliarDiaria", e.girasol.expFoliarDiariaDia[d]),
    SERIE("iafGirasol", e.girasol.iafGirasol[d]),
    SERIE("senescGirasol", e.girasol.senescGirasol[d]),
    SERIE("radioAcumDia", e.gramon.radioAcumDia[d]),
    SERIE("supGramon", e.gramon.supGramon[d]),
    SERIE("supVerde", e.gramon.supVerde[d]),
    SERIE("parBajoCultivo", e.gramon.parBajoCultivo[d]),
    SERIE("radGramon", e.gramon.radGramon[d]),
    SERIE("crecDiario", e.gramon.crecDiario[d]),
    SERIE("biomasaAereaDia", e.gramon.biomasaAereaDia[d]),
    SERIE("biomasaSubtDia", e.gramon.biomasaSubtDia[d]),
    SERIE("expDiaria", e.gramon.expDiaria[d]),
    SERIE("expCeldas", e.gramon.expCeldas[d]),
    SERIE("factorAguaGramon", e.gramon.factorAguaGramon[d]),
    SERIE("crecAcumDia", e.gramon.crecAcumDia[d]),
    SERIE("ttEmergencia", e.grilla.ttEmergencia[d]),
    SERIE("pctEmergencia", e.grilla.pctEmergencia[d]),
};

#undef SERIE

}  // namespace

std::string generarCsv(const EstadoCorrida& e) {
    std::string texto = "dia";
    for (const auto& columna : kColumnas) {
        texto += ',';
        texto += columna.nombre;
    }
    texto += '\n';
    for (int d = 1; d <= e.nDias; ++d) {
        texto += std::to_string(d);
        for (const auto& columna : kColumnas) {
            texto += ',';
            texto += formatoExacto(columna.valor(e, d));
        }
        texto += '\n';
    }
    return texto;
}

}  // namespace pradelia
