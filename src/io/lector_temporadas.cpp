/*
 * LectorTemporadas reads a seasons table one row at a time and checks each row against a
 * ConjuntoEscenarios. abrir must come first. It stores the path, a pointer to the set and a line
 * counter, then checks the header, so the set must stay alive while rows are read. After that,
 * siguiente is called with consecutive season indices t. Each call checks the row's column count,
 * scenario number, year and factor texts, then its state, results and seed. Every refusal is
 * prefixed with "file:line:" by fallo, using the number of lines read so far.
 */
#include "io/lector_temporadas.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "io/archivo_entrada.h"
#include "io/escritor_escenarios.h"

namespace pradelia {

namespace {

constexpr std::string_view kPrefijoRechazo = "rechazada: ";

// Splits one CSV line into fields, undoing the quotes of campoCsv.
std::vector<std::string> campos(const std::string& linea) {
    // Starts with one empty field, so an empty line gives one field and n commas outside quotes
    // give n + 1 fields.
    std::vector<std::string> resultado(1);
    bool entreComillas = false;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (entreComillas) {
            // Inside quotes a doubled quote is one literal quote. For example, "a""b" reads as
            // a"b.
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
    // The whole text must be consumed. For example, "12x" parses 12 but stops at x and is refused,
    // and empty text is refused.
    return error == std::errc() && fin == texto.data() + texto.size();
}

}  // namespace

std::string LectorTemporadas::fallo(const std::string& motivo) const {
    return archivo_.string() + ":" + std::to_string(numero_) + ": " + motivo;
}

std::string LectorTemporadas::abrir(const std::filesystem::path& archivo,
                                    const ConjuntoEscenarios& c) {
    archivo_ = archivo;
    conjunto_ = &c;
    // Reset here, so a reader that is opened again numbers its lines from 1.
    numero_ = 0;
    // A FIFO would block the open below, a directory would read as empty:
    // only a regular file is a table (tables may be large, so no size limit).
    if (const std::string motivo = motivoNoEsArchivoComun(archivo); !motivo.empty())
        return archivo.string() + ": " + motivo + ".";
    // Opened in binary, so a '\r' before the line end is kept and stripped by hand below.
    entrada_.open(archivo, std::ios::binary);
    if (!entrada_) return "No se pudo abrir el archivo " + archivo.string();
    if (!std::getline(entrada_, linea_)) return archivo.string() + ": está vacío.";
    ++numero_;
    if (!linea_.empty() && linea_.back() == '\r') linea_.pop_back();
    // The header must match, byte for byte, the one cabeceraTemporadas builds for this scenario
    // set.
    if (linea_ != cabeceraTemporadas(c))
        return fallo("la cabecera no es la de este archivo de escenarios.");
    return {};
}

bool LectorTemporadas::siguiente(std::uint64_t t, Temporada& temporada, std::string& motivo,
                                 std::string& error) {
    error.clear();
    // A false return with error left empty marks the normal end of the table.
    if (!std::getline(entrada_, linea_)) return false;
    ++numero_;
    // The last row of a table that was cut (a full disk, a killed copy)
    // may still parse, with a shorter seed: only whole lines count.
    if (entrada_.eof()) {
        error = fallo("la fila está cortada (no termina en fin de línea).");
        return false;
    }
    if (!linea_.empty() && linea_.back() == '\r') linea_.pop_back();
    const ConjuntoEscenarios& c = *conjunto_;
    const std::uint64_t nAnios = c.nAniosPorEscenario();
    const std::size_t nFactores = c.factores.size();
    // The factors, scenario, year, state, results, seed and warnings. The
    // warnings are not read: the writer makes them again from the scenario
    // and the results.
    const std::size_t nCampos = nFactores + 5 + kNumResultadosTemporada;
    const std::vector<std::string> f = campos(linea_);
    const auto rechazar = [&](const std::string& texto) {
        error = fallo(texto);
        return false;
    };
    if (f.size() != nCampos)
        return rechazar("tiene " + std::to_string(f.size()) + " columnas en lugar de " +
                        std::to_string(nCampos) + ".");
    // Season t belongs to scenario t / nAnios and to year anios[t % nAnios]. For example, with 3
    // years and t = 7, the scenario is printed as 3 and the year is anios[1]. With no years, the
    // year column must be empty.
    const std::uint64_t k = t / nAnios;
    std::string anioEsperado;
    if (!c.anios.empty()) anioEsperado = std::to_string(c.anios[t % nAnios]);
    const std::string cual = "la temporada del escenario " + std::to_string(k + 1) +
                             (anioEsperado.empty() ? "" : ", año " + anioEsperado);
    if (f[0] != std::to_string(k + 1) || f[1 + nFactores] != anioEsperado)
        return rechazar("se esperaba " + cual + " y la fila es del escenario \"" + f[0] +
                        "\", año \"" + f[1 + nFactores] + "\".");
    // Each factor column must equal the exact text of the value that indiceValor picks for
    // scenario k.
    for (std::size_t j = 0; j < nFactores; ++j)
        if (f[1 + j] != c.factores[j].valores[indiceValor(c, k, j)].texto)
            return rechazar("el valor de " + c.factores[j].nombre + " no es el del escenario " +
                            f[0] + ".");
    temporada = Temporada{};
    motivo.clear();
    const std::string& estado = f[2 + nFactores];
    if (estado == "ok") {
        for (std::size_t r = 0; r < kNumResultadosTemporada; ++r) {
            const std::string& texto = f[3 + nFactores + r];
            float& valor = temporada.valores[r];
            // isfinite refuses the infinities and NaN that from_chars accepts as text.
            if (!leer(texto, valor) || !std::isfinite(valor))
                return rechazar("\"" + texto + "\" no es un número finito.");
        }
    } else if (estado.rfind(kPrefijoRechazo, 0) == 0) {
        motivo = estado.substr(kPrefijoRechazo.size());
        temporada.rechazo = 0;
        for (std::size_t r = 0; r < kNumResultadosTemporada; ++r)
            if (!f[3 + nFactores + r].empty())
                return rechazar("una temporada rechazada no tiene resultados.");
    } else {
        return rechazar("estado desconocido \"" + estado + "\".");
    }
    const std::string& semilla = f[nCampos - 2];
    // The seed must be the one semillaTemporada derives for this t, so a row placed at another
    // position is refused.
    if (!leer(semilla, temporada.semilla) || temporada.semilla != semillaTemporada(c.semilla, t))
        return rechazar("la semilla \"" + semilla + "\" no es la de " + cual + " (" +
                        std::to_string(semillaTemporada(c.semilla, t)) + ").");
    return true;
}

}  // namespace pradelia
