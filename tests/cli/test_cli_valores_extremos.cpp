// Finite but extreme values used to run to the end and fill the CSV and
// salida1.htm with nan and inf while reporting success. Each is refused now,
// before anything is written: parameters with status 2, file values with
// status 1 naming the file and line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::DirectorioTemporal;
using prueba::ejecutarCli;

// The example file with the first occurrence of a text replaced.
void editar(const DirectorioTemporal& dir, const std::string& archivo, const std::string& antes,
            const std::string& despues) {
    std::string texto = dir.leer(archivo);
    const auto pos = texto.find(antes);
    ASSERT_NE(pos, std::string::npos) << antes;
    dir.escribir(archivo, texto.replace(pos, antes.size(), despues));
}

TEST(CliValoresExtremos, SeRechazanSinEscribirNada) {
    const struct {
        const char* caso;
        const char* argumentos;
        std::function<void(const DirectorioTemporal&)> editarEntradas;
        int estado;
        const char* nombrado;
    } casos[] = {
        {"tmax de 4.7e20", "",
         [](const auto& d) { editar(d, "weather.dat", "  1  28.6  31.7", "  1  28.6  4.7e20"); }, 1,
         "weather.dat, línea 6, temperatura máxima"},
        {"fondo de capa de 3e38", "",
         [](const auto& d) { editar(d, "soil.dat", "  200 |", "  3e38 |"); }, 1,
         "soil.dat, línea 9"},
        {"espaciamiento de 8997 cm", "--espaciamiento 8997", nullptr, 2, "--espaciamiento:"},
        {"radio de 7.3e18 cm", "--radio-inicial 7.3e18", nullptr, 2, "--radio-inicial:"},
        {"escala de 7.5e20 en modo grilla", "--grilla --escala 7.5e20", nullptr, 2, "--escala:"},
        {"biomasa aérea de 3e38 g", "--biomasa-aerea 3e38", nullptr, 2, "--biomasa-aerea:"},
        {"biomasa subterránea de 3e38 g", "--biomasa-subt 3e38", nullptr, 2, "--biomasa-subt:"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        DirectorioTemporal dir;
        dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
        dir.escribir("salida1.htm", "anterior");
        if (caso.editarEntradas) caso.editarEntradas(dir);
        const auto s = ejecutarCli("--dir '" + dir.ruta().string() + "' --seed 1 --csv '" +
                                   (dir / "series.csv").string() + "' " + caso.argumentos);
        EXPECT_EQ(s.estado, caso.estado) << s.error;
        EXPECT_NE(s.error.find(caso.nombrado), std::string::npos) << s.error;
        EXPECT_EQ(dir.leer("salida1.htm"), "anterior");
        EXPECT_FALSE(std::filesystem::exists(dir / "series.csv"));
    }
}

}  // namespace
}  // namespace pradelia
