// The white-space separated fields of a text line and where they sit, for
// the fixed-column readers: how many there are, the k-th, and what lies in a
// slot of character positions. Two views with the same answers: a list of
// the fields for any line, and a bit per character for lines of up to 64
// characters (most records), read without walking the line byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pradelia {

// What a slot [inicio, fin) of a line holds. Blanca: only blanks (or the line
// ends before it). Valor: one field, wholly inside. Desalineada: two fields,
// or one that runs over either edge.
enum class Ranura { Blanca, Valor, Desalineada };

class CamposLista {
  public:
    // sueltos: room for the fields, kept by the caller from line to line.
    CamposLista(std::string_view linea, std::vector<std::string_view>& sueltos);
    std::size_t cantidad() const { return sueltos_.size(); }
    std::string_view campo(std::size_t k) const { return sueltos_[k]; }
    Ranura ranura(std::size_t inicio, std::size_t fin, std::string_view& valor) const;

  private:
    std::string_view linea_;
    const std::vector<std::string_view>& sueltos_;
};

class CamposMascara {
  public:
    static constexpr std::size_t kMaxCaracteres = 64;
    // linea holds at most kMaxCaracteres characters.
    explicit CamposMascara(std::string_view linea);
    std::size_t cantidad() const;
    std::string_view campo(std::size_t k) const;
    Ranura ranura(std::size_t inicio, std::size_t fin, std::string_view& valor) const;

  private:
    bool lleno(std::size_t i) const { return (noBlancos_ >> i) & 1; }
    std::string_view linea_;
    std::uint64_t noBlancos_;  // bit i: character i is not blank
};

}  // namespace pradelia
