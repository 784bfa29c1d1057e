"""The package's build for pip: the project's own CMake tree builds the
module for the interpreter that runs pip, and the package it lays out in
<build>/python/raf2sif goes into the wheel as it is.

    pip install --no-build-isolation .

Everything the build makes lies under build-pip/ (RAF2SIF_PIP_BUILD), the
CMake tree in build-pip/cmake-<interpreter>. RAF2SIF_CMAKE_BUILD names a tree
configured already for the same interpreter (make's build/, say): the module
is built there instead, without a second compilation of the libraries.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent
BUILD = Path(os.environ.get("RAF2SIF_PIP_BUILD", ROOT / "build-pip")).resolve()


def project_version():
    """The version of project(raf2sif VERSION ...), the programs' --version."""
    text = (ROOT / "CMakeLists.txt").read_text()
    found = re.search(r"project\(\s*raf2sif\s+VERSION\s+([0-9.]+)", text)
    if not found:
        sys.exit("setup.py: no project version in CMakeLists.txt")
    return found.group(1)


def cmake(*args):
    subprocess.run(["cmake", *args], check=True)


def given_tree(tree):
    """The tree RAF2SIF_CMAKE_BUILD names, when it is configured for this interpreter."""
    cache = tree / "CMakeCache.txt"
    if not cache.is_file():
        sys.exit(f"setup.py: RAF2SIF_CMAKE_BUILD={tree} is not a configured CMake tree")
    found = re.search(r"^Python3_EXECUTABLE:\w+=(.*)$", cache.read_text(), re.MULTILINE)
    if not found or os.path.realpath(found.group(1)) != os.path.realpath(sys.executable):
        sys.exit(f"setup.py: {tree} is not configured for {sys.executable}")
    return tree


class CMakeBuild(build_ext):
    """Builds the module with CMake and copies the package next to pure files."""

    def run(self):
        if os.environ.get("RAF2SIF_CMAKE_BUILD"):
            tree = given_tree(Path(os.environ["RAF2SIF_CMAKE_BUILD"]).resolve())
        else:
            tree = BUILD / f"cmake-{sys.implementation.cache_tag}"
            cmake("-S", str(ROOT), "-B", str(tree), "-DCMAKE_BUILD_TYPE=Release", "-DRAF2SIF_TESTS=OFF",
                  "-DRAF2SIF_PYTHON=ON", f"-DPython3_EXECUTABLE={sys.executable}")
        cmake("--build", str(tree), "--target", "_core", "--parallel", str(os.cpu_count() or 2))
        package = tree / "python" / "raf2sif"
        target = Path(self.build_lib) / "raf2sif"
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(package, target, ignore=shutil.ignore_patterns("__pycache__"))


setup(
    version=project_version(),
    # The module stands for the package CMake lays out: the wheel is the
    # interpreter's and the platform's.
    ext_modules=[Extension("raf2sif._core", sources=[])],
    packages=[],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(BUILD)}, "egg_info": {"egg_base": str(BUILD)}},
)
