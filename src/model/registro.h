// The run log: an ordered list of entries (a text, an integer or a real), kept
// as values so that each front end writes reals with its own decimal
// separator. Texts are the program's own literals, held by pointer, so that
// appending during the daily loop never allocates once the list is reserved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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
    // A switched-off log takes no entries: runs whose log nobody reads skip it.
    void activar(bool activo) { activo_ = activo; }
    bool activo() const { return activo_; }
    void reservar(std::size_t n) { entradas_.reserve(n); }
    void vaciar() {
        entradas_.clear();
        propios_.clear();
    }
    void texto(const char* literal) {
        if (activo_) entradas_.push_back({EntradaRegistro::Tipo::Texto, literal, 0, 0});
    }
    // A text made at run time (a file name): the log keeps it alive.
    void textoPropio(std::string texto) {
        if (!activo_) return;
        propios_.push_back(std::make_shared<const std::string>(std::move(texto)));
        this->texto(propios_.back()->c_str());
    }
    void entero(long long valor) {
        if (activo_) entradas_.push_back({EntradaRegistro::Tipo::Entero, "", valor, 0});
    }
    // A model quantity: its single-precision value, widened exactly.
    void real(float valor) { realDoble(static_cast<double>(valor)); }
    // A value computed in double precision (the covered area of the summary).
    void realDoble(double valor) {
        if (activo_) entradas_.push_back({EntradaRegistro::Tipo::Real, "", 0, valor});
    }
    const std::vector<EntradaRegistro>& entradas() const { return entradas_; }

  private:
    bool activo_ = true;
    std::vector<EntradaRegistro> entradas_;
    std::vector<std::shared_ptr<const std::string>> propios_;  // shared by copies of the log
};

}  // namespace pradelia
