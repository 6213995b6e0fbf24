// docs/modelo.md carries tables generated from the catalogues; this test
// fails when they drift. PRADELIA_ACTUALIZAR_DOCS=1 rewrites them instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/tablas_modelo.h"

namespace pradelia {
namespace {

const std::filesystem::path kModelo =
    std::filesystem::path(PRADELIA_EXAMPLES_DIR).parent_path() / "docs" / "modelo.md";

TEST(DocumentoModelo, LasTablasSonLasDeLosCatalogos) {
    std::ifstream entrada(kModelo, std::ios::binary);
    ASSERT_TRUE(entrada) << kModelo;
    std::ostringstream texto;
    texto << entrada.rdbuf();
    const std::string generado = conTablasModelo(texto.str());
    if (const char* actualizar = std::getenv("PRADELIA_ACTUALIZAR_DOCS");
        actualizar && std::string(actualizar) == "1" && generado != texto.str()) {
        std::ofstream(kModelo, std::ios::binary) << generado;
        GTEST_SKIP() << "docs/modelo.md regenerado";
    }
    EXPECT_EQ(texto.str(), generado)
        << "docs/modelo.md no coincide con los catálogos: regenerarlo con "
           "PRADELIA_ACTUALIZAR_DOCS=1 build/pradelia-tests --gtest_filter='DocumentoModelo.*'";
}

// The generator itself: each marked section holds exactly one table, the
// text around it is kept, and a '|' inside a cell does not split it.
TEST(DocumentoModelo, ElGeneradorSoloReemplazaLoMarcado) {
    const std::string texto =
        "antes\n<!-- tabla-parametros: generada -->\nvieja | tabla\n<!-- fin tabla-parametros "
        "-->\ndespués\n";
    const std::string generado = conTablasModelo(texto);
    EXPECT_EQ(generado, "antes\n<!-- tabla-parametros: generada -->\n" + tablaParametrosMarkdown() +
                            "<!-- fin tabla-parametros -->\ndespués\n");
    EXPECT_EQ(conTablasModelo(generado), generado);
    EXPECT_EQ(conTablasModelo("sin marcas\n"), "sin marcas\n");
    const std::string tabla = tablaParametrosMarkdown();
    EXPECT_NE(tabla.find("| `densidad` | "), std::string::npos) << tabla;
    EXPECT_NE(tabla.find("| `cultivo` | Cultivo simulado. |  | maiz | maiz, soja, girasol |"),
              std::string::npos)
        << tabla;
}

}  // namespace
}  // namespace pradelia
