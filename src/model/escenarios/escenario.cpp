/*
 * Maps a season number to its scenario's parameters, its seed and the slices of a run. Scenario k
 * is read straight from the listed points, or else as the digits of k in a mixed radix whose digit
 * sizes are the factors' value counts. indiceValor and aplicarEscenario decode those digits the
 * same way, and counts saturate instead of wrapping.
 */
#include "model/escenarios/escenario.h"

#include <limits>

namespace pradelia {

namespace {

constexpr std::uint64_t kSinLimite = std::numeric_limits<std::uint64_t>::max();

// Caps instead of wrapping: 2^32 times 2^33 gives UINT64_MAX. A zero a gives 0 without dividing.
std::uint64_t productoSaturado(std::uint64_t a, std::uint64_t b) {
    if (a != 0 && b > kSinLimite / a) return kSinLimite;
    return a * b;
}

}  // namespace

std::uint64_t ConjuntoEscenarios::nEscenarios() const {
    if (!puntos.vacio()) return puntos.valores.size() / puntos.parametros.size();
    std::uint64_t n = 1;
    for (const auto& factor : factores) n = productoSaturado(n, factor.valores.size());
    return n;
}

std::uint64_t ConjuntoEscenarios::nTemporadas() const {
    return productoSaturado(nEscenarios(), nAniosPorEscenario());
}

std::size_t indiceValor(const ConjuntoEscenarios& c, std::uint64_t k, std::size_t f) {
    // Mixed radix, the last factor the fastest digit.
    for (std::size_t g = c.factores.size(); g-- > f + 1;) k /= c.factores[g].valores.size();
    // With factors of 2 and 3 values and k = 4: for f = 0, k becomes 4 / 3 = 1 and the index is 1
    // % 2 = 1; for f = 1 the index is 4 % 3 = 1.
    return static_cast<std::size_t>(k % c.factores[f].valores.size());
}

void aplicarEscenario(const ConjuntoEscenarios& c, std::uint64_t k, ParametrosCorrida& p,
                      std::size_t& suelo) {
    // Starts from the base, so a parameter that no factor or point sets keeps its base value.
    p = c.base;
    suelo = c.sueloBase;
    if (!c.puntos.vacio()) {
        const std::size_t n = c.puntos.parametros.size();
        for (std::size_t f = 0; f < n; ++f)
            c.puntos.parametros[f]->asignar(p, c.puntos.valores[k * n + f]);
        return;
    }
    // Peels digits off from the last factor, so each factor gets the value indiceValor gives for
    // it.
    for (std::size_t f = c.factores.size(); f-- > 0;) {
        const Factor& factor = c.factores[f];
        const std::size_t n = factor.valores.size();
        const ValorFactor& valor = factor.valores[static_cast<std::size_t>(k % n)];
        k /= n;
        switch (factor.clase) {
            case ClaseFactor::Parametro:
                factor.parametro->asignar(p, valor.numero);
                break;
            case ClaseFactor::Cultivo:
                p.cultivo = static_cast<Cultivo>(static_cast<int>(valor.numero));
                break;
            case ClaseFactor::Suelo:
                suelo = static_cast<std::size_t>(valor.numero);
                break;
        }
    }
}

std::uint32_t semillaTemporada(std::uint32_t base, std::uint64_t t) {
    // splitmix64 finaliser: nearby seasons get unrelated seeds.
    std::uint64_t z = (static_cast<std::uint64_t>(base) << 32) ^ (t + 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z);
}

Tramo tramoDeParte(std::uint64_t nTemporadas, std::uint64_t parte, std::uint64_t partes) {
    // 128-bit products: nTemporadas * parte may not fit in 64 bits.
    const auto borde = [&](std::uint64_t k) {
        return static_cast<std::uint64_t>(static_cast<unsigned __int128>(nTemporadas) * k / partes);
    };
    // Consecutive parts share a border, so the slices cover every season exactly once: 10 seasons
    // in 3 parts give [0,3), [3,6) and [6,10).
    return {borde(parte - 1), borde(parte)};
}

}  // namespace pradelia
