// The outputs of a run are written as one: a run that fails to write any of
// them leaves every file of the previous run as it was, no temporary file and
// no new folder. With "-" the log or the CSV own standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::DirectorioTemporal;
using prueba::ejecutarCli;

namespace fs = std::filesystem;

const char* const kAnteriores[] = {"salida1.htm", "labranzas1.htm", "log.txt", "series.csv"};

// Every name in the folder tree, relative to it.
std::vector<std::string> contenido(const DirectorioTemporal& dir) {
    std::vector<std::string> nombres;
    for (const auto& e : fs::recursive_directory_iterator(dir.ruta()))
        nombres.push_back(fs::relative(e.path(), dir.ruta()).string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

TEST(CliSalidas, UnaSalidaQueFallaNoReemplazaNingunaNiDejaRastros) {
    // A CSV name of 251 or 255 bytes fits, its sidecar's (5 bytes longer) does
    // not: refused before anything is written, naming the sidecar.
    const std::string csv251 = std::string(247, 'c') + ".csv",
                      csv255 = std::string(251, 'c') + ".csv";
    const std::string conCsv251 = "--csv @/" + csv251, conCsv255 = "--csv @/" + csv255;
    const std::string sidecar251 = csv251 + ".json", sidecar255 = csv255 + ".json";
    const struct {
        const char* caso;
        const char* argumentos;  // after --dir, with @ for the folder
        const char* bloqueo;     // a folder created in the way, relative to it
        const char* nombrado;    // the file the message names
    } casos[] = {
        {"labranzas1.htm es un directorio", "--grilla --labranzas", "labranzas1.htm/x",
         "labranzas1.htm"},
        {"el CSV va a una carpeta que no existe", "--csv @/no/series.csv", nullptr, "series.csv"},
        {"el registro es un directorio", "--log @/log.txt", "log.txt/x", "log.txt"},
        {"una imagen es un directorio", "--grilla --images @/img/nueva", "img/nueva/Image3.png/x",
         "Image3.png"},
        {"las imágenes en una carpeta nueva y el CSV falla",
         "--grilla --labranzas --images @/imagenes/nuevas --csv @/no/series.csv", nullptr,
         "series.csv"},
        {"el sidecar de un CSV de 251 bytes no cabe", conCsv251.c_str(), nullptr,
         sidecar251.c_str()},
        {"el sidecar de un CSV de 255 bytes no cabe", conCsv255.c_str(), nullptr,
         sidecar255.c_str()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        DirectorioTemporal dir;
        dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
        for (const char* archivo : kAnteriores)
            if (!caso.bloqueo || std::string(caso.bloqueo).rfind(archivo, 0) != 0)
                dir.escribir(archivo, std::string("anterior ") + archivo);
        if (caso.bloqueo) fs::create_directories(dir / caso.bloqueo);
        const auto antes = contenido(dir);

        std::string argumentos = caso.argumentos;
        for (std::size_t pos; (pos = argumentos.find('@')) != std::string::npos;)
            argumentos.replace(pos, 1, dir.ruta().string());
        const auto s = ejecutarCli("--dir '" + dir.ruta().string() + "' --seed 3 " + argumentos);

        EXPECT_EQ(s.estado, 1) << s.error;
        EXPECT_NE(s.error.find(caso.nombrado), std::string::npos) << s.error;
        EXPECT_EQ(s.salida.find("Escrito: "), std::string::npos) << s.salida;
        for (const char* archivo : kAnteriores) {
            if (fs::is_regular_file(dir / archivo)) {
                EXPECT_EQ(dir.leer(archivo), std::string("anterior ") + archivo) << archivo;
            }
        }
        // No temporary file and no folder that was not there before.
        EXPECT_EQ(contenido(dir), antes);
    }
    // 250 bytes: the sidecar's 255 still fit.
    DirectorioTemporal dir;
    dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
    const std::string csv250 = std::string(246, 'c') + ".csv";
    const auto s =
        ejecutarCli("--dir '" + dir.ruta().string() + "' --csv '" + (dir / csv250).string() + "'");
    EXPECT_EQ(s.estado, 0) << s.error;
    EXPECT_TRUE(fs::is_regular_file(dir / (csv250 + ".json")));
}

TEST(CliSalidas, TodasLasSalidasSeEscribenJuntas) {
    DirectorioTemporal dir;
    dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
    for (const char* archivo : kAnteriores) dir.escribir(archivo, "anterior");
    const auto s =
        ejecutarCli("--dir '" + dir.ruta().string() + "' --seed 3 --grilla --labranzas --log '" +
                    (dir / "log.txt").string() + "' --csv '" + (dir / "series.csv").string() +
                    "' --images '" + (dir / "img" / "nueva").string() + "'");
    ASSERT_EQ(s.estado, 0) << s.error;
    for (const char* archivo : kAnteriores) EXPECT_NE(dir.leer(archivo), "anterior") << archivo;
    for (const auto& nombre : contenido(dir))  // no temporary (hidden) file is left
        EXPECT_TRUE(nombre[0] != '.' && nombre.find("/.") == std::string::npos) << nombre;
    EXPECT_TRUE(fs::is_regular_file(dir / "img" / "nueva" / "Image6.png"));
}

// With "-" for the log or the CSV, standard output holds that export alone;
// the soil and coordinate echoes of --eco, the "cambio: " lines and the
// closing lines go to standard error.
TEST(CliSalidas, ExportarALaSalidaEstandarLaDejaLimpia) {
    const struct {
        const char* argumentos;
        const char* comienzo;
    } casos[] = {
        {"--csv -", "dia,diaJuliano,"},
        {"--log - --grilla", "herram\n1\ndenso\n1\n"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos);
        DirectorioTemporal dir;
        dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
        const auto s =
            ejecutarCli("--dir '" + dir.ruta().string() + "' --seed 3 --eco " + caso.argumentos);
        ASSERT_EQ(s.estado, 0) << s.error;
        EXPECT_EQ(s.salida.rfind(caso.comienzo, 0), 0u) << s.salida.substr(0, 200);
        for (const char* diagnostico :
             {"Datos del perfil", "cambio: ", "Escrito: ", "Superficie final", "30        5030"})
            EXPECT_EQ(s.salida.find(diagnostico), std::string::npos) << diagnostico;
        EXPECT_NE(s.error.find("Datos del perfil de suelo"), std::string::npos);
        EXPECT_NE(s.error.find("Superficie final del manchón: "), std::string::npos);
        EXPECT_NE(s.error.find("Escrito: "), std::string::npos);
    }
}

}  // namespace
}  // namespace pradelia
