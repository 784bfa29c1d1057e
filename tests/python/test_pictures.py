"""raf2sif.pictures and the commands that save its pictures: the drawn data
where it carries meaning (the coloured member, the diagram's values and
side, the frames, the curves' numbers), and the user's matplotlib state
left alone."""

import os
import subprocess
import sys

import numpy as np
import pytest

import raf2sif
from conftest import STORED, write_sample
from raf2sif import pictures


@pytest.fixture(scope="module")
def sample(tmp_path_factory):
    return write_sample(tmp_path_factory.mktemp("pictures") / "sample.raf")


def cli(*args, cwd=None, env=None):
    return subprocess.run([sys.executable, "-m", "raf2sif", *map(str, args)], capture_output=True, text=True,
                          cwd=cwd, env=env)


def test_frame_colours_and_names_the_extreme_member(sample):
    with raf2sif.open(sample) as raf:
        fig = pictures.frame_figure(raf, 8, color="My", point="max", view="xz")
        f = raf.forces([8])[0, :, :, raf2sif.COMPONENTS.index("My")]
        e = int(np.nanargmax(np.abs(f).max(axis=1)))
        peak = f[e, np.nanargmax(np.abs(f[e]))]
        ends = raf.node_index(raf.elements.nodes[e])
        u = raf.displacements([8])[0, :, :3]
        scale = pictures.default_scale(raf.nodes.coordinates, u)
        drawn = (raf.nodes.coordinates + scale * u)[ends][:, [0, 2]]
        number = raf.elements.numbers[e]
    deformed = [c for c in fig.axes[0].collections if c.get_array() is not None][0]
    segments = np.array(deformed.get_segments())
    k = [n for n, s in enumerate(segments) if np.allclose(s, drawn)]
    assert len(k) == 1, "the extreme member is drawn once, displaced"
    assert deformed.get_array()[k[0]] == peak
    assert abs(deformed.norm(peak) - 0.5) == 0.5, "its colour is an end of the colour scale"
    texts = " ".join(t.get_text() for t in fig.texts)
    assert f"largest |My|: {peak:.0f} in element {number}" in texts
    # The line of the type 49 element and the four-node element's outline.
    assert np.ma.count_masked(deformed.get_array()) == 5, "the lines of members without forces are uncoloured"


@pytest.mark.parametrize("view", raf2sif.names.VIEWS)
def test_frame_in_every_view_with_and_without_colour(sample, view):
    plain = pictures.frame_figure(sample, view=view, scale=10)
    assert "step 8, displacements x 10" in plain.axes[0].get_title()
    assert "largest displacement 0.03443 at node 280" in plain.texts[0].get_text()
    coloured = pictures.frame_figure(sample, 3, color="Fx", point="end1", view=view)
    assert coloured.axes[-1].get_ylabel() == "Fx, at end1", "the colour bar names the component"


def test_diagram_draws_the_values_on_the_documented_side(sample):
    with raf2sif.open(sample) as raf:
        my = raf.forces([8])[0, raf.element_index(5002), :, raf2sif.COMPONENTS.index("My")]
        base = raf.nodes.coordinates[raf.node_index(raf.elements.nodes[raf.element_index(5002)])]
        fig = pictures.diagram_figure(raf, "My", 8, [5002], "xz")
    # Element 5002 runs up z from node 20, its z axis along global x: a
    # positive My is drawn towards -x, the side in tension, each value
    # as far from the member as it is large.
    corners = np.concatenate([p.vertices for p in fig.axes[0].collections[1].get_paths()])
    reach = []
    for s in (0.0, 0.5, 1.0):
        x = corners[np.isclose(corners[:, 1], base[0, 2] + s * (base[1, 2] - base[0, 2])), 0] - base[0, 0]
        reach.append(x[np.abs(x).argmax()])
    ratio = np.array(reach) / my
    assert ratio[0] < 0
    np.testing.assert_allclose(ratio, ratio[0])
    # My changes sign between end 1 and the middle: the fill is cut there,
    # each piece on one side, red where My is positive.
    fill = fig.axes[0].collections[1]
    assert np.sign(my[0]) != np.sign(my[1]) and len(fill.get_paths()) == 3
    for piece, face in zip(fill.get_paths(), fill.get_facecolors()):
        x = piece.vertices[:, 0] - base[0, 0]
        assert (x <= 1e-12).all() or (x >= -1e-12).all()
        assert (face[0] > face[2]) == (x.sum() < 0)
    labels = [float(t.get_text()) for t in fig.axes[0].texts]
    assert my[np.abs(my).argmax()] in labels


def test_history_csv_is_the_files_history_after_the_undeformed_state(sample, tmp_path):
    done = cli("history", sample, "--node", 360, "--node", 10, "--dof", "uz", "--dof", "ux", "--element", 5002,
               "--point", "end2", "--component", "My", "--x", "TGLRES:1", "--csv", tmp_path / "h.csv",
               "-o", tmp_path / "h.png")
    assert done.returncode == 0, done.stderr
    header = (tmp_path / "h.csv").read_text().splitlines()[0]
    assert header == "step,TGLRES:1,node 360 uz,node 10 ux,element 5002 My end2"
    table = np.loadtxt(tmp_path / "h.csv", delimiter=",", skiprows=1)
    with raf2sif.open(sample) as raf:
        expected = [raf.history(node=360, dof="uz")[1], raf.history(node=10, dof="ux")[1],
                    raf.history(element=5002, point="end2", component="My")[1]]
        x = raf.array("TGLRES")[np.array(STORED) - 1, 0]
    np.testing.assert_array_equal(table[0], 0)
    np.testing.assert_array_equal(table[1:], np.column_stack([STORED, x] + expected))
    fig = pictures.history_figure(sample, [360], "uz", [5002], "end2", "My")
    left, right = fig.axes
    np.testing.assert_array_equal(left.lines[0].get_xydata(), np.column_stack([[0] + STORED, table[:, 2]]))
    assert (left.get_ylabel(), right.get_ylabel()) == ("displacement: uz", "force: My")


def test_animation_has_a_frame_per_stored_step(sample, tmp_path):
    from PIL import Image

    done = cli("animate", sample, "--color", "Fx", cwd=tmp_path)
    assert (done.returncode, done.stdout) == (0, "sample.gif\n"), done.stderr
    with Image.open(tmp_path / "sample.gif") as gif:
        assert gif.n_frames == len(STORED)
    without = cli("animate", sample, "-o", tmp_path / "a.mp4", env=dict(os.environ, PATH=str(tmp_path)))
    assert without.returncode == 1
    assert without.stderr == f"python3 -m raf2sif: cannot write {tmp_path / 'a.mp4'}: an MP4 file needs ffmpeg " \
                             "(Debian package ffmpeg); write a .gif instead\n"


def test_default_names_are_printed(sample, tmp_path):
    for args, name in ((("plot", "--color", "Mz"), "sample_step8_Mz.png"),
                       (("diagram", "--plane", 0, "--step", 5), "sample_My_step5.png"),
                       (("history", "--element", 5002), "sample_history.png")):
        done = cli(args[0], sample, *args[1:], cwd=tmp_path)
        assert (done.returncode, done.stdout) == (0, name + "\n"), done.stderr
        assert (tmp_path / name).read_bytes().startswith(b"\x89PNG")


def test_the_users_backend_figures_and_settings_stay(sample, tmp_path):
    import matplotlib
    import matplotlib.pyplot as plt

    plt.switch_backend("pdf")
    mine = plt.figure()
    settings = dict(matplotlib.rcParams)
    pictures.frame_figure(sample, color="My")
    pictures.diagram_figure(sample, plane=0)
    pictures.history_figure(sample, [360])
    pictures.frame_animation(sample).save(tmp_path / "a.gif", writer=pictures.movie_writer(tmp_path / "a.gif"))
    assert matplotlib.get_backend() == "pdf"
    assert plt.get_fignums() == [mine.number] and plt.gcf() is mine
    assert dict(matplotlib.rcParams) == settings
    plt.close(mine)
