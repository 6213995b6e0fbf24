// The weather generator: validated against the Pergamino station as weather
// generator studies report it, its fit recovering known parameters, seeds,
// the files it writes and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "io/fuente_clima.h"
#include "io/generacion_clima.h"
#include "model/calendario.h"
#include "model/clima/generador_clima.h"
#include "model/clima/radiacion_extraterrestre.h"
#include "soporte/directorio_temporal.h"
#include "soporte/ejecutar_cli.h"

namespace pradelia {
namespace {

namespace fs = std::filesystem;
const fs::path kPergamino = fs::path(PRADELIA_EXAMPLES_DIR) / "clima";

constexpr double kLatitudPergamino = -33.929;  // its .WTH files' station line

// Monthly statistics of a set of 365-day years, as weather generator
// validations compare them.
struct Estadisticas {
    double media[kVariablesClima][kMesesAnio] = {};   // daily mean of tmax, tmin, radiation
    double desvio[kVariablesClima][kMesesAnio] = {};  // their day-to-day standard deviation
    double lluviaMedia[kMesesAnio] = {};              // mean monthly total, mm
    double lluviaDesvio[kMesesAnio] = {};      // standard deviation of the total across years, mm
    double lluviaAnualDesvio = 0;              // the same of the year's total, mm
    double frecuenciaHumeda[kMesesAnio] = {};  // share of wet days
    double rachaSeca = 0, rachaHumeda = 0;     // mean spell lengths, days
};

double desvioMuestral(const std::vector<double>& x) {
    double media = 0, suma = 0;
    for (const double v : x) media += v / static_cast<double>(x.size());
    for (const double v : x) suma += (v - media) * (v - media);
    return std::sqrt(suma / static_cast<double>(x.size() - 1));
}

Estadisticas estadisticas(const std::vector<TablaClima>& anios) {
    Estadisticas e;
    double dias[kMesesAnio] = {}, cuadrados[kVariablesClima][kMesesAnio] = {};
    std::vector<double> totales[kMesesAnio], anuales;
    double rachas[2] = {}, diasRacha[2] = {};
    for (const TablaClima& t : anios) {
        std::array<double, kMesesAnio> total{};
        int racha = 0;
        bool enRachaHumeda = false;
        for (int k = 1; k <= kDiasAnio; ++k) {
            const RegistroClima& r = t.dias[k];
            const int mes = mesDeDia(k);
            const double x[kVariablesClima] = {r.tmax, r.tmin, r.rad};
            for (int v = 0; v < kVariablesClima; ++v) {
                e.media[v][mes] += x[v];
                cuadrados[v][mes] += x[v] * x[v];
            }
            total[static_cast<std::size_t>(mes)] += r.pp;
            const bool humedo = r.pp >= kLluviaMinima;
            e.frecuenciaHumeda[mes] += humedo;
            ++dias[mes];
            if (k > 1 && humedo != enRachaHumeda) {
                ++rachas[enRachaHumeda];
                diasRacha[enRachaHumeda] += racha;
                racha = 0;
            }
            enRachaHumeda = humedo;
            ++racha;
        }
        for (int mes = 0; mes < kMesesAnio; ++mes)
            totales[mes].push_back(total[static_cast<std::size_t>(mes)]);
        double anual = 0;
        for (const double x : total) anual += x;
        anuales.push_back(anual);
    }
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        for (int v = 0; v < kVariablesClima; ++v) {
            e.media[v][mes] /= dias[mes];
            e.desvio[v][mes] =
                std::sqrt(cuadrados[v][mes] / dias[mes] - e.media[v][mes] * e.media[v][mes]);
        }
        e.frecuenciaHumeda[mes] /= dias[mes];
        for (const double t : totales[mes])
            e.lluviaMedia[mes] += t / static_cast<double>(anios.size());
        e.lluviaDesvio[mes] = desvioMuestral(totales[mes]);
    }
    e.lluviaAnualDesvio = desvioMuestral(anuales);
    e.rachaSeca = diasRacha[0] / rachas[0];
    e.rachaHumeda = diasRacha[1] / rachas[1];
    return e;
}

std::vector<TablaClima> generar(const ParametrosGenerador& p, std::uint32_t semilla, int n) {
    std::vector<TablaClima> anios(static_cast<std::size_t>(n));
    GeneradorClima g(p, semilla);
    for (auto& t : anios) g.generarAnio(t);
    return anios;
}

// The highest maximum and the lowest minimum of each block of 40 years.
constexpr int kAniosBloque = 40;
void extremosPorBloque(const std::vector<TablaClima>& anios, std::vector<double>& maximas,
                       std::vector<double>& minimas) {
    for (std::size_t b = 0; b + kAniosBloque <= anios.size(); b += kAniosBloque) {
        double alta = -100, baja = 100;
        for (std::size_t i = b; i < b + kAniosBloque; ++i)
            for (int k = 1; k <= kDiasAnio; ++k) {
                alta = std::max(alta, static_cast<double>(anios[i].dias[k].tmax));
                baja = std::min(baja, static_cast<double>(anios[i].dias[k].tmin));
            }
        maximas.push_back(alta);
        minimas.push_back(baja);
    }
    std::sort(maximas.begin(), maximas.end());
    std::sort(minimas.begin(), minimas.end());
}

double percentil(const std::vector<double>& ordenados, double p) {
    const double pos = p * static_cast<double>(ordenados.size() - 1);
    const auto i = static_cast<std::size_t>(pos);
    if (i + 1 >= ordenados.size()) return ordenados.back();
    return ordenados[i] + (pos - static_cast<double>(i)) * (ordenados[i + 1] - ordenados[i]);
}

struct Pergamino {
    std::vector<TablaClima> observados;
    std::vector<int> anios;
    AjusteGenerador ajuste;
};

const Pergamino& pergamino() {
    static const Pergamino p = [] {
        Pergamino r;
        const AperturaClima apertura = FuenteClima::abrir({kPergamino});
        if (!apertura.ok()) return r;
        aniosCompletos(*apertura.fuente, r.observados, r.anios);
        r.ajuste = ajustarGenerador(r.observados, r.anios, kLatitudPergamino);
        return r;
    }();
    return p;
}

// 1,000 years generated from the fit on Pergamino against the station's own
// 40, month by month. Tolerances: monthly means of tmax and tmin within
// 0.5 °C and of radiation within 0.5 MJ/m²; their day-to-day standard
// deviations within 10 %; mean monthly rain within 10 %, and the standard
// deviation across years of each month's rain and of the year's within 10 %;
// wet-day frequency within 0.05; mean dry and wet spells within 10 %. Every
// day: radiation at most the extraterrestrial of the day and no clearer
// than the station's clearest day, the minimum below the maximum. The tails:
// the station's highest maximum and lowest minimum of its 40 years lie
// between the 5th and 95th percentiles of those of the 25 generated blocks
// of 40 years, within 0.2 °C.
TEST(GeneradorClima, ReproduceElClimaDePergamino) {
    const Pergamino& estacion = pergamino();
    ASSERT_EQ(estacion.anios.size(), 40u);  // 1967-2006; 2007 ends in May
    ASSERT_EQ(estacion.ajuste.error, "");
    const ParametrosGenerador& p = estacion.ajuste.parametros;
    const auto generados = generar(p, 24, 1000);

    const Estadisticas o = estadisticas(estacion.observados);
    const Estadisticas g = estadisticas(generados);
    double razonDesvio = 0;
    for (int mes = 0; mes < kMesesAnio; ++mes) {
        SCOPED_TRACE(nombreMes(mes));
        EXPECT_NEAR(g.media[kTmax][mes], o.media[kTmax][mes], 0.5);
        EXPECT_NEAR(g.media[kTmin][mes], o.media[kTmin][mes], 0.5);
        EXPECT_NEAR(g.media[kRad][mes], o.media[kRad][mes], 0.5);
        for (int v = 0; v < kVariablesClima; ++v)
            EXPECT_NEAR(g.desvio[v][mes], o.desvio[v][mes], 0.10 * o.desvio[v][mes]) << v;
        EXPECT_NEAR(g.lluviaMedia[mes], o.lluviaMedia[mes], 0.10 * o.lluviaMedia[mes]);
        // Within 10 %; 15 % in a month whose chain alone varies more than the
        // station's total (November: no factor can take variance away).
        const double tolerancia =
            p.desvioLogLluvia[static_cast<std::size_t>(mes)] > 0 ? 0.10 : 0.15;
        EXPECT_NEAR(g.lluviaDesvio[mes], o.lluviaDesvio[mes], tolerancia * o.lluviaDesvio[mes]);
        EXPECT_NEAR(g.frecuenciaHumeda[mes], o.frecuenciaHumeda[mes], 0.05);
        const double razon = g.lluviaDesvio[mes] / o.lluviaDesvio[mes];
        razonDesvio += razon / kMesesAnio;
        std::printf("%-10s lluvia %6.1f / %6.1f mm, desvío interanual generado/observado %.2f\n",
                    nombreMes(mes), g.lluviaMedia[mes], o.lluviaMedia[mes], razon);
    }
    EXPECT_NEAR(g.lluviaAnualDesvio, o.lluviaAnualDesvio, 0.10 * o.lluviaAnualDesvio);
    EXPECT_NEAR(g.rachaSeca, o.rachaSeca, 0.10 * o.rachaSeca);
    EXPECT_NEAR(g.rachaHumeda, o.rachaHumeda, 0.10 * o.rachaHumeda);
    std::printf(
        "rachas secas %.2f / %.2f días, húmedas %.2f / %.2f; desvío interanual de la lluvia "
        "mensual %.0f %% del observado (media de los 12 meses), de la anual %.0f / %.0f mm\n",
        g.rachaSeca, o.rachaSeca, g.rachaHumeda, o.rachaHumeda, 100 * razonDesvio,
        g.lluviaAnualDesvio, o.lluviaAnualDesvio);

    double claridadEstacion = 0;
    for (const TablaClima& t : estacion.observados)
        for (int k = 1; k <= kDiasAnio; ++k)
            claridadEstacion = std::max(
                claridadEstacion, t.dias[k].rad / radiacionExtraterrestre(kLatitudPergamino, k));
    int sobreRa = 0, masClaros = 0, sinAmplitud = 0;
    for (const TablaClima& t : generados)
        for (int k = 1; k <= kDiasAnio; ++k) {
            const RegistroClima& r = t.dias[k];
            const double ra = radiacionExtraterrestre(kLatitudPergamino, k);
            sobreRa += r.rad > ra;
            masClaros += r.rad > claridadEstacion * ra + 0.05;  // tenths
            sinAmplitud += !(r.tmin < r.tmax);
        }
    EXPECT_EQ(sobreRa, 0);
    EXPECT_EQ(masClaros, 0);
    EXPECT_EQ(sinAmplitud, 0);

    std::vector<double> maxObs, minObs, maximas, minimas;
    extremosPorBloque(estacion.observados, maxObs, minObs);
    extremosPorBloque(generados, maximas, minimas);
    ASSERT_EQ(maxObs.size(), 1u);
    ASSERT_EQ(maximas.size(), 25u);
    std::printf(
        "máxima de 40 años %.1f °C, generadas p5 %.1f p95 %.1f; mínima %.1f °C, "
        "generadas p5 %.1f p95 %.1f\n",
        maxObs[0], percentil(maximas, 0.05), percentil(maximas, 0.95), minObs[0],
        percentil(minimas, 0.05), percentil(minimas, 0.95));
    // Two tenths of a degree of tolerance: the station's highest maximum sits
    // at the low edge of the generated ones (a month's extreme residual can
    // fall on its warmest day).
    constexpr double kTolerancia = 0.2;  // deg C
    EXPECT_GE(maxObs[0], percentil(maximas, 0.05) - kTolerancia);
    EXPECT_LE(maxObs[0], percentil(maximas, 0.95) + kTolerancia);
    EXPECT_GE(minObs[0], percentil(minimas, 0.05) - kTolerancia);
    EXPECT_LE(minObs[0], percentil(minimas, 0.95) + kTolerancia);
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
    // Temperatures in °C, the clearness index as a fraction; a scale each.
    const double medias[kVariablesClima] = {25, 12, 0.5};
    const double escala[kVariablesClima] = {1, 1, 0.02};
    for (int v = 0; v < kVariablesClima; ++v)
        for (int estado = 0; estado < 2; ++estado) {
            auto& g = p.variables[static_cast<std::size_t>(v)];
            const double e = escala[v];
            g.media[estado].c = {medias[v] - 2.0 * e * estado, 6 * e, e, 0.5 * e, 0, 0, 0};
            g.desvio[estado].c = {9 * e * e, e * e, 0, 0, 0, 0, 0};  // variance
        }
    p.latitud = kLatitudPergamino;
    p.a[0][0] = 0.6, p.a[1][1] = 0.5, p.a[2][2] = 0.3;
    p.b[0][0] = 0.8, p.b[1][0] = 0.4, p.b[1][1] = 0.75, p.b[2][2] = 0.95;

    const auto tablas = generar(p, 3, 300);
    std::vector<int> anios(tablas.size());
    for (std::size_t i = 0; i < anios.size(); ++i) anios[i] = 3001 + static_cast<int>(i);
    const AjusteGenerador ajuste = ajustarGenerador(tablas, anios, kLatitudPergamino);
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
                EXPECT_NEAR(g.media[estado].valor(dia), q.media[estado].valor(dia),
                            0.35 * escala[v]);
                EXPECT_NEAR(std::sqrt(g.desvio[estado].valor(dia)),
                            std::sqrt(q.desvio[estado].valor(dia)), 0.3 * escala[v]);
            }
    for (int i = 0; i < kVariablesClima; ++i) EXPECT_NEAR(f.a[i][i], p.a[i][i], 0.05);
}

// What the fit refuses, with what is missing: too few years, a month
// without rain, a variable without variation (a constant column, the
// minimum equal to the maximum every day) and radiation above the
// extraterrestrial on many days (a latitude of the other hemisphere).
TEST(GeneradorClima, AjusteRechazaPocosAniosMesesSinLluviaYVariablesSinVariacion) {
    std::vector<TablaClima> tablas(12);
    std::vector<int> anios(12);
    const auto llenar = [&](auto dia) {
        for (std::size_t i = 0; i < tablas.size(); ++i) {
            anios[i] = 1990 + static_cast<int>(i);
            for (int k = 1; k <= kDiasAnio; ++k) tablas[i].dias[k] = dia(k);
        }
    };
    const auto variado = [](int k) {
        return RegistroClima{k, 10.0f + static_cast<float>(k % 7),
                             25.0f + static_cast<float>(k % 5), 10.0f + static_cast<float>(k % 3),
                             k % 3 == 0 ? 5.0f : 0.0f};
    };
    const struct {
        const char* caso;
        std::function<RegistroClima(int)> dia;
        std::string mensaje;
    } casos[] = {
        {"julio sin lluvia",
         [&](int k) {
             RegistroClima r = variado(k);
             if (mesDeDia(k) == 6) r.pp = 0;
             return r;
         },
         "ningún día de lluvia en julio"},
        {"radiación 0.0",
         [&](int k) {
             RegistroClima r = variado(k);
             r.rad = 0;
             return r;
         },
         "la radiación vale 0.0 MJ/m² todos los días de los 12 años"},
        {"radiación 15.0",
         [&](int k) {
             RegistroClima r = variado(k);
             r.rad = 15;
             return r;
         },
         "la radiación vale 15.0 MJ/m² todos los días"},
        {"mínima igual a la máxima",
         [&](int k) {
             RegistroClima r = variado(k);
             r.tmin = r.tmax;
             return r;
         },
         "la temperatura mínima queda por debajo de la máxima a la misma distancia, 0.0 °C"},
        {"máxima constante",
         [&](int k) {
             RegistroClima r = variado(k);
             r.tmax = 30;
             return r;
         },
         "la temperatura máxima vale 30.0 °C todos los días"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        llenar(c.dia);
        const AjusteGenerador ajuste = ajustarGenerador(tablas, anios, kLatitudPergamino);
        EXPECT_NE(ajuste.error.find(c.mensaje), std::string::npos) << ajuste.error;
    }
    // Pergamino's radiation against the latitude of the other hemisphere.
    const Pergamino& estacion = pergamino();
    const AjusteGenerador norte = ajustarGenerador(estacion.observados, estacion.anios, 33.929);
    EXPECT_NE(norte.error.find("más radiación que la extraterrestre a la latitud 33.929"),
              std::string::npos)
        << norte.error;
    llenar(variado);
    const AjusteGenerador pocos =
        ajustarGenerador(std::span(tablas).first(9), std::span(anios).first(9), kLatitudPergamino);
    EXPECT_NE(pocos.error.find("hay 9 años completos"), std::string::npos) << pocos.error;
    EXPECT_NE(pocos.error.find("al menos 10"), std::string::npos) << pocos.error;
}

// A seed gives the same files; the files read back through the DSSAT reader
// as the generator drew them, leap years (by the Gregorian rule on the
// generated years' numbers) with their day 366, the header with the source
// station's LAT, LONG and ELEV; the folder reads again without a warning
// (parametros.toml is the generator's own); another seed gives other years.
TEST(GeneradorClima, ArchivosDeterministasQueSeLeenIgual) {
    prueba::DirectorioTemporal dir;
    const auto generarEn = [&](const std::string& sub, std::uint32_t semilla) {
        const ResultadoGeneracion r = generarClimaEnCarpeta({{kPergamino}, 4, semilla, dir / sub});
        EXPECT_EQ(r.error, "");
        return dir.leer(sub + "/SINT3002.WTH");
    };
    const std::string a = generarEn("a", 9);
    EXPECT_EQ(generarEn("b", 9), a);
    EXPECT_NE(generarEn("c", 10), a);
    EXPECT_EQ(a.rfind("*WEATHER DATA : PRADELIA", 0), 0u);
    EXPECT_NE(a.find("\n  SINT  -33.929  -60.549    70 "), std::string::npos) << a.substr(0, 300);
    EXPECT_NE(dir.leer("a/parametros.toml").find("[lluvia]"), std::string::npos);

    const AperturaClima leida = FuenteClima::abrir({dir / "a"});
    ASSERT_TRUE(leida.ok()) << leida.error;
    EXPECT_TRUE(leida.avisos.empty()) << leida.avisos.front();
    EXPECT_EQ(leida.fuente->anios(), (std::vector<int>{3001, 3002, 3003, 3004}));

    const Pergamino& estacion = pergamino();
    GeneradorClima g(estacion.ajuste.parametros, 9);
    auto generado = std::make_unique<TablaClima>();
    auto releido = std::make_unique<TablaClima>();
    for (int anio = 3001; anio <= 3004; ++anio) {
        RegistroClima dia366;
        g.generarAnio(*generado, anio == 3004 ? &dia366 : nullptr);
        ASSERT_EQ(leida.fuente->llenarTabla(anio, 1, kDiasAnio, *releido), "");
        for (int k = 1; k <= kDiasAnio; ++k) {
            const RegistroClima& x = generado->dias[k];
            const RegistroClima& y = releido->dias[k];
            ASSERT_EQ(x.rad, y.rad) << anio << " " << k;
            ASSERT_EQ(x.tmax, y.tmax) << anio << " " << k;
            ASSERT_EQ(x.tmin, y.tmin) << anio << " " << k;
            ASSERT_EQ(x.pp, y.pp) << anio << " " << k;
        }
        const std::string texto = dir.leer("a/" + nombreAnioGenerado(anio));
        EXPECT_EQ(texto.find(std::to_string(anio) + "366 ") != std::string::npos, anio == 3004);
        if (anio == 3004) {
            char linea[64];
            std::snprintf(linea, sizeof linea, "3004366 %5.1f %5.1f %5.1f %5.1f\n", dia366.rad,
                          dia366.tmax, dia366.tmin, dia366.pp);
            EXPECT_TRUE(texto.ends_with(linea)) << texto.substr(texto.size() - 80);
            EXPECT_LE(dia366.rad, radiacionExtraterrestre(kLatitudPergamino, 366));
            EXPECT_LT(dia366.tmin, dia366.tmax);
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
    // Ten years with a placeholder radiation, and ten whose header lacks the latitude.
    for (const std::string carpeta : {"radiacion15", "sinlatitud"}) {
        fs::create_directory(dir / carpeta);
        for (int anio = 1970; anio <= 1979; ++anio) {
            const std::string nombre = "CNPE" + std::to_string(anio % 100) + "01.WTH";
            std::ifstream entrada(kPergamino / nombre);
            std::string texto, linea;
            while (std::getline(entrada, linea)) {
                if (carpeta == "radiacion15" && !linea.empty() && std::isdigit(linea[0]))
                    linea.replace(5, 6, "  15.0");
                if (carpeta == "sinlatitud" && linea.find("-33.929") != std::string::npos)
                    linea.replace(linea.find("-33.929"), 7, "-99.000");
                texto += linea + "\n";
            }
            dir.escribir(carpeta + "/" + nombre, texto);
        }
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
        {pergamino + "--anios 5 --semilla 1 --latitud 91", 2, {"--latitud", "-90 a 90"}},
        {"--clima '" + (dir / "radiacion15").string() + "' --anios 5 --semilla 1",
         1,
         {"la radiación vale 15.0 MJ/m² todos los días", "radiacion15/CNPE7001.WTH",
          "No se escribió nada"}},
        {"--clima '" + (dir / "sinlatitud").string() + "' --anios 5 --semilla 1",
         1,
         {"ningún archivo da la latitud", "--latitud", "sinlatitud/CNPE7001.WTH"}},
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

    // An empty folder name is an argument refused, not an internal error.
    const auto sinNombre =
        prueba::ejecutarCli("clima generar " + pergamino + "--anios 2 --semilla 1 --salida ''");
    EXPECT_EQ(sinNombre.estado, 2) << sinNombre.error;
    EXPECT_NE(sinNombre.error.find("--salida"), std::string::npos) << sinNombre.error;

    // The latitude a header lacks is given on the command line, and written.
    const auto conLatitud = prueba::ejecutarCli(
        "clima generar --clima '" + (dir / "sinlatitud").string() +
        "' --anios 1 --semilla 1 --latitud -33.929 --salida '" + (dir / "dada").string() + "'");
    EXPECT_EQ(conLatitud.estado, 0) << conLatitud.error;
    EXPECT_NE(dir.leer("dada/SINT3001.WTH").find("  SINT  -33.929  -60.549    70 "),
              std::string::npos);
}

// Ctrl-C, SIGTERM and SIGHUP stop a generation as they stop the other
// commands: 128 + the signal, nothing written, no temporary left; the same
// command then runs. The temporaries of a generation killed outright
// (kill -9) do not make the folder "ya tiene archivos".
TEST(GeneradorClima, UnaSenalDetieneSinRastro) {
    prueba::DirectorioTemporal dir;
    const std::string orden = std::string("'") + PRADELIA_CLI_PATH + "' clima generar --clima '" +
                              kPergamino.string() + "' --anios 5000 --semilla 1 --salida '" +
                              (dir / "sal").string() + "'";
    const struct {
        const char* senal;
        int estado;
    } casos[] = {{"INT", 130}, {"TERM", 143}, {"HUP", 129}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.senal);
        const std::string matar =
            orden + " 2>'" + (dir / "err").string() + "' & pid=$!; for i in $(seq 600); do " +
            "[ -n \"$(find '" + dir.ruta().string() +
            "' -name '.pradelia-*' 2>/dev/null)\" ] && break; sleep 0.02; done; kill -" +
            caso.senal + " $pid; wait $pid; echo $? >'" + (dir / "estado").string() + "'";
        std::system(matar.c_str());
        EXPECT_EQ(dir.leer("estado"), std::to_string(caso.estado) + "\n") << dir.leer("err");
        EXPECT_NE(dir.leer("err").find("Cancelado"), std::string::npos) << dir.leer("err");
        EXPECT_FALSE(fs::exists(dir / "sal"));
    }
    fs::create_directory(dir / "sal");
    const std::string huerfano = ".pradelia-999999999-abcdef";  // no such process
    dir.escribir("sal/" + huerfano, "de una generación matada");
    const auto s =
        prueba::ejecutarCli("clima generar --clima '" + kPergamino.string() +
                            "' --anios 2 --semilla 1 --salida '" + (dir / "sal").string() + "'");
    EXPECT_EQ(s.estado, 0) << s.error;
    EXPECT_TRUE(fs::exists(dir / "sal/SINT3002.WTH"));
    EXPECT_FALSE(fs::exists(dir / ("sal/" + huerfano)));
}

}  // namespace
}  // namespace pradelia
