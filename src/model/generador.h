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
        estado_ = estado_ * 214013u + 2531011u;
        return static_cast<int>((estado_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t estado_ = 1;
};

}  // namespace pradelia
