#include "espera_senales.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace py = pybind11;

namespace pradelia {

namespace {
// How often the calling thread looks for a signal: short enough that Ctrl-C
// feels immediate, long enough to cost nothing.
constexpr auto kIntervaloSenales = std::chrono::milliseconds(50);
}  // namespace

bool correrAtendiendoSenales(const std::function<bool()>& trabajo, std::atomic<bool>& cancelar) {
    bool resultado = false;
    bool terminado = false;
    bool interrumpido = false;
    std::exception_ptr fallo;
    std::mutex mutex;
    std::condition_variable aviso;
    {
        py::gil_scoped_release sinBloqueo;
        std::thread hilo([&] {
            bool r = false;
            try {
                r = trabajo();
            } catch (...) {
                fallo = std::current_exception();
            }
            std::lock_guard<std::mutex> cerrojo(mutex);
            resultado = r;
            terminado = true;
            aviso.notify_one();
        });
        std::unique_lock<std::mutex> cerrojo(mutex);
        while (!terminado) {
            if (aviso.wait_for(cerrojo, kIntervaloSenales, [&] { return terminado; })) break;
            if (interrumpido) continue;
            cerrojo.unlock();
            {
                // Signal handlers run only on the main thread, under the lock.
                py::gil_scoped_acquire conBloqueo;
                if (PyErr_CheckSignals() != 0) {
                    interrumpido = true;
                    cancelar = true;
                }
            }
            cerrojo.lock();
        }
        cerrojo.unlock();
        hilo.join();
    }
    if (interrumpido) throw py::error_already_set();
    if (fallo) std::rethrow_exception(fallo);
    return resultado;
}

}  // namespace pradelia
