#!/usr/bin/env python3
"""pip's way to the module, offline, as the README gives it, its commands
run as written (in a scratch HOME, where ~/velnor-venv goes): in a fresh
virtual environment (with the system's site packages, where Debian's
setuptools, wheel and numpy are), `python -m pip install
--no-build-isolation --no-index .` in the sources builds the module
through the project's CMake and installs it with its .dist-info.  Fails
unless the extension is the build folder's byte for byte once stripped
as the packages strip it (the same flags, the same bits), the type stubs
the build's, importlib.metadata gives CMakeLists.txt's version and the
metadata the build folder carries, the figures are the build's, the
README's `pip wheel` makes the same package as a wheel, with velnor's and
pybind11's licences and the README as its description, the same bytes
under umask 077, an editable install is refused and leaves the sources as
they were, and `pip uninstall` leaves nothing behind.

    pip_install.py SOURCES BUILD_PYTHON VERSION

Nothing is written into SOURCES: the pip build's folders are in a scratch
folder (VELNOR_PIP_BUILD)."""
import glob
import os
import re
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


def readme_commands(sources):
    """The README's From Python: its block of pip's commands, and its
    command for a wheel, each as written."""
    with open(os.path.join(sources, "README.md"), encoding="utf-8") as f:
        section = f.read().split("\n## From Python\n", 1)[1].split("\n## ", 1)[0]
    blocks = re.findall(r"```sh\n(.*?)```", section, re.S)
    assert len(blocks) == 1 and "pip install" in blocks[0], blocks
    wheel = re.findall(r"`(~/velnor-venv/bin/python -m pip wheel [^`]*)`", section)
    assert len(wheel) == 1, wheel
    return blocks[0], " ".join(wheel[0].split())


def tree(sources):
    """The sources' files, but the build folders (which git ignores)."""
    found = set()
    for top, folders, files in os.walk(sources):
        folders[:] = [d for d in folders if not (top == sources and (d.startswith("build") or d == ".git"))]
        found.update(os.path.relpath(os.path.join(top, name), sources) for name in files)
    return found


def main():
    sources, build_python, version = sys.argv[1:]
    built = glob.glob(os.path.join(build_python, "velnor", "_velnor*.so"))
    assert len(built) == 1, built
    scratch = tempfile.mkdtemp(prefix="velnor-pip-")
    try:
        env = dict(os.environ, HOME=scratch, VELNOR_PIP_BUILD=os.path.join(scratch, "build"),
                   PIP_DISABLE_PIP_VERSION_CHECK="1")
        env.pop("PYTHONPATH", None)
        install, wheel = readme_commands(sources)
        before = tree(sources)
        said = run("bash", "-e", "-c", install, env=env, cwd=sources)
        assert said.strip().endswith(version), said
        python = os.path.join(scratch, "velnor-venv", "bin", "python")

        site = run(python, "-c", "import sysconfig; print(sysconfig.get_path('platlib'))", env=env).strip()
        installed = os.path.join(site, "velnor", os.path.basename(built[0]))
        # The build's extension stripped as the packages strip it.
        stripped = os.path.join(scratch, "stripped.so")
        run("strip", "--strip-unneeded", "--remove-section=.comment", "-o", stripped, built[0])
        with open(installed, "rb") as a, open(stripped, "rb") as b:
            assert a.read() == b.read(), f"{installed} is not {built[0]} stripped, byte for byte"
        for name, origin in (("__init__.py", sources + "/python"), ("py.typed", sources + "/python"),
                             ("__init__.pyi", build_python)):
            with open(os.path.join(site, "velnor", name), "rb") as a, \
                    open(os.path.join(origin, "velnor", name), "rb") as b:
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

        # A wheel of the same, by the README's command.
        run("bash", "-e", "-c", wheel, env=env, cwd=sources)
        wheels = os.path.join(scratch, "wheels")
        made = os.listdir(wheels)
        assert len(made) == 1 and made[0].startswith(f"velnor-{version}-cp3") and made[0].endswith(".whl"), made
        with zipfile.ZipFile(os.path.join(wheels, made[0])) as wheel_file:
            names = sorted(n for n in wheel_file.namelist() if not n.startswith(f"velnor-{version}.dist-info/"))
            assert names == sorted(f"velnor/{n}" for n in ("__init__.py", "__init__.pyi", "py.typed",
                                                            os.path.basename(built[0]))), names
            # The extension as installed, the licences of velnor and of
            # pybind11, the README as the description.
            with open(stripped, "rb") as b:
                assert wheel_file.read(f"velnor/{os.path.basename(built[0])}") == b.read()
            info = f"velnor-{version}.dist-info/"
            assert {info + "LICENSE", info + "LICENSE.pybind11"} <= set(wheel_file.namelist()), wheel_file.namelist()
            metadata = wheel_file.read(info + "METADATA").decode()
            assert "Description-Content-Type: text/markdown" in metadata and "\n# velnor\n" in metadata, metadata[:800]
        # The same bytes under another umask, at another time.
        again = os.path.join(scratch, "again")
        run("sh", "-c", 'umask 077 && exec "$@"', "sh", python, "-m", "pip", "wheel", "--no-build-isolation",
            "--no-index", "--no-deps", "-w", again, sources, env=env, cwd=scratch)
        with open(os.path.join(wheels, made[0]), "rb") as a, open(os.path.join(again, made[0]), "rb") as b:
            assert a.read() == b.read(), "the wheel made under umask 077 is another"

        # An editable install is refused, saying why, and leaves nothing in
        # the sources.
        editable = subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", "-e", "."],
                                  capture_output=True, text=True, env=env, cwd=sources)
        assert editable.returncode != 0 and "velnor makes no editable install" in editable.stdout + editable.stderr, \
            editable.stdout[-2000:] + editable.stderr[-2000:]
        assert tree(sources) == before, sorted(tree(sources) ^ before)

        run(python, "-m", "pip", "uninstall", "-y", "velnor", env=env)
        left = [p for p in os.listdir(site) if p.startswith("velnor")]
        assert not left, left
        assert tree(sources) == before, sorted(tree(sources) ^ before)
        print(f"pip built velnor {version} from {sources} into a fresh venv by the README's commands, the build's "
              "bits; a wheel of the same; no editable install; uninstalled whole")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
