// Long calls of the Python package: the work runs on its own thread with the
// interpreter's lock released, while the calling thread checks for Ctrl-C
// now and then; KeyboardInterrupt asks the work to stop and waits for it, so
// the library's threads never outlive the call.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <functional>

namespace pradelia {

// Runs trabajo and returns its result. On Ctrl-C (or any pending Python
// signal exception) sets cancelar, waits for trabajo to return and raises the
// exception. An exception thrown by trabajo is raised as well.
bool correrAtendiendoSenales(const std::function<bool()>& trabajo, std::atomic<bool>& cancelar);

}  // namespace pradelia
