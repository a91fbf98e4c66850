#!/usr/bin/env python3
"""pip's way to the module, offline, as the README gives it: in a fresh
virtual environment (with the system's site packages, where Debian's
setuptools, wheel and numpy are), `python -m pip install
--no-build-isolation --no-index SOURCES` builds the module through the
project's CMake and installs it with its .dist-info.  Fails unless the
extension is the build folder's byte for byte once stripped as the
packages strip it (the same flags, the same bits), importlib.metadata gives
CMakeLists.txt's version and the metadata the build folder carries, the
figures are the build's, `pip wheel` makes the same package as a wheel,
with velnor's and pybind11's licences and the README as its description,
the same bytes under umask 077, and `pip uninstall` leaves nothing behind.

    pip_install.py SOURCES BUILD_PYTHON VERSION

Nothing is written into SOURCES: the pip build's folders are in a scratch
folder (VELNOR_PIP_BUILD)."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

FIGURES = """
import importlib.metadata, sys, velnor
print(velnor.__file__)
print(importlib.metadata.version("velnor"), sorted(importlib.metadata.requires("velnor")))
print(importlib.metadata.metadata("velnor")["Summary"], importlib.metadata.metadata("velnor")["Requires-Python"])
for d in ("40000", "7 km", 380000.0, "0.3"):
    print(sorted(velnor.evaluate(d).items()))
"""


def run(*args, **kwargs):
    """A command that must succeed; its standard output."""
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.exit(f"pip_install.py: {' '.join(args)} failed ({done.returncode}):\n{done.stdout[-3000:]}\n"
                 f"{done.stderr[-3000:]}")
    return done.stdout


def main():
    sources, build_python, version = sys.argv[1:]
    built = glob.glob(os.path.join(build_python, "velnor", "_velnor*.so"))
    assert len(built) == 1, built
    scratch = tempfile.mkdtemp(prefix="velnor-pip-")
    try:
        venv = os.path.join(scratch, "venv")
        run(sys.executable, "-m", "venv", "--system-site-packages", venv)
        python = os.path.join(venv, "bin", "python")
        env = dict(os.environ, VELNOR_PIP_BUILD=os.path.join(scratch, "build"), PIP_DISABLE_PIP_VERSION_CHECK="1")
        env.pop("PYTHONPATH", None)
        offline = ["--no-build-isolation", "--no-index"]
        run(python, "-m", "pip", "install", *offline, sources, env=env, cwd=scratch)

        site = run(python, "-c", "import sysconfig; print(sysconfig.get_path('platlib'))", env=env).strip()
        installed = os.path.join(site, "velnor", os.path.basename(built[0]))
        # The build's extension stripped as the packages strip it.
        stripped = os.path.join(scratch, "stripped.so")
        run("strip", "--strip-unneeded", "--remove-section=.comment", "-o", stripped, built[0])
        with open(installed, "rb") as a, open(stripped, "rb") as b:
            assert a.read() == b.read(), f"{installed} is not {built[0]} stripped, byte for byte"
        for name in ("__init__.py", "__init__.pyi", "py.typed"):
            with open(os.path.join(site, "velnor", name), "rb") as a, \
                    open(os.path.join(sources, "python", "velnor", name), "rb") as b:
                assert a.read() == b.read(), name
        assert os.path.isfile(os.path.join(site, f"velnor-{version}.dist-info", "METADATA"))

        # The installed module's metadata and figures are the build
        # folder's (whose .dist-info CMake writes).
        pip_said = run(python, "-P", "-c", FIGURES, env=env, cwd=scratch).splitlines()
        build_said = run(sys.executable, "-P", "-c", FIGURES, env=dict(env, PYTHONPATH=build_python),
                         cwd=scratch).splitlines()
        assert pip_said[0].startswith(site), pip_said[0]
        assert pip_said[1].startswith(f"{version} "), pip_said[1]
        assert pip_said[1:] == build_said[1:], (pip_said[1:3], build_said[1:3])

        listed = run(python, "-m", "pip", "list", "--format=freeze", env=env)
        assert f"velnor=={version}" in listed.split(), listed

        # A wheel of the same.
        wheels = os.path.join(scratch, "wheels")
        run(python, "-m", "pip", "wheel", *offline, "--no-deps", "-w", wheels, sources, env=env, cwd=scratch)
        made = os.listdir(wheels)
        assert len(made) == 1 and made[0].startswith(f"velnor-{version}-cp3") and made[0].endswith(".whl"), made
        with zipfile.ZipFile(os.path.join(wheels, made[0])) as wheel:
            names = sorted(n for n in wheel.namelist() if not n.startswith(f"velnor-{version}.dist-info/"))
            assert names == sorted(f"velnor/{n}" for n in ("__init__.py", "__init__.pyi", "py.typed",
                                                            os.path.basename(built[0]))), names
            # The extension as installed, the licences of velnor and of
            # pybind11, the README as the description.
            with open(stripped, "rb") as b:
                assert wheel.read(f"velnor/{os.path.basename(built[0])}") == b.read()
            info = f"velnor-{version}.dist-info/"
            assert {info + "LICENSE", info + "LICENSE.pybind11"} <= set(wheel.namelist()), wheel.namelist()
            metadata = wheel.read(info + "METADATA").decode()
            assert "Description-Content-Type: text/markdown" in metadata and "\n# velnor\n" in metadata, metadata[:800]
        # The same bytes under another umask, at another time.
        again = os.path.join(scratch, "again")
        run("sh", "-c", 'umask 077 && exec "$@"', "sh", python, "-m", "pip", "wheel", *offline, "--no-deps", "-w", again,
            sources, env=env, cwd=scratch)
        with open(os.path.join(wheels, made[0]), "rb") as a, open(os.path.join(again, made[0]), "rb") as b:
            assert a.read() == b.read(), "the wheel made under umask 077 is another"

        run(python, "-m", "pip", "uninstall", "-y", "velnor", env=env)
        left = [p for p in os.listdir(site) if p.startswith("velnor")]
        assert not left, left
        print(f"pip built velnor {version} from {sources} into a fresh venv, the build's bits; a wheel of the same; "
              "uninstalled whole")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
