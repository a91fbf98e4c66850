"""What the module's tests share: the native programs of the same build,
run as a script would run them, to hold the module's figures and texts
against.  CTest names them in the environment: VELNOR, VELNOR_TABLE, and
VELNOR_SOURCE, the source tree."""
import faulthandler
import os
import subprocess
import sys
import threading

import pytest

VELNOR = os.environ.get("VELNOR", "")
VELNOR_TABLE = os.environ.get("VELNOR_TABLE", "")
SOURCE = os.environ.get("VELNOR_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))


def native_table(args, stdin=b""):
    """velnor-table run by its bare name, as the module names it."""
    if not VELNOR_TABLE:
        pytest.skip("VELNOR_TABLE does not name velnor-table")
    return subprocess.run(["velnor-table", *args], executable=VELNOR_TABLE, input=stdin, capture_output=True,
                          check=False)


def native_session(stdin, directory):
    """velnor in a folder of its own: the bytes of its velnor.txt, and its status."""
    if not VELNOR:
        pytest.skip("VELNOR does not name velnor")
    r = subprocess.run([VELNOR], input=stdin, cwd=directory, stdout=subprocess.DEVNULL, check=False)
    with open(os.path.join(directory, "velnor.txt"), "rb") as f:
        return f.read(), r.returncode


def sweep_session():
    """tools/sweep.sh's long session: a sweep over fifty decades, odd words
    and every menu path."""
    return subprocess.run(["bash", os.path.join(SOURCE, "tools", "sweep.sh"), "--input"], capture_output=True,
                          check=True).stdout


# Each test's own time limit, so that a test that hangs fails at once and
# names itself, rather than the whole module at ctest's limit: 60 seconds,
# or what @pytest.mark.timeout(SECONDS) gives, times VELNOR_TIMEOUT_SCALE
# (the sanitizers' builds run slower).  At the limit a thread of ours
# prints the test's name and every thread's stack and ends the process;
# should the lock be held all the while, so that no Python thread runs,
# faulthandler's own thread, which needs no lock, does the same a little
# later.  Both write to the process's standard error, which pytest leaves
# alone with --capture=sys, as CTest runs it.
DEFAULT_TIMEOUT = 60
TIMEOUT_SCALE = float(os.environ.get("VELNOR_TIMEOUT_SCALE", "1"))


def pytest_configure(config):
    config.addinivalue_line("markers", "timeout(seconds): the test's own time limit")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_protocol(item, nextitem):
    marker = item.get_closest_marker("timeout")
    seconds = (marker.args[0] if marker else DEFAULT_TIMEOUT) * TIMEOUT_SCALE

    def expired():
        err = sys.__stderr__
        err.write(f"\n{item.nodeid}: still running after {seconds:g} s (its time limit); every thread's stack:\n")
        err.flush()
        faulthandler.dump_traceback(file=err, all_threads=True)
        os._exit(1)

    timer = threading.Timer(seconds, expired)
    timer.daemon = True
    timer.start()
    faulthandler.dump_traceback_later(seconds + 10, exit=True, file=sys.__stderr__)
    try:
        yield
    finally:
        faulthandler.cancel_dump_traceback_later()
        timer.cancel()
