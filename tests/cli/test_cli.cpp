#include <gtest/gtest.h>

#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

using prueba::ejecutarCli;

class Cli : public ::testing::Test {
protected:
    void SetUp() override { dir.copiarEjemplos(PRADELIA_EXAMPLES_DIR); }
    std::string enDir(const std::string& argumentos) const {
        return "--dir '" + dir.ruta().string() + "' " + argumentos;
    }
    int filas(const std::string& archivo = "salida1.htm") const {
        const std::string texto = dir.leer(archivo);
        int n = 0;
        for (std::size_t pos = 0; (pos = texto.find("<tr><td><b>", pos)) != std::string::npos; ++pos) ++n;
        return n - 1;  // the heading row
    }
    prueba::DirectorioTemporal dir;
};

TEST_F(Cli, TemporadaPorDefectoConRegistroYCsv) {
    const auto s = ejecutarCli(enDir("--log '" + (dir / "log.txt").string() + "' --csv '" +
                                     (dir / "series.csv").string() + "'"));
    ASSERT_EQ(s.estado, 0) << s.error;
    EXPECT_EQ(filas(), 101);
    EXPECT_NE(s.salida.find("Datos del perfil de suelo"), std::string::npos);
    EXPECT_NE(s.salida.find("salida1.htm"), std::string::npos);
    const std::string log = dir.leer("log.txt");
    EXPECT_EQ(log.rfind("herram\n1\ndenso\n1\nProcesando iteraciones:\nF-siembra\n", 0), 0u);
    EXPECT_NE(log.find("Superficie Cubierta (m2): \n0\nCrecimiento Gramón (g)\n"), std::string::npos);
    const std::string csv = dir.leer("series.csv");
    EXPECT_EQ(csv.rfind("dia,diaJuliano,tmax,", 0), 0u);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 102);
}

TEST_F(Cli, OpcionesDeLaTemporada) {
    struct Caso {
        const char* argumentos;
        int filas;
    };
    const Caso casos[] = {
        {"--dia-ini 100 --dia-fin 200 --fecha-siembra 120", 100},
        {"--dia-ini 200.9 --dia-fin 200 --fecha-siembra 201", 365},  // truncated toward zero
        {"--sin-agua --sin-cultivo --radio-inicial 0", 101},
        {"--densidad 9.5 --espaciamiento 52.5 --inicio-gramon 1 --biomasa-aerea 10 --biomasa-subt 5", 101},
    };
    for (const auto& caso : casos) {
        const auto s = ejecutarCli(enDir(caso.argumentos));
        ASSERT_EQ(s.estado, 0) << caso.argumentos << "\n" << s.error;
        EXPECT_EQ(filas(), caso.filas) << caso.argumentos;
    }
    EXPECT_NE(dir.leer("salida1.htm").find("<bR>Densidad Cultivo (Pl/m2):9.5\n"), std::string::npos);
}

TEST_F(Cli, ArgumentosInvalidosSalenCon2SinEscribir) {
    const char* casos[] = {"--dia-ini 0",    "--dia-fin 366",       "--fecha-siembra abc",
                           "--densidad 7,5", "--escala 0",          "--escala -3",
                           "--herram 3",     "--denso 0",           "--cultivo trigo",
                           "--no-existe",    "--dia-ini 1e300",     "--cultivo soja --dia-com-llen 0",
                           "--radio-inicial 1e39"};
    for (const char* caso : casos) {
        const auto s = ejecutarCli(enDir(caso));
        EXPECT_EQ(s.estado, 2) << caso;
        EXPECT_FALSE(s.error.empty()) << caso;
        EXPECT_FALSE(std::filesystem::exists(dir / "salida1.htm")) << caso;
    }
    const auto s = ejecutarCli(enDir("--densidad abc"));
    EXPECT_NE(s.error.find("Densidad (Pl/m2):"), std::string::npos);
}

TEST_F(Cli, ArchivoDeEntradaFaltanteSaleCon1) {
    std::filesystem::remove(dir / "weather.dat");
    const auto s = ejecutarCli(enDir(""));
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.error.find("No se pudo abrir el archivo weather.dat"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "salida1.htm"));
}

TEST_F(Cli, AyudaListaLasOpciones) {
    const auto s = ejecutarCli("--help");
    EXPECT_EQ(s.estado, 0);
    for (const char* opcion : {"--dir", "--dia-ini", "--cultivo", "--sin-agua", "--grilla", "--herram",
                               "--log", "--csv", "--seed", "--images", "--dia-com-llen"})
        EXPECT_NE(s.salida.find(opcion), std::string::npos) << opcion;
}

}  // namespace
}  // namespace pradelia
