// Thousands of random valid seasons in memory: every crop and option,
// seasons inside a year and across its end, soils and weather edited within
// their ranges. No series, log value, chart point or report cell may be NaN
// or infinite, and the quantities the model bounds stay within their bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "io/escritor_csv.h"
#include "io/escritor_salida.h"
#include "model/corrida.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

// Under AddressSanitizer a season runs some fifty times slower; there a tenth
// of the seasons still reaches every crop and option, and the full set runs
// in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kTemporadas = 200;
#else
constexpr int kTemporadas = 2000;
#endif
constexpr float kHolgura = 1e-5f;  // single-precision rounding of the balance, cm3/cm3

class Azar {
  public:
    explicit Azar(std::uint32_t semilla) : motor_(semilla) {}
    float real(float desde, float hasta) {
        return std::uniform_real_distribution<float>(desde, hasta)(motor_);
    }
    int entero(int desde, int hasta) {
        return std::uniform_int_distribution<int>(desde, hasta)(motor_);
    }
    bool si(double probabilidad) { return std::bernoulli_distribution(probabilidad)(motor_); }

  private:
    std::mt19937 motor_;
};

ParametrosCorrida parametrosAlAzar(Azar& azar) {
    ParametrosCorrida p;
    p.cultivo = static_cast<Cultivo>(azar.entero(0, 2));
    p.diaIni = azar.entero(1, 365);
    p.diaFin = azar.entero(1, 365);  // half of the seasons cross the end of the year
    p.fechaSiembra =
        azar.si(0.8) ? (p.diaIni + azar.entero(0, 60) - 1) % 365 + 1 : azar.entero(1, 365);
    p.densidad = azar.real(0.5f, 30);
    p.espaciamiento = azar.real(10, 150);
    p.escala = azar.real(1, 50);
    p.radioInicial = azar.real(0, 300);
    p.inicioGramon = azar.real(0, 150);
    p.biomasaAereaInicial = azar.real(0, 1000);
    p.biomasaSubtInicial = azar.real(0, 1000);
    p.diaFinExp = azar.entero(1, 200);
    p.diaComLlen = azar.entero(1, 200);
    p.considerarFactorAgua = azar.si(0.7);
    p.modeloCultivo = azar.si(0.85);
    p.modeloGramon = azar.si(0.85);
    p.sinGrilla = azar.si(0.75);
    p.labranzas = azar.si(0.5);
    p.submodeloEmergencia = azar.si(0.5);
    p.herram = azar.entero(1, 2);
    p.denso = azar.entero(1, 2);
    return p;
}

// Three layers near 0-20, 20-40 and 40-200 cm, sometimes one without
// capacity, the start content between the limits.
void sueloAlAzar(Azar& azar, PerfilSuelo& s) {
    s = PerfilSuelo{};
    s.nCapas = 3;
    const float fondos[4] = {0, azar.real(10, 30), azar.real(35, 60), azar.real(100, 400)};
    for (int i = 1; i <= 3; ++i) {
        s.profCapa[i] = fondos[i];
        s.espesorCapa[i] = (static_cast<double>(fondos[i]) - fondos[i - 1]) * 10;
        s.ll[i] = azar.real(0, 0.4f);
        s.ul[i] = azar.si(0.1) ? s.ll[i] : std::min(1.0f, s.ll[i] + azar.real(0, 0.4f));
        s.hvInicial[i] = azar.real(s.ll[i], s.ul[i]);
    }
}

// The example year with some days, or the whole year, pushed toward the ends
// of the weather ranges (a minimum above the maximum included).
void climaAlAzar(Azar& azar, const TablaClima& ejemplo, TablaClima& t) {
    t = ejemplo;
    const int cambios = azar.si(0.1) ? 365 : azar.entero(0, 40);
    for (int k = 0; k < cambios; ++k) {
        RegistroClima& r = t.dias[azar.entero(1, t.nRegistros)];
        r.rad = azar.si(0.3) ? (azar.si(0.5) ? 0.0f : 50.0f) : azar.real(0, 50);
        r.tmax = azar.real(-60, 60);
        r.tmin = azar.si(0.9) ? azar.real(-60, r.tmax) : azar.real(-60, 60);
        r.pp = azar.si(0.2) ? azar.real(0, 1000) : 0;
    }
}

bool textoFinito(const std::string& texto) {
    std::string minusculas = texto;
    for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return minusculas.find("nan") == std::string::npos &&
           minusculas.find("inf") == std::string::npos;
}

std::string describir(int n, const ParametrosCorrida& p) {
    std::ostringstream s;
    s << "temporada " << n << ": cultivo " << static_cast<int>(p.cultivo) << ", días " << p.diaIni
      << ".." << p.diaFin << ", siembra " << p.fechaSiembra << ", agua " << p.considerarFactorAgua
      << ", cultivo " << p.modeloCultivo << ", gramón " << p.modeloGramon << ", grilla "
      << !p.sinGrilla << ", labranzas " << p.labranzas;
    return s.str();
}

TEST(TemporadasAlAzar, SinNanNiInfinitoYDentroDeSusCotas) {
    Azar azar(20261212);
    const auto& ejemplo = prueba::ejemplos();
    auto clima = std::make_unique<TablaClima>();
    auto suelo = std::make_unique<PerfilSuelo>();
    auto resultado = std::make_unique<ResultadoCorrida>();
    std::vector<std::string> fallos;  // the first few say enough
    const auto exigir = [&fallos](bool bien, const auto& describirFallo) {
        if (!bien && fallos.size() < 10) fallos.push_back(describirFallo());
    };
    for (int n = 0; n < kTemporadas; ++n) {
        const ParametrosCorrida p = parametrosAlAzar(azar);
        ASSERT_FALSE(validarParametros(p)) << describir(n, p);
        sueloAlAzar(azar, *suelo);
        climaAlAzar(azar, *ejemplo.clima, *clima);
        ejecutarCorrida(p, {*clima, *suelo, *ejemplo.coordenadas}, static_cast<std::uint32_t>(n),
                        *resultado);
        const EstadoCorrida& e = *resultado->estado;
        const auto en = [&](const std::string& que) {
            return [&, que] { return describir(n, p) + ": " + que; };
        };

        exigir(textoFinito(generarCsv(e)), en("una serie diaria"));
        exigir(textoFinito(generarSalida(*resultado)), en("una celda de salida1.htm"));
        for (const auto& entrada : resultado->registro.entradas())
            exigir(entrada.tipo != EntradaRegistro::Tipo::Real || std::isfinite(entrada.real),
                   en("un valor del registro"));
        for (const auto& serie : resultado->series)
            for (const Punto& punto : serie)
                exigir(std::isfinite(punto.x) && std::isfinite(punto.y),
                       en("un punto de un gráfico"));

        for (int d = 1; d <= e.nDias; ++d) {
            const std::string dia = ", día " + std::to_string(d);
            // Interception is 1 - exp(-k iaf); leaf areas and biomasses are
            // grown and senesced with floors at 0.
            exigir(e.fiparCultivo[d] >= 0 && e.fiparCultivo[d] <= 1, en("fiparCultivo" + dia));
            exigir(e.iafCultivo[d] >= 0, en("iafCultivo" + dia));
            exigir(e.maiz.iafPlanta[d] >= 0, en("iafPlanta" + dia));
            exigir(e.gramon.biomasaAereaDia[d] >= 0, en("biomasaAereaDia" + dia));
            exigir(e.gramon.biomasaSubtDia[d] >= 0, en("biomasaSubtDia" + dia));
            // Rain fills a layer only up to its upper limit and passes the
            // rest down; evaporation and uptake stop at the lower limit of
            // layers 1 and 2. Two ends are left open by the balance itself:
            // layer 1 gains water on a day of negative evaporation (eto < 0
            // in the cold), and layer 3 has no floor (uptake beyond the water
            // of the layers above is taken from it whatever it holds).
            if (p.considerarFactorAgua)
                for (int i = 1; i <= 3; ++i)
                    exigir((i == 3 || e.hv[i][d] >= suelo->ll[i]) &&
                               (i == 1 || e.hv[i][d] <= suelo->ul[i] + kHolgura),
                           en("hv capa " + std::to_string(i) + dia + " = " +
                              std::to_string(e.hv[i][d]) + " fuera de " +
                              std::to_string(suelo->ll[i]) + ".." + std::to_string(suelo->ul[i])));
        }
    }
    for (const auto& fallo : fallos) ADD_FAILURE() << fallo;
}

}  // namespace
}  // namespace pradelia
