// Clearing the run state: whole, or only what the last run wrote.
#include "model/estado.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace pradelia {

static_assert(std::is_trivially_copyable_v<EstadoCorrida>,
              "the run state is a plain record so that it clears with one fill");

namespace {

// The parts of the state that are not cleared whole.
enum class Clase {
    Serie,   // a daily series: entries 0..uso.dias + 1
    Inicio,  // a daily series that only ever holds a start value: entry 0
    Celdas,  // the cell grid: the cells the run wrote
    Imagen,  // a raster image: painted afresh by every run
    Indice,  // the cell lists of grid mode: up to their counts
    // Patch lists, entries 0..their count as the run left it: those of the
    // coordinate file, those of tillage, and the active flags both share.
    ListaArchivo,
    ListaNuevos,
    ListaActivos,
};

struct Tramo {
    std::size_t desde;  // bytes from the start of the state
    std::size_t bytes;
    Clase clase;
};

constexpr std::size_t kMaxTramos = 96;

struct TablaTramos {
    std::array<Tramo, kMaxTramos> tramos{};
    std::size_t n = 0;
};

// Every daily series, the grid and the images of the state, sorted by place.
TablaTramos armarTabla(const EstadoCorrida& e) {
    TablaTramos t;
    const auto* base = reinterpret_cast<const unsigned char*>(&e);
    const auto agregar = [&](const auto& parte, Clase clase) {
        const auto* inicio = reinterpret_cast<const unsigned char*>(&parte);
        if (t.n == kMaxTramos) std::abort();  // a part listed beyond the table: raise kMaxTramos
        t.tramos[t.n++] = {static_cast<std::size_t>(inicio - base), sizeof parte, clase};
    };
    const auto serie = [&](const auto& s) {
        static_assert(sizeof s / sizeof s[0] == kDias, "a daily series has kDias entries");
        agregar(s, Clase::Serie);
    };
    for (const auto* s : {&e.tmax, &e.tmin, &e.rad, &e.pp}) serie(*s);
    serie(e.diaJuliano);
    // The layers outside the water balance hold at most their start water.
    for (int i = 0; i <= kCapasSuelo; ++i) {
        serie(e.hv[i]);
        if (i < 1 || i > kCapasConBalance) t.tramos[t.n - 1].clase = Clase::Inicio;
    }
    for (const auto* s : {&e.eto,
                          &e.factorTransp,
                          &e.tpCultivo,
                          &e.evapSuelo,
                          &e.aguaUtil,
                          &e.aguaDisp,
                          &e.pauCultivo,
                          &e.aguaUtilGramon,
                          &e.aguaDispGramon,
                          &e.pauGramon,
                          &e.iafCultivo,
                          &e.fiparCultivo,
                          &e.profRaices,
                          &e.factorAguaCultivo,
                          &e.ttDiario,
                          &e.profRaicesFinDia,
                          &e.maiz.iafPlanta,
                          &e.soja.reservaFoliar,
                          &e.soja.granoSoja,
                          &e.soja.nudosSojaDia,
                          &e.soja.biomasaSojaDia,
                          &e.soja.sgrDia,
                          &e.soja.indiceCosechaDia,
                          &e.soja.reservaPorIafDia,
                          &e.soja.reservaFoliarDia,
                          &e.girasol.expFoliarDiariaDia,
                          &e.girasol.iafGirasol,
                          &e.girasol.senescGirasol})
        serie(*s);
    const EstadoGramon& g = e.gramon;
    for (const auto* s :
         {&g.radioAcumDia, &g.supGramon, &g.supVerde, &g.parBajoCultivo, &g.radGramon,
          &g.crecDiario, &g.biomasaAereaDia, &g.biomasaSubtDia, &g.expDiaria, &g.expCeldas,
          &g.factorAguaGramon, &g.crecAcumDia, &g.radioAcumFinDia})
        serie(*s);
    serie(e.grilla.ttEmergencia);
    serie(e.grilla.pctEmergencia);
    agregar(e.grilla.grilla, Clase::Celdas);
    agregar(e.grilla.indice, Clase::Indice);
    agregar(e.grilla.imagen1, Clase::Imagen);
    agregar(e.grilla.imagen2, Clase::Imagen);
    agregar(e.grilla.imagen3, Clase::Imagen);
    agregar(e.grilla.imagen6, Clase::Imagen);
    for (const auto* l : {&e.grilla.manchonX, &e.grilla.manchonY}) agregar(*l, Clase::ListaArchivo);
    agregar(e.grilla.manchonRadio, Clase::ListaArchivo);
    agregar(e.grilla.manchonLinea, Clase::ListaArchivo);
    agregar(e.grilla.manchonActivo, Clase::ListaActivos);
    for (const auto* l : {&e.grilla.nuevoX, &e.grilla.nuevoY}) agregar(*l, Clase::ListaNuevos);
    // A day's list of sleeping fragments holds at most every tillage patch.
    agregar(e.grilla.manchonesInactivos, Clase::ListaNuevos);
    std::sort(t.tramos.begin(), t.tramos.begin() + static_cast<std::ptrdiff_t>(t.n),
              [](const Tramo& a, const Tramo& b) { return a.desde < b.desde; });
    return t;
}

void limpiarCelda(EstadoGrilla& g, long long x, long long y) {
    if (dentroDeGrilla(x, y)) g.grilla[x][y] = {};
}

// The cells a run writes: the seeds of the coordinate file, the tillage
// fragments and, in grid mode, the model area with the ring of cells around it.
void limpiarCeldas(EstadoGrilla& g, const UsoEstado& uso) {
    for (int k = 1; k <= g.nManchones && k <= kMaxManchones; ++k)
        limpiarCelda(g, g.manchonX[k], g.manchonY[k]);
    for (int n = 1; n <= g.manchonesNuevos && n <= kMaxManchonesNuevos; ++n)
        limpiarCelda(g, static_cast<long long>(g.nuevoX[n]), static_cast<long long>(g.nuevoY[n]));
    if (uso.areaGrilla == 0) return;
    for (int x = 0; x <= kAnchoModelo + 1; ++x)
        std::fill(&g.grilla[x][0], &g.grilla[x][kAltoModelo + 2], Celda{});
}

// Each list up to its count, then the counts.
void limpiarIndice(IndiceGrilla& indice) {
    const auto vaciar = [](int* lista, int n) {
        std::fill(lista, lista + std::clamp(n, 0, kCeldasModelo), 0);
    };
    vaciar(indice.activas, indice.nActivas);
    vaciar(indice.activadas, indice.nActivadas);
    vaciar(indice.marcadas, indice.nMarcadas);
    vaciar(indice.pintadas, indice.nPintadas);
    std::memset(static_cast<void*>(&indice), 0, offsetof(IndiceGrilla, activas));
}

// Bytes of entries 0..n of a list of 4-byte entries, at most the whole list.
std::size_t bytesHasta(int n, std::size_t bytes) {
    static_assert(sizeof(int) == 4 && sizeof(float) == 4);
    return std::min(bytes, static_cast<std::size_t>(std::max(n, 0)) * 4 + 4);
}

}  // namespace

void limpiarEstado(EstadoCorrida& estado) {
    std::memset(static_cast<void*>(&estado), 0, sizeof estado);
}

void limpiarUsado(EstadoCorrida& estado) {
    const UsoEstado uso = estado.uso;
    if (uso.dias == 0 && uso.areaGrilla == 0) return;  // nothing written since the last clearing
    static const TablaTramos tabla = armarTabla(estado);
    auto* base = reinterpret_cast<unsigned char*>(&estado);
    const std::size_t entradas = static_cast<std::size_t>(std::clamp(uso.dias + 2, 0, kDias));
    // The counts go to zero with the small values around the lists.
    const int archivo = estado.grilla.nManchones;
    const int nuevos = estado.grilla.manchonesNuevos;
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < tabla.n; ++i) {
        const Tramo& t = tabla.tramos[i];
        std::memset(base + cursor, 0, t.desde - cursor);
        switch (t.clase) {
            case Clase::Serie:
                std::memset(base + t.desde, 0, t.bytes / kDias * entradas);
                break;
            case Clase::Inicio:
                std::memset(base + t.desde, 0, t.bytes / kDias);
                break;
            case Clase::Celdas:
                limpiarCeldas(estado.grilla, uso);
                break;
            case Clase::Indice:
                limpiarIndice(estado.grilla.indice);
                break;
            case Clase::Imagen:
                break;
            case Clase::ListaArchivo:
                std::memset(base + t.desde, 0, bytesHasta(archivo, t.bytes));
                break;
            case Clase::ListaNuevos:
                std::memset(base + t.desde, 0, bytesHasta(nuevos, t.bytes));
                break;
            case Clase::ListaActivos:
                std::memset(base + t.desde, 0, bytesHasta(std::max(archivo, nuevos), t.bytes));
                break;
        }
        cursor = t.desde + t.bytes;
    }
    std::memset(base + cursor, 0, sizeof estado - cursor);
}

void LiberarEstado::operator()(EstadoCorrida* estado) const {
    std::free(estado);
}

EstadoPropio nuevoEstado() {
    void* memoria = std::calloc(1, sizeof(EstadoCorrida));
    if (memoria == nullptr) throw std::bad_alloc();
    return EstadoPropio(static_cast<EstadoCorrida*>(memoria));
}

}  // namespace pradelia
