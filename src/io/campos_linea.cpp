#include "io/campos_linea.h"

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

PosicionRanura PosicionRanura::de(std::size_t inicio, std::size_t fin) {
    constexpr std::size_t kAncho = CamposMascara::kMaxCaracteres;
    const auto bit = [](std::size_t i) { return std::uint64_t{1} << i; };
    PosicionRanura r{inicio, fin};
    if (inicio < kAncho)
        r.bits = ~(bit(inicio) - 1) & (fin >= kAncho ? ~std::uint64_t{0} : bit(fin) - 1);
    if (inicio > 0 && inicio < kAncho) r.izquierda = bit(inicio - 1) | bit(inicio);
    if (fin < kAncho) r.derecha = bit(fin - 1) | bit(fin);
    return r;
}

Ranura CamposLista::ranura(const PosicionRanura& r, std::string_view& valor) const {
    const std::size_t inicio = r.inicio, fin = r.fin;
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

// Over the 64 bytes from p: bit i of noBlancos set when byte i is not
// blank, of saltos when it is '\n'. 16 compared at a time where the
// processor can.
struct Mascaras64 {
    std::uint64_t noBlancos = 0, saltos = 0;
};
Mascaras64 mascaras64(const char* p) {
    Mascaras64 m;
#if defined(__SSE2__)
    // The four blocks of 16 written out: their bits go straight to their place.
    const auto bloque = [p](int t, std::uint64_t& saltos) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + t));
        const __m128i espacio = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
        // \t \n \v \f \r are 9 to 13: 0 to 4 once 9 is taken away.
        const __m128i desdeTab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
        const __m128i control =
            _mm_cmpeq_epi8(_mm_min_epu8(desdeTab, _mm_set1_epi8('\r' - '\t')), desdeTab);
        saltos |= static_cast<std::uint64_t>(static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))))
                  << t;
        return static_cast<std::uint64_t>(
                   static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(espacio, control))))
               << t;
    };
    const std::uint64_t blancos =
        bloque(0, m.saltos) | bloque(16, m.saltos) | bloque(32, m.saltos) | bloque(48, m.saltos);
    m.noBlancos = ~blancos;
#else
    for (std::size_t i = 0; i < CamposMascara::kMaxCaracteres; ++i) {
        m.noBlancos |= static_cast<std::uint64_t>(!esBlanco(p[i])) << i;
        m.saltos |= static_cast<std::uint64_t>(p[i] == '\n') << i;
    }
#endif
    return m;
}

// Bit i set when character i is not blank, for the line's characters only;
// from the text itself when 64 bytes can be read there, else from a copy
// padded with spaces.
std::uint64_t mascaraNoBlancos(std::string_view linea, const char* finTexto) {
    constexpr std::size_t kAncho = CamposMascara::kMaxCaracteres;
    const std::size_t largo = linea.size();
    const char* fuente = linea.data();
    char copia[kAncho];
    if (finTexto - fuente < static_cast<std::ptrdiff_t>(kAncho)) {
        std::memset(copia, ' ', kAncho);
        std::memcpy(copia, linea.data(), largo);
        fuente = copia;
    }
    const std::uint64_t noBlancos = mascaras64(fuente).noBlancos;
    return largo == kAncho ? noBlancos : noBlancos & ((std::uint64_t{1} << largo) - 1);
}

// Bits set, without a library call on processors that lack the instruction.
std::size_t contarBits(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<std::size_t>((x * 0x0101010101010101u) >> 56);
}

}  // namespace

CamposMascara::CamposMascara(std::string_view linea, const char* finTexto)
    : linea_(linea), noBlancos_(mascaraNoBlancos(linea, finTexto)) {}

std::size_t CamposMascara::cantidad() const {
    // A field starts where a character follows a blank (or the line start).
    return contarBits(noBlancos_ & ~(noBlancos_ << 1));
}

bool lineaCorta(std::string_view resto, LineaCorta& linea) {
    if (resto.size() < CamposMascara::kMaxCaracteres) return false;
    const char* const p = resto.data();
    const Mascaras64 m = mascaras64(p);
    if (m.saltos == 0) return false;
    const auto salto = static_cast<std::size_t>(std::countr_zero(m.saltos));
    linea.largo = salto > 0 && p[salto - 1] == '\r' ? salto - 1 : salto;
    linea.conFin = salto + 1;
    // '\r' and '\n' are blanks: the bits from the line end on are already clear
    // up to the '\n'; those past it belong to the next lines.
    linea.noBlancos = m.noBlancos & ((std::uint64_t{1} << salto) - 1);
    return true;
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

}  // namespace pradelia
