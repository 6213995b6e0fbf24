/*
 * Checks FuenteClima, which reads daily weather from DSSAT files or folders, a NASA POWER CSV or a
 * weather.dat. It reports the years it holds and fills a 365-day TablaClima for a season given by
 * its first day, its last day and its starting year. The Pergamino example folder is opened once
 * and shared through pergamino(). Small files in each format are built by dssat, diasDssat, power,
 * diasPower and weatherDat and read with desdeTexto, without touching disk. A reading goes through
 * abrir or desdeTexto, then verificarAnio, then llenarTabla; an empty string means success, and
 * anything else is a message naming the file, the line or the date.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include "io/fuente_clima.h"
#include "io/lector_dssat.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

const std::filesystem::path kPergamino = std::filesystem::path(PRADELIA_EXAMPLES_DIR) / "clima";
const std::filesystem::path kPower =
    std::filesystem::path(PRADELIA_EXAMPLES_DIR) / "power" / "pergamino_1985_1986.csv";

// Uses EXPECT rather than ASSERT, so a failed opening is reported and the null source is still
// returned. Callers that go on check it, as PowerDaLaMismaTablaQueDssat does.
std::shared_ptr<const FuenteClima> abrir(const std::vector<std::filesystem::path>& rutas) {
    auto apertura = FuenteClima::abrir(rutas);
    EXPECT_TRUE(apertura.ok()) << apertura.error;
    return apertura.fuente;
}

const FuenteClima& pergamino() {
    // A function-local static: the example folder is parsed once per test process, and the same
    // source serves every test that calls this, the threaded one included.
    static const auto fuente = abrir({kPergamino});
    return *fuente;
}

struct Tabla {
    std::unique_ptr<TablaClima> t = std::make_unique<TablaClima>();
    // Indexed by julian day, so t[304] is day 304 in the season's table.
    const RegistroClima& operator[](int k) const { return t->dias[k]; }
};

void esperarDia(const RegistroClima& r, int dia, float rad, float tmax, float tmin, float pp) {
    EXPECT_EQ(r.dia, dia);
    EXPECT_FLOAT_EQ(r.rad, rad);
    EXPECT_FLOAT_EQ(r.tmax, tmax);
    EXPECT_FLOAT_EQ(r.tmin, tmin);
    EXPECT_FLOAT_EQ(r.pp, pp);
}

// The folder holds 41 years, 1967 to 2007. Years at both ends of int, and the year before the
// first, are refused, each with a message naming the year asked for.
TEST(FuenteClima, CarpetaDssatDePergamino) {
    const FuenteClima& f = pergamino();
    EXPECT_EQ(f.formato(), FormatoClima::Dssat);
    ASSERT_EQ(f.anios().size(), 41u);
    EXPECT_EQ(f.anios().front(), 1967);
    EXPECT_EQ(f.anios().back(), 2007);
    EXPECT_EQ(f.verificarAnio(1985), "");
    auto tabla = std::make_unique<TablaClima>();
    for (const int anio : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 1966})
        EXPECT_NE(f.llenarTabla(anio, 304, 40, *tabla).find(std::to_string(anio)),
                  std::string::npos);
    const std::string fuera = f.verificarAnio(1950);
    EXPECT_NE(fuera.find("1950"), std::string::npos) << fuera;
    EXPECT_NE(fuera.find("1967 a 2007"), std::string::npos) << fuera;
}

// Days 304 to 365 come from the 1985 file and days 1 to 40 from the 1986 file, all in one table of
// 365 records.
TEST(FuenteClima, TemporadaQueCruzaElAnioTomaEneroDelAnioSiguiente) {
    Tabla t;
    ASSERT_EQ(pergamino().llenarTabla(1985, 304, 40, *t.t), "");
    EXPECT_EQ(t.t->nRegistros, 365);
    esperarDia(t[304], 304, 7.2f, 18.7f, 13.2f, 41.7f);  // 31/10/1985, CNPE8501.WTH
    esperarDia(t[1], 1, 28.6f, 31.7f, 16.4f, 0.0f);      // 01/01/1986, CNPE8601.WTH
    esperarDia(t[15], 15, 29.8f, 35.1f, 20.6f, 0.0f);
    esperarDia(t[40], 40, 16.4f, 30.1f, 18.1f, 4.5f);
}

// In 2004 day 60 is 29 February and day 365 is 30 December. Day 366 is dropped, so the table keeps
// 365 slots. For 2003 with season 304-61, day 61 comes from 2004, where it is 1 March.
TEST(FuenteClima, ElDia366DeLosBisiestosQuedaFuera) {
    Tabla t;
    ASSERT_EQ(pergamino().llenarTabla(2004, 300, 365, *t.t), "");
    esperarDia(t[60], 60, 22.8f, 29.7f, 14.3f, 0.0f);    // 29 February 2004
    esperarDia(t[365], 365, 29.8f, 31.1f, 16.6f, 0.0f);  // 30 December, not 31
    // 2003/04 crosses into the leap year: January and February from 2004.
    ASSERT_EQ(pergamino().llenarTabla(2003, 304, 61, *t.t), "");
    esperarDia(t[61], 61, 19.7f, 30.6f, 14.9f, 0.0f);
}

TEST(FuenteClima, AniosConLaTemporadaCompleta) {
    // 2007 holds days 1-151 only: a season across the year end can start in
    // 2006, and none of 2007 can be whole.
    const auto cruzada = pergamino().aniosConTemporada(304, 40);
    ASSERT_FALSE(cruzada.empty());
    EXPECT_EQ(cruzada.front(), 1967);
    EXPECT_EQ(cruzada.back(), 2006);
    EXPECT_EQ(cruzada.size(), 40u);
    // The season 100-151 ends on 2007's last day, 31 May, so 2007 counts; a season ending on day
    // 152 does not.
    EXPECT_EQ(pergamino().aniosConTemporada(100, 151).back(), 2007);
    EXPECT_EQ(pergamino().aniosConTemporada(100, 152).back(), 2006);
    Tabla t;
    // Day 152 of 2007 is 31 + 28 + 31 + 30 + 31 + 1, that is 1 June, the first date the file
    // lacks.
    const std::string rechazo = pergamino().llenarTabla(2007, 100, 200, *t.t);
    EXPECT_NE(rechazo.find("01/06/2007"), std::string::npos) << rechazo;
}

// Each season is filled from the POWER file and from the DSSAT folder for the same year. The two
// are compared with memcmp on every byte of each in-season record; days outside the season are not
// compared.
TEST(FuenteClima, PowerDaLaMismaTablaQueDssat) {
    const auto power = abrir({kPower});
    ASSERT_TRUE(power);
    EXPECT_EQ(power->formato(), FormatoClima::Power);
    EXPECT_EQ(power->anios(), (std::vector<int>{1985, 1986}));
    const int temporadas[][2] = {{304, 40}, {200, 100}, {182, 365}, {1, 181}};
    for (const auto& s : temporadas) {
        // Seasons that start before day 182, here only 1-181, take 1986. The others take 1985, and
        // the crossing ones reach January 1986, which is inside both sources.
        const int anio = s[0] < 182 ? 1986 : 1985;
        SCOPED_TRACE(std::to_string(s[0]) + "-" + std::to_string(s[1]));
        Tabla a, b;
        ASSERT_EQ(power->llenarTabla(anio, s[0], s[1], *a.t), "");
        ASSERT_EQ(pergamino().llenarTabla(anio, s[0], s[1], *b.t), "");
        const bool cruza = !(s[0] < s[1]);
        for (int k = 1; k <= 365; ++k) {
            // {200,100} crosses and keeps days 200 to 365 and 1 to 100; {182,365} does not cross.
            const bool enTemporada = cruza ? (k >= s[0] || k <= s[1]) : (k >= s[0] && k <= s[1]);
            if (!enTemporada) continue;
            ASSERT_EQ(std::memcmp(&a[k], &b[k], sizeof(RegistroClima)), 0) << k;
        }
    }
}

// Tables filled one after another are the reference. Then four threads fill their own tables from
// the same const source and must give the same bytes.
TEST(FuenteClima, VariosHilosLlenanTablasDeUnaMismaFuente) {
    const FuenteClima& f = pergamino();
    const auto anios = f.aniosConTemporada(304, 40);
    std::vector<std::unique_ptr<TablaClima>> solas, enHilos;
    for (int anio : anios) {
        solas.push_back(std::make_unique<TablaClima>());
        enHilos.push_back(std::make_unique<TablaClima>());
        ASSERT_EQ(f.llenarTabla(anio, 304, 40, *solas.back()), "");
    }
    std::vector<std::thread> hilos;
    for (int h = 0; h < 4; ++h)
        hilos.emplace_back([&, h] {
            // Thread h takes the years at indices h, h+4, h+8 and so on, so no two threads write
            // one table. Errors are not checked here; the memcmp below catches them.
            for (std::size_t i = static_cast<std::size_t>(h); i < anios.size(); i += 4)
                f.llenarTabla(anios[i], 304, 40, *enHilos[i]);
        });
    for (auto& hilo : hilos) hilo.join();
    for (std::size_t i = 0; i < anios.size(); ++i)
        EXPECT_EQ(std::memcmp(solas[i].get(), enHilos[i].get(), sizeof(TablaClima)), 0) << anios[i];
}

// Small files in each format, with the faults that must be refused and the
// variants that must be read.
std::string dssat(const std::string& encabezado, const std::string& registros) {
    return "*WEATHER DATA : PRUEBA\n\n@ INSI      LAT     LONG  ELEV\n  PRUE  -33.929  -60.549    "
           "70\n" +
           encabezado + "\n" + registros;
}
const std::string kEncabezadoDssat = "@DATE  SRAD  TMAX  TMIN  RAIN";

// One line a day of year anio, days desde..hasta; fecha(anio, dia) writes the date.
std::string diasDssat(int anio, int desde, int hasta, bool cuatroCifras = false,
                      const char* fin = "\n") {
    // Only radiation changes with the day, from 20.0 to 20.9, so a record read for the wrong day
    // shows. diasDssat(90, 35, 35) gives "90035  20.5  30.0  10.0   1.0" plus the ending, and with
    // cuatroCifras and 1990 the date is 1990035.
    std::string texto;
    char linea[96];
    for (int d = desde; d <= hasta; ++d) {
        if (cuatroCifras)
            std::snprintf(linea, sizeof linea, "%04d%03d  20.%d  30.0  10.0   1.0%s", anio, d,
                          d % 10, fin);
        else
            std::snprintf(linea, sizeof linea, "%02d%03d  20.%d  30.0  10.0   1.0%s", anio % 100, d,
                          d % 10, fin);
        texto += linea;
    }
    return texto;
}

std::string power(const std::string& radiacion, const std::string& columnas,
                  const std::string& filas) {
    return "-BEGIN HEADER-\nNASA/POWER Daily Data\n"
           "The value for missing source data ...: -999\nParameter(s):\n"
           "ALLSKY_SFC_SW_DWN     CERES All Sky Surface Shortwave Downward Irradiance (" +
           radiacion +
           ")\nT2M_MAX               Temperature at 2 Meters Maximum (C)\n"
           "T2M_MIN               Temperature at 2 Meters Minimum (C)\n"
           "PRECTOTCORR           Precipitation Corrected (mm/day)\n-END HEADER-\n" +
           columnas + "\n" + filas;
}
const std::string kColumnasPower = "YEAR,DOY,ALLSKY_SFC_SW_DWN,T2M_MAX,T2M_MIN,PRECTOTCORR";

std::string diasPower(int anio, int desde, int hasta, const char* fin = "\n") {
    // Every day has the same values; only the year and the day change.
    std::string texto;
    for (int d = desde; d <= hasta; ++d)
        texto += std::to_string(anio) + "," + std::to_string(d) + ",20.5,30.0,10,1.5" + fin;
    return texto;
}

std::string weatherDat(int registros, const char* fin = "\n") {
    std::string texto = std::string("a") + fin + "b" + fin + "c" + fin + "d" + fin + "e" + fin;
    for (int k = 1; k <= registros; ++k) texto += std::to_string(k) + " 20.5 30 10 1" + fin;
    return texto;
}

// Each case is opened from text, its year is checked and its season is filled, stopping at the
// first message. An empty esperado means all three succeed; otherwise every listed piece must
// appear in the message, wherever it arose.
TEST(FuenteClima, EntradasMalFormadasSeRechazanNombrandoArchivoYLineaOFecha) {
    struct Caso {
        const char* que;
        std::string archivo;
        std::string texto;
        int anio, diaIni, diaFin;
        std::vector<std::string> esperado;  // empty: read and filled
    };
    // Day 35 of 1990, that is 04/02/1990, with radiation -99. The season 30-40 needs it and is
    // refused; 40-50 does not and is read, so a missing value matters only on a day in use.
    const std::string dia35Sin = "90035  -99.0  30.0  10.0   1.0\n";
    const Caso casos[] = {
        {"DSSAT, fechas AAddd",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 365)),
         1990,
         100,
         200,
         {}},
        {"DSSAT, fechas AAAAddd",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(1990, 1, 365, true)),
         1990,
         100,
         200,
         {}},
        {"DSSAT, CRLF",
         "p.WTH",
         dssat(kEncabezadoDssat + "\r", diasDssat(90, 1, 365, false, "\r\n")),
         1990,
         1,
         365,
         {}},
        {"DSSAT, columnas en otro orden",
         "p.WTH",
         dssat("@DATE  TMIN  RAIN  SRAD  TMAX",
               "90001  10.0   1.0  20.0  30.0\n90002  10.0   1.0  20.0  30.0\n"),
         1990,
         1,
         2,
         {}},
        {"DSSAT, archivo corto",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 150)),
         1990,
         100,
         200,
         {"p.WTH", "31/05/1990"}},
        {"DSSAT, temporada que cruza sin el año siguiente",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 365)),
         1990,
         304,
         40,
         {"p.WTH", "01/01/1991"}},
        {"DSSAT, registro ilegible",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 9) + "90010  2x.0  30.0  10.0   1.0\n"),
         1990,
         1,
         10,
         {"p.WTH, línea 15", "SRAD"}},
        {"DSSAT, -99 en un día necesario",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 34) + dia35Sin + diasDssat(90, 36, 60)),
         1990,
         30,
         40,
         {"p.WTH, línea 40", "radiación", "04/02/1990"}},
        {"DSSAT, -99 en un día que no se usa",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 34) + dia35Sin + diasDssat(90, 36, 60)),
         1990,
         40,
         50,
         {}},
        // A blank needed field is a missing value, even with a later optional
        // column filled: never its neighbour's value read in its place.
        {"DSSAT, SRAD en blanco y WIND con valor",
         "p.WTH",
         dssat(kEncabezadoDssat + "  WIND", diasDssat(90, 1, 34) +
                                                "90035        30.0  10.0   1.0   2.0\n" +
                                                diasDssat(90, 36, 60)),
         1990,
         30,
         40,
         {"p.WTH, línea 40", "radiación", "04/02/1990"}},
        {"DSSAT, RAIN en blanco y WIND con valor",
         "p.WTH",
         dssat(kEncabezadoDssat + "  WIND  DEWP",
               "90001  20.0  30.0  10.0         2.0   5.0\n" + diasDssat(90, 2, 3)),
         1990,
         1,
         3,
         {"p.WTH, línea 6", "lluvia", "01/01/1990"}},
        {"DSSAT, TMIN en blanco en la última columna pedida",
         "p.WTH",
         dssat("@DATE  SRAD  TMAX  RAIN  TMIN", "90001  20.0  30.0   1.0\n"),
         1990,
         1,
         1,
         {"p.WTH, línea 6", "temperatura mínima"}},
        {"DSSAT, campo en blanco en un día que no se usa",
         "p.WTH",
         dssat(kEncabezadoDssat + "  WIND", diasDssat(90, 1, 34) +
                                                "90035  20.0  30.0  10.0         2.0\n" +
                                                diasDssat(90, 36, 60)),
         1990,
         40,
         50,
         {}},
        {"DSSAT, columnas opcionales vacías al final",
         "p.WTH",
         dssat(kEncabezadoDssat + "  WIND  DEWP", diasDssat(90, 1, 3)),
         1990,
         1,
         3,
         {}},
        // A UTF-8 byte-order mark changes nothing that is read.
        {"DSSAT, con BOM",
         "p.WTH",
         "\xEF\xBB\xBF" + dssat(kEncabezadoDssat, diasDssat(90, 1, 365)),
         1990,
         100,
         200,
         {}},
        {"DSSAT sin bloque de estación, con BOM",
         "p.WTH",
         "\xEF\xBB\xBF" + kEncabezadoDssat + "\n" + diasDssat(90, 1, 365),
         1990,
         100,
         200,
         {}},
        {"POWER, con BOM",
         "p.csv",
         "\xEF\xBB\xBF" + power("MJ/m^2/day", kColumnasPower, diasPower(1990, 1, 365)),
         1990,
         1,
         365,
         {}},
        {"DSSAT, falta una columna",
         "p.WTH",
         dssat("@DATE  SRAD  TMAX  TMIN", "90001  20.0  30.0  10.0\n"),
         1990,
         1,
         1,
         {"p.WTH, línea 5", "RAIN"}},
        {"DSSAT, coma decimal",
         "p.WTH",
         dssat(kEncabezadoDssat, "90001  20,5  30.0  10.0   1.0\n"),
         1990,
         1,
         1,
         {"p.WTH, línea 6", "separador decimal"}},
        {"DSSAT, valor fuera de rango",
         "p.WTH",
         dssat(kEncabezadoDssat, "90001  20.0  30.0  10.0  1500\n"),
         1990,
         1,
         2,
         {"p.WTH, línea 6", "lluvia", "1500"}},
        {"POWER, valor fuera de rango",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, "1990,1,20,30,10,-5\n"),
         1990,
         1,
         2,
         {"p.csv, línea 11", "lluvia", "-5"}},
        {"DSSAT, fecha imposible",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 366, 366)),
         1990,
         1,
         1,
         {"p.WTH, línea 6", "366"}},
        {"DSSAT, fecha de seis cifras",
         "p.WTH",
         dssat(kEncabezadoDssat, "900010  20.0  30.0  10.0   1.0\n"),
         1990,
         1,
         1,
         {"p.WTH, línea 6", "AAddd"}},
        {"DSSAT, fecha repetida",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 2) + diasDssat(90, 2, 2)),
         1990,
         1,
         1,
         {"p.WTH, línea 8", "02/01/1990", "línea 7"}},
        {"DSSAT, sin encabezado @DATE",
         "p.WTH",
         "*WEATHER DATA : PRUEBA\n90001 20 30 10 1\n",
         1990,
         1,
         1,
         {"p.WTH", "@DATE"}},
        {"DSSAT, año fuera de la fuente",
         "p.WTH",
         dssat(kEncabezadoDssat, diasDssat(90, 1, 365)),
         1989,
         100,
         200,
         {"1989", "1990"}},
        {"POWER, DOY",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, diasPower(1990, 1, 365)),
         1990,
         1,
         365,
         {}},
        {"POWER, MO y DY",
         "p.csv",
         power("MJ/m^2/day", "YEAR,MO,DY,ALLSKY_SFC_SW_DWN,T2M_MAX,T2M_MIN,PRECTOTCORR",
               "1990,2,9,20,30,10,1\n1990,2,10,20,30,10,1\n"),
         1990,
         40,
         41,
         {}},
        {"POWER, CRLF",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower + "\r", diasPower(1990, 1, 365, "\r\n")),
         1990,
         304,
         365,
         {}},
        {"POWER, -999 en un día necesario",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, diasPower(1990, 1, 9) + "1990,10,20,30,-999,1\n"),
         1990,
         1,
         10,
         {"p.csv, línea 20", "temperatura mínima", "10/01/1990"}},
        {"POWER, archivo corto",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, diasPower(1990, 1, 9)),
         1990,
         1,
         10,
         {"p.csv", "10/01/1990"}},
        {"POWER, falta una columna",
         "p.csv",
         power("MJ/m^2/day", "YEAR,DOY,ALLSKY_SFC_SW_DWN,T2M_MAX,PRECTOTCORR", "1990,1,20,30,1\n"),
         1990,
         1,
         1,
         {"p.csv, línea 10", "T2M_MIN"}},
        {"POWER, radiación en otra unidad",
         "p.csv",
         power("kW-hr/m^2/day", kColumnasPower, diasPower(1990, 1, 2)),
         1990,
         1,
         1,
         {"p.csv, línea 5", "kW-hr/m^2/day", "MJ/m^2/day"}},
        {"POWER, coma decimal",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, "1990,1,20,5,30,10,1\n"),
         1990,
         1,
         1,
         {"p.csv, línea 11", "campos"}},
        {"POWER, registro ilegible",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, "1990,1,20,3o,10,1\n"),
         1990,
         1,
         1,
         {"p.csv, línea 11", "T2M_MAX"}},
        {"POWER, encabezado sin cerrar",
         "p.csv",
         "-BEGIN HEADER-\nYEAR,DOY\n",
         1990,
         1,
         1,
         {"p.csv", "-END HEADER-"}},
        {"POWER, año fuera de la fuente",
         "p.csv",
         power("MJ/m^2/day", kColumnasPower, diasPower(1990, 1, 365)),
         2000,
         1,
         10,
         {"2000", "1990"}},
        {"weather.dat, CRLF", "weather.dat", weatherDat(365, "\r\n"), 0, 304, 40, {}},
        {"weather.dat, archivo corto",
         "weather.dat",
         weatherDat(300),
         0,
         304,
         40,
         {"weather.dat", "día juliano 304", "300 registros"}},
        {"weather.dat, archivo corto pero suficiente",
         "weather.dat",
         weatherDat(300),
         0,
         100,
         200,
         {}},
        {"weather.dat, registro ilegible",
         "weather.dat",
         weatherDat(149) + "150 20.5 3o 10 1\n",
         0,
         100,
         200,
         {"weather.dat", "día juliano 150", "línea 155"}},
        {"weather.dat, coma decimal",
         "weather.dat",
         weatherDat(9) + "10 20,5 30 10 1\n",
         0,
         1,
         10,
         {"weather.dat", "línea 15", "coma decimal", "punto"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const auto apertura = FuenteClima::desdeTexto(c.texto, c.archivo);
        std::string error = apertura.error;
        if (apertura.ok()) {
            // Only weather.dat is read without dates.
            EXPECT_EQ(apertura.fuente->conFechas(), c.archivo != "weather.dat");
            error = apertura.fuente->verificarAnio(c.anio);
            Tabla t;
            if (error.empty())
                error = apertura.fuente->llenarTabla(c.anio, c.diaIni, c.diaFin, *t.t);
            // For dated formats, the season's first slot must hold that day, with radiation near
            // 20 and tmax 30, the values the helpers write. The 19.9 bound leaves room for 20.0 as
            // a float.
            if (error.empty() && apertura.fuente->conFechas()) {
                EXPECT_EQ(t[c.diaIni].dia, c.diaIni);
                EXPECT_GT(t[c.diaIni].rad, 19.9f);
                EXPECT_FLOAT_EQ(t[c.diaIni].tmax, 30.0f);
            }
        }
        if (c.esperado.empty()) {
            EXPECT_EQ(error, "");
            continue;
        }
        EXPECT_FALSE(error.empty());
        for (const auto& parte : c.esperado)
            EXPECT_NE(error.find(parte), std::string::npos) << error;
    }
}

// The same records read the same whatever their line ends, their trailing
// blanks (short lines and lines past 64 characters) and whether the last one
// ends its line; and the records under a second @DATE header are read by
// that header's columns, even when they look like those under the first.
TEST(FuenteClima, RegistrosDssatPorLargoDeLineaYEncabezado) {
    // Builds forty records whose values follow from the day, padded with blanks to relleno
    // characters and ended by fin; the last one can go without an ending. For d = 12 the line is
    // "90012  12.2  32.0  -5.5  36.0", 29 characters before padding.
    const auto registros = [](int relleno, const char* fin, bool ultimoConFin) {
        std::string texto;
        for (int d = 1; d <= 40; ++d) {
            char linea[32];
            std::snprintf(linea, sizeof linea, "90%03d  %2d.%d  3%d.0  -%d.5 %3d.0", d, d % 30,
                          d % 10, d % 10, d % 7, d * 3);
            std::string registro = linea;
            // resize only grows the line, so relleno 0 leaves each line at its written length.
            registro.resize(std::max<std::size_t>(registro.size(), relleno), ' ');
            texto += registro + (d < 40 || ultimoConFin ? fin : "");
        }
        return texto;
    };
    const std::vector<std::string> nombres = {"p.WTH"};
    const auto leer = [&nombres](const std::string& texto, SerieClima& serie) {
        // Each run goes straight to leerDssat, filling a SerieClima that is looked up by year and
        // day, and must read without error.
        const std::string error = leerDssat(texto, 0, nombres, serie);
        EXPECT_EQ(error, "");
    };
    const auto esperar = [](const SerieClima& serie, int d) {
        const DiaSerie* dia = serie.dia(1990, d);
        ASSERT_TRUE(dia && dia->tieneRegistro()) << d;
        EXPECT_FLOAT_EQ(dia->rad, static_cast<float>(d % 30) + (d % 10) / 10.0f) << d;
        EXPECT_FLOAT_EQ(dia->tmax, 30.0f + static_cast<float>(d % 10)) << d;
        EXPECT_FLOAT_EQ(dia->tmin, -(static_cast<float>(d % 7) + 0.5f)) << d;
        EXPECT_FLOAT_EQ(dia->pp, static_cast<float>(d * 3)) << d;
        EXPECT_EQ(dia->linea, static_cast<std::uint32_t>(d + 5)) << d;
    };
    // Paddings of 61 to 65 characters bracket 64, with 0 and 90 on either side. Each is tried with
    // both line ends and with and without a final one.
    for (const int relleno : {0, 61, 62, 63, 64, 65, 90})
        for (const char* fin : {"\n", "\r\n"})
            for (const bool ultimoConFin : {true, false}) {
                SCOPED_TRACE(std::to_string(relleno) + (fin[0] == '\r' ? " CRLF" : " LF") +
                             (ultimoConFin ? "" : ", sin fin"));
                SerieClima serie;
                leer(dssat(kEncabezadoDssat + "  WIND", registros(relleno, fin, ultimoConFin)),
                     serie);
                for (int d = 1; d <= 40; ++d) esperar(serie, d);
            }

    // Two blocks, the second with TMAX and TMIN swapped: its records have
    // the first block's layout but not its meaning.
    const std::string dosBloques = dssat(kEncabezadoDssat,
                                         "90001  20.0  30.0  10.0   1.0\n"
                                         "90002  20.0  30.0  10.0   1.0\n") +
                                   "@DATE  SRAD  TMIN  TMAX  RAIN\n"
                                   "90003  20.0  10.0  30.0   1.0\n"
                                   "90004  20.0  11.0  31.0   1.0\n";
    SerieClima serie;
    leer(dosBloques, serie);
    // Under the second header TMIN comes before TMAX, so day 4's "11.0  31.0" must give tmax 31.
    // Read with the first header's columns, it would give tmax 11.
    for (int d = 1; d <= 4; ++d) {
        const DiaSerie* dia = serie.dia(1990, d);
        ASSERT_TRUE(dia && dia->tieneRegistro()) << d;
        EXPECT_FLOAT_EQ(dia->tmax, d == 4 ? 31.0f : 30.0f) << d;
        EXPECT_FLOAT_EQ(dia->tmin, d == 4 ? 11.0f : 10.0f) << d;
    }
}

// CNPE8501.WTH and a POWER CSV in one folder are refused as mixed formats.
TEST(FuenteClima, CarpetasYListasDeArchivos) {
    prueba::DirectorioTemporal dir;
    std::filesystem::create_directories(dir / "mezcla");
    std::filesystem::copy_file(kPergamino / "CNPE8501.WTH", dir / "mezcla" / "CNPE8501.WTH");
    std::filesystem::copy_file(kPower, dir / "mezcla" / "power.csv");
    const auto mezcla = FuenteClima::abrir({dir / "mezcla"});
    EXPECT_FALSE(mezcla.ok());
    EXPECT_NE(mezcla.error.find("un solo formato"), std::string::npos) << mezcla.error;

    // Files that hold no dated weather are left aside in a folder, each named
    // in a warning.
    std::filesystem::create_directories(dir / "dos");
    std::filesystem::copy_file(kPergamino / "CNPE8501.WTH", dir / "dos" / "CNPE8501.WTH");
    std::filesystem::copy_file(kPergamino / "CNPE8601.WTH", dir / "dos" / "CNPE8601.WTH");
    dir.escribir("dos/LEAME.txt", "notas\n");
    // LEAME.txt holds no dated weather. It is left aside with one warning, while the two WTH files
    // give 1985 and 1986. Only 1985 has a whole 304-40 season, since that season needs January of
    // the next year and nothing follows 1986.
    const auto dos = FuenteClima::abrir({dir / "dos"});
    ASSERT_TRUE(dos.ok()) << dos.error;
    ASSERT_EQ(dos.avisos.size(), 1u);
    EXPECT_NE(dos.avisos[0].find("LEAME.txt"), std::string::npos) << dos.avisos[0];
    EXPECT_EQ(dos.fuente->anios(), (std::vector<int>{1985, 1986}));
    EXPECT_EQ(dos.fuente->aniosConTemporada(304, 40), (std::vector<int>{1985}));

    // The same files listed one by one, and the same year twice.
    const auto lista =
        FuenteClima::abrir({kPergamino / "CNPE8501.WTH", kPergamino / "CNPE8601.WTH"});
    ASSERT_TRUE(lista.ok()) << lista.error;
    // The folder already holds CNPE8601.WTH, so naming it again repeats its first date,
    // 01/01/1986.
    const auto repetido = FuenteClima::abrir({dir / "dos", kPergamino / "CNPE8601.WTH"});
    EXPECT_FALSE(repetido.ok());
    EXPECT_NE(repetido.error.find("01/01/1986"), std::string::npos) << repetido.error;

    // Opening the temporary root fails; its entries are only the folders made above.
    const auto vacia = FuenteClima::abrir({dir.ruta()});
    EXPECT_FALSE(vacia.ok());
    // A missing path is refused with its name in the message.
    const auto faltante = FuenteClima::abrir({dir / "no-existe.WTH"});
    EXPECT_NE(faltante.error.find("no-existe.WTH"), std::string::npos) << faltante.error;
}

// The files of a folder are parsed on two threads, yet the refusal is the
// one reading them in name order meets first: a bad line or a date another
// file already gave, whichever file comes first, and a date repeated within
// the file of a bad line before the bad line.
TEST(FuenteClima, CarpetaRechazaComoLeidaEnOrden) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> archivos;  // A00.WTH, A01.WTH, ...
        const char* error;
    };
    const std::string bueno = dssat(kEncabezadoDssat, diasDssat(90, 1, 365));
    const auto anio = [](int a) { return dssat(kEncabezadoDssat, diasDssat(a, 1, 365)); };
    const std::string malo = dssat(kEncabezadoDssat, diasDssat(70, 1, 9) + "70010  xx\n");
    const std::string repiteYMalo =
        dssat(kEncabezadoDssat, diasDssat(71, 1, 3) + diasDssat(71, 2, 2) + "71010  xx\n");
    const Caso casos[] = {
        {"dos malos", {bueno, anio(91), malo, anio(92), anio(93), malo}, "A02.WTH, línea 15: "},
        {"repetido antes que malo", {anio(70), anio(91), malo}, "A02.WTH, línea 6: el 01/01/1970"},
        {"malo antes que repetido", {malo, anio(91), anio(70)}, "A00.WTH, línea 15: "},
        {"repetido en el archivo", {anio(91), repiteYMalo}, "A01.WTH, línea 9: el 02/01/1971"},
    };
    for (const Caso& caso : casos) {
        prueba::DirectorioTemporal dir;
        for (std::size_t i = 0; i < caso.archivos.size(); ++i) {
            char nombre[16];
            // Two-digit numbers keep name order the same as index order.
            std::snprintf(nombre, sizeof nombre, "A%02zu.WTH", i);
            dir.escribir(nombre, caso.archivos[i]);
        }
        const auto apertura = FuenteClima::abrir({dir.ruta()});
        EXPECT_FALSE(apertura.ok()) << caso.nombre;
        EXPECT_NE(apertura.error.find(caso.error), std::string::npos)
            << caso.nombre << ": " << apertura.error;
    }
}

// A folder takes every file of a known format whatever its start holds: a
// byte-order mark before the POWER header, a DSSAT comment block longer than
// any fixed look-ahead.
TEST(FuenteClima, CarpetaLeeArchivosConBomOComentariosLargos) {
    prueba::DirectorioTemporal dir;
    std::filesystem::create_directories(dir / "power");
    dir.escribir("power/a.csv", power("MJ/m^2/day", kColumnasPower, diasPower(1990, 1, 365)));
    dir.escribir("power/b.csv",
                 "\xEF\xBB\xBF" + power("MJ/m^2/day", kColumnasPower, diasPower(1991, 1, 365)));
    const auto conBom = FuenteClima::abrir({dir / "power"});
    ASSERT_TRUE(conBom.ok()) << conBom.error;
    EXPECT_EQ(conBom.fuente->anios(), (std::vector<int>{1990, 1991}));
    // No warning means neither file was left aside as not being weather.
    EXPECT_TRUE(conBom.avisos.empty());

    std::filesystem::create_directories(dir / "dssat");
    // Over 200 KB of comment lines go between the title and the header.
    std::string comentarios;
    while (comentarios.size() < 200 * 1024) comentarios += "! notas de la estación, sin datos\n";
    dir.escribir("dssat/A.WTH", dssat(kEncabezadoDssat, diasDssat(90, 1, 365)));
    dir.escribir("dssat/B.WTH", "*WEATHER DATA : PRUEBA\n" + comentarios + kEncabezadoDssat + "\n" +
                                    diasDssat(91, 1, 365));
    const auto largo = FuenteClima::abrir({dir / "dssat"});
    ASSERT_TRUE(largo.ok()) << largo.error;
    EXPECT_EQ(largo.fuente->anios(), (std::vector<int>{1990, 1991}));
    EXPECT_TRUE(largo.avisos.empty());
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A folder is read file by file: 40 names of one 10 MB file open within
// far less memory than all of them at once would take.
TEST(FuenteClima, CarpetaSeLeeArchivoPorArchivo) {
    // Forty hard links share one file's data on disk, while the folder lists forty names of about
    // 9 MB each.
    prueba::DirectorioTemporal dir;
    std::filesystem::create_directories(dir / "enlaces");
    std::string grande = "*WEATHER DATA : PRUEBA\n";
    while (grande.size() < 9 * 1024 * 1024) grande += "! comentario de relleno para ocupar lugar\n";
    grande += kEncabezadoDssat + "\n" + diasDssat(90, 1, 3);
    const auto original = dir.escribir("enlaces/A000.WTH", grande);
    for (int i = 1; i < 40; ++i) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "A%03d.WTH", i);
        std::filesystem::create_hard_link(original, dir / "enlaces" / nombre);
    }
    // The limit is set in a child process so that it stays there. Exit codes: 3 if the limit could
    // not be set, 4 if refused for another reason, 5 if accepted, 6 if out of memory, and 0 if
    // refused over the repeated date as expected.
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // About 150 MB more than the process now maps: room for a few files,
        // not for forty.
        long kb = 0;
        std::FILE* estado = std::fopen("/proc/self/status", "r");
        char linea[256];
        while (estado && std::fgets(linea, sizeof linea, estado))
            if (std::sscanf(linea, "VmSize: %ld kB", &kb) == 1) break;
        if (estado) std::fclose(estado);
        // VmSize is in kB, so the limit is (kb + 150 × 1024) kB, turned into bytes.
        const rlim_t limite = static_cast<rlim_t>(kb + 150 * 1024) * 1024;
        const rlimit r{limite, limite};
        if (kb == 0 || setrlimit(RLIMIT_AS, &r) != 0) _exit(3);
        try {
            const auto apertura = FuenteClima::abrir({dir / "enlaces"});
            // The second name repeats the first one's dates.
            _exit(!apertura.ok() && apertura.error.find("01/01/1990") == std::string::npos ? 4
                  : apertura.ok()                                                          ? 5
                                                                                           : 0);
        } catch (const std::bad_alloc&) {
            _exit(6);
        }
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado)) << estado;
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}
#endif

// Random bytes and mutations of valid files in every format: each reading
// ends with a source or an error, and filling a table never goes wrong.
TEST(FuenteClima, LectoresResistenBytesAlAzar) {
    // Four valid texts, one per reader, that the mutations start from: DSSAT with both date widths
    // and two years, POWER by DOY and by MO and DY, and weather.dat.
    const std::string semillas[] = {
        dssat(kEncabezadoDssat, diasDssat(90, 1, 40) + diasDssat(91, 1, 3, true)),
        power("MJ/m^2/day", kColumnasPower, diasPower(1990, 300, 365) + diasPower(1991, 1, 5)),
        power("MJ/m^2/day", "YEAR,MO,DY,ALLSKY_SFC_SW_DWN,T2M_MAX,T2M_MIN,PRECTOTCORR",
              "1990,2,9,20,30,10,1\n"),
        weatherDat(40),
    };
    // Characters close to the formats' own: digits, signs, separators, line ends and the -99 and
    // -999 markers.
    const char piezas[] = "0123456789-+.,@ \n\r\t-99-999eE";
    std::uint32_t estado = 12345;
    const auto azar = [&estado](std::uint32_t n) {
        estado = estado * 1664525u +
                 1013904223u;  // fixed sequence: the test always checks the same inputs
        // The bits of the state above the lowest eight give the draw, which falls in 0 to n - 1.
        return (estado >> 8) % n;
    };
    auto tabla = std::make_unique<TablaClima>();
    for (int vuelta = 0; vuelta < 60000; ++vuelta) {
        std::string texto = semillas[vuelta % std::size(semillas)];
        // One to eight changes per round: a random byte, a piece from above, a cut of up to 19
        // bytes, or an inserted copy of up to 39 bytes from elsewhere in the text.
        const int cambios = 1 + static_cast<int>(azar(8));
        // The loop stops once the text is empty, since azar(0) would take a remainder by zero.
        for (int c = 0; c < cambios && !texto.empty(); ++c) {
            const std::size_t donde = azar(static_cast<std::uint32_t>(texto.size()));
            switch (azar(4)) {
                case 0:
                    texto[donde] = static_cast<char>(azar(256));
                    break;
                case 1:
                    texto[donde] = piezas[azar(sizeof piezas - 1)];
                    break;
                case 2:
                    texto.erase(donde, azar(20));
                    break;
                default:
                    texto.insert(donde, texto.substr(azar(static_cast<std::uint32_t>(texto.size())),
                                                     azar(40)));
            }
        }
        // Every 50th round, the text is replaced by up to 399 random bytes.
        if (vuelta % 50 == 0) {
            texto.resize(azar(400));
            for (char& ch : texto) ch = static_cast<char>(azar(256));
        }
        // A refusal must carry a message; an accepted source goes on to be used.
        const auto apertura = FuenteClima::desdeTexto(texto, "f");
        if (!apertura.ok()) {
            EXPECT_FALSE(apertura.error.empty());
            continue;
        }
        // Year 0 is used when the source lists no year. The season is random and the results are
        // ignored; the test only needs the calls to return.
        const int anio = apertura.fuente->anios().empty() ? 0 : apertura.fuente->anios().front();
        apertura.fuente->llenarTabla(anio, 1 + static_cast<int>(azar(365)),
                                     1 + static_cast<int>(azar(365)), *tabla);
        apertura.fuente->aniosConTemporada(304, 40);
    }
}

}  // namespace
}  // namespace pradelia
