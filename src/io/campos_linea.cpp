#include "io/campos_linea.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "io/texto_clima.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pradelia {

CamposLista::CamposLista(std::string_view linea, std::vector<std::string_view>& sueltos)
    : linea_(linea), sueltos_(sueltos) {
    palabras(linea, sueltos);
}

Ranura CamposLista::ranura(std::size_t inicio, std::size_t fin, std::string_view& valor) const {
    valor = {};
    std::size_t enRanura = 0;  // fields with a character in the slot
    std::string_view hallado;
    for (const std::string_view suelto : sueltos_) {
        const auto desde = static_cast<std::size_t>(suelto.data() - linea_.data());
        const std::size_t hasta = desde + suelto.size();
        if (hasta <= inicio) continue;
        if (desde >= fin) break;
        if (desde < inicio || hasta > fin || ++enRanura > 1) return Ranura::Desalineada;
        hallado = suelto;
    }
    if (enRanura == 0) return Ranura::Blanca;
    valor = hallado;
    return Ranura::Valor;
}

namespace {

// Bit i set when character i is not blank; the line padded with spaces to
// 64 characters, compared 16 at a time where the processor can.
std::uint64_t mascaraNoBlancos(std::string_view linea) {
    constexpr std::size_t kAncho = CamposMascara::kMaxCaracteres;
    alignas(16) char copia[kAncho];
    std::memset(copia, ' ', kAncho);
    std::memcpy(copia, linea.data(), linea.size());
#if defined(__SSE2__)
    std::uint64_t blancos = 0;
    for (std::size_t t = 0; t < kAncho; t += 16) {
        const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(copia + t));
        const __m128i espacio = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
        // \t \n \v \f \r are 9 to 13: 0 to 4 once 9 is taken away.
        const __m128i desdeTab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
        const __m128i control =
            _mm_cmpeq_epi8(_mm_min_epu8(desdeTab, _mm_set1_epi8('\r' - '\t')), desdeTab);
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(espacio, control)));
        blancos |= static_cast<std::uint64_t>(bits) << t;
    }
    return ~blancos;
#else
    std::uint64_t noBlancos = 0;
    for (std::size_t i = 0; i < kAncho; ++i)
        noBlancos |= static_cast<std::uint64_t>(!esBlanco(copia[i])) << i;
    return noBlancos;
#endif
}

}  // namespace

CamposMascara::CamposMascara(std::string_view linea)
    : linea_(linea), noBlancos_(mascaraNoBlancos(linea)) {}

std::size_t CamposMascara::cantidad() const {
    // A field starts where a character follows a blank (or the line start).
    return static_cast<std::size_t>(std::popcount(noBlancos_ & ~(noBlancos_ << 1)));
}

std::string_view CamposMascara::campo(std::size_t k) const {
    std::uint64_t inicios = noBlancos_ & ~(noBlancos_ << 1);
    std::uint64_t finales = noBlancos_ & ~(noBlancos_ >> 1);  // last character of each
    for (std::size_t i = 0; i < k; ++i) {
        inicios &= inicios - 1;
        finales &= finales - 1;
    }
    const auto desde = static_cast<std::size_t>(std::countr_zero(inicios));
    const auto hasta = static_cast<std::size_t>(std::countr_zero(finales)) + 1;
    return linea_.substr(desde, hasta - desde);
}

Ranura CamposMascara::ranura(std::size_t inicio, std::size_t fin, std::string_view& valor) const {
    valor = {};
    if (inicio >= linea_.size()) return Ranura::Blanca;
    const std::size_t hasta = std::min(fin, kMaxCaracteres);
    const std::uint64_t debajo =
        hasta == kMaxCaracteres ? ~std::uint64_t{0} : (std::uint64_t{1} << hasta) - 1;
    const std::uint64_t enRanura = noBlancos_ & debajo & ~((std::uint64_t{1} << inicio) - 1);
    if (enRanura == 0) return Ranura::Blanca;
    // One run of characters: adding its lowest bit clears it whole.
    const std::uint64_t bajo = enRanura & (~enRanura + 1);
    if (((enRanura + bajo) & enRanura) != 0) return Ranura::Desalineada;
    if (inicio > 0 && lleno(inicio - 1) && lleno(inicio)) return Ranura::Desalineada;
    if (fin < linea_.size() && lleno(fin) && lleno(fin - 1)) return Ranura::Desalineada;
    const auto desde = static_cast<std::size_t>(std::countr_zero(enRanura));
    const auto tope = kMaxCaracteres - static_cast<std::size_t>(std::countl_zero(enRanura));
    valor = linea_.substr(desde, tope - desde);
    return Ranura::Valor;
}

}  // namespace pradelia
