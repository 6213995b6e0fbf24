// The white-space separated fields of a text line and where they sit, for
// the fixed-column readers: how many there are, the k-th, and what lies in a
// slot of character positions. Two views with the same answers: a list of
// the fields for any line, and a bit per character for lines of up to 64
// characters (most records), read without walking the line byte by byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pradelia {

// What a slot [inicio, fin) of a line holds. Blanca: only blanks (or the line
// ends before it). Valor: one field, wholly inside. Desalineada: two fields,
// or one that runs over either edge.
enum class Ranura { Blanca, Valor, Desalineada };

// A slot [inicio, fin) of character positions, with its bits for lines of up
// to 64 characters worked out once.
struct PosicionRanura {
    std::size_t inicio = 0, fin = 0;
    std::uint64_t bits = 0;       // the slot's positions below 64
    std::uint64_t izquierda = 0;  // inicio - 1 and inicio: both filled, a field runs over
    std::uint64_t derecha = 0;    // fin - 1 and fin, the same on the right
    static PosicionRanura de(std::size_t inicio, std::size_t fin);
};

class CamposLista {
  public:
    // sueltos: room for the fields, kept by the caller from line to line.
    CamposLista(std::string_view linea, std::vector<std::string_view>& sueltos);
    std::size_t cantidad() const { return sueltos_.size(); }
    std::string_view campo(std::size_t k) const { return sueltos_[k]; }
    Ranura ranura(const PosicionRanura& r, std::string_view& valor) const;

  private:
    std::string_view linea_;
    const std::vector<std::string_view>& sueltos_;
};

class CamposMascara {
  public:
    static constexpr std::size_t kMaxCaracteres = 64;
    // linea holds at most kMaxCaracteres characters; the text it lies in
    // ends at finTexto (bytes past the line up to there may be read, not used).
    CamposMascara(std::string_view linea, const char* finTexto);
    // With the mask already worked out (see lineaCorta).
    CamposMascara(std::string_view linea, std::uint64_t noBlancos)
        : linea_(linea), noBlancos_(noBlancos) {}
    std::uint64_t noBlancos() const { return noBlancos_; }
    std::string_view linea() const { return linea_; }
    std::size_t cantidad() const;
    std::string_view campo(std::size_t k) const;

    // Bits past the line are blank: a slot beyond it comes out Blanca, and
    // an edge there never has both its characters filled.
    Ranura ranura(const PosicionRanura& r, std::string_view& valor) const {
        valor = {};
        const std::uint64_t enRanura = noBlancos_ & r.bits;
        if (enRanura == 0) return Ranura::Blanca;
        // One run of characters: adding its lowest bit clears it whole.
        if (((enRanura + (enRanura & (~enRanura + 1))) & enRanura) != 0) return Ranura::Desalineada;
        if (r.izquierda != 0 && (noBlancos_ & r.izquierda) == r.izquierda)
            return Ranura::Desalineada;
        if (r.derecha != 0 && (noBlancos_ & r.derecha) == r.derecha) return Ranura::Desalineada;
        const auto desde = static_cast<std::size_t>(std::countr_zero(enRanura));
        const auto tope = kMaxCaracteres - static_cast<std::size_t>(std::countl_zero(enRanura));
        valor = std::string_view(linea_.data() + desde, tope - desde);
        return Ranura::Valor;
    }

  private:
    std::string_view linea_;
    std::uint64_t noBlancos_;  // bit i: character i is not blank
};

// A line found together with its fields' mask in one pass over the 64 bytes
// where it starts.
struct LineaCorta {
    std::size_t largo = 0;   // characters, without the line end
    std::size_t conFin = 0;  // bytes up to the next line, the line end included
    std::uint64_t noBlancos = 0;
};
// The first line of resto (a text from a line start to its end) when its
// '\n' lies within its first 64 bytes and resto holds all 64; false
// otherwise (a longer line, or the end of the text near).
bool lineaCorta(std::string_view resto, LineaCorta& linea);

}  // namespace pradelia
