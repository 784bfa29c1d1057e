"""RAF files written by the project's writer, and the built programs."""

import os
import subprocess

import numpy as np
import pytest

BUILD = os.path.abspath(os.environ.get("RAF2SIF_BUILD", os.path.join(os.path.dirname(__file__), "..", "..", "build")))
RAFWRITE = os.path.join(BUILD, "tools", "rafwrite")
RAFINFO = os.path.join(BUILD, "tools", "rafinfo")
RAF2SIF = os.path.join(BUILD, "src", "driver", "raf2sif")

# rafwrite's options for each kind of sample file.
KINDS = {"native": [], "big-endian": ["--big-endian"], "version0": ["--version0"]}


# The sample's counts: nodes, elements, steps; its stored steps; its
# elements without end forces (MPEVEC 0), which the SIF file has no forces
# for: two springs, the two elements the converter maps and a four-node one.
NNP, NEL, NSTEP = 36, 68, 10
STORED = [3, 5, 8]
NO_FORCES = [63, 64, 65, 66, 67]


def expected_u(tcoord, step):
    """U as the writer makes it for the sample: a multiple of each node's height."""
    lf = step / NSTEP
    n = np.arange(len(tcoord))[:, None]
    k = np.arange(6)[None, :]
    scale = np.where(k < 3, 1.0e-3, 1.0e-5)
    return lf * scale * (tcoord[:, 2:3] + 1.0) * (k % 3 + 1) + 1.0e-6 * (n % 7)


def expected_end_forces(step):
    """TFLE as the writer makes it, (NEL, 12): end 1 then end 2."""
    e = np.arange(NEL)[:, None]
    k = np.arange(12)[None, :]
    return step / NSTEP * 1000.0 * (k + 1) * (1 + e % 5) * np.where(k % 2, -1.0, 1.0)


def expected_middle_forces(step):
    """TMIDFO as the writer makes it, (NEL, 6), in single precision."""
    e = np.arange(NEL)[:, None]
    k = np.arange(6)[None, :]
    lf = np.float32(step) / np.float32(NSTEP)
    return (lf * np.float32(500) * ((k + 1) * (1 + e % 3)).astype(np.float32)).astype(np.float64)


def write_sample(path, *options):
    subprocess.run([RAFWRITE, "sample", str(path), *options], check=True, stdout=subprocess.DEVNULL)
    return path


def run_program(directory, prefix, sif, first="", last=""):
    """The built converter on the dialogue's answers; its console output."""
    answers = f"{prefix}\n{sif}\n{first}\n{last}\n"
    done = subprocess.run([RAF2SIF], input=answers, capture_output=True, text=True, cwd=directory)
    return done.returncode, done.stdout


@pytest.fixture(scope="session")
def samples(tmp_path_factory):
    """The sample analysis written in each kind."""
    d = tmp_path_factory.mktemp("samples")
    return {kind: write_sample(d / f"{kind.replace('-', '')}.raf", *opts) for kind, opts in KINDS.items()}
