// The interpreter's lock given up while C++ computes, and taken back after,
// in a way that holds when the interpreter ends meanwhile.
//
// Once CPython finalizes, a thread that takes the lock is ended on the spot
// (pthread_exit), by an unwind through the frames of whatever called: one
// that passes a destructor, as a scoped release of the lock is, aborts the
// process.  So the module's threads look, before they take the lock back,
// whether the interpreter is ending, and if so wait for the process's end
// instead, as a thread inside numpy's GIL-free loops ends with it.
#pragma once

#include <pybind11/pybind11.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <thread>
#include <utility>

#include "common/bounded.hpp"

namespace velnor::python {

namespace py = pybind11;

// The interpreter's life as the module's threads see it.  ending is set by
// a function atexit runs, before the interpreter finalizes; taking counts
// the threads between their look at ending and the lock in hand, whom that
// function lets have the lock before it returns.  Made when the module is
// and never freed: a thread still waiting at the end reads it last.
struct Life {
    std::atomic<bool> ending = false;
    std::atomic<int> taking = 0;
    std::atomic<std::thread::id> ender{}; // the thread that ends the interpreter, which goes on
};

// The module's Life, made with the module (make_life) and kept in it.
Life& life_of(py::handle module);
void make_life(py::module_& module);

// What atexit runs: from now on no thread of the module takes the lock
// but this one, which finalizes the interpreter (and may still compute, in
// a function atexit runs after).
void end(Life& life);

// The lock taken back, with state as PyEval_SaveThread gave it; or, when
// the interpreter is ending, never: this thread waits for the process's
// end.
void relock(Life& life, PyThreadState* state);

// work() with the lock released; its result.  The lock is taken back
// after, by relock, and never in a destructor; an exception work throws is
// thrown again once it is.
template <class Work>
auto unlocked(Life& life, Work&& work) {
    PyThreadState* state = PyEval_SaveThread();
    std::exception_ptr failed;
    decltype(work()) result{};
    try {
        result = std::forward<Work>(work)();
    } catch (...) {
        failed = std::current_exception();
    }
    relock(life, state);
    if (failed)
        std::rethrow_exception(failed);
    return result;
}

// How often a run of velnor or velnor-table looks for a Ctrl-C.
constexpr std::chrono::milliseconds signal_poll{10};

// A run of velnor or velnor-table, run(stop), in another thread while this
// one looks for a Ctrl-C every signal_poll with the lock: one sets *stop,
// which ends the run at its next read or write, and raises
// KeyboardInterrupt.  Only the main thread sees signals; elsewhere the
// look costs next to nothing.
template <class Run>
InMemoryRun interruptible(Life& life, Run run) {
    std::atomic<bool> stop = false;
    std::future<InMemoryRun> result = std::async(std::launch::async, [&run, &stop] { return run(&stop); });
    while (!unlocked(life, [&result] { return result.wait_for(signal_poll) == std::future_status::ready; })) {
        if (PyErr_CheckSignals() != 0) {
            stop = true;
            unlocked(life, [&result] {
                result.wait();
                return true;
            });
            throw py::error_already_set();
        }
    }
    return result.get();
}

} // namespace velnor::python
