// The coefficient catalogue against the processes that read it: every row
// acts on a season where its process runs, its default is the value the
// process uses, and no value of its range breaks a season.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

#include "io/escritor_csv.h"
#include "io/escritor_labranzas.h"
#include "io/escritor_registro.h"
#include "io/escritor_salida.h"
#include "model/catalogos/catalogo_coeficientes.h"
#include "soporte/corrida_ejemplos.h"

namespace pradelia {
namespace {

using prueba::correrEjemplo;
using prueba::ejemplos;

// Every output of a season, as the files hold it.
std::string salidas(const ParametrosCorrida& p) {
    const auto r = correrEjemplo(p, ejemplos());
    std::string texto = generarSalida(*r) + generarRegistro(r->registro) + generarCsv(*r->estado);
    if (!p.sinGrilla) texto += generarLabranzas(r->estado->grilla);
    return texto;
}

bool contiene(std::string_view nombre, std::string_view parte) {
    return nombre.find(parte) != std::string_view::npos;
}

// A season in which the coefficient's process runs: the crop it names, the
// tillage tool and patch density of a transport curve, emergence of tillage
// fragments; every other coefficient acts in the default maize season.
ParametrosCorrida temporadaDonde(const DescripcionCoeficiente& d) {
    const std::string_view nombre = d.nombre;
    ParametrosCorrida p;
    if (contiene(nombre, "Soja")) p.cultivo = Cultivo::Soja;
    if (contiene(nombre, "Girasol")) p.cultivo = Cultivo::Girasol;
    const bool labranza = d.proceso == std::string_view("labranzas");
    if (labranza || d.proceso == std::string_view("emergencia")) {
        p.sinGrilla = false;
        p.labranzas = true;
        p.submodeloEmergencia = d.proceso == std::string_view("emergencia");
        p.herram = contiene(nombre, "rastra") ? 2 : 1;
        p.denso = contiene(nombre, "Ralo") ? 2 : 1;
    }
    return p;
}

// Values that should move the outputs away from the default: the ends of the
// range and a value a tenth away from the default.
std::vector<double> valoresDePrueba(const DescripcionCoeficiente& d) {
    std::vector<double> valores = {d.maximo, d.minimo};
    double cerca = d.defecto != 0 ? d.defecto * 1.1 : (d.minimo + d.maximo) / 2;
    if (d.tipo == TipoCoeficiente::Entero) cerca = std::round(cerca) + 1;
    if (cerca <= d.maximo) valores.insert(valores.begin(), cerca);
    return valores;
}

TEST(Coeficientes, CadaUnoActuaYSuValorPorDefectoEsElDelProceso) {
    std::map<std::string, std::string> referencias;  // default outputs by season
    const auto referencia = [&](const ParametrosCorrida& p) -> const std::string& {
        const std::string clave = std::to_string(int(p.cultivo)) + std::to_string(p.sinGrilla) +
                                  std::to_string(p.submodeloEmergencia) + std::to_string(p.herram) +
                                  std::to_string(p.denso);
        auto [it, nueva] = referencias.try_emplace(clave);
        if (nueva) it->second = salidas(p);
        return it->second;
    };
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        SCOPED_TRACE(d.nombre);
        ParametrosCorrida p = temporadaDonde(d);
        const std::string& base = referencia(p);
        bool actua = false;
        for (const double valor : valoresDePrueba(d)) {
            if (valor == d.defecto) continue;
            ASSERT_EQ(asignarCoeficiente(p.coef, d.nombre, valor), "");
            if (salidas(p) != base) {
                actua = true;
                break;
            }
        }
        EXPECT_TRUE(actua) << "ningún valor de prueba cambia la temporada";
        // Back to the catalogue's default: the season of the program's own values.
        ASSERT_EQ(asignarCoeficiente(p.coef, d.nombre, d.defecto), "");
        EXPECT_TRUE(salidas(p) == base) << "el valor por defecto no da la temporada de siempre";
        EXPECT_TRUE(coeficientesCambiados(p.coef).empty());
    }
}

// Both ends of every range run to the end with finite numbers in every table.
TEST(Coeficientes, LosExtremosDelRangoDanTemporadasFinitas) {
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        for (const double valor : {d.minimo, d.maximo}) {
            SCOPED_TRACE(std::string(d.nombre) + " = " + std::to_string(valor));
            ParametrosCorrida p = temporadaDonde(d);
            ASSERT_EQ(asignarCoeficiente(p.coef, d.nombre, valor), "");
            ASSERT_FALSE(validarParametros(p));
            const auto r = correrEjemplo(p, ejemplos());
            const std::string csv = generarCsv(*r->estado);
            const std::string datos = csv.substr(csv.find('\n'));  // after the column names
            EXPECT_EQ(datos.find("nan"), std::string::npos);
            EXPECT_EQ(datos.find("inf"), std::string::npos);
        }
    }
}

// Many coefficients changed at once, anywhere in their ranges, in seasons of
// every crop and mode: still finite numbers in every table. Under
// AddressSanitizer, where a season runs some fifty times slower, a fifth of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCombinaciones = 60;
#else
constexpr int kCombinaciones = 300;
#endif

TEST(Coeficientes, CombinacionesAlAzarDanTemporadasFinitas) {
    std::mt19937 azar(17);
    const auto catalogo = catalogoCoeficientes();
    for (int t = 0; t < kCombinaciones; ++t) {
        SCOPED_TRACE("temporada " + std::to_string(t));
        ParametrosCorrida p = temporadaDonde(catalogo[azar() % catalogo.size()]);
        p.cultivo = static_cast<Cultivo>(azar() % 3);
        std::string cambios;
        for (const DescripcionCoeficiente& d : catalogo) {
            if (azar() % 3 != 0) continue;
            double valor = std::uniform_real_distribution<double>(d.minimo, d.maximo)(azar);
            if (d.tipo == TipoCoeficiente::Entero) valor = std::round(valor);
            ASSERT_EQ(asignarCoeficiente(p.coef, d.nombre, valor), "");
            cambios += std::string(d.nombre) + "=" + std::to_string(valor) + " ";
        }
        const auto r = correrEjemplo(p, ejemplos(), static_cast<std::uint32_t>(t));
        const std::string csv = generarCsv(*r->estado);
        const std::string datos = csv.substr(csv.find('\n'));
        EXPECT_EQ(datos.find("nan"), std::string::npos) << cambios;
        EXPECT_EQ(datos.find("inf"), std::string::npos) << cambios;
    }
}

TEST(Coeficientes, CatalogoCompletoYCoherente) {
    std::set<std::string> nombres;
    const std::set<std::string> procesos = {
        "gramón", "maíz",         "soja",       "girasol",  "balance hídrico",
        "raíces", "intercepción", "emergencia", "labranzas"};
    std::set<std::string> vistos;
    CoeficientesModelo marcado;
    for (const DescripcionCoeficiente& d : catalogoCoeficientes()) {
        EXPECT_TRUE(nombres.insert(d.nombre).second) << "repetido: " << d.nombre;
        EXPECT_TRUE(procesos.contains(d.proceso)) << d.nombre << ": " << d.proceso;
        vistos.insert(d.proceso);
        EXPECT_LE(d.minimo, d.defecto) << d.nombre;
        EXPECT_LE(d.defecto, d.maximo) << d.nombre;
        EXPECT_GT(std::string_view(d.significado).size(), 10u) << d.nombre;
        EXPECT_EQ(coeficientePorNombre(d.nombre), &d);
        // Each row reads and writes its own field: a row sharing another's
        // field would find its mark overwritten below.
        d.escribir(marcado, d.minimo == d.defecto ? d.maximo : d.minimo);
    }
    EXPECT_EQ(vistos, procesos);
    for (const DescripcionCoeficiente& d : catalogoCoeficientes())
        EXPECT_EQ(d.leer(marcado), d.minimo == d.defecto ? d.maximo : d.minimo) << d.nombre;
    EXPECT_EQ(coeficientesCambiados(marcado).size(), catalogoCoeficientes().size());
}

TEST(Coeficientes, AsignarRechazaSinTocarElRegistro) {
    struct Caso {
        const char* nombre;
        double valor;
        const char* mensaje;  // a part of the refusal
    };
    const Caso casos[] = {
        {"eurGramn", 3, "¿quiso decir \"eurGramon\"?"},
        {"EURGRAMON", 3, "¿quiso decir \"eurGramon\"?"},
        {"eurGramon", 9, "eurGramon debe ser de 0.5 a 8 (g/MJ PAR); 9 está fuera de rango"},
        {"eurGramon", -1, "fuera de rango"},
        {"eurGramon", NAN, "número finito"},
        {"eurGramon", INFINITY, "número finito"},
        {"diasAntesSenescenciaGirasol", 12.5, "debe ser entero"},
        {"raicesMaxMaiz", 5000, "ningún cultivo de grano pasa de unos 3 m de raíces"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " = " + std::to_string(c.valor));
        CoeficientesModelo k;
        const std::string error = asignarCoeficiente(k, c.nombre, c.valor);
        EXPECT_NE(error.find(c.mensaje), std::string::npos) << error;
        EXPECT_TRUE(coeficientesCambiados(k).empty());
    }
    // A refused record is refused by the run as well.
    ParametrosCorrida p;
    p.coef.eurGramon = 100;
    const auto rechazo = validarParametros(p);
    EXPECT_EQ(rechazo.campo, "eurGramon");
    EXPECT_NE(rechazo.mensaje.find("fuera de rango"), std::string::npos);
}

// Changed coefficients are named in the log and the report footer; a run at
// the defaults has neither line.
TEST(Coeficientes, LaCorridaCambiadaLoDice) {
    ParametrosCorrida p;
    const auto normal = correrEjemplo(p, ejemplos());
    EXPECT_EQ(generarRegistro(normal->registro).find("coeficiente"), std::string::npos);
    EXPECT_EQ(generarSalida(*normal).find("Coeficiente"), std::string::npos);

    ASSERT_EQ(asignarCoeficiente(p.coef, "eurGramon", 3.25), "");
    ASSERT_EQ(asignarCoeficiente(p.coef, "tbaseMaiz", 9), "");
    const auto cambiada = correrEjemplo(p, ejemplos());
    const std::string registro = generarRegistro(cambiada->registro);
    EXPECT_NE(registro.find("coeficiente eurGramon\n3.25\n"), std::string::npos);
    EXPECT_NE(registro.find("coeficiente tbaseMaiz\n9\n"), std::string::npos);
    const std::string salida = generarSalida(*cambiada);
    EXPECT_NE(salida.find("<bR>Coeficiente eurGramon (g/MJ PAR): 3.25\n"), std::string::npos);
    // The unit's degree sign in the report's Windows-1252.
    EXPECT_NE(salida.find("<bR>Coeficiente tbaseMaiz (\xB0"
                          "C): 9\n"),
              std::string::npos);
}

}  // namespace
}  // namespace pradelia
