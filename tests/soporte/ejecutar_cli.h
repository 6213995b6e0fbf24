// Runs the built pradelia-cli with arguments and collects its exit status,
// standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "soporte/directorio_temporal.h"

namespace pradelia::prueba {

struct SalidaCli {
    int estado = -1;
    std::string salida;
    std::string error;
};

inline SalidaCli ejecutarCli(const std::string& argumentos) {
    DirectorioTemporal capturas;
    const std::string orden = std::string("'") + PRADELIA_CLI_PATH + "' " + argumentos + " >'" +
                              (capturas / "out").string() + "' 2>'" + (capturas / "err").string() +
                              "' </dev/null";
    const int crudo = std::system(orden.c_str());
    SalidaCli s;
    s.estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
    s.salida = capturas.leer("out");
    s.error = capturas.leer("err");
    return s;
}

}  // namespace pradelia::prueba
