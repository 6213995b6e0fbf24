// The run log: an ordered list of entries (a text, an integer or a real), kept
// as values so that each front end writes reals with its own decimal
// separator. Texts are the program's own literals, held by pointer, so that
// appending during the daily loop never allocates once the list is reserved.
#pragma once

#include <cstdint>
#include <vector>

namespace pradelia {

struct EntradaRegistro {
    enum class Tipo : std::uint8_t { Texto, Entero, Real };
    Tipo tipo = Tipo::Texto;
    const char* texto = "";  // static literal, Tipo::Texto
    long long entero = 0;    // Tipo::Entero
    double real = 0;         // Tipo::Real: a stored float widened exactly, or a double
};

class RegistroCorrida {
public:
    void reservar(std::size_t n) { entradas_.reserve(n); }
    void vaciar() { entradas_.clear(); }
    void texto(const char* literal) { entradas_.push_back({EntradaRegistro::Tipo::Texto, literal, 0, 0}); }
    void entero(long long valor) { entradas_.push_back({EntradaRegistro::Tipo::Entero, "", valor, 0}); }
    // A model quantity: its single-precision value, widened exactly.
    void real(float valor) { realDoble(static_cast<double>(valor)); }
    // A value computed in double precision (the covered area of the summary).
    void realDoble(double valor) { entradas_.push_back({EntradaRegistro::Tipo::Real, "", 0, valor}); }
    const std::vector<EntradaRegistro>& entradas() const { return entradas_; }

private:
    std::vector<EntradaRegistro> entradas_;
};

}  // namespace pradelia
