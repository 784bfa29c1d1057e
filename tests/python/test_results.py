"""Results in an engineer's terms: nodes, elements, displacements, forces,
histories, the xarray Dataset and the section constants, checked against
what the writer wrote and against the converted SIF file read back, for
both byte orders and a version 0 file."""

import numpy as np
import pytest

import raf2sif
from conftest import KINDS, NEL, NNP, NO_FORCES, STORED, expected_end_forces, expected_middle_forces, expected_u

# The force writer's signs, end 1, middle, end 2: a beam whose end-1 forces
# are (1, 2, 3, 4, 5, 6) has (-1, 2, -3, -4, 5, -6) in its record.
SIGNS = np.array([[-1, 1, -1, -1, 1, -1], [1, -1, 1, 1, -1, 1], [1, -1, 1, 1, -1, 1]], dtype=float)
BEAMS = np.setdiff1d(np.arange(NEL), NO_FORCES)


@pytest.fixture(scope="module")
def converted(samples, tmp_path_factory):
    """Each kind of sample with its SIF file read back."""
    d = tmp_path_factory.mktemp("converted")
    out = {}
    for kind, raf in samples.items():
        raf2sif.convert(raf, d / f"{kind}.sif")
        out[kind] = (raf, raf2sif.read_sif(d / f"{kind}.sif"))
    return out


@pytest.mark.parametrize("kind", list(KINDS))
def test_results_are_the_writers_and_the_sif_files(converted, kind):
    path, records = converted[kind]
    with raf2sif.open(path) as raf:
        d, f = raf.displacements(), raf.forces()
        assert d.shape == (3, NNP, 6) and f.shape == (3, NEL, 3, 6) and d.dtype == f.dtype == np.float64
        tcoord = raf.array("TCOORD")
        rvforces = records.table("RVFORCES", 23)
        for k, step in enumerate(STORED):
            np.testing.assert_allclose(d[k], expected_u(tcoord, step), rtol=1e-14, atol=1e-20)
            np.testing.assert_allclose(d[k], records.displacements(k + 1), rtol=5e-9, atol=1e-300)
            ends, middle = expected_end_forces(step), expected_middle_forces(step)
            written = np.stack([ends[:, :6], middle, ends[:, 6:]], axis=1) * SIGNS
            np.testing.assert_array_equal(f[k, BEAMS], written[BEAMS])  # single precision widened exactly
            assert np.isnan(f[k, NO_FORCES]).all()
            rows = rvforces[rvforces[:, 1] == k + 1]
            assert list(rows[:, 2].astype(int) - 1) == list(BEAMS)
            np.testing.assert_allclose(f[k, BEAMS].reshape(-1, 18), rows[:, 5:], rtol=5e-9)
        # One step, and steps in another order, are the same values.
        np.testing.assert_array_equal(raf.forces([8, 3]), f[[2, 0]])
        np.testing.assert_array_equal(raf.displacements(5)[0], d[1])


def test_nodes_and_elements_are_the_models_arrays(samples):
    with raf2sif.open(samples["big-endian"]) as raf:
        nodes, elements = raf.nodes, raf.elements
        mnpex = raf.array("MNPEX")
        np.testing.assert_array_equal(nodes.numbers, mnpex)
        np.testing.assert_array_equal(nodes.coordinates, raf.array("TCOORD"))
        np.testing.assert_array_equal(nodes.boundary, raf.array("NBOUN"))
        np.testing.assert_array_equal(elements.numbers, raf.array("MELEX"))
        np.testing.assert_array_equal(elements.types, raf.array("MELTYP"))
        assert [list(n) for n in elements.nodes] == [list(mnpex[m - 1]) for m in raf.array("MNPC")]
        np.testing.assert_array_equal(elements.axes, raf.array("TROT").reshape(NEL, 3, 3))
        # Member x axes run from end 1 to end 2.
        ends = nodes.coordinates[raf.node_index([n[:2] for n in elements.nodes[:60]])]
        along = ends[:, 1] - ends[:, 0]
        np.testing.assert_allclose(elements.axes[:60, 0], along / np.linalg.norm(along, axis=1)[:, None], atol=1e-15)
        # The elements the converter maps keep the analysis' types.
        assert list(elements.types[-3:]) == [48, 49, 70]

        assert raf.node_index(360) == 35 and list(raf.element_index([5068, 5001])) == [67, 0]
        for call, numbers, message in ((raf.node_index, [10, 7, 8], "node 7"), (raf.element_index, 1, "element 1")):
            with pytest.raises(KeyError, match=message):
                call(numbers)


def test_history_is_one_result_over_the_steps(samples):
    with raf2sif.open(samples["native"]) as raf:
        steps, uz = raf.history(node=360, dof="uz")
        assert list(steps) == STORED
        np.testing.assert_array_equal(uz, raf.displacements()[:, 35, 2])
        steps, my = raf.history(element=5002, point="end2", component="My")
        np.testing.assert_array_equal(my, raf.forces()[:, 1, 2, 4])
        with pytest.raises(ValueError, match="uw"):
            raf.history(node=360, dof="uw")
        with pytest.raises(ValueError):
            raf.history(node=360, element=5001)
        with pytest.raises(ValueError, match="no stored results"):
            raf.displacements([4])


def test_dataset_comes_back_equal_from_netcdf(samples, tmp_path):
    xr = pytest.importorskip("xarray")
    with raf2sif.open(samples["native"]) as raf:
        ds = raf.to_xarray(steps=[5, 8])
        f = raf.forces([5, 8])
        assert list(ds.step.values) == [5, 8] and ds.node.values[-1] == 360
        assert float(ds.force.sel(step=8, element=5002, point="end2", component="My")) == f[1, 1, 2, 4]
        assert list(ds.element_type.sel(element=[5066, 5067]).values) == [48, 49]
        ds.to_netcdf(tmp_path / "r.nc")
        with xr.open_dataset(tmp_path / "r.nc") as back:
            assert back.equals(ds)
        table = ds.displacement.sel(step=8).to_pandas()
        assert table.loc[360, "uz"] == raf.displacements(8)[0, 35, 2]


def test_section_constants_are_the_sif_files(converted):
    path, records = converted["version0"]
    with raf2sif.open(path) as raf:
        sections = raf.sections()
    gbeamg = {int(v[0]): v for v in records.named("GBEAMG")}
    assert sorted(gbeamg) == list(sections["section"])
    places = [2, 3, 4, 5, 7, 8, 9, 10, 11]
    for row, number in enumerate(sections["section"]):
        ours = [sections[name][row] for name in raf2sif.SECTION_CONSTANTS]
        np.testing.assert_allclose(ours, gbeamg[number][places], rtol=5e-8)  # the general one in plain style


def test_section_kinds_through_the_routines():
    # The worked tube: DY 1.0, T 0.05, DI taken as 0.9.
    tube = raf2sif.section_constants("tube", [0.0, 1.0, 0.05])
    assert tube["A"] == pytest.approx(0.1492256552, rel=1e-9)
    assert tube["Iy"] == tube["Iz"] == pytest.approx(0.01688115224, rel=1e-9)
    assert tube["sc18"] == pytest.approx(3.141592741, rel=1e-9)
    i = raf2sif.section_constants(raf2sif._core.SECTION_KINDS["i"], [1.0, 0.02, 0.5, 0.04, 0.5, 0.04])
    assert (i["A"], i["Iy"]) == (pytest.approx(0.0584), pytest.approx(0.01051914667, rel=1e-9))
    # A composite of one tube is the tube.
    assert raf2sif.section_constants("composite", [1, 3, 8, 1, 0.0, 1.0, 0.05]) == tube
    bar = raf2sif.section_constants("solid_bar", [2, 0.2, 0.1])
    assert bar["A"] == pytest.approx(0.02) and bar["Iy"] == pytest.approx(0.2**3 * 0.1 / 12)
    for kind, dims in [("box", [0.4, 0.02, 0.02, 0.02, 0.3]), ("l", [0.05, 0.05, 0.005, 0.005, 0.2, 0.01, 0.01, 0.01, 0.05, 0.1]),
                       ("general", [2, 0.1, 0.2, 0.3, 0.4]), ("pipe_in_pipe", [0, 1.0, 0.05, 0.5, 0.02]),
                       ("polygon", [4, 4, -1, -1, 1, -1, 1, 1, -1, 1, 0.1, 0.1, 0.1, 0.1, 1, 2, 2, 3, 3, 4, 4, 1])]:
        assert raf2sif.section_constants(kind, dims)["A"] > 0, kind
    with pytest.raises(ValueError, match=r"BOXCRO.*INCORRECT GEOMETRY(.|\n)*ERROR IN GEO2CR"):
        raf2sif.section_constants("box", [1.0, 0.5, 0.1, 0.1, 0.1])
    with pytest.raises(ValueError, match="ERROR IN Comp_StoGeo"):
        raf2sif.section_constants("composite", [1, 3, 5, 14])
    for kind in ("channel", 7):
        with pytest.raises(ValueError, match="kind"):
            raf2sif.section_constants(kind, [1.0])


def test_mesh_carries_the_forces_axes_and_boundary_by_name(samples, tmp_path):
    import meshio

    with raf2sif.open(samples["native"]) as raf:
        mesh, f, nodes = raf.mesh(step=5), raf.forces(5)[0], raf.nodes
        meshio.write(tmp_path / "m.vtu", mesh)
        element_rows = raf.element_index(np.concatenate(mesh.cell_data["element"]))
    back = meshio.read(tmp_path / "m.vtu")
    for name, column in (("Fx_end1", (0, 0)), ("My_middle", (1, 4)), ("Mz_end2", (2, 5))):
        np.testing.assert_array_equal(np.concatenate(back.cell_data[name]), f[element_rows][:, column[0], column[1]])
    np.testing.assert_array_equal(np.concatenate(back.cell_data["axis_y"]), raf.elements.axes[element_rows, 1])
    np.testing.assert_array_equal(back.point_data["boundary_rx"], nodes.boundary[:, 3])
