"""The extension of the package velnor for pip (see pyproject.toml): built
by the project's own CMake, as `cmake --build` builds it, in a folder
under build-pip/, and copied where setuptools packs the package.

The build is a Release build for the python3 running pip, with the
project's flags (and the compiler and flags of the environment, CXX,
CXXFLAGS and CPPFLAGS, as configure reads them), without the tests;
VELNOR_JOBS sets its parallel jobs (default: every processor).  The
extension goes into the wheel as into the Debian package: stripped, without
.comment.  The wheel is the same bytes under any umask and at any time: its
files' modes are set, and its time stamps are SOURCE_DATE_EPOCH, or when
that is not set the last commit's time in a git checkout, or else the
newest version's day in NEWS.md, as the packages have them."""
import calendar
import glob
import os
import re
import shutil
import subprocess
import sys
import time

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
        # As cpack strips it for python3-velnor (packaging/no_comment.cmake).
        subprocess.run(["strip", "--strip-unneeded", "--remove-section=.comment", target], check=True)
        os.chmod(target, 0o755)


def source_date_epoch():
    """SOURCE_DATE_EPOCH, or the last commit's time at the top of a git
    checkout, or the midnight of NEWS.md's newest day (the day after the
    release before, between releases), as packaging/source_date.cmake."""
    if "SOURCE_DATE_EPOCH" in os.environ:
        return os.environ["SOURCE_DATE_EPOCH"]
    try:
        top = subprocess.run(["git", "-C", SOURCE, "rev-parse", "--show-toplevel"], capture_output=True, text=True)
        if top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(SOURCE):
            return subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"], capture_output=True, text=True,
                                  check=True).stdout.strip()
    except OSError:
        pass
    with open(os.path.join(SOURCE, "NEWS.md"), encoding="utf-8") as f:
        days = re.findall(r"^## \S+ \((\d{4}-\d\d-\d\d|unreleased)\)$", f.read(), re.M)
    dated = [d for d in days if d != "unreleased"]
    day = calendar.timegm(time.strptime(dated[0], "%Y-%m-%d")) if dated else 0
    return str(day + (86400 if days and days[0] == "unreleased" else 0))


class OneTarball(sdist):
    """No sdist: velnor's sources are one tarball, the release's, which pip
    builds a wheel from; an sdist would be another file of its name."""

    def run(self):
        sys.exit(f"setup.py: velnor makes no sdist: its sources are the release tarball velnor-{velnor_version()}.tar.gz "
                 "(bash tools/release.sh), from which pip builds a wheel as from this folder")


# The same wheel under any umask, at any time.
os.umask(0o022)
os.environ["SOURCE_DATE_EPOCH"] = source_date_epoch()
os.makedirs(BUILD, exist_ok=True)
setup(version=version(), ext_modules=[Extension("velnor._velnor", sources=[])],
      cmdclass={"build_ext": CMakeBuild, "sdist": OneTarball},
      options={"build": {"build_base": BUILD}, "egg_info": {"egg_base": BUILD}})
