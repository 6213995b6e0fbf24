#include "io/escritor_escenarios.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace pradelia {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEstadoOk = "ok";
constexpr std::string_view kEstadoRechazada = "rechazada: ";

// Shortest text that reads back as the same single-precision value: the
// results are floats, and the statistics carry no more precision than them.
void numero(std::ostream& salida, float valor) {
    char texto[32];
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    salida.write(texto, fin - texto);
}

void columnasFactores(const ConjuntoEscenarios& c, std::uint64_t k, std::ostream& salida) {
    salida << k + 1;
    for (std::size_t f = 0; f < c.factores.size(); ++f)
        salida << ',' << campoCsv(c.factores[f].valores[indiceValor(c, k, f)].texto);
}

void cabeceraFactores(const ConjuntoEscenarios& c, std::ostream& salida) {
    salida << "escenario";
    for (const auto& factor : c.factores) salida << ',' << campoCsv(factor.nombre);
}

// A temporary file beside the final one, removed unless confirmed.
class ArchivoTemporal {
  public:
    explicit ArchivoTemporal(fs::path destino)
        : destino_(std::move(destino)),
          temporal_(destino_.parent_path() / ("." + destino_.filename().string() + "." +
                                              std::to_string(::getpid()) + ".tmp")),
          salida_(temporal_, std::ios::binary | std::ios::trunc) {}
    ~ArchivoTemporal() {
        if (!confirmado_) {
            salida_.close();
            std::error_code ignorado;
            fs::remove(temporal_, ignorado);
        }
    }
    std::ostream& salida() { return salida_; }
    std::string fallo(const std::string& motivo) const {
        return "No se pudo escribir el archivo " + destino_.string() + ": " + motivo;
    }
    // Closes the temporary; "" when every byte reached it.
    std::string cerrar() {
        if (!salida_.is_open()) return fallo("no se puede crear en ese directorio.");
        salida_.flush();
        const bool bien = static_cast<bool>(salida_);
        salida_.close();
        return bien && salida_ ? "" : fallo("la escritura falló.");
    }
    std::string confirmar() {
        std::error_code error;
        fs::rename(temporal_, destino_, error);
        if (error) return fallo(error.message() + ".");
        confirmado_ = true;
        return {};
    }

  private:
    fs::path destino_;
    fs::path temporal_;
    std::ofstream salida_;
    bool confirmado_ = false;
};

}  // namespace

std::string campoCsv(std::string_view texto) {
    if (texto.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(texto);
    std::string campo = "\"";
    for (const char c : texto) {
        if (c == '"') campo += '"';
        campo += c;
    }
    return campo + '"';
}

std::string cabeceraTemporadas(const ConjuntoEscenarios& c) {
    std::ostringstream salida;
    cabeceraFactores(c, salida);
    salida << ",anio,estado";
    for (const auto& r : resultadosTemporada()) salida << ',' << r.nombre;
    salida << ",semilla";
    return salida.str();
}

void escribirTemporadas(const TablaEscenarios& tabla, std::ostream& salida) {
    const ConjuntoEscenarios& c = tabla.conjunto;
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    salida << cabeceraTemporadas(c) << '\n';
    for (std::uint64_t i = 0; i < tabla.tramo.tamanio(); ++i) {
        const std::uint64_t t = tabla.tramo.desde + i;
        const Temporada& temporada = tabla.temporadas[i];
        columnasFactores(c, t / nAnios, salida);
        salida << ',';
        if (!c.anios.empty()) salida << c.anios[t % nAnios];
        if (temporada.ok()) {
            salida << ',' << kEstadoOk;
            for (const float valor : temporada.valores) {
                salida << ',';
                numero(salida, valor);
            }
        } else {
            salida << ','
                   << campoCsv(std::string(kEstadoRechazada) +
                               tabla.mensajes[static_cast<std::size_t>(temporada.rechazo)]);
            for (std::size_t r = 0; r < kNumResultadosTemporada; ++r) salida << ',';
        }
        salida << ',' << temporada.semilla << '\n';
    }
}

void escribirResumen(const TablaEscenarios& tabla, std::ostream& salida) {
    const ConjuntoEscenarios& c = tabla.conjunto;
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    cabeceraFactores(c, salida);
    salida << ",anios,rechazadas";
    for (const auto& r : resultadosTemporada())
        for (const auto sufijo : kSufijosEstadisticos) salida << ',' << r.nombre << '_' << sufijo;
    salida << '\n';
    if (tabla.tramo.tamanio() == 0) return;

    std::vector<double> valores;
    valores.reserve(nAnios);
    const std::uint64_t primero = tabla.tramo.desde / nAnios;
    const std::uint64_t ultimo = (tabla.tramo.hasta - 1) / nAnios;
    for (std::uint64_t k = primero; k <= ultimo; ++k) {
        // The seasons of scenario k that fall in this slice.
        const std::uint64_t desde = std::max(k * nAnios, tabla.tramo.desde) - tabla.tramo.desde;
        const std::uint64_t hasta =
            std::min((k + 1) * nAnios, tabla.tramo.hasta) - tabla.tramo.desde;
        std::size_t ok = 0;
        for (std::uint64_t i = desde; i < hasta; ++i) ok += tabla.temporadas[i].ok();
        columnasFactores(c, k, salida);
        salida << ',' << ok << ',' << (hasta - desde - ok);
        for (std::size_t r = 0; r < kNumResultadosTemporada; ++r) {
            valores.clear();
            for (std::uint64_t i = desde; i < hasta; ++i)
                if (tabla.temporadas[i].ok()) valores.push_back(tabla.temporadas[i].valores[r]);
            const Estadisticos s = calcularEstadisticos(valores);
            for (const double v : {s.media, s.de, s.minimo, s.p10, s.p50, s.p90, s.maximo}) {
                salida << ',';
                if (s.n > 0) numero(salida, static_cast<float>(v));
            }
        }
        salida << '\n';
    }
}

std::string escribirTablasEscenarios(const TablaEscenarios& tabla, const fs::path& directorio) {
    std::error_code error;
    fs::create_directories(directorio, error);
    if (error)
        return "No se pudo crear el directorio " + directorio.string() + ": " + error.message() +
               ".";
    ArchivoTemporal temporadas(directorio / "temporadas.csv");
    ArchivoTemporal resumen(directorio / "resumen.csv");
    escribirTemporadas(tabla, temporadas.salida());
    escribirResumen(tabla, resumen.salida());
    for (ArchivoTemporal* archivo : {&temporadas, &resumen})
        if (std::string fallo = archivo->cerrar(); !fallo.empty()) return fallo;
    for (ArchivoTemporal* archivo : {&temporadas, &resumen})
        if (std::string fallo = archivo->confirmar(); !fallo.empty()) return fallo;
    return {};
}

}  // namespace pradelia
