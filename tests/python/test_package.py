"""The package as a reader meets it: its version, its type stubs against
the functions themselves, the examples of its docstrings, and what help()
and the README's From Python say, within 80 columns."""
import importlib.util
import os
import pydoc
import re
import subprocess
import sys
import time

import pytest

import velnor
from conftest import SOURCE, native_table

PACKAGE = os.path.dirname(velnor.__file__)
TOP = os.path.dirname(PACKAGE)
TYPED = os.path.join(SOURCE, "tests", "python", "typed")


def test_the_version_is_velnor_tables():
    # As Python spells it: velnor-table's 1.2~dev, between releases, is 1.2.dev0.
    said = native_table(["--version"]).stdout.decode()
    assert said.startswith("velnor-table ") and said.endswith("\n"), said
    native = said[len("velnor-table "):-1]
    assert velnor.__version__ == (native[:-len("~dev")] + ".dev0" if native.endswith("~dev") else native), said


def run(*args, **env):
    """python3 with args, in the module's environment (and env's)."""
    return subprocess.run([sys.executable, *args], capture_output=True, text=True, env={**os.environ, **env},
                          check=False)


def test_the_stubs_are_the_module_both_ways():
    assert os.path.isfile(os.path.join(PACKAGE, "py.typed"))
    assert importlib.util.find_spec("mypy") is not None, "no mypy (Debian's python3-mypy)"
    stubtest = run("-m", "mypy.stubtest", "--mypy-config-file", os.devnull, "velnor", MYPYPATH=TOP)
    assert stubtest.returncode == 0, stubtest.stdout + stubtest.stderr


def mypy(path):
    """mypy --strict on a file, against the package's stubs: its findings."""
    r = run("-m", "mypy", "--strict", "--no-incremental", "--cache-dir", os.devnull, "--config-file", os.devnull,
            "--no-error-summary", "--hide-error-context", path, MYPYPATH=TOP)
    return r.returncode, [line for line in r.stdout.splitlines() if ": error: " in line]


def test_typed_calls_that_work_pass_mypy_strict_and_run():
    status, errors = mypy(os.path.join(TYPED, "good.py"))
    assert (status, errors) == (0, [])
    ran = run(os.path.join(TYPED, "good.py"))
    assert ran.returncode == 0, ran.stderr


def test_typed_calls_that_fail_fail_mypy_strict_each_on_its_line():
    path = os.path.join(TYPED, "bad.py")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    wrong = [n for n, line in enumerate(lines, 1) if "# wrong" in line]
    status, errors = mypy(path)
    assert status == 1
    assert sorted({int(e.split(":")[1]) for e in errors}) == wrong, "\n".join(errors)
    # And each call said wrong fails when it runs.
    for n in (n for n in wrong if "# wrong:" in lines[n - 1]):
        call = lines[n - 1].split("  # wrong:")[0]
        ran = run("-c", f"import velnor\n{call}")
        last = ran.stderr.splitlines()[-1] if ran.stderr else ""
        assert ran.returncode == 1 and re.match(r"(TypeError|ValueError)", last), (call, ran.stderr)


def test_the_examples_in_the_docstrings_run_as_doctests():
    # As a reader runs them: pytest --doctest-modules on the package as
    # installed, each example as written (its own imports), every
    # function's docstring found through the package.
    r = run("-m", "pytest", "-q", "-p", "no:cacheprovider", "--doctest-modules", PACKAGE, "-o", "addopts=",
            PYTHONDONTWRITEBYTECODE="1")
    assert r.returncode == 0, r.stdout[-3000:]
    passed = re.search(r"(\d+) passed", r.stdout)
    documented = [name for name in velnor.__all__ if ">>>" in (getattr(velnor, name).__doc__ or "")]
    assert sorted(documented) == sorted(velnor.__all__)
    assert passed and int(passed.group(1)) == 1 + len(documented), r.stdout[-500:]


@pytest.mark.parametrize("test", ["test_asleep", "test_asleep_holding_the_lock"])
def test_a_test_that_hangs_fails_at_its_time_limit_naming_itself(test):
    # The lock released, a thread of conftest.py's sees the limit; the lock
    # held, faulthandler's thread does, ten seconds later.
    start = time.monotonic()
    r = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", "--capture=sys",
                        f"{os.path.join(SOURCE, 'tests', 'python', 'hang.py')}::{test}"], capture_output=True, text=True,
                       env=dict(os.environ, VELNOR_TIMEOUT_SCALE="1"), timeout=40, check=False)
    took = time.monotonic() - start
    assert r.returncode != 0 and took < 25, (r.returncode, took)
    assert test in r.stderr, r.stderr[-2000:]
    if test == "test_asleep":
        assert f"hang.py::{test}: still running after 1 s (its time limit)" in r.stderr and took < 10


def test_help_tells_the_rest():
    text = pydoc.render_doc(velnor, renderer=pydoc.plaintext)
    # Every function with its signature, as velnor's own; every column with
    # its unit; the bounds.
    for signature in ("columns()", "evaluate(diameter, /, *, strict=True)",
                      "table(diameters, columns=None, *, strict=True, errors='raise', threads=None)",
                      "frame(diameters, columns=None, *, strict=True, errors='raise', threads=None)",
                      "sweep(start, stop, steps, columns=None, *, threads=None)", "session(input, /)",
                      "run_table(args, input='')", "samples()"):
        assert signature + "\n" in text, signature
    assert "PyCapsule" not in text
    for column in velnor.columns():
        assert f"{column.name} ({column.unit}): " in text, column.name
    assert "64 MiB" in text and "GIL" in text and velnor.__version__ in text
    assert velnor.table.__module__ == "velnor"
    # Read at 80 columns: no line wider, the functions' texts included, but
    # the path of the package (FILE), as long as the folder it is in.
    where = os.path.dirname(velnor.__file__)
    wide = [line for line in text.splitlines() if len(line) > 80 and where not in line]
    assert not wide, "\n".join(wide)


def test_the_readmes_from_python_reads_at_80_columns():
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    section = readme.split("\n## From Python\n", 1)[1].split("\n## ", 1)[0]
    assert "velnor.frame(" in section and "pip install" in section
    wide = [line for line in section.splitlines() if len(line) > 80]
    assert not wide, "\n".join(wide)
