"""The extension of the package velnor for pip (see pyproject.toml): built
by the project's own CMake, as `cmake --build` builds it, in a folder
under build-pip/, and copied where setuptools packs the package.

The build is a Release build for the python3 running pip, with the
project's flags (and the compiler and flags of the environment, CXX,
CXXFLAGS and CPPFLAGS, as configure reads them), without the tests;
VELNOR_JOBS sets its parallel jobs (default: every processor)."""
import glob
import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.sdist import sdist

SOURCE = os.path.dirname(os.path.abspath(__file__))
# setuptools' folders and CMake's, out of the way of a CMake build folder
# named build (VELNOR_PIP_BUILD names another place).
BUILD = os.path.abspath(os.environ.get("VELNOR_PIP_BUILD", os.path.join(SOURCE, "build-pip")))


def velnor_version():
    """CMakeLists.txt's version, the one place it is written: 1.2, or
    between releases 1.2~dev."""
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"^set\(VELNOR_VERSION ([0-9.]+(~dev)?)\)$", f.read(), re.M)
    if not found:
        sys.exit("setup.py: no set(VELNOR_VERSION ...) in CMakeLists.txt")
    return found.group(1)


def version():
    """The version as Python spells it: 1.2~dev is 1.2.dev0."""
    return re.sub(r"~dev$", ".dev0", velnor_version())


class CMakeBuild(build_ext):
    """The extension built by CMake rather than by setuptools' compiler."""

    def build_extension(self, ext):
        cmake = shutil.which("cmake")
        if cmake is None:
            sys.exit("setup.py: velnor is built with CMake (3.20 or later), which is not installed")
        build = os.path.join(BUILD, "cmake")
        jobs = os.environ.get("VELNOR_JOBS", str(len(os.sched_getaffinity(0))))
        subprocess.run([cmake, "-S", SOURCE, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DVELNOR_TESTS=OFF",
                        "-DVELNOR_PYTHON=ON", f"-DVELNOR_PYTHON_EXECUTABLE={sys.executable}"], check=True)
        subprocess.run([cmake, "--build", build, "--target", "velnor_python", "-j", jobs], check=True)
        built = glob.glob(os.path.join(build, "python", "velnor", "_velnor*.so"))
        if len(built) != 1:
            sys.exit(f"setup.py: CMake did not build the module ({built}): are python3-dev, pybind11-dev and numpy "
                     "installed for this python?")
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(built[0], target)


class OneTarball(sdist):
    """No sdist: velnor's sources are one tarball, the release's, which pip
    builds a wheel from; an sdist would be another file of its name."""

    def run(self):
        sys.exit(f"setup.py: velnor makes no sdist: its sources are the release tarball velnor-{velnor_version()}.tar.gz "
                 "(bash tools/release.sh), from which pip builds a wheel as from this folder")


os.makedirs(BUILD, exist_ok=True)
setup(version=version(), ext_modules=[Extension("velnor._velnor", sources=[])],
      cmdclass={"build_ext": CMakeBuild, "sdist": OneTarball},
      options={"build": {"build_base": BUILD}, "egg_info": {"egg_base": BUILD}})
