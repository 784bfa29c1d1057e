"""The package as a user installs it: pip, offline, in virtual environments
that see Debian's packages; once from the source tree, once from a wheel.

setup.py builds the module in the suite's own CMake tree
(RAF2SIF_CMAKE_BUILD): the packaging is what is tested here, without a second
compilation of the libraries.
"""

import os
import subprocess
import sys

from conftest import BUILD, RAF2SIF

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# What the installed package tells of itself, read in the environment's own
# interpreter, outside the source and build trees.
PROBE = """
import sys, importlib.metadata as m
import raf2sif
with raf2sif.open(sys.argv[1]) as raf:
    steps = raf.stored_steps
print(raf2sif.__version__, m.version("raf2sif"), raf2sif.__file__, steps)
print(sorted(r.split()[0] for r in m.requires("raf2sif")))
"""


def environment(path):
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(path)], check=True)
    return path / "bin" / "python"


def run(python, *args, cwd):
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env.update(RAF2SIF_CMAKE_BUILD=BUILD, RAF2SIF_PIP_BUILD=str(cwd / "pip-build"), PIP_NO_CACHE_DIR="1")
    done = subprocess.run([str(python), *args], cwd=cwd, env=env, capture_output=True, text=True)
    assert done.returncode == 0, done.stdout + done.stderr
    return done.stdout


def test_pip_install_and_wheel(tmp_path, samples):
    version = subprocess.run([RAF2SIF, "--version"], capture_output=True, text=True, check=True).stdout.split()[1]
    pip = ["-m", "pip", "--disable-pip-version-check", "--no-input"]
    offline = ["--no-index", "--no-build-isolation"]

    source = environment(tmp_path / "source")
    run(source, *pip, "install", *offline, ROOT, cwd=tmp_path)
    run(source, *pip, "wheel", *offline, "--no-deps", "-w", "wheels", ROOT, cwd=tmp_path)
    (wheel,) = (tmp_path / "wheels").iterdir()
    assert wheel.name.startswith(f"raf2sif-{version}-cp3") and wheel.name.endswith(".whl")
    wheeled = environment(tmp_path / "wheel")
    run(wheeled, *pip, "install", "--no-index", wheel, cwd=tmp_path)

    for env in (source, wheeled):
        probe = run(env, "-c", PROBE, samples["native"], cwd=tmp_path).splitlines()
        assert probe[0].split()[:2] == [version, version]
        assert probe[0].split()[2].startswith(str(env.parent.parent))
        assert probe[0].endswith("[3, 5, 8]")
        assert probe[1] == str(["distributed", "matplotlib", "meshio", "numpy", "pillow", "tqdm"])
