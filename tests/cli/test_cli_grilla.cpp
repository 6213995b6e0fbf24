/*
 * Runs the command-line program in grid mode inside temporary copies of the example directory and
 * checks the files it writes. enDir puts a --dir option for the temporary directory in front of
 * every command. corridaGrilla adds the grid flags, a seed, and image and log paths inside that
 * same directory. The first test compares runs with equal and with differing seeds. The second
 * feeds a hand-written coordenadas.dat to check the warnings. The third blocks one output with a
 * directory and checks that the run fails and leaves no partial outputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::DirectorioTemporal;
using prueba::ejecutarCli;

const char* const kImagenes[] = {"img/Image1.png", "img/Image2.png", "img/Image3.png",
                                 "img/Image6.png"};

// The directory path is single-quoted, as every path in these command strings is, so that it stays
// one argument of the command string.
std::string enDir(const DirectorioTemporal& dir, const std::string& argumentos) {
    return "--dir '" + dir.ruta().string() + "' " + argumentos;
}

std::string corridaGrilla(const DirectorioTemporal& dir, int semilla) {
    return enDir(dir, "--grilla --labranzas --emergencia --seed " + std::to_string(semilla) +
                          " --images '" + (dir / "img").string() + "' --log '" +
                          (dir / "log.txt").string() + "'");
}

// Width and height from the IHDR chunk of a PNG file.
std::pair<int, int> tamanioPng(const std::string& png) {
    // Reads four bytes at i as a big-endian value. Each byte is cast to unsigned char first, so a
    // byte of 0x80 or above is not sign-extended into the high bits.
    const auto entero = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) |
               (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) |
               static_cast<unsigned char>(png[i + 3]);
    };
    // Offsets 16 and 20 are the IHDR width and height: the 8-byte signature comes first, then the
    // chunk's 4-byte length and its 4-byte type.
    return {entero(16), entero(20)};
}

TEST(CliGrilla, LabranzasEmergenciaEImagenesRepetiblesConLaSemilla) {
    DirectorioTemporal a, b, c;
    for (auto* dir : {&a, &b, &c}) dir->copiarEjemplos(PRADELIA_EXAMPLES_DIR);
    // Only run a takes --eco, so only its console output is checked; b repeats a's seed and c uses
    // seed 8.
    const auto s = ejecutarCli(corridaGrilla(a, 7) + " --eco");
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(s.error, "");
    EXPECT_NE(s.salida.find("30        5030\n"), std::string::npos);  // the coordinate echo
    ASSERT_EQ(ejecutarCli(corridaGrilla(b, 7)).estado, 0);
    ASSERT_EQ(ejecutarCli(corridaGrilla(c, 8)).estado, 0);

    const std::string labranzas = a.leer("labranzas1.htm");
    // The newline count of the labranzas table is fixed: 2 + 160 × 105 + 1 = 16803.
    EXPECT_EQ(std::count(labranzas.begin(), labranzas.end(), '\n'), 2 + 160 * 105 + 1);
    EXPECT_NE(labranzas.find(" </td><td>1\n"), std::string::npos);
    // The same seed must give byte-identical tables, report and log.
    for (const char* archivo : {"labranzas1.htm", "salida1.htm", "log.txt"})
        EXPECT_EQ(a.leer(archivo), b.leer(archivo)) << archivo;
    // A different seed must change the labranzas table.
    EXPECT_NE(labranzas, c.leer("labranzas1.htm"));

    // Each image must start with the PNG signature and match the other seed-7 run byte for byte.
    // The size check keeps the header reads of tamanioPng inside the string.
    for (const char* imagen : kImagenes) {
        const std::string png = a.leer(imagen);
        ASSERT_GT(png.size(), 24u) << imagen;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << imagen;
        EXPECT_EQ(png, b.leer(imagen)) << imagen;
    }
    EXPECT_EQ(tamanioPng(a.leer("img/Image1.png")), std::make_pair(161, 105));
    EXPECT_EQ(tamanioPng(a.leer("img/Image6.png")), std::make_pair(20, 20));

    const std::string log = a.leer("log.txt");
    EXPECT_NE(log.find("Procesando iteraciones:\nmanchones nuevos\n"), std::string::npos);
    EXPECT_NE(log.find("\nemergencia\n"), std::string::npos);
    // The log must hold no zero pixel total.
    EXPECT_EQ(log.find("Total pixels: \n0\n"), std::string::npos);
}

TEST(CliGrilla, LoQueQuedaFueraDeLaGrillaSeAvisa) {
    DirectorioTemporal dir;
    dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
    dir.escribir("coordenadas.dat", "a\nb\nc\n400 10 10\n290 50 20\n30 -1 10\n50 50 20\n");
    const auto s = ejecutarCli(enDir(dir, "--grilla --labranzas --seed 7"));
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_NE(s.error.find("aviso: coordenadas.dat: se ignoraron 2 manchones"), std::string::npos)
        << s.error;
    EXPECT_NE(s.error.find("fragmentos caían fuera de la grilla"), std::string::npos) << s.error;
    // In the grid but outside the area the model counts: told, with its line.
    EXPECT_NE(s.error.find("aviso: coordenadas.dat, línea 5: el manchón de x 290, y 50 y radio 2 "
                           "celdas cae fuera del área que cuenta el modelo"),
              std::string::npos)
        << s.error;
}

TEST(CliGrilla, LabranzasQueNoSePuedeEscribirSeNombra) {
    DirectorioTemporal dir;
    dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR);
    // A directory in the way: the new file cannot replace it.
    std::filesystem::create_directories(dir / "labranzas1.htm" / "ocupado");
    const auto s = ejecutarCli(enDir(dir, "--grilla --labranzas --seed 7"));
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.error.find("labranzas1.htm"), std::string::npos) << s.error;
    EXPECT_EQ(s.error.find("registros.csv"), std::string::npos);
    // The failed write leaves the blocking directory and its content in place.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "labranzas1.htm" / "ocupado"));
    // The run's outputs are written as one: the report is not written either.
    EXPECT_FALSE(std::filesystem::exists(dir / "salida1.htm"));
    // No .tmp file may be left in the directory after the failure.
    for (const auto& entrada : std::filesystem::directory_iterator(dir.ruta()))
        EXPECT_NE(entrada.path().extension(), ".tmp") << entrada.path();
}

}  // namespace
}  // namespace pradelia
