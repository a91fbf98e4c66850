"""What the module's tests share: the native programs of the same build,
run as a script would run them, to hold the module's figures and texts
against.  CTest names them in the environment: VELNOR, VELNOR_TABLE, and
VELNOR_SOURCE, the source tree."""
import os
import subprocess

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
