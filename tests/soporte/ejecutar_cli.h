// Runs the built pradelia-cli with arguments and collects its exit status,
// standard output and standard error.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Runs pradelia-cli with senal already pending when it starts (blocked in
// the child, then kept pending across exec), so that the program meets it
// at a known point: as soon as it listens for it.
inline SalidaCli ejecutarCliConSenalPendiente(const std::vector<std::string>& argumentos,
                                              int senal) {
    DirectorioTemporal capturas;
    const std::string out = (capturas / "out").string(), err = (capturas / "err").string();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        sigset_t bloqueadas;
        sigemptyset(&bloqueadas);
        sigaddset(&bloqueadas, senal);
        ::sigprocmask(SIG_BLOCK, &bloqueadas, nullptr);
        ::kill(::getpid(), senal);
        const int fdOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int fdErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fdOut, STDOUT_FILENO);
        ::dup2(fdErr, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(PRADELIA_CLI_PATH)};
        for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(PRADELIA_CLI_PATH, argv.data());
        ::_exit(127);
    }
    int crudo = 0;
    ::waitpid(hijo, &crudo, 0);
    SalidaCli s;
    s.estado = WIFEXITED(crudo) ? WEXITSTATUS(crudo) : -1;
    s.salida = capturas.leer("out");
    s.error = capturas.leer("err");
    return s;
}

}  // namespace pradelia::prueba
