#include "io/lector_temporadas.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "io/archivo_entrada.h"
#include "io/escritor_escenarios.h"

namespace pradelia {

namespace {

constexpr std::string_view kPrefijoRechazo = "rechazada: ";

// Splits one CSV line into fields, undoing the quotes of campoCsv.
std::vector<std::string> campos(const std::string& linea) {
    std::vector<std::string> resultado(1);
    bool entreComillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (entreComillas) {
            if (c == '"' && i + 1 < linea.size() && linea[i + 1] == '"') {
                resultado.back() += '"';
                ++i;
            } else if (c == '"') {
                entreComillas = false;
            } else {
                resultado.back() += c;
            }
        } else if (c == '"') {
            entreComillas = true;
        } else if (c == ',') {
            resultado.emplace_back();
        } else {
            resultado.back() += c;
        }
    }
    return resultado;
}

template <typename T>
bool leer(const std::string& texto, T& valor) {
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return error == std::errc() && fin == texto.data() + texto.size();
}

}  // namespace

void prepararUnion(const ConjuntoEscenarios& c, UnionTemporadas& u) {
    u.temporadas.assign(c.nTemporadas(), Temporada{});
    u.vistas.assign(c.nTemporadas(), 0);
    u.mensajes.clear();
}

std::string leerTemporadasParte(const std::filesystem::path& archivo, const ConjuntoEscenarios& c,
                                UnionTemporadas& u) {
    // A FIFO would block the open below, a directory would read as empty:
    // only a regular file is a part (parts may be large, so no size limit).
    if (const std::string motivo = motivoNoEsArchivoComun(archivo); !motivo.empty())
        return archivo.string() + ": " + motivo + ".";
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) return "No se pudo abrir el archivo " + archivo.string();
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    const std::size_t nFactores = c.factores.size();
    const std::size_t nCampos = nFactores + 4 + kNumResultadosTemporada;
    std::string linea;
    std::size_t numero = 0;
    const auto fallo = [&](const std::string& motivo) {
        return archivo.string() + ":" + std::to_string(numero) + ": " + motivo;
    };
    while (std::getline(entrada, linea)) {
        ++numero;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (numero == 1) {
            if (linea != cabeceraTemporadas(c))
                return fallo("la cabecera no es la de este archivo de escenarios.");
            continue;
        }
        const std::vector<std::string> f = campos(linea);
        if (f.size() != nCampos)
            return fallo("tiene " + std::to_string(f.size()) + " columnas en lugar de " +
                         std::to_string(nCampos) + ".");
        std::uint64_t escenario = 0;
        if (!leer(f[0], escenario) || escenario < 1 || escenario > c.nEscenarios())
            return fallo("el escenario \"" + f[0] + "\" no es de este archivo.");
        const std::uint64_t k = escenario - 1;
        for (std::size_t j = 0; j < nFactores; ++j)
            if (f[1 + j] != c.factores[j].valores[indiceValor(c, k, j)].texto)
                return fallo("el valor de " + c.factores[j].nombre + " no es el del escenario " +
                             f[0] + ".");
        std::uint64_t y = 0;
        if (!c.anios.empty()) {
            int anio = 0;
            const auto donde =
                std::find(c.anios.begin(), c.anios.end(), leer(f[1 + nFactores], anio) ? anio : -1);
            if (donde == c.anios.end())
                return fallo("el año \"" + f[1 + nFactores] + "\" no es de este archivo.");
            y = static_cast<std::uint64_t>(donde - c.anios.begin());
        }
        const std::uint64_t t = k * nAnios + y;
        if (u.vistas[t]) return fallo("la temporada ya estaba en otra fila o parte.");
        Temporada& temporada = u.temporadas[t];
        const std::string& estado = f[2 + nFactores];
        if (estado == "ok") {
            for (std::size_t r = 0; r < kNumResultadosTemporada; ++r)
                if (!leer(f[3 + nFactores + r], temporada.valores[r]))
                    return fallo("\"" + f[3 + nFactores + r] + "\" no es un número.");
        } else if (estado.rfind(kPrefijoRechazo, 0) == 0) {
            const std::string motivo = estado.substr(kPrefijoRechazo.size());
            auto mismo = std::find(u.mensajes.begin(), u.mensajes.end(), motivo);
            if (mismo == u.mensajes.end()) mismo = u.mensajes.insert(mismo, motivo);
            temporada.rechazo = static_cast<std::int32_t>(mismo - u.mensajes.begin());
        } else {
            return fallo("estado desconocido \"" + estado + "\".");
        }
        if (!leer(f.back(), temporada.semilla))
            return fallo("la semilla \"" + f.back() + "\" no es válida.");
        u.vistas[t] = 1;
    }
    if (numero == 0) return archivo.string() + ": está vacío.";
    return {};
}

std::string verificarUnion(const ConjuntoEscenarios& c, const UnionTemporadas& u) {
    const auto falta = std::find(u.vistas.begin(), u.vistas.end(), 0);
    if (falta == u.vistas.end()) return {};
    const auto t = static_cast<std::uint64_t>(falta - u.vistas.begin());
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    std::string texto = "Falta la temporada del escenario " + std::to_string(t / nAnios + 1);
    if (!c.anios.empty()) texto += ", año " + std::to_string(c.anios[t % nAnios]);
    return texto + " (" + std::to_string(std::count(u.vistas.begin(), u.vistas.end(), 0)) +
           " temporadas sin parte): ¿faltan partes?";
}

}  // namespace pradelia
