#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/catalogos/catalogo_coeficientes.h"
#include "model/catalogos/catalogo_parametros.h"
#include "model/cultivos/tabla_cultivos.h"

namespace pradelia {
namespace {

std::string mayusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

// Every row distinct from the others where the program tells crops apart by
// name, and each of its names reads back as its own crop through the choice
// the option, the parameter file and the scenario file share.
TEST(TablaCultivos, CadaNombreEsDeUnSoloCultivoYVuelveASuFila) {
    const DescripcionParametro& eleccion = *parametroPorCampo("cultivo");
    ASSERT_EQ(eleccion.nombresValores.size(), kNumCultivos);
    EXPECT_EQ(eleccion.maximo, static_cast<double>(kNumCultivos - 1));
    EXPECT_GE(indiceEleccion(eleccion, eleccion.defecto), 0);
    std::set<std::string> nombres, radios, informes, etiquetas, graficos;
    for (const FilaCultivo& f : tablaCultivos()) {
        SCOPED_TRACE(f.nombre);
        const int i = static_cast<int>(f.cultivo);
        EXPECT_TRUE(nombres.insert(f.nombre).second);
        EXPECT_TRUE(radios.insert(f.radio).second);
        EXPECT_TRUE(informes.insert(f.informe).second);
        EXPECT_TRUE(etiquetas.insert(f.etiqueta).second);
        if (*f.grafico) {
            EXPECT_TRUE(graficos.insert(f.grafico).second);
        }
        EXPECT_EQ(&filaCultivo(f.cultivo), &f);
        EXPECT_STREQ(eleccion.controlesValores[i], f.radio);
        for (const std::string& texto :
             {std::string(f.nombre), std::string(f.conAcento), std::string(f.titulo),
              mayusculas(f.nombre), mayusculas(f.titulo)})
            EXPECT_EQ(indiceEleccion(eleccion, texto), i) << texto;
        ParametrosCorrida p;
        eleccion.escribir(p, i);
        EXPECT_EQ(p.cultivo, f.cultivo);
        EXPECT_EQ(eleccion.leer(p), i);
        for (const char* campo : f.parametrosPropios)
            EXPECT_NE(parametroPorCampo(campo), nullptr) << campo;
        // A crop sown at its own density names the coefficient holding it.
        EXPECT_EQ(f.siembraPropia, f.densidadPropia != nullptr);
        if (f.densidadPropia) {
            EXPECT_NE(coeficientePorNombre(f.densidadPropia), nullptr) << f.densidadPropia;
        }
    }
}

}  // namespace
}  // namespace pradelia
