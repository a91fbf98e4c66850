"""Threads: the GIL released while rows are computed, so that a second
thread runs meanwhile; the same figures from any number of the module's
own threads; and run_table() from many threads at once."""
import os
import signal
import subprocess
import sys
import threading
import time

import numpy as np
import pytest

import velnor


def longest_pause(work):
    """Runs work() while a second thread counts; the longest time the
    second thread went without counting while work ran, and how long work
    took."""
    ticks = []
    done = threading.Event()

    def count():
        while not done.is_set():
            ticks.append(time.perf_counter())

    counter = threading.Thread(target=count)
    counter.start()
    while not ticks:
        time.sleep(0.001)
    start = time.perf_counter()
    work()
    end = time.perf_counter()
    done.set()
    counter.join()
    during = [start] + [t for t in ticks if start < t < end] + [end]
    return max(b - a for a, b in zip(during, during[1:])), end - start


# Each makes its arguments for n rows, then computes them, for at least
# so many seconds.
WORK = {
    "sweep": (lambda n: (10, 1e6, n), lambda a: velnor.sweep(*a, threads=1), 0.5),
    "table of an array": (lambda n: np.geomspace(10, 1e6, n), lambda a: velnor.table(a, threads=1), 0.5),
    "table of a list": (lambda n: [str(d) for d in np.geomspace(10, 1e6, n)], lambda a: velnor.table(a, threads=1),
                        0.5),
    "sweep by four threads": (lambda n: (10, 1e6, 4 * n), lambda a: velnor.sweep(*a, threads=4), 0.5),
    # One column, so that the output stays below its bound of 64 MiB.
    "run_table": (lambda n: ["--columns=mass_kg", "--from=10", "--to=1e6", f"--steps={n}"], velnor.run_table, 0.5),
    # A session's report stops at 64 MiB, some 20,000 cycles: then 32 MiB
    # of white space, which velnor reads past without a word.
    "session": (lambda n: "7000 1 " * min(n // 4, 20000) + " " * (32 << 20) + "0", velnor.session, 0.1),
}


@pytest.mark.parametrize("name", WORK)
def test_a_second_thread_runs_while_rows_are_computed(name):
    # Holding the lock for all the work, the module would leave the second
    # thread waiting from start to end; it waits some milliseconds at most,
    # between runs of rows and while the results are handed over.  The work
    # is made to last long enough that the machine's own pauses are small
    # beside it.
    make, call, least = WORK[name]
    n = 20000
    for _ in range(6):
        args = make(n)
        pause, took = longest_pause(lambda: call(args))
        if took > least:
            break
        n = int(n * min(50.0, max(2.0, 1.6 * least / took)))
    assert took > least
    assert pause < took / 2, f"the other thread waited {pause:.3f} s of {took:.3f} s"


def test_the_same_figures_from_any_number_of_threads():
    one = velnor.sweep(0.3, 3e5, 50001, threads=1)
    for threads in (2, 7, None):
        many = velnor.sweep(0.3, 3e5, 50001, threads=threads)
        assert all(np.array_equal(one[k], many[k]) and one[k].dtype == many[k].dtype for k in one)
    words = velnor.table([str(d) for d in one["diameter_m"]], threads=5)
    assert all(np.array_equal(one[k], words[k]) for k in one)


def test_the_first_refusal_is_found_among_threads():
    # The rows are shared out in even, contiguous parts: a refusal where
    # each part but the first begins is found at once, the one at the end
    # of the first part last of all, and it is the one to report.
    n = 60000
    for threads in (1, 2, 3, 4, 16):
        first = n // threads - 1 if threads > 1 else n // 2
        words = ["7000"] * n
        values = np.full(n, 7000.0)
        for i in [first] + [k * n // threads for k in range(1, threads)]:
            words[i] = "x"
            values[i] = -1.0
        with pytest.raises(ValueError, match=rf'^diameters\[{first}\]: "x" '):
            velnor.table(words, threads=threads)
        with pytest.raises(ValueError, match=rf'^diameters\[{first}\]: "-1" '):
            velnor.table(values, threads=threads)


@pytest.mark.parametrize("threads", [0, -2, 1025])
def test_threads_are_minus_one_or_a_whole_number_from_one(threads):
    with pytest.raises(ValueError, match=f"^threads: not -1 \\(every processor\\) or a whole number from 1 to 1024: "
                                         f"{threads}$"):
        velnor.sweep(1, 10, 3, threads=threads)


def workers_seen(call):
    """The most threads of the module's own seen at once while call() runs
    in a thread of ours: the process's threads in /proc but those there
    before (some may end meanwhile) and the one running call (which
    computes a share itself)."""
    before = set(os.listdir("/proc/self/task"))
    running = threading.Thread(target=call)
    running.start()
    ours = before | {str(running.native_id)}
    most = 0
    while running.is_alive():
        most = max(most, len(set(os.listdir("/proc/self/task")) - ours))
    running.join()
    return most


def test_threads_minus_one_and_none_are_a_thread_for_each_processor():
    # Some runs of rows, each shared out among all the workers asked for
    # (a thread of the run before may still be counted as it ends; on a
    # busy machine a run's first worker may be done before its last
    # starts, so that the most seen in a few short sweeps counts: short,
    # as a build with coverage counters or sanitizers is several times
    # slower).
    processors = len(os.sched_getaffinity(0))
    for threads, want in ((-1, processors), (None, processors), (3, 3)):
        seen = 0
        for _ in range(8):
            seen = max(seen, workers_seen(lambda: velnor.sweep(1, 1e5, 5000 * want, ["mass_kg"], threads=threads)))
            if seen >= want - 1:
                break
        assert seen >= want - 1, f"threads={threads}: {seen + 1} workers, not {want}"
    assert workers_seen(lambda: velnor.sweep(1, 1e5, 5000, ["mass_kg"], threads=1)) == 0


def test_no_more_workers_than_a_table_has_shares():
    # A worker costs its record and its row source: a table of one row
    # asked for 1024 threads is computed by one, as fast as with threads=1.
    def seconds(threads):
        start = time.perf_counter()
        for _ in range(2000):
            velnor.table([7000], ["mass_kg"], threads=threads)
        return time.perf_counter() - start
    one = min(seconds(1) for _ in range(3))
    many = min(seconds(1024) for _ in range(3))
    assert many < 5 * one + 0.05, f"threads=1024: {many:.3f} s, threads=1: {one:.3f} s"


def test_run_table_from_many_threads_at_once():
    # Each run must see its own arguments and input whole, however many
    # threads run velnor-table at once: no state of one run may leak into
    # another.
    cases = [["--columns=diameter_m,diameter_km", str(d)] for d in range(100, 116)]
    cases += [["--format=tsv", "--columns=mass_kg", "--from=1", "--to=9", f"--steps={k}"] for k in range(1, 17)]
    cases += [["--bogus", f"--steps={k}"] for k in range(1, 17)]
    want = {tuple(args): velnor.run_table(args) for args in cases}
    failures = []

    def run(k):
        for _ in range(300):
            args = cases[k]
            if velnor.run_table(args) != want[tuple(args)]:
                failures.append(args)

    threads = [threading.Thread(target=run, args=(k,)) for k in range(len(cases))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not failures


# A long table, from a sweep, a list and an array (each its own loop of
# runs of rows), made to last some seconds at the rate a first short one
# ran; Ctrl-C (SIGINT) soon after it starts.
LONG = {
    "sweep": ("n = {n}", "velnor.sweep(1, 10, n, columns=['diameter_m'], threads=1)"),
    "list": ("given = ['7000'] * {n}", "velnor.table(given, ['diameter_m'], threads=1)"),
    "array": ("given = numpy.geomspace(10, 1e6, {n})", "velnor.table(given, ['diameter_m'], threads=1)"),
}


@pytest.mark.parametrize("name", LONG)
@pytest.mark.timeout(120)
def test_ctrl_c_stops_a_long_table_long_before_its_end(name):
    # Between two runs of rows the module looks for Ctrl-C: the call stops
    # within a run, a few milliseconds, where without the look it would
    # run to its end and only then raise.  So the time from Ctrl-C to its
    # end is held against the time the call had still to run.
    make, call = LONG[name]
    script = f"""
import signal, time, numpy, velnor
signal.signal(signal.SIGINT, signal.default_int_handler)  # a shell may have started the tests ignoring it
{make.format(n=200000)}
start = time.monotonic()
{call}
rate = 200000 / (time.monotonic() - start)
n = int(min(3 * rate, 3 * 10**7))
{make.format(n="n")}
print(n / rate, flush=True)
start = time.monotonic()
try:
    {call}
    print("finished", time.monotonic(), flush=True)
except KeyboardInterrupt:
    print("interrupted", time.monotonic(), flush=True)
"""
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True, env=os.environ)
    whole = float(child.stdout.readline())
    wait = 0.2
    time.sleep(wait)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    out, _ = child.communicate(timeout=100)
    said, when = out.split()
    left = whole - wait
    assert said == "interrupted" and float(when) - sent < left / 4, \
        f"{said} {float(when) - sent:.3f} s after Ctrl-C, {left:.3f} s before the end of the call"


# Runs of velnor-table and velnor: a sweep of some seconds, and a session
# as long as its bounds allow, some 0.2 s of the cheapest cycles (four
# bytes of input each), which Ctrl-C stops at its start.
RUNS = {
    "run_table": ("args = ['--columns=mass_kg', '--from=10', '--to=1e6', '--steps=2500000']",
                  "velnor.run_table(args)", 0.3),
    "session": ("words = '7 1 ' * 19000", "velnor.session(words)", 0.02),
}


@pytest.mark.parametrize("name", RUNS)
def test_ctrl_c_stops_a_run_within_100_ms(name):
    make, call, wait = RUNS[name]
    script = f"""
import time, velnor
{make}
print('started', flush=True)
try:
    {call}
    print('finished', time.monotonic(), flush=True)
except KeyboardInterrupt:
    print('interrupted', time.monotonic(), flush=True)
"""
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True, env=os.environ)
    assert child.stdout.readline() == "started\n"
    time.sleep(wait)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    out, _ = child.communicate(timeout=60)
    said, when = out.split()
    assert said == "interrupted" and float(when) - sent < 0.1, f"{said} {float(when) - sent:.3f} s after Ctrl-C"


# A list that changes while table() reads it: by an item's own conversion,
# which empties it, or by another thread, which shrinks it while the rows
# are computed (the lock is released between runs of rows).  Neither may
# crash the interpreter: the rows are those of the list as it was given.
# Each runs in a process of its own, so that a crash fails the test alone.
CHANGES = {
    "an item's conversion": """
class Emptying:
    def __float__(self):
        given.clear()
        return 7000.0
numbers.Real.register(Emptying)
given = [Emptying()] + ["7000"] * 50000
""",
    "another thread": """
class Starting:
    def __float__(self):
        shrinking.start()
        return 7000.0
numbers.Real.register(Starting)
def shrink():
    while given:
        del given[-1000:]
shrinking = threading.Thread(target=shrink)
given = [Starting()] + [7000.0] * 2000000
""",
}


@pytest.mark.parametrize("change", CHANGES)
def test_a_list_changed_while_its_rows_are_computed(change):
    script = f"""
import numbers, threading, velnor
{CHANGES[change]}
n = len(given)
t = velnor.table(given, ["diameter_m", "mass_kg"], threads=1)
assert t["diameter_m"].size == n and set(t["diameter_m"].tolist()) == {{7000.0}}, t["diameter_m"]
assert set(t["mass_kg"].tolist()) == {{velnor.evaluate(7000)["mass_kg"]}}
print("whole", n)
"""
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ, timeout=60)
    assert run.returncode == 0, f"status {run.returncode}: {run.stderr[-2000:]}"
    assert run.stdout.startswith("whole ")


@pytest.mark.parametrize("threads", [1, 3])
def test_a_refusal_past_the_first_run_of_rows_names_its_own_index_and_word(threads):
    # Each word its own, so that a refusal said with another word or index
    # than its own shows; in the first run of rows and the next ones, and
    # in the last, shorter than the others.
    words = [f"{7000 + i}" for i in range(60000)]
    for at in (8191, 8192, 20000, 45678, 59990, 59999):
        given = list(words)
        given[at] = f"x{at}"
        with pytest.raises(ValueError, match=rf'^diameters\[{at}\]: "x{at}" '):
            velnor.table(given, ["diameter_m"], threads=threads)
        values = np.array(words, dtype=np.float64)
        values[at] = -at
        with pytest.raises(ValueError, match=rf'^diameters\[{at}\]: "-{at}" '):
            velnor.table(values, ["diameter_m"], threads=threads)


def test_a_refusal_in_a_short_last_run_quotes_its_own_word():
    # A last run of a few rows after a whole one, the refusal among them.
    for before in (8197, 8192 * 3 + 5):
        given = ["7000"] * before + ["abc"] + ["7000"] * 4
        with pytest.raises(ValueError, match=rf'^diameters\[{before}\]: "abc" '):
            velnor.table(given, ["diameter_m"], threads=1)


# Work that a daemon thread does over and over while the interpreter ends:
# each of the module's calls that gives up the lock, and numpy's own
# GIL-free work, whose end is the one to match.
DAEMON_WORK = {
    "table": "velnor.table(words, ['mass_kg'], threads=1)",
    "frame": "velnor.frame(values, ['mass_kg'], threads=1)",
    "sweep": "velnor.sweep(10, 1e6, 300000, ['mass_kg'], threads=1)",
    "evaluate": "velnor.evaluate(values, ['mass_kg'], threads=1)",
    "evaluate one": "velnor.evaluate(7000.0)",
    "session": "velnor.session('7000 1 ' * 200 + '0')",
    "run_table": "velnor.run_table(['--from=10', '--to=1e6', '--steps=100000', '--columns=mass_kg'])",
    "numpy": "numpy.dot(square, square)",
}
DAEMON = """
import signal, sys, threading, time, numpy, velnor
signal.signal(signal.SIGINT, signal.default_int_handler)  # a shell may have started the tests ignoring it
words, values, square = ["7000"] * 300000, numpy.geomspace(10, 1e6, 300000), numpy.ones((400, 400))
def work():
    while True:
        {work}
threading.Thread(target=work, daemon=True).start()
time.sleep(0.3)
if sys.argv[1] == "interrupted":
    print("waiting", flush=True)
    # In short sleeps: a signal another thread takes does not end a sleep
    # of the main thread, which sees it only when it wakes.
    while True:
        time.sleep(0.05)
"""


def daemon_at_exit(work, ending):
    """A process whose main thread ends, or is stopped by Ctrl-C, while a
    daemon thread does work: its exit status and standard error."""
    child = subprocess.Popen([sys.executable, "-c", DAEMON.format(work=work), ending], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=os.environ)
    if ending == "interrupted":
        assert child.stdout.readline() == "waiting\n"
        child.send_signal(signal.SIGINT)
    _, err = child.communicate(timeout=60)
    return child.returncode, err


@pytest.mark.timeout(240)
@pytest.mark.parametrize("ending", ["returned", "interrupted"])
def test_a_daemon_thread_inside_the_module_at_exit_ends_as_numpys_does(ending):
    # CPython ends a thread that takes the lock back while it finalizes;
    # the module's threads wait instead, so that the process ends as it
    # does with numpy at work: status 0, or by the interrupt, and no abort.
    runs = [(name, work) for name, work in DAEMON_WORK.items() for _ in range(3)]
    results = {}
    for k in range(0, len(runs), 8):
        batch = runs[k:k + 8]
        with __import__("concurrent.futures").futures.ThreadPoolExecutor(len(batch)) as pool:
            ended = list(pool.map(lambda run: daemon_at_exit(run[1], ending), batch))
        for (name, _), result in zip(batch, ended):
            results.setdefault(name, []).append(result)
    numpy_status = {status for status, _ in results.pop("numpy")}
    assert len(numpy_status) == 1
    for name, ends in results.items():
        for status, err in ends:
            assert "terminate called" not in err and status in numpy_status, f"{name}: status {status}\n{err[-1000:]}"


def test_a_refusal_quotes_the_number_its_row_was_judged_by():
    # Another thread changes a refused element to a diameter velnor takes,
    # over and over, while the rows are computed with the lock released:
    # a refusal must say the number its row was refused for, not the one
    # found there once the rows have stopped.
    values = np.full(200000, 7000.0)
    at = 150000
    values[at] = -1.0
    done = threading.Event()

    def flip():
        # The lock is handed over where the loop goes round, with 7000 there.
        while not done.is_set():
            values[at] = -1.0
            values[at] = 7000.0

    flipping = threading.Thread(target=flip)
    flipping.start()
    said = []
    try:
        for _ in range(200):
            try:
                velnor.table(values, ["diameter_m"], threads=1)
            except ValueError as e:
                said.append(str(e))
            if len(said) >= 20:
                break
    finally:
        done.set()
        flipping.join()
    assert said and {s.split(" is ")[0] for s in said} == {f'diameters[{at}]: "-1"'}, set(said)


def test_a_table_made_at_exit_by_the_thread_that_ends_is_whole():
    # A function atexit runs after the module's own, in the thread that
    # ends the interpreter: that one goes on computing.
    script = """
import atexit
atexit.register(lambda: print(velnor.table(["7000"] * 50000, ["mass_kg"], threads=2)["mass_kg"].size, flush=True))
import velnor
"""
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, env=os.environ, timeout=60)
    assert (run.returncode, run.stdout) == (0, "50000\n"), run.stderr[-2000:]
