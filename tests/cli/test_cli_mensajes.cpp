// What the command line tells a new user: the help, the refusals of mistyped
// options and values, the warnings of seasons that quietly lose their crop,
// and the one-line summary of a run.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/opciones.h"
#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::DirectorioTemporal;
using prueba::ejecutarCli;

// The general help must list each subcommand on its own line, with its summary before the end of
// that line. Then --version and the help of escenarios are checked.
TEST(CliMensajes, LaAyudaListaLosSubcomandosYLaDeEscenariosSusClaves) {
    const auto general = ejecutarCli("--help");
    EXPECT_EQ(general.estado, 0);
    EXPECT_NE(general.salida.find("Subcomandos"), std::string::npos) << general.salida;
    // Every subcommand, one line each: its name, then what it does.
    for (const auto& [nombre, resumen] : {std::pair{"escenarios", "corre las combinaciones"},
                                          std::pair{"clima generar", "ajusta un generador"},
                                          std::pair{"calibrar", "busca los valores"},
                                          std::pair{"sensibilidad", "estudia la sensibilidad"}}) {
        // The pattern is a newline, two spaces, the name and a space. This anchors the match at
        // the start of a help line, so a name that appears in running text does not count.
        const auto linea = general.salida.find(std::string("\n  ") + nombre + " ");
        ASSERT_NE(linea, std::string::npos) << nombre;
        // A missing summary gives npos, which is larger than any position. The check therefore
        // fails both when the summary is absent and when it only appears on a later line.
        EXPECT_LT(general.salida.find(resumen, linea), general.salida.find('\n', linea + 1))
            << nombre;
    }
    // The flags that turn a field off say what they do, not what the field is.
    EXPECT_NE(general.salida.find("No simula el agua del suelo"), std::string::npos);
    EXPECT_NE(general.salida.find("Modo grilla: los manchones de coordenadas.dat"),
              std::string::npos);

    const auto version = ejecutarCli("--version");
    EXPECT_EQ(version.estado, 0);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(version.salida.rfind("pradelia-cli 1.0 (commit ", 0), 0u) << version.salida;
    EXPECT_EQ(version.salida.back(), '\n');
    // The build is expected to know its commit, so the word desconocido must not appear.
    EXPECT_EQ(version.salida.find("desconocido"), std::string::npos)
        << "built from a git checkout, the commit is known";

    const auto escenarios = ejecutarCli("escenarios --help");
    EXPECT_EQ(escenarios.estado, 0);
    // Each key of the scenario file, its two sections and some parameter labels must appear in the
    // help of escenarios.
    for (const char* clave :
         {"clima = ", "anios = ", "suelo = ", "coordenadas = ", "semilla = ", "[parametros]",
          "[factores]", "fecha-siembra (día juliano)", "densidad (plantas/m²)", "sin-agua"})
        EXPECT_NE(escenarios.salida.find(clave), std::string::npos) << clave;
}

// Refusals in Spanish, naming the closest valid option or value; nothing is
// read or written.
TEST(CliMensajes, OpcionesYValoresMalEscritosEnCastellanoConElMasParecido) {
    // Each case pairs an argument list with a fragment of the expected refusal.
    // analizarLineaComandos is called directly, without starting a process.
    const struct {
        std::vector<std::string> argumentos;
        const char* mensaje;
    } casos[] = {
        {{"--densida", "5"},
         "--densida: opción desconocida; ¿quiso decir --densidad? (vea pradelia-cli --help)\n"},
        {{"--fecha-siembra=300", "--sin-aga"},
         "--sin-aga: opción desconocida; ¿quiso decir --sin-agua?"},
        {{"--cultivo", "Soya"},
         "--cultivo: \"Soya\" no es uno de maiz, soja, girasol; ¿quiso decir "
         "soja?\n"},
        {{"--densidad"}, "--densidad: falta su valor.\n"},
        {{"--densidad", "7,5"},
         "--densidad: \"7,5\" lleva coma decimal; escriba el número con punto: 7.5\n"},
        {{"--seed", "3", "4"}, "\"4\": argumento de más"},
    };
    // Every refusal must give no options, code 2 and the Spanish message, and must contain no
    // English text such as expected.
    for (const auto& c : casos) {
        const AnalisisCli a = analizarLineaComandos(c.argumentos);
        // The first argument labels any failure. The two --densidad cases share that label and are
        // told apart by their messages.
        SCOPED_TRACE(c.argumentos.front());
        EXPECT_FALSE(a.opciones);
        EXPECT_EQ(a.codigo, 2);
        EXPECT_NE(a.error.find(c.mensaje), std::string::npos) << a.error;
        EXPECT_EQ(a.error.find("expected"), std::string::npos) << a.error;
    }
    // The escenarios subcommand runs as a real process. It still refuses with status 2 and
    // suggests --hilos for --hilo.
    const auto escenarios = ejecutarCli("escenarios --hilo 2");
    EXPECT_EQ(escenarios.estado, 2);
    EXPECT_NE(escenarios.error.find("--hilo: opción desconocida; ¿quiso decir --hilos?"),
              std::string::npos)
        << escenarios.error;
}

// Crop names are accepted in any letter case and with or without the accent of maíz; each spelling
// must parse and set parametros.cultivo.
TEST(CliMensajes, CultivoEnCualquierFormaDeEscribirlo) {
    const struct {
        const char* texto;
        Cultivo cultivo;
    } casos[] = {{"maiz", Cultivo::Maiz},      {"Maíz", Cultivo::Maiz}, {"MAÍZ", Cultivo::Maiz},
                 {"MAIZ", Cultivo::Maiz},      {"Soja", Cultivo::Soja}, {"SOJA", Cultivo::Soja},
                 {"Girasol", Cultivo::Girasol}};
    for (const auto& c : casos) {
        const AnalisisCli a = analizarLineaComandos({"--cultivo", c.texto});
        ASSERT_TRUE(a.opciones) << c.texto << ": " << a.error;
        EXPECT_EQ(a.opciones->parametros.cultivo, c.cultivo) << c.texto;
    }
}

// Each test gets a fresh copy of the example directory. correr fixes --dir to that copy and the
// seed to 5, so reports from two calls in one test can be compared.
class CliCorrida : public ::testing::Test {
  protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    prueba::SalidaCli correr(const std::string& argumentos) const {
        return ejecutarCli("--dir '" + dir.ruta().string() + "' --seed 5 " + argumentos);
    }
    DirectorioTemporal dir;
};

// By default a run prints what it found and where it wrote it; the window
// program's console echoes only with --eco.
TEST_F(CliCorrida, ResumenPorDefectoYEcosConEco) {
    // With no extra flags, stdout must begin with the surface summary and hold exactly two
    // newlines: the summary line and the Escrito line with the report path.
    const auto s = correr("");
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(s.salida.rfind("Superficie final del manchón: ", 0), 0u) << s.salida;
    for (const char* dato : {" m² · Biomasa aérea: ", " g · Biomasa subterránea (rizomas): ",
                             " · IAF máximo del cultivo: ", " · Lluvia de la temporada: "})
        EXPECT_NE(s.salida.find(dato), std::string::npos) << dato;
    EXPECT_NE(s.salida.find("\nEscrito: " + (dir / "salida1.htm").string() + "\n"),
              std::string::npos)
        << s.salida;
    // Neither echo text may appear without --eco.
    for (const char* eco : {"Datos del perfil", "cambio: "})
        EXPECT_EQ(s.salida.find(eco), std::string::npos) << eco;
    EXPECT_EQ(std::count(s.salida.begin(), s.salida.end(), '\n'), 2);

    // The report is read before the --eco run overwrites it in the same directory, so the two can
    // be compared.
    const std::string reporte = dir.leer("salida1.htm");
    const auto eco = correr("--eco");
    ASSERT_EQ(eco.estado, 0) << eco.error;
    EXPECT_NE(eco.salida.find("Datos del perfil de suelo"), std::string::npos);
    EXPECT_NE(eco.salida.find("cambio: "), std::string::npos);
    EXPECT_NE(eco.salida.find("Superficie final del manchón: "), std::string::npos);
    EXPECT_EQ(dir.leer("salida1.htm"), reporte) << "--eco changes what is printed only";
}

// --suelo and --coordenadas repeat a scenario row, which names its own files,
// from the command line: the same report as with the files in the directory.
TEST_F(CliCorrida, SueloYCoordenadasNombradosComoLosDelDirectorio) {
    // Reference report, made in grid mode from the directory's own soil.dat and coordenadas.dat.
    ASSERT_EQ(correr("--grilla").estado, 0);
    const std::string reporte = dir.leer("salida1.htm");
    DirectorioTemporal otro;
    // otro holds only the weather file, and the renames remove the default names from dir. The
    // soil and coordinates can therefore only come from the paths named on the command line.
    std::filesystem::copy_file(dir / "weather.dat", otro / "weather.dat");
    std::filesystem::rename(dir / "soil.dat", dir / "mi-suelo.txt");
    std::filesystem::rename(dir / "coordenadas.dat", dir / "mis-manchones.txt");
    const auto s = ejecutarCli("--dir '" + otro.ruta().string() + "' --seed 5 --grilla --suelo '" +
                               (dir / "mi-suelo.txt").string() + "' --coordenadas '" +
                               (dir / "mis-manchones.txt").string() + "'");
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(otro.leer("salida1.htm"), reporte);

    // A file named on purpose must exist, coordinates included.
    const auto falta = ejecutarCli("--dir '" + otro.ruta().string() + "' --suelo '" +
                                   (dir / "mi-suelo.txt").string() + "' --coordenadas '" +
                                   (dir / "no-existe.dat").string() + "'");
    // A named coordinates file that does not exist fails the run with status 1, and the error
    // names the file.
    EXPECT_EQ(falta.estado, 1);
    EXPECT_NE(falta.error.find("no-existe.dat"), std::string::npos) << falta.error;
}

// Seasons that run to the end without their crop say so.
TEST_F(CliCorrida, TemporadasQueTerminanSinCultivoOSinGranoAvisan) {
    // Each case pairs options with warning fragments that must all appear on stderr while the run
    // still succeeds with status 0.
    const struct {
        const char* argumentos;
        std::vector<const char*> avisos;
    } casos[] = {
        {"--cultivo soja",
         {"aviso: Día de comienzo de llenado de la soja 112 (día de simulación",
          "cae después del último día simulado (101)",
          "aviso: La temporada de soja terminó sin grano llenado"}},
        {"--fecha-siembra 304",
         {"aviso: Fecha de siembra: 304 es el primer día simulado",
          "Use 305 para sembrar el primer día simulado."}},
    };
    for (const auto& c : casos) {
        const auto s = correr(c.argumentos);
        EXPECT_EQ(s.estado, 0) << s.error;
        for (const char* aviso : c.avisos)
            EXPECT_NE(s.error.find(aviso), std::string::npos) << c.argumentos << "\n" << s.error;
        // No case may also print the no cae dentro message.
        EXPECT_EQ(s.error.find("no cae dentro"), std::string::npos) << s.error;
    }
    // With --dia-com-llen 60 the soybean season fills grain, and stderr must then be empty.
    const auto conGrano = correr("--cultivo soja --dia-com-llen 60");
    EXPECT_EQ(conGrano.error, "") << "a soybean season that fills grain has nothing to warn";
}

}  // namespace
}  // namespace pradelia
