"""RAF files, conversions and SIF files from Python.

Every byte of a RAF file is read by the converter's own libraries (RAFLIB,
the DMS and the array layer), so byte order, format version 0 and damaged
files are handled exactly as the converter handles them:

    import raf2sif
    with raf2sif.open("analysis.raf") as raf:
        d = raf.displacements()       # (steps, NNP, 6): ux uy uz rx ry rz
        f = raf.forces()              # (steps, NEL, 3, 6): the SIF file's forces
        ds = raf.to_xarray()          # both, named, as an xarray.Dataset
        mesh = raf.mesh(step=raf.stored_steps[-1])      # a meshio.Mesh
    raf2sif.convert("analysis.raf", "analysis.sif")
    records = raf2sif.read_sif("analysis.sif")

The libraries keep one state per process; one lock serializes every call
into them, and long reads and conversions release the GIL.
"""

import os

import numpy as np

from . import _core
from ._core import ConversionError, RafError
from ._version import __version__
from .names import COMPONENTS, DOFS, FORCE_CELL_DATA, POINTS, SC_NAMES, SECTION_CONSTANTS
from .records import SifRecords

__all__ = [
    "open",
    "convert",
    "read_sif",
    "section_constants",
    "RafFile",
    "Nodes",
    "Elements",
    "SifRecords",
    "RafError",
    "ConversionError",
    "SifError",
]


class SifError(ValueError):
    """A file that read_sif cannot take as a whole SIF file: what is wrong in
    one line; `path` names the file."""

    def __init__(self, message, path):
        super().__init__(message)
        self.path = path


def _path(value, name):
    """A file name argument as text: TypeError naming the argument otherwise."""
    if isinstance(value, (str, os.PathLike)):
        return os.fspath(value)
    raise TypeError(f"{name} must be a file name (str or os.PathLike), not {type(value).__name__}")


def _count(value, name, least):
    """An optional whole-number argument of at least `least`."""
    if value is None:
        return None
    if isinstance(value, bool) or not isinstance(value, (int, np.integer)):
        raise TypeError(f"{name} must be an int or None, not {type(value).__name__}")
    if value < least:
        raise ValueError(f"{name} must be {least} or more, not {value}")
    return int(value)

# A child made by fork() while another thread of the parent is in the
# libraries gets them fresh: their lock and state are the parent's.
os.register_at_fork(after_in_child=_core._after_fork_in_child)

# Cell types of meshio by element node count; other counts are polygons.
_CELL_TYPES = {1: "vertex", 2: "line", 3: "triangle", 4: "quad"}


class Nodes:
    """The model's nodes, rows in the model's (internal) order.

    numbers: external node numbers, int32 (NNP,); coordinates: float64
    (NNP, 3); boundary: the six boundary codes of NBOUN, int32 (NNP, 6),
    columns ux uy uz rx ry rz.
    """

    def __init__(self, numbers, coordinates, boundary):
        self.numbers, self.coordinates, self.boundary = numbers, coordinates, boundary

    def __len__(self):
        return len(self.numbers)

    def __repr__(self):
        return f"<raf2sif.Nodes: {len(self)} nodes>"


class Elements:
    """The model's elements, rows in the model's (internal) order.

    numbers: external element numbers; types: element type codes; materials,
    sections: external material and section numbers (0 where the element
    has none), all int32 (NEL,) as the analysis stored them; nodes: one
    int32 array of external node numbers per element; axes: float64
    (NEL, 3, 3), axes[i, 0] the member's x axis (from end 1 to end 2),
    axes[i, 1] its y and axes[i, 2] its z axis, in global components.
    """

    def __init__(self, numbers, types, materials, sections, nodes, axes):
        self.numbers, self.types, self.materials, self.sections = numbers, types, materials, sections
        self.nodes, self.axes = nodes, axes

    def __len__(self):
        return len(self.numbers)

    def __repr__(self):
        return f"<raf2sif.Elements: {len(self)} elements>"


def _rows(known, numbers, what):
    """The rows (0-based) of external `numbers` in `known`; KeyError naming
    the first one `known` lacks."""
    wanted = np.asarray(numbers)
    order = np.argsort(known, kind="stable")
    at = np.minimum(np.searchsorted(known, wanted, sorter=order), max(len(known) - 1, 0))
    rows = order[at] if len(known) else np.zeros(wanted.shape, dtype=np.intp)
    missing = np.flatnonzero(np.ravel(known[rows] != wanted) if len(known) else np.ones(wanted.size, bool))
    if len(missing):
        raise KeyError(f"the model has no {what} {np.ravel(wanted)[missing[0]]}")
    return int(rows) if rows.ndim == 0 else rows


class RafFile:
    """A RAF file opened for reading only (format version 0 upgraded in memory)."""

    def __init__(self, path):
        path = _path(path, "path")
        self._file = _core.open(path)
        self.path = path
        self.key = self._file.key
        self.arrays = self._file.arrays
        self.parameters = self._file.parameters
        self.steps = self._file.steps
        self.stored_steps = list(self._file.stored_steps)
        self._model = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __repr__(self):
        state = "closed" if self.closed else f"{len(self.arrays)} arrays, stored steps {self.stored_steps}"
        return f"<raf2sif.RafFile {self.path!r}: {state}>"

    @property
    def closed(self):
        return self._file.closed

    def close(self):
        self._file.close()

    def work_words(self):
        """The work space, in 4-byte words, that a conversion of this file needs."""
        return self._file.work_words()

    def array(self, name, step=None):
        """The values of array `name`, for `step` when it is stored per step.

        int32 or float64 (reals stored in single precision widened exactly);
        (rows, columns) where the structure parameters give the columns
        (TCOORD (NNP, 3), U (NNP, 6), TMIDFO (NEL, 6), ...), TFLE (NEL, 12)
        by MPEVEC (NaN rows where MPEVEC is 0), MNPC and MELECC a list of
        one array per element by MPMNPC; flat otherwise.
        """
        if not isinstance(name, str):
            raise TypeError(f"name must be a str, not {type(name).__name__}")
        values, offsets = self._file.array(name.upper(), _count(step, "step", 0))
        if offsets is None:
            return values
        return [values[offsets[i] : offsets[i + 1]] for i in range(len(offsets) - 1)]

    def _read_model(self):
        if self._model is None:
            m = self._file.model()
            numbers = m["node_numbers"]
            nodes = np.split(numbers[m["node_rows"]], m["node_offsets"][1:-1])
            self._model = (
                Nodes(numbers, m["coordinates"], m["boundary"]),
                Elements(m["element_numbers"], m["types"], m["materials"], m["sections"], nodes, m["axes"]),
            )
        return self._model

    @property
    def nodes(self):
        """The model's nodes (Nodes: numbers, coordinates, boundary)."""
        return self._read_model()[0]

    @property
    def elements(self):
        """The model's elements (Elements: numbers, types, materials, sections, nodes, axes)."""
        return self._read_model()[1]

    def node_index(self, numbers):
        """The rows (0-based) of the nodes of external `numbers` (one or an
        array of them); KeyError naming the first unknown number."""
        return _rows(self.nodes.numbers, numbers, "node")

    def element_index(self, numbers):
        """The rows (0-based) of the elements of external `numbers`, as node_index."""
        return _rows(self.elements.numbers, numbers, "element")

    def _steps(self, steps):
        return list(self.stored_steps) if steps is None else [int(s) for s in np.atleast_1d(steps)]

    def displacements(self, steps=None):
        """float64 (number of steps, NNP, 6): the displacements of the given
        stored steps (default all), rows in nodes order, columns ux uy uz rx
        ry rz (names.DOFS) in the global axes."""
        return self._file.displacements(self._steps(steps))

    def forces(self, steps=None):
        """float64 (number of steps, NEL, 3, 6): the element forces of the
        given stored steps (default all) as the SIF file's RVFORCES records
        hold them, at end 1, the middle and end 2 (names.POINTS), components
        Fx Fy Fz Mx My Mz (names.COMPONENTS) in the member's axes; NaN for
        the elements the SIF file has no forces for."""
        return self._file.forces(self._steps(steps))

    def history(self, node=None, dof="uz", element=None, point="end1", component="Fx"):
        """One result over all stored steps: (steps, values), two arrays.

        history(node=N, dof="uz"): a displacement of the node of external
        number N; history(element=E, point="end1", component="My"): a force
        of the element of external number E.
        """
        steps = np.array(self.stored_steps)
        if (node is None) == (element is None):
            raise ValueError("give either a node or an element")
        if node is not None:
            return steps, self.displacements()[:, self.node_index(node), _position(DOFS, dof)].copy()
        at = (self.element_index(element), _position(POINTS, point), _position(COMPONENTS, component))
        return steps, self.forces()[(slice(None),) + at].copy()

    def to_xarray(self, steps=None):
        """An xarray.Dataset of the results of the given stored steps (default
        all): `displacement` (step, node, dof) and `force` (step, element,
        point, component), the model's `coordinates` (node, xyz) and
        `boundary` (node, dof), coordinates the step numbers, the external
        node and element numbers, the names of the dofs, points and
        components, and per element its `element_type`, `material` and
        `section`."""
        import xarray as xr

        steps = self._steps(steps)
        nodes, elements = self.nodes, self.elements
        return xr.Dataset(
            {
                "displacement": (("step", "node", "dof"), self.displacements(steps)),
                "force": (("step", "element", "point", "component"), self.forces(steps)),
                "coordinates": (("node", "xyz"), nodes.coordinates),
                "boundary": (("node", "dof"), nodes.boundary),
            },
            coords={
                "step": np.array(steps, dtype=np.int32),
                "node": nodes.numbers,
                "element": elements.numbers,
                "dof": list(DOFS),
                "point": list(POINTS),
                "component": list(COMPONENTS),
                "xyz": ["x", "y", "z"],
                "element_type": ("element", elements.types),
                "material": ("element", elements.materials),
                "section": ("element", elements.sections),
            },
        )

    def sections(self):
        """The model's sections with their constants as the SIF file's GBEAMG
        records hold them: a dict of arrays, `section` (external numbers),
        `type` (section type codes) and the constants of names.SECTION_CONSTANTS
        (NaN for a section without a GBEAMG record); pandas.DataFrame of it
        is the section table. ValueError with the section routines' messages
        when they reject a section's geometry."""
        numbers, types, constants = self._file.sections()
        table = {"section": numbers, "type": types}
        table.update({name: constants[:, k] for k, name in enumerate(SECTION_CONSTANTS)})
        return table

    def mesh(self, step=None):
        """The model as a meshio.Mesh, with the results of `step` when given.

        Points from TCOORD; one cell block per element node count (two-node
        beams as "line"); cell data "element_type", "element", "material"
        and "section" (external numbers) and the member axes "axis_x",
        "axis_y", "axis_z"; point data "node" (external node numbers) and the
        boundary codes "boundary_ux" ... "boundary_rz"; with a step also point
        data "displacement" and "rotation" and cell data the forces by name,
        "Fx_end1" ... "Mz_end2" (names.FORCE_CELL_DATA, as forces() gives
        them; NaN where the SIF file has none).
        """
        import meshio

        m = self._file.mesh(_count(step, "step", 0))
        per_element = {"element_type": m["types"], "element": m["numbers"], "material": m["materials"]}
        per_element["section"] = m["sections"]
        for k, axis in enumerate("xyz"):
            per_element[f"axis_{axis}"] = m["axes"][:, k]
        if step is not None:
            flat = m["forces"].reshape(len(m["types"]), -1)
            per_element.update({name: flat[:, k] for k, name in enumerate(FORCE_CELL_DATA)})
        cells, cell_data = [], {name: [] for name in per_element}
        for nodes, connectivity, elements in m["blocks"]:
            cells.append((_CELL_TYPES.get(nodes, "polygon"), connectivity))
            for name, values in per_element.items():
                cell_data[name].append(values[elements - 1])
        point_data = {"node": m["node_numbers"]}
        point_data.update({f"boundary_{dof}": m["boundary"][:, k].copy() for k, dof in enumerate(DOFS)})
        if step is not None:
            point_data["displacement"] = np.ascontiguousarray(m["displacements"][:, :3])
            point_data["rotation"] = np.ascontiguousarray(m["displacements"][:, 3:])
        return meshio.Mesh(m["points"], cells, point_data=point_data, cell_data=cell_data)


def _position(names, name):
    if name not in names:
        raise ValueError(f"{name!r} is none of {', '.join(names)}")
    return names.index(name)


def open(path):  # noqa: A001 - the package's name for opening a file
    """Opens a RAF file for reading only; raises RafError when it cannot be read."""
    return RafFile(path)


def convert(raf, sif, first=None, last=None, words=None):
    """Converts RAF file `raf` (its name ending in .raf) into SIF file `sif`.

    The same SIF bytes and messages as the program, for the steps `first`
    to `last` (None: as a blank answer), with a work space of `words`
    4-byte words (None: what the file needs). Returns the console text;
    raises ConversionError saying in one line what went wrong, with the
    failure's message chain as its `messages` attribute and the console
    text as its `console` attribute.
    """
    return _core.convert(
        _path(raf, "raf"),
        _path(sif, "sif"),
        _count(first, "first", 0),
        _count(last, "last", 0),
        _count(words, "words", 1),
    )


def read_sif(path):
    """The records of a SIF file, each a name and its values; SifError when
    the file is not a whole SIF file."""
    path = _path(path, "path")
    try:
        return SifRecords(*_core.read_sif(path))
    except ValueError as e:
        raise SifError(str(e), path) from None


def section_constants(kind, dimensions):
    """The constants SC(1) to SC(20) of a cross-section, computed by the
    converter's cross-section routines, as a dict of names.SC_NAMES.

    kind: one of "tube", "i", "box", "l", "general", "polygon", "solid_bar",
    "composite", "pipe_in_pipe" (or its code); dimensions: the section's
    dimensions as the RAF file stores them. ValueError for another kind and
    for dimensions the routines reject, with their messages.
    """
    kinds = _core.SECTION_KINDS
    if isinstance(kind, str):
        if kind not in kinds:
            raise ValueError(f"section kind {kind!r}: not one of {', '.join(kinds)}")
        kind = kinds[kind]
    sc = _core.section_constants(int(kind), [float(d) for d in dimensions])
    return dict(zip(SC_NAMES, sc.tolist()))


# raf2sif.batch runs the functions above over many files; it needs them
# defined first. Dask is imported only when a batch runs.
from . import batch  # noqa: E402
