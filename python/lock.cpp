#include "python/lock.hpp"

#include <unistd.h>

#include <thread>

namespace velnor::python {

namespace {

constexpr const char* life_name = "velnor._life";

// Until the process ends.
[[noreturn]] void wait_for_the_end() {
    for (;;)
        pause();
}

} // namespace

Life& life_of(py::handle module) {
    const py::capsule kept = module.attr("_life");
    return *kept.get_pointer<Life>();
}

void make_life(py::module_& module) {
    // A capsule with no destructor: Life outlives the module (see Life).
    module.attr("_life") = py::capsule(new Life, life_name);
}

void end(Life& life) {
    life.ender = std::this_thread::get_id();
    life.ending = true;
    // A thread that saw ending false is waiting for the lock, or about
    // to: it gets the lock now, while the interpreter still lets it.
    PyThreadState* state = PyEval_SaveThread();
    while (life.taking.load() > 0)
        std::this_thread::yield();
    PyEval_RestoreThread(state);
}

void relock(Life& life, PyThreadState* state) {
    // Sequentially consistent, against end(): either it sees this thread
    // taking, or this thread sees it ending.
    life.taking.fetch_add(1);
    if (life.ending.load() && life.ender.load() != std::this_thread::get_id()) {
        life.taking.fetch_sub(1);
        wait_for_the_end();
    }
    PyEval_RestoreThread(state);
    life.taking.fetch_sub(1);
}

} // namespace velnor::python
