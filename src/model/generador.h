// The run's pseudo-random generator: integers 0..32767 from a linear
// congruential sequence, seeded once per run. Same seed, same sequence.
#pragma once

#include <cstdint>

namespace pradelia {

class GeneradorAleatorio {
  public:
    static constexpr int kMaximo = 32767;

    void sembrar(std::uint32_t semilla) { estado_ = semilla; }
    int siguiente() {
        estado_ = estado_ * kMultiplicador + kIncremento;
        return static_cast<int>((estado_ >> 16) & 0x7fffu);
    }
    // Advances the sequence as n draws would, in O(log n) steps; n counts
    // draws modulo 2^32, the period of the sequence.
    void saltar(std::uint32_t n) {
        std::uint32_t multAcum = 1, sumaAcum = 0;
        std::uint32_t mult = kMultiplicador, suma = kIncremento;
        for (; n > 0; n >>= 1) {
            if (n & 1u) {
                multAcum *= mult;
                sumaAcum = sumaAcum * mult + suma;
            }
            suma = (mult + 1) * suma;
            mult *= mult;
        }
        estado_ = multAcum * estado_ + sumaAcum;
    }

  private:
    static constexpr std::uint32_t kMultiplicador = 214013u;
    static constexpr std::uint32_t kIncremento = 2531011u;
    std::uint32_t estado_ = 1;
};

}  // namespace pradelia
