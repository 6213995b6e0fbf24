// The one writer of every output, the SHA-256 fingerprints and the tables'
// schema sidecars.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <nlohmann/json.hpp>

#include "io/bloqueo_directorio.h"
#include "io/esquema_tabla.h"
#include "io/huella.h"
#include "io/lote_escritura.h"
#include "soporte/directorio_temporal.h"

namespace pradelia {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> nombres(const fs::path& directorio) {
    std::vector<std::string> lista;
    for (const auto& entrada : fs::directory_iterator(directorio))
        lista.push_back(entrada.path().filename().string());
    std::sort(lista.begin(), lista.end());
    return lista;
}

// The FIPS 180 examples, and a file read in several blocks.
TEST(Huella, Sha256DeBytesYDeArchivos) {
    EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    prueba::DirectorioTemporal dir;
    const std::string grande(200'000, 'a');
    std::string error;
    EXPECT_EQ(sha256Archivo(dir.escribir("a", grande), error), sha256(grande));
    EXPECT_EQ(error, "");
    EXPECT_EQ(sha256Archivo(dir / "falta", error), "");
    EXPECT_NE(error.find("falta"), std::string::npos);

    // Pieces are delimited: moving a byte from one to the next changes it.
    Huella a, b;
    a.agregar("ab");
    a.agregar("c");
    b.agregar("a");
    b.agregar("bc");
    EXPECT_NE(a.hex(), b.hex());
}

TEST(EsquemaTabla, CamposProcedenciaYExtraLegibles) {
    prueba::DirectorioTemporal dir;
    EsquemaTabla e;
    e.campos = {{"anio", "integer", "Año de la temporada", ""},
                {"supGramon_final", "number", "Área del parche", "m²"}};
    e.lineaComandos = {"pradelia-cli", "escenarios", "e.toml"};
    e.escenario = dir / "e.toml";
    e.escenarioTexto = "semilla = 5\n\xE9";  // a Latin-1 byte is no UTF-8
    ASSERT_EQ(agregarEntrada(e, dir.escribir("clima.WTH", "abc")), "");
    EXPECT_NE(agregarEntrada(e, dir / "falta.WTH"), "");
    e.extra = {{"huella", "1234"}};
    e.fecha = "2026-01-02T03:04:05Z";
    const auto json = nlohmann::json::parse(generarEsquemaTabla(e));
    ASSERT_EQ(json["fields"].size(), 2u);
    EXPECT_EQ(json["fields"][0]["name"], "anio");
    EXPECT_EQ(json["fields"][0]["type"], "integer");
    EXPECT_EQ(json["fields"][0]["unit"], "-");
    EXPECT_EQ(json["fields"][1]["unit"], "m²");
    const auto& p = json["pradelia"];
    EXPECT_EQ(p["version"], versionPrograma());
    EXPECT_EQ(p["fecha"], "2026-01-02T03:04:05Z");
    EXPECT_EQ(p["lineaComandos"][1], "escenarios");
    EXPECT_EQ(p["escenario"]["sha256"], sha256(e.escenarioTexto));
    ASSERT_EQ(p["entradas"].size(), 1u);
    EXPECT_EQ(p["entradas"][0]["sha256"], sha256("abc"));

    const fs::path sidecar = archivoEsquema(dir / "t.csv");
    EXPECT_EQ(sidecar.filename(), "t.csv.json");
    dir.escribir("t.csv.json", generarEsquemaTabla(e));
    std::string error;
    EXPECT_EQ(leerExtraEsquema(sidecar, "huella", error), "1234");
    EXPECT_EQ(leerExtraEsquema(sidecar, "otra", error), "");
    EXPECT_EQ(error, "");
    dir.escribir("t.csv.json", "{ roto");
    EXPECT_EQ(leerExtraEsquema(sidecar, "huella", error), "");
    EXPECT_NE(error, "");
}

class Lote : public ::testing::Test {
  protected:
    prueba::DirectorioTemporal dir;
};

// A streamed table and a whole one land together; until then the previous
// files stay, and nothing but them is left in the folder.
TEST_F(Lote, TablaPorFilasYArchivoEnteroJuntos) {
    dir.escribir("t.csv", "anterior");
    LoteEscritura lote;
    std::size_t t = 0;
    ASSERT_EQ(lote.abrir(dir / "t.csv", t), "");
    std::string esperado;
    for (int i = 0; i < 100'000; ++i) {
        const std::string fila = std::to_string(i) + ",fila\n";
        ASSERT_EQ(lote.escribir(t, fila), "");
        esperado += fila;
    }
    ASSERT_EQ(lote.escribir(t, std::string(3 << 20, 'x')), "");  // past the buffer
    esperado += std::string(3 << 20, 'x');
    ASSERT_EQ(lote.agregar(dir / "t.csv.json", "{}"), "");
    EXPECT_EQ(dir.leer("t.csv"), "anterior");
    ASSERT_EQ(lote.confirmar(), "");
    EXPECT_EQ(dir.leer("t.csv"), esperado);
    EXPECT_EQ(nombres(dir.ruta()), (std::vector<std::string>{"t.csv", "t.csv.json"}));
}

// A folder in the place of the second target used to be found only after the
// first was renamed: a new table beside an old one.
TEST_F(Lote, UnDestinoImposibleNoRenombraNinguno) {
    dir.escribir("a.csv", "anterior");
    LoteEscritura lote;
    std::size_t a = 0, b = 0;
    ASSERT_EQ(lote.abrir(dir / "a.csv", a), "");
    ASSERT_EQ(lote.abrir(dir / "b.csv", b), "");
    ASSERT_EQ(lote.escribir(a, "nuevo"), "");
    fs::create_directory(dir / "b.csv");  // appears while the rows are written
    const std::string error = lote.confirmar();
    EXPECT_NE(error.find("b.csv"), std::string::npos) << error;
    EXPECT_EQ(dir.leer("a.csv"), "anterior");
    EXPECT_EQ(nombres(dir.ruta()), (std::vector<std::string>{"a.csv", "b.csv"}));
}

// The temporary's name does not grow with the target's: a 255-byte name (the
// longest a folder entry may have) is written like any other.
TEST_F(Lote, NombreDeLargoMaximo) {
    const std::string largo(255 - 4, 'n');
    ASSERT_EQ(LoteEscritura().agregar(dir / (largo + ".csv"), "x"), "");
    LoteEscritura lote;
    ASSERT_EQ(lote.agregar(dir / (largo + ".csv"), "y"), "");
    ASSERT_EQ(lote.confirmar(), "");
    EXPECT_EQ(dir.leer(largo + ".csv"), "y");
}

// The system's reason reaches the message. A file-size limit makes writes
// fail as a full disk does, in a child process so the limit stays there.
TEST_F(Lote, ElMotivoDelSistemaLlegaAlMensaje) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        LoteEscritura lote;
        std::size_t t = 0;
        if (!lote.abrir(dir / "t.csv", t).empty()) ::_exit(2);
        std::string error = lote.escribir(t, std::string(3 << 20, 'x'));
        if (error.empty()) error = lote.confirmar();
        const bool nombraMotivo = error.find(std::strerror(EFBIG)) != std::string::npos &&
                                  error.find("t.csv") != std::string::npos;
        lote.descartar();
        ::_exit(nombraMotivo ? 0 : 1);
    }
    int estado = -1;
    ::waitpid(hijo, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_TRUE(nombres(dir.ruta()).empty());
}

// Temporaries of a killed run are removed by the next lock of the folder;
// those of a live process, and files of other names, stay.
TEST_F(Lote, TemporalesHuerfanosSeQuitanAlBloquear) {
    const pid_t muerto = ::fork();
    if (muerto == 0) ::_exit(0);
    ::waitpid(muerto, nullptr, 0);
    const std::string huerfano = ".pradelia-" + std::to_string(muerto) + "-abc123";
    const std::string vivo = ".pradelia-" + std::to_string(::getppid()) + "-abc123";
    dir.escribir(huerfano, "x");
    dir.escribir(vivo, "x");
    dir.escribir(".pradelia-notas", "x");
    BloqueoDirectorio bloqueo;
    ASSERT_EQ(bloqueo.tomar(dir.ruta(), false), "");
    std::vector<std::string> quedan{".pradelia-notas", vivo};
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(nombres(dir.ruta()), quedan);

    // A second holder is refused at once, or waits.
    const pid_t otro = ::fork();
    if (otro == 0) {
        BloqueoDirectorio segundo;
        const std::string error = segundo.tomar(dir.ruta(), false);
        ::_exit(error.find("Otra corrida") != std::string::npos ? 0 : 1);
    }
    int estado = -1;
    ::waitpid(otro, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

}  // namespace
}  // namespace pradelia
