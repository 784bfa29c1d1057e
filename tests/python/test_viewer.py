"""python3 -m raf2sif view: the sample's page opened from file:// in Debian's
chromium, headless, driven by the pinned playwright-core (viewer/drive.cjs),
and what the browser drew checked against the package's own results."""

import json
import os
import shutil
import subprocess
import sys

import numpy as np
import pytest

import raf2sif
from conftest import BUILD, write_sample

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RED, BLUE = [1.0, 0.0, 0.0], [0.0, 0.0, 1.0]


@pytest.fixture(scope="module")
def sample(tmp_path_factory):
    return write_sample(tmp_path_factory.mktemp("viewer") / "sample.raf")


@pytest.fixture(scope="module")
def seen(sample):
    """What the browser drew, and the screenshot it took."""
    done = subprocess.run([sys.executable, "-m", "raf2sif", "view", str(sample)], capture_output=True, text=True)
    assert done.returncode == 0 and done.stderr == ""
    page, shot = sample.with_suffix(".html"), sample.with_suffix(".png")
    env = dict(os.environ, NODE_PATH=os.path.join(BUILD, "viewer", "node_modules"))
    drive = subprocess.run(["node", os.path.join(ROOT, "viewer", "drive.cjs"), "check", str(page), str(shot)],
                           capture_output=True, text=True, env=env, timeout=180)
    assert drive.returncode == 0, drive.stderr
    if os.environ.get("RAF2SIF_SCREENSHOT"):  # the picture of doc/viewer.md
        shutil.copy(shot, os.environ["RAF2SIF_SCREENSHOT"])
    return json.loads(drive.stdout), shot


@pytest.fixture(scope="module")
def model(sample):
    """The sample's results and, per drawn segment, its element and node rows."""
    with raf2sif.open(sample) as raf:
        elements, nodes = [], []
        for e, numbers in enumerate(raf.elements.nodes):
            rows = raf.node_index(numbers)
            k = len(rows)
            for j in range(1 if k == 2 else k if k > 2 else 0):
                elements.append(e)
                nodes.append((rows[j], rows[(j + 1) % k]))
        return {
            "coordinates": raf.nodes.coordinates, "numbers": raf.elements.numbers, "steps": raf.stored_steps,
            "displacements": raf.displacements(), "forces": raf.forces(),
            "segments": np.array(elements), "ends": np.array(nodes),
        }


def test_the_page_loads_without_errors_and_draws_one_line_per_member(seen, model):
    got, _ = seen
    assert got["errors"] == [] and got["requests"] == []
    lines = {line["name"]: line["segments"] for line in got["lines"]}
    # The sample's 64 two-node members one segment each, its four-node
    # element its outline, its three one-node elements none.
    assert lines == {"members": 64 + 4, "undeformed": 64 + 4}


def test_each_step_draws_that_steps_displaced_positions(seen, model):
    got, _ = seen
    assert got["meta"]["steps"] == model["steps"]
    scale = got["meta"]["scale"]
    x, ends = model["coordinates"], model["ends"]
    size = np.linalg.norm(x.max(axis=0) - x.min(axis=0))
    moved = [np.linalg.norm(np.array(drawn).reshape(-1, 2, 3) - x[ends], axis=2).max() for drawn in got["steps"]]
    for k, drawn in enumerate(got["steps"]):
        expected = x[ends] + scale * model["displacements"][k][ends][..., :3]
        np.testing.assert_allclose(np.array(drawn).reshape(-1, 2, 3), expected, rtol=0, atol=1e-6 * size)
    # The default scale: the largest displacement a tenth of the model's size.
    assert max(moved) == pytest.approx(0.1 * size, rel=1e-4)
    assert moved[0] < moved[-1]


def test_colouring_by_none_draws_every_member_alike(seen):
    got, _ = seen
    assert len(np.unique(np.array(got["uncoloured"]).reshape(-1, 3), axis=0)) == 1


@pytest.mark.parametrize("point", ("max",) + raf2sif.POINTS)
def test_colouring_gives_the_extreme_members_the_extreme_colours(seen, model, point):
    got, _ = seen
    for c, component in enumerate(raf2sif.COMPONENTS):
        f = model["forces"][..., c]  # (steps, elements, points)
        if point == "max":  # signed, of the largest magnitude along the member
            at = np.nanargmax(np.nan_to_num(np.abs(f), nan=-1.0), axis=2)
            value = np.take_along_axis(f, at[..., None], axis=2)[..., 0]
        else:
            value = f[..., raf2sif.POINTS.index(point)]
        for extreme, colour in ((np.nanmax(value), RED), (np.nanmin(value), BLUE)):
            steps, elements = np.nonzero(value == extreme)
            assert len(steps)
            for s, e in zip(steps, elements):
                drawn = np.array(got["coloured"][f"{component} {point}"][s]).reshape(-1, 6)[model["segments"] == e]
                np.testing.assert_allclose(drawn, np.tile(colour, 2)[None].repeat(len(drawn), 0), atol=1e-6)


def test_a_click_on_a_member_names_it_and_the_screenshot_shows_the_frame(seen, model):
    got, shot = seen
    element = model["numbers"][model["segments"][got["clicked"]["segment"]]]
    assert got["clicked"]["info"].startswith(f"element {element} ")
    import matplotlib.image

    pixels = matplotlib.image.imread(shot)[..., :3]
    drawn = (pixels < 0.9).any(axis=2)
    assert pixels.shape[:2] == (700, 1000) and drawn.mean() > 0.005
    red = (pixels[..., 0] > 0.8) & (pixels[..., 1] < 0.3) & (pixels[..., 2] < 0.3)
    assert red.sum() > 20  # the members coloured by My

