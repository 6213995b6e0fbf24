/*
 * Takes an exclusive flock on a descriptor of the output folder itself and holds it until the
 * object is destroyed. Once the lock is held, it removes leftover temporaries through
 * limpiarTemporalesHuerfanos.
 */
#include "io/bloqueo_directorio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/lote_escritura.h"

namespace pradelia {

BloqueoDirectorio::~BloqueoDirectorio() {
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

std::string BloqueoDirectorio::tomar(const std::filesystem::path& directorio, bool esperar) {
    // The folder itself carries the lock: no lock file is left behind.
    fd_ = ::open(directorio.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return "No se pudo abrir el directorio " + directorio.string() + " (" +
               std::strerror(errno) + ").";
    int estado;
    // When waiting, a call interrupted by a signal is retried; without waiting, EINTR or a lock
    // that is already held ends the attempt.
    do estado = ::flock(fd_, LOCK_EX | (esperar ? 0 : LOCK_NB));
    while (estado != 0 && errno == EINTR && esperar);
    if (estado != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            return "Otra corrida de Pradelia está escribiendo en " + directorio.string() +
                   "; espere a que termine o elija otro directorio.";
        return "No se pudo bloquear el directorio " + directorio.string() + " (" +
               std::strerror(error) + ").";
    }
    limpiarTemporalesHuerfanos(directorio);
    return {};
}

}  // namespace pradelia
