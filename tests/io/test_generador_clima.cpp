// The weather generator: validated against the Pergamino station as weather
// generator studies report it, its fit recovering known parameters, seeds,
// the files it writes and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "io/fuente_clima.h"
#include "io/generacion_clima.h"
#include "model/calendario.h"
#include "model/clima/generador_clima.h"
#include "soporte/directorio_temporal.h"
#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

namespace fs = std::filesystem;
const fs::path kPergamino = fs::path(PRADELIA_EXAMPLES_DIR) / "clima";

// Monthly statistics of a set of 365-day years, as weather generator
// validations compare them.
struct Estadisticas {
    double media[kVariablesClima][kMesesAnio] = {};  // daily mean of tmax, tmin, radiation
    double lluviaMedia[kMesesAnio] = {};             // mean monthly total, mm
    double lluviaVarianza[kMesesAnio] = {};          // inter-annual variance of the total, mm²
    double frecuenciaHumeda[kMesesAnio] = {};        // share of wet days
    double rachaSeca = 0;                            // mean dry-spell length, days
};

Estadisticas estadisticas(const std::vector<TablaClima>& anios) {
    Estadisticas e;
    double dias[kMesesAnio] = {};
    std::vector<std::array<double, kMesesAnio>> totales;
    double rachas = 0, diasSecos = 0;
    for (const TablaClima& t : anios) {
        std::array<double, kMesesAnio> total{};
        int racha = 0;
        for (int k = 1; k <= kDiasAnio; ++k) {
            const RegistroClima& r = t.dias[k];
            const int mes = mesDeDia(k);
            e.media[kTmax][mes] += r.tmax;
            e.media[kTmin][mes] += r.tmin;
            e.media[kRad][mes] += r.rad;
            total[mes] += r.pp;
            const bool humedo = r.pp >= kLluviaMinima;
            e.frecuenciaHumeda[mes] += humedo;
            ++dias[mes];
            if (!humedo) ++racha;
            if ((humedo || k == kDiasAnio) && racha > 0) {
                ++rachas;
                diasSecos += racha;
                racha = 0;
            }
        }
        totales.push_back(total);
    }
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        for (auto& m : e.media) m[mes] /= dias[mes];
        e.frecuenciaHumeda[mes] /= dias[mes];
        for (const auto& t : totales) e.lluviaMedia[mes] += t[mes];
        e.lluviaMedia[mes] /= static_cast<double>(totales.size());
        for (const auto& t : totales)
            e.lluviaVarianza[mes] += std::pow(t[mes] - e.lluviaMedia[mes], 2);
        e.lluviaVarianza[mes] /= static_cast<double>(totales.size() - 1);
    }
    e.rachaSeca = diasSecos / rachas;
    return e;
}

std::vector<TablaClima> generar(const ParametrosGenerador& p, std::uint32_t semilla, int n) {
    std::vector<TablaClima> anios(static_cast<std::size_t>(n));
    GeneradorClima g(p, semilla);
    for (auto& t : anios) g.generarAnio(t);
    return anios;
}

// 500 years generated from the fit on Pergamino against the station's own
// years. Tolerances: monthly means of tmax and tmin within 0.5 °C and of
// radiation within 0.5 MJ/m²; mean monthly rain within 10 %; wet-day
// frequency within 0.05; mean dry spell within 15 %. The inter-annual
// variance of monthly rain is reported: a generator of this kind
// underestimates it, and the ratio is checked only to stay in a plausible band.
TEST(GeneradorClima, ReproduceElClimaDePergamino) {
    const AperturaClima apertura = FuenteClima::abrir({kPergamino});
    ASSERT_TRUE(apertura.ok()) << apertura.error;
    std::vector<TablaClima> observados;
    std::vector<int> anios;
    aniosCompletos(*apertura.fuente, observados, anios);
    ASSERT_EQ(anios.size(), 40u);  // 1967-2006; 2007 ends in May
    const AjusteGenerador ajuste = ajustarGenerador(observados, anios);
    ASSERT_EQ(ajuste.error, "");

    const Estadisticas o = estadisticas(observados);
    const Estadisticas g = estadisticas(generar(ajuste.parametros, 24, 500));
    double razonVarianza = 0;
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        SCOPED_TRACE(nombreMes(mes));
        EXPECT_NEAR(g.media[kTmax][mes], o.media[kTmax][mes], 0.5);
        EXPECT_NEAR(g.media[kTmin][mes], o.media[kTmin][mes], 0.5);
        EXPECT_NEAR(g.media[kRad][mes], o.media[kRad][mes], 0.5);
        EXPECT_NEAR(g.lluviaMedia[mes], o.lluviaMedia[mes], 0.10 * o.lluviaMedia[mes]);
        EXPECT_NEAR(g.frecuenciaHumeda[mes], o.frecuenciaHumeda[mes], 0.05);
        const double razon = g.lluviaVarianza[mes] / o.lluviaVarianza[mes];
        razonVarianza += razon / kMesesAnio;
        std::printf("%-10s lluvia %6.1f / %6.1f mm, varianza interanual generada/observada %.2f\n",
                    nombreMes(mes), g.lluviaMedia[mes], o.lluviaMedia[mes], razon);
    }
    EXPECT_NEAR(g.rachaSeca, o.rachaSeca, 0.15 * o.rachaSeca);
    std::printf(
        "racha seca media %.2f / %.2f días; varianza interanual de la lluvia mensual: "
        "%.0f %% de la observada (media de los 12 meses)\n",
        g.rachaSeca, o.rachaSeca, 100 * razonVarianza);
    ::testing::Test::RecordProperty("razon_varianza_lluvia_mensual", std::to_string(razonVarianza));
    EXPECT_GT(razonVarianza, 0.4);
    EXPECT_LT(razonVarianza, 1.1);
}

// Years drawn from known parameters and fitted again give those parameters
// back: the rain chain, the gamma amounts and the seasonal means.
TEST(GeneradorClima, ElAjusteRecuperaParametrosConocidos) {
    ParametrosGenerador p;
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        p.pHumedoTrasSeco[mes] = 0.1 + 0.02 * mes;
        p.pHumedoTrasHumedo[mes] = 0.5 - 0.02 * mes;
        p.alfa[mes] = 0.6 + 0.05 * mes;
        p.beta[mes] = 20 - mes;
    }
    const double medias[kVariablesClima] = {25, 12, 18};
    for (int v = 0; v < kVariablesClima; ++v)
        for (int estado = 0; estado < 2; ++estado) {
            auto& g = p.variables[static_cast<std::size_t>(v)];
            g.media[estado].c = {medias[v] - 2.0 * estado, 6, 1, 0.5, 0, 0, 0};
            g.desvio[estado].c = {9, 1, 0, 0, 0, 0, 0};  // variance, (°C)²
        }
    p.a[0][0] = 0.6, p.a[1][1] = 0.5, p.a[2][2] = 0.3;
    p.b[0][0] = 0.8, p.b[1][0] = 0.4, p.b[1][1] = 0.75, p.b[2][2] = 0.95;

    const auto tablas = generar(p, 3, 300);
    std::vector<int> anios(tablas.size());
    for (std::size_t i = 0; i < anios.size(); ++i) anios[i] = 3001 + static_cast<int>(i);
    const AjusteGenerador ajuste = ajustarGenerador(tablas, anios);
    ASSERT_EQ(ajuste.error, "");
    const ParametrosGenerador& f = ajuste.parametros;
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        SCOPED_TRACE(nombreMes(mes));
        EXPECT_NEAR(f.pHumedoTrasSeco[mes], p.pHumedoTrasSeco[mes], 0.02);
        EXPECT_NEAR(f.pHumedoTrasHumedo[mes], p.pHumedoTrasHumedo[mes], 0.04);
        // Amounts are kept in tenths of a mm, which shifts the smallest ones.
        EXPECT_NEAR(f.alfa[mes], p.alfa[mes], 0.12 * p.alfa[mes]);
        EXPECT_NEAR(f.alfa[mes] * f.beta[mes], p.alfa[mes] * p.beta[mes],
                    0.08 * p.alfa[mes] * p.beta[mes]);
    }
    for (int v = 0; v < kVariablesClima; ++v)
        for (int estado = 0; estado < 2; ++estado)
            for (const int dia : {15, 100, 200, 300}) {
                SCOPED_TRACE(v * 10 + estado);
                const auto& g = f.variables[static_cast<std::size_t>(v)];
                const auto& q = p.variables[static_cast<std::size_t>(v)];
                EXPECT_NEAR(g.media[estado].valor(dia), q.media[estado].valor(dia), 0.35);
                EXPECT_NEAR(std::sqrt(g.desvio[estado].valor(dia)),
                            std::sqrt(q.desvio[estado].valor(dia)), 0.3);
            }
    for (int i = 0; i < kVariablesClima; ++i) EXPECT_NEAR(f.a[i][i], p.a[i][i], 0.05);
}

// What the fit refuses, with what is missing.
TEST(GeneradorClima, AjusteRechazaPocosAniosYMesesSinLluvia) {
    std::vector<TablaClima> tablas(12);
    std::vector<int> anios(12);
    for (std::size_t i = 0; i < tablas.size(); ++i) {
        anios[i] = 1990 + static_cast<int>(i);
        for (int k = 1; k <= kDiasAnio; ++k)
            tablas[i].dias[k] = {k, 15, 25, 10, k % 3 == 0 && mesDeDia(k) != 6 ? 5.0f : 0.0f};
    }
    const AjusteGenerador sinJulio = ajustarGenerador(tablas, anios);
    EXPECT_NE(sinJulio.error.find("ningún día de lluvia en julio"), std::string::npos)
        << sinJulio.error;
    const AjusteGenerador pocos =
        ajustarGenerador(std::span(tablas).first(9), std::span(anios).first(9));
    EXPECT_NE(pocos.error.find("hay 9 años completos"), std::string::npos) << pocos.error;
    EXPECT_NE(pocos.error.find("al menos 10"), std::string::npos) << pocos.error;
}

// A seed gives the same files; the files read back through the DSSAT reader
// as the generator drew them; another seed gives other years.
TEST(GeneradorClima, ArchivosDeterministasQueSeLeenIgual) {
    prueba::DirectorioTemporal dir;
    const auto generarEn = [&](const std::string& sub, std::uint32_t semilla) {
        const ResultadoGeneracion r = generarClimaEnCarpeta({{kPergamino}, 3, semilla, dir / sub});
        EXPECT_EQ(r.error, "");
        return dir.leer(sub + "/SINT3002.WTH");
    };
    const std::string a = generarEn("a", 9);
    EXPECT_EQ(generarEn("b", 9), a);
    EXPECT_NE(generarEn("c", 10), a);
    EXPECT_EQ(a.rfind("*WEATHER DATA : PRADELIA", 0), 0u);
    EXPECT_NE(dir.leer("a/parametros.toml").find("[lluvia]"), std::string::npos);

    const AperturaClima leida = FuenteClima::abrir({dir / "a"});
    ASSERT_TRUE(leida.ok()) << leida.error;
    EXPECT_EQ(leida.fuente->anios(), (std::vector<int>{3001, 3002, 3003}));

    const AperturaClima fuente = FuenteClima::abrir({kPergamino});
    std::vector<TablaClima> observados;
    std::vector<int> anios;
    aniosCompletos(*fuente.fuente, observados, anios);
    GeneradorClima g(ajustarGenerador(observados, anios).parametros, 9);
    auto generado = std::make_unique<TablaClima>();
    auto releido = std::make_unique<TablaClima>();
    for (int anio = 3001; anio <= 3003; ++anio) {
        g.generarAnio(*generado);
        ASSERT_EQ(leida.fuente->llenarTabla(anio, 1, kDiasAnio, *releido), "");
        for (int k = 1; k <= kDiasAnio; ++k) {
            const RegistroClima& x = generado->dias[k];
            const RegistroClima& y = releido->dias[k];
            ASSERT_EQ(x.rad, y.rad) << anio << " " << k;
            ASSERT_EQ(x.tmax, y.tmax) << anio << " " << k;
            ASSERT_EQ(x.tmin, y.tmin) << anio << " " << k;
            ASSERT_EQ(x.pp, y.pp) << anio << " " << k;
        }
    }
}

// Bad input on the command line: refused with what is missing, nothing written.
TEST(GeneradorClima, LineaDeComandosRechazaSinEscribirNada) {
    prueba::DirectorioTemporal dir;
    // Nine complete years of Pergamino.
    fs::create_directory(dir / "nueve");
    for (int anio = 1970; anio <= 1978; ++anio) {
        const std::string nombre = "CNPE" + std::to_string(anio % 100) + "01.WTH";
        fs::copy_file(kPergamino / nombre, dir / "nueve" / nombre);
    }
    fs::create_directory(dir / "ocupada");
    dir.escribir("ocupada/SINT3001.WTH", "anterior");
    const std::string pergamino = "--clima '" + kPergamino.string() + "' ";
    struct Caso {
        std::string argumentos;
        int estado;
        std::vector<std::string> mensaje;
    };
    const Caso casos[] = {
        {"--clima '" + (dir / "nueve").string() + "' --anios 5 --semilla 1",
         1,
         {"hay 9 años completos", "al menos 10", "No se escribió nada"}},
        {pergamino + "--anios 0 --semilla 1", 2, {"--anios", "1 a 5000"}},
        {pergamino + "--anios 5001 --semilla 1", 2, {"--anios", "5001"}},
        {pergamino + "--anios 2.5 --semilla 1", 2, {"--anios"}},
        {pergamino + "--anios 5 --semilla -1", 2, {"--semilla", "0 a 4294967295"}},
        {pergamino + "--anios 5 --semilla 4294967296", 2, {"--semilla"}},
        {pergamino + "--anios 5", 2, {"--semilla"}},
        {"--clima '" + (dir / "no-existe").string() + "' --anios 5 --semilla 1", 1, {"no-existe"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const auto s = prueba::ejecutarCli("clima generar " + c.argumentos + " --salida '" +
                                           (dir / "salida").string() + "'");
        EXPECT_EQ(s.estado, c.estado) << s.error;
        for (const auto& parte : c.mensaje)
            EXPECT_NE(s.error.find(parte), std::string::npos) << s.error;
        EXPECT_FALSE(fs::exists(dir / "salida"));
    }
    const auto ocupada =
        prueba::ejecutarCli("clima generar " + pergamino + "--anios 2 --semilla 1 --salida '" +
                            (dir / "ocupada").string() + "'");
    EXPECT_EQ(ocupada.estado, 1);
    EXPECT_NE(ocupada.error.find("ya tiene archivos"), std::string::npos) << ocupada.error;
    EXPECT_EQ(dir.leer("ocupada/SINT3001.WTH"), "anterior");
}

}  // namespace
}  // namespace pradelia
