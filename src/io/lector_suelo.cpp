#include "io/lector_suelo.h"

#include <fstream>
#include <iomanip>
#include <sstream>

#include "io/lineas.h"

namespace pradelia {

namespace {
constexpr int kLineasEncabezado = 6;
constexpr int kCapasModelo = 3;  // the water balance works on layers 1..3
}  // namespace

Lectura leerSuelo(const std::filesystem::path& archivo, PerfilSuelo& perfil) {
    Lectura lectura;
    perfil = PerfilSuelo{};
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) {
        lectura.error = "No se pudo abrir el archivo soil.dat (" + archivo.string() + ").";
        return lectura;
    }
    std::ostringstream eco;
    eco << std::left << " \nDatos del perfil de suelo\n";
    saltarEncabezado(entrada, kLineasEncabezado);
    int capa = 1;
    while (entrada) {
        float prof, ll, hv, ul;
        char separador;
        if (!(entrada >> prof >> separador >> ll >> hv >> ul)) break;
        if (capa > kCapasSuelo) {
            lectura.avisos.push_back("soil.dat: tiene más de 10 capas; se ignoran las siguientes.");
            break;
        }
        if (!(prof > perfil.profCapa[capa - 1])) {
            lectura.error = "soil.dat: la capa " + std::to_string(capa) +
                            " no termina más abajo que la capa de arriba.";
            return lectura;
        }
        perfil.profCapa[capa] = prof;
        perfil.ll[capa] = ll;
        perfil.hvInicial[capa] = hv;
        perfil.ul[capa] = ul;
        perfil.espesorCapa[capa] = (static_cast<double>(prof) - perfil.profCapa[capa - 1]) * 10;
        eco << capa << ": " << std::setw(10) << prof << ll << "--" << ul << '\n';
        perfil.nCapas = capa++;
    }
    lectura.eco = eco.str();
    if (perfil.nCapas < kCapasModelo)
        lectura.error = "soil.dat: el perfil tiene " + std::to_string(perfil.nCapas) +
                        " capas y el balance de agua necesita 3 (0-20, 20-40 y 40-200 cm).";
    return lectura;
}

}  // namespace pradelia
