// Soybean and sunflower seasons end to end through pradelia-cli, on a copy of
// the example inputs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace pradelia {
namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& archivo) {
    // Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
    std::ifstream entrada(archivo, std::ios::binary);
    std::stringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

struct CasoCli {
    const char* nombre;
    const char* argumentos;
    int salida;              // exit status
    const char* enReporte;   // text salida1.htm must hold; nullptr: no report
    const char* enRegistro;  // text of the run log (done runs) or standard error (refusals)
};
// Lets GoogleTest print a case by its name rather than its raw bytes.
void PrintTo(const CasoCli& caso, std::ostream* os) {
    *os << caso.nombre;
}

class CliCultivos : public ::testing::TestWithParam<CasoCli> {
  protected:
    void SetUp() override {
        // The directory name carries the case name and the process id, so parallel test processes
        // never share one. remove_all clears anything left by an earlier run with the same pid.
        dir_ = fs::temp_directory_path() / ("pradelia-cultivos-" + std::string(GetParam().nombre) +
                                            "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path ejemplos = PRADELIA_EXAMPLES_DIR;
        // Only these three input files are copied; the cases need nothing else.
        for (const char* archivo : {"weather.dat", "soil.dat", "coordenadas.dat"})
            fs::copy_file(ejemplos / archivo, dir_ / archivo);
    }
    void TearDown() override {
        std::error_code ignorado;
        // Passing an error_code keeps cleanup failures from throwing during teardown.
        fs::remove_all(dir_, ignorado);
    }
    fs::path dir_;
};

TEST_P(CliCultivos, TemporadaCompletaOCorridaRechazada) {
    const auto caso = GetParam();
    // The command runs the binary directly through the shell and sends standard output and
    // standard error to files. The paths are double-quoted so temporary paths with spaces survive.
    const std::string orden = std::string("\"") + PRADELIA_CLI_PATH + "\" --dir \"" +
                              dir_.string() + "\" --seed 1 --log \"" +
                              (dir_ / "registro.txt").string() + "\" " + caso.argumentos + " > \"" +
                              (dir_ / "salida.txt").string() + "\" 2> \"" +
                              (dir_ / "error.txt").string() + "\"";
    const int estado = std::system(orden.c_str());
    // std::system returns a wait status; WIFEXITED makes sure the process exited normally and was
    // not killed by a signal, before the exit code is read.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), caso.salida) << leer(dir_ / "error.txt");

    // A refused case must leave no report, and its message is looked for in standard error rather
    // than the log.
    if (!caso.enReporte) {
        EXPECT_FALSE(fs::exists(dir_ / "salida1.htm"));
        EXPECT_NE(leer(dir_ / "error.txt").find(caso.enRegistro), std::string::npos)
            << leer(dir_ / "error.txt");
        return;
    }
    const std::string reporte = leer(dir_ / "salida1.htm");
    EXPECT_NE(reporte.find(caso.enReporte), std::string::npos);
    // No undefined value reaches a cell of the report or a line of the log.
    const std::regex indefinido("[^A-Za-z](nan|inf)[^A-Za-z]", std::regex::icase);
    EXPECT_FALSE(std::regex_search(reporte, indefinido));
    const std::string registro = leer(dir_ / "registro.txt");
    EXPECT_NE(registro.find(caso.enRegistro), std::string::npos);
    EXPECT_FALSE(std::regex_search(registro, indefinido));
}

// The first case runs a soybean season from day 300 into the next year, ending at day 150. The
// last two cases are argument errors with status 2. The name generator makes each case's nombre
// its test name.
INSTANTIATE_TEST_SUITE_P(
    Casos, CliCultivos,
    ::testing::Values(CasoCli{"SojaConLlenado",
                              "--cultivo soja --dia-ini 300 --dia-fin 150 --dia-com-llen 90", 0,
                              "<bR><br>Cultivo:Soja\n", "sgr\n"},
                      CasoCli{"SojaFinExpansionEnUno", "--cultivo soja --dia-fin-exp 1", 0,
                              "<bR><br>Cultivo:Soja\n", "Fin expansion Soja\n"},
                      CasoCli{"Girasol", "--cultivo girasol --dia-ini 300 --dia-fin 150", 0,
                              "<bR><br>Cultivo:Girasol \n", "LAI GIRASOL\n"},
                      CasoCli{"GirasolSinAgua", "--cultivo girasol --sin-agua", 0,
                              "<bR><br>Cultivo:Girasol \n", "LAI GIRASOL\n"},
                      CasoCli{"SojaLlenadoEnCero", "--cultivo soja --dia-com-llen 0", 2, nullptr,
                              "Comienzo Llenado"},
                      CasoCli{"SojaFinExpansionNoNumerica", "--cultivo soja --dia-fin-exp 9x", 2,
                              nullptr, "--dia-fin-exp"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace pradelia
