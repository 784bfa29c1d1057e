"""Pictures of a RAF file's results: the frame coloured by a force, force
diagrams, the frame over the steps and results over the steps.

Each function takes a RafFile or a RAF file's name and returns a
matplotlib Figure (frame_animation: an Animation of one) made without
pyplot, on an Agg canvas: the user's backend, open figures and rc settings
stay as they are. `fig.savefig(name)` writes a picture,
`animation.save(name, writer=movie_writer(name))` an animation.
"""

import contextlib
import errno
import shutil

import numpy as np

from .names import COMPONENTS, DOFS, POINTS, VIEWS

# Positive values red, negative blue, zero a visible yellow.
COLORMAP = "RdYlBu_r"
# The diagram's largest value is drawn this fraction of the members'
# median length away from its member.
DIAGRAM_DEPTH = 0.4


@contextlib.contextmanager
def _opened(raf):
    """A RafFile as it is, or the RAF file of a name opened and closed."""
    from . import RafFile, open as open_raf

    if isinstance(raf, RafFile):
        yield raf
    else:
        with open_raf(raf) as f:
            yield f


def _figure(width, height):
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    fig = Figure(figsize=(width, height), dpi=100)
    FigureCanvasAgg(fig)
    return fig


def _stored_step(raf, step):
    """`step`, a stored step of the file; by default the last one."""
    if not raf.stored_steps:
        raise ValueError(f"{raf.path} has no stored step")
    if step is None:
        return raf.stored_steps[-1]
    if step not in raf.stored_steps:
        raise ValueError(f"step {step} has no stored results (stored: {raf.stored_steps})")
    return step


def _choice(names, name, what):
    if name not in names:
        raise ValueError(f"{what} {name!r} is none of {', '.join(names)}")
    return names.index(name)


def default_scale(points, translations):
    """The magnification that makes the largest displacement a tenth of the
    model's size (the diagonal of its bounding box); 1 when nothing moves.
    points: (N, 3); translations: (M, 3), of one or of several steps."""
    size = _size(points)
    largest = float(np.linalg.norm(translations, axis=1).max()) if len(translations) else 0.0
    return 0.1 * size / largest if largest > 0 and size > 0 else 1.0


def _size(points):
    """The diagonal of the bounding box of points (N, 3)."""
    return float(np.linalg.norm(points.max(axis=0) - points.min(axis=0))) if len(points) else 0.0


def _outline(raf):
    """The lines that draw the model: (pairs, owner), pairs int (S, 2) the
    node rows of each line's ends, owner int (S,) its element's row. A
    two-node element is one line, one of more nodes its closed outline,
    one of a single node none."""
    members = raf.elements.nodes
    counts = np.array([len(n) for n in members], dtype=np.intp)
    starts = np.concatenate([[0], np.cumsum(counts)])
    rows = raf.node_index(np.concatenate(members)) if counts.sum() else np.zeros(0, np.intp)
    pairs, owner = [np.zeros((0, 2), np.intp)], [np.zeros(0, np.intp)]
    for count in np.unique(counts[counts > 1]):
        these = np.flatnonzero(counts == count)
        nodes = rows[starts[these][:, None] + np.arange(count)]
        k = np.arange(count if count > 2 else 1)
        pairs.append(np.stack([nodes[:, k], nodes[:, (k + 1) % count]], axis=2).reshape(-1, 2))
        owner.append(np.repeat(these, len(k)))
    return np.concatenate(pairs), np.concatenate(owner)


def member_values(forces, component, point="max"):
    """One value of a force component per member.

    forces: (..., NEL, 3, 6) as RafFile.forces gives them; point: one of
    names.POINTS, or "max" for the value of the largest magnitude along the
    member (with its sign). Returns (values, at): float64 (..., NEL), NaN
    for the members without forces, and the index into POINTS of the point
    each value is at.
    """
    f = forces[..., _choice(COMPONENTS, component, "component")]
    if point == "max":
        at = np.where(np.isnan(f), -1.0, np.abs(f)).argmax(axis=-1)
    else:
        at = np.full(f.shape[:-1], _choice(POINTS, point, "point"))
    return np.take_along_axis(f, at[..., None], axis=-1)[..., 0], at


def _number(value):
    """A force or moment as text: whole numbers from 10,000 to 10 million
    (17600, not 1.76e+04), four significant digits otherwise."""
    return f"{value:.0f}" if 1e4 <= abs(value) < 1e7 else f"{value:.4g}"


def _line_width(lines):
    """Lines of points wide for a model drawn with `lines` lines: 2 for a
    sample of some 70, 0.4 for 20,000, so that a large model stays a
    frame rather than a slab."""
    return float(np.clip(6.6 * max(lines, 1) ** -0.28, 0.25, 2.5))


def _projection(view):
    """float64 (3, 2): global coordinates (N, 3) @ it are the view's. "iso"
    looks from azimuth -60 and elevation 30 degrees (x towards the lower
    right, y towards the upper right, z up) without perspective; a plane
    view keeps its two axes."""
    _choice(VIEWS, view, "view")
    if view == "iso":
        a, e = np.radians(-60.0), np.radians(30.0)
        right = [-np.sin(a), np.cos(a), 0.0]
        up = [-np.sin(e) * np.cos(a), -np.sin(e) * np.sin(a), np.cos(e)]
        return np.array([right, up]).T
    projection = np.zeros((3, 2))
    projection[_plane_axes(view), [0, 1]] = 1.0
    return projection


def _fit(fig, seen):
    """Sizes fig for the points seen (N, 2): wider for a wide model, as tall
    as its drawing needs, so that a flat model leaves no empty bands; in
    whole pairs of pixels, which video needs."""
    box = np.ptp(seen, axis=0) if len(seen) else np.ones(2)
    ratio = box[0] / max(box[1], 1e-9 * max(box[0], 1.0))
    width = min(2.0, max(1.0, ratio / 2) ** 0.5) * fig.get_figwidth()
    height = np.clip(0.7 * width / max(ratio, 1e-9) + 1.4, 3.5, 1.2 * width)
    fig.set_size_inches(round(width * 50) / 50, round(height * 50) / 50)


def _axes(fig, view, seen):
    """Axes of equal scales showing the points seen (N, 2) in `view`: the
    coordinates' names on a plane view, a triad of the axes on "iso"."""
    ax = fig.add_subplot()
    low, high = seen.min(axis=0), seen.max(axis=0)
    margin = 0.04 * max(float(np.max(high - low)), 1e-9)
    ax.set_xlim(low[0] - margin, high[0] + margin)
    ax.set_ylim(low[1] - margin, high[1] + margin)
    ax.set_aspect("equal")
    if view != "iso":
        ax.set_xlabel(view[0])
        ax.set_ylabel(view[1])
        return ax
    ax.set_axis_off()
    origin = np.array([0.06, 0.06])
    for name, direction in zip("xyz", _projection(view)):
        ax.annotate("", origin + 0.06 * direction, origin, xycoords="axes fraction",
                    arrowprops=dict(arrowstyle="->", linewidth=0.8))
        ax.annotate(name, origin + 0.075 * direction, xycoords="axes fraction", fontsize=8, ha="center", va="center")
    return ax


def _plane_axes(view):
    """The global axes (0 x, 1 y, 2 z) across and up a plane view."""
    return "xyz".index(view[0]), "xyz".index(view[1])


def _mark(ax, at, label, width):
    """A ring at the seen point `at` (2,) with its label: the extreme of a step."""
    ring = ax.plot(*at, marker="o", markersize=4 + 3 * width, markerfacecolor="none", color="black", zorder=5)
    return ring + [ax.text(*at, f" {label}", fontsize=8, zorder=5)]


def _frame(fig, raf, steps, color, point, view, scale):
    """Draws the model on fig for the stored `steps`, whose displacements
    fix the axes and the magnification and whose forces the colour scale.
    Returns show: show(k) draws steps[k] and returns the artists it
    changed."""
    nodes, elements = raf.nodes, raf.elements
    points = nodes.coordinates
    moved = raf.displacements(steps)[:, :, :3]
    pairs, owner = _outline(raf)
    held = np.flatnonzero(nodes.boundary[:, :3].any(axis=1))
    # The nodes drawn, members' and supports: a node of no element neither
    # sizes the model nor is marked as the one that moved most.
    drawn = np.union1d(pairs, held) if len(pairs) else np.arange(len(points))
    if scale is None:
        scale = default_scale(points[drawn], moved[:, drawn].reshape(-1, 3))
    projection = _projection(view)
    seen = points @ projection
    everywhere = np.concatenate([seen[drawn], (points[drawn] + scale * moved[:, drawn]).reshape(-1, 3) @ projection])
    _fit(fig, everywhere)
    ax = _axes(fig, view, everywhere)
    width = _line_width(len(pairs))
    from matplotlib.collections import LineCollection

    ax.add_collection(LineCollection(seen[pairs], colors="0.15", linewidths=0.4 * width, zorder=1))
    ax.plot(*seen[held].T, marker="s", markersize=1 + width, color="0.15", linestyle="none", zorder=1)
    # Dense models get see-through lines, so that depth shows through.
    see_through = float(np.clip((2000 / max(len(pairs), 1)) ** 0.3, 0.4, 1.0))
    style = dict(linewidths=width, alpha=see_through, zorder=2)
    deformed = LineCollection(seen[pairs], **style, **({} if color else {"colors": "tab:blue"}))
    ax.add_collection(deformed)
    if color is not None:
        import matplotlib

        values, at = member_values(raf.forces(steps), color, point)
        finite = values[~np.isnan(values)]
        top = float(np.abs(finite).max()) if finite.size and np.abs(finite).max() > 0 else 1.0
        deformed.set_cmap(matplotlib.colormaps[COLORMAP].with_extremes(bad="0.6"))
        deformed.set_clim(-top, top)
        deformed.set_array(values[0][owner])
        where = "largest magnitude along the member" if point == "max" else f"at {point}"
        bar = fig.colorbar(deformed, ax=ax, shrink=0.7, pad=0.03)
        bar.set_label(f"{color}, {where}")
    footer = fig.text(0.01, 0.01, "", fontsize=8)
    marks = []

    def show(k):
        at_step = (points + scale * moved[k]) @ projection
        deformed.set_segments(at_step[pairs])
        for artist in marks:
            artist.remove()
        if color is None:
            n = drawn[np.linalg.norm(moved[k, drawn], axis=1).argmax()]
            largest = float(np.linalg.norm(moved[k, n]))
            marks[:] = _mark(ax, at_step[n], f"node {nodes.numbers[n]}", width)
            footer.set_text(f"largest displacement {largest:.4g} at node {nodes.numbers[n]}")
        else:
            deformed.set_array(values[k][owner])
            e = int(np.where(np.isnan(values[k]), -1.0, np.abs(values[k])).argmax())
            middle = at_step[raf.node_index(elements.nodes[e])].mean(axis=0)
            marks[:] = _mark(ax, middle, f"element {elements.numbers[e]}", width)
            footer.set_text(
                f"largest |{color}|: {_number(values[k, e])} in element {elements.numbers[e]} at {POINTS[at[k, e]]}"
            )
        ax.set_title(f"{raf.path}: step {steps[k]}, displacements x {scale:.3g}", fontsize=9)
        return [deformed, footer, *marks]

    return show


def frame_figure(raf, step=None, color=None, point="max", view="iso", scale=None):
    """The undeformed (thin, dark) and the deformed frame of a stored step.

    raf: a RafFile or a RAF file's name; step: a stored step (default the
    last); color: a component of names.COMPONENTS to colour the members by,
    at `point` (names.POINTS, or "max": the largest magnitude along the
    member), with a colour bar and the extreme member written, or None for
    one colour and the largest displacement written; view: one of
    names.VIEWS; scale: the displacements' magnification (default: the
    largest displacement is a tenth of the model's size). Returns a Figure.
    """
    with _opened(raf) as raf:
        step = _stored_step(raf, step)
        fig = _figure(7, 6)
        show = _frame(fig, raf, [step], color, point, view, scale)
        show(0)
    return fig


def frame_animation(raf, color=None, point="max", view="iso", scale=None, fps=4):
    """The deformed frame over every stored step, with frame_figure's
    options, the axes, magnification and colour scale fixed over all steps.
    Returns a matplotlib.animation.FuncAnimation of one frame per stored
    step, `fps` a second; movie_writer gives the writer that saves it."""
    from matplotlib.animation import FuncAnimation

    with _opened(raf) as raf:
        steps = list(raf.stored_steps)
        if not steps:
            raise ValueError(f"{raf.path} has no stored step")
        fig = _figure(6.4, 4.8)
        show = _frame(fig, raf, steps, color, point, view, scale)
    return FuncAnimation(fig, show, frames=len(steps), interval=1000 / fps, repeat=True)


def movie_writer(path, fps=4):
    """The writer of an animation into `path`, `fps` frames a second: a .gif
    through Pillow, a .mp4 through ffmpeg (OSError naming the Debian
    package when it is not installed); the file is made at once, so that an
    output the system refuses fails before any frame is drawn. Write with
    `animation.save(path, writer=movie_writer(path))`."""
    from matplotlib.animation import FFMpegWriter, PillowWriter

    path = str(path)
    if path.lower().endswith(".mp4"):
        if shutil.which("ffmpeg") is None:
            raise OSError(errno.ENOENT, "an MP4 file needs ffmpeg (Debian package ffmpeg); write a .gif instead", path)
        writer = FFMpegWriter(fps=fps)
    elif path.lower().endswith(".gif"):
        writer = PillowWriter(fps=fps)
    else:
        raise ValueError(f"{path}: an animation is written as .gif or .mp4")
    open(path, "wb").close()
    return writer


def _in_plane(points, lines, view, plane):
    """Which of the lines, node rows (K, 2), lie in the plane at coordinate
    `plane` across the plane view `view`: bool (K,)."""
    i, j = _plane_axes(view)
    close = 1e-6 * max(_size(points), 1.0)
    return (np.abs(points[lines, 3 - i - j] - plane) <= close).all(axis=1)


def _members(raf, elements, has, view, plane):
    """The rows of the members a diagram draws, and their ends' node rows."""
    numbers = raf.elements.numbers
    if elements is None:
        rows = np.flatnonzero(has)
    else:
        rows = np.atleast_1d(raf.element_index(elements))
        lacking = rows[~has[rows]]
        if len(lacking):
            e = lacking[0]
            raise ValueError(f"element {numbers[e]} has no forces (element type {raf.elements.types[e]})")
    ends = np.array([raf.node_index(raf.elements.nodes[r][[0, -1]]) for r in rows], dtype=np.intp).reshape(-1, 2)
    points = raf.nodes.coordinates
    i, j = _plane_axes(view)
    if plane is not None:
        inside = _in_plane(points, ends, view, plane)
        rows, ends = rows[inside], ends[inside]
    across = points[ends[:, 1]][:, [i, j]] - points[ends[:, 0]][:, [i, j]]
    seen = np.linalg.norm(across, axis=1) > 1e-9 * max(_size(points), 1.0)
    if not seen.any():
        where = f" in the plane {'xyz'[3 - i - j]} = {plane:g}" if plane is not None else ""
        raise ValueError(f"no member with forces{where} is seen in the {view} view")
    return rows[seen], ends[seen]


def diagram_figure(raf, component="My", step=None, elements=None, view="xz", plane=None):
    """A force diagram: `component` along each member from its values at
    end 1, the middle and end 2, drawn perpendicular to the member in the
    view plane and filled (positive red, negative blue), the largest
    values labelled.

    raf: a RafFile or a RAF file's name; step: a stored step (default the
    last); elements: external element numbers (default every member with
    forces); view: "xy", "xz" or "yz"; plane: the members lying in the
    plane at this coordinate across the view (y for "xz"), default all.
    Members across the view plane are left out. A positive value is drawn
    on the member's +z side (+y for Fy and Mz), a positive moment My (Mz)
    on its -z (-y) side: the tension side, as +z (+y) is the face a
    positive moment compresses. Returns a Figure.
    """
    if view not in VIEWS[1:]:
        raise ValueError(f"view {view!r} is none of {', '.join(VIEWS[1:])}")
    c = _choice(COMPONENTS, component, "component")
    with _opened(raf) as raf:
        step = _stored_step(raf, step)
        f = raf.forces([step])[0, :, :, c]
        rows, ends = _members(raf, elements, ~np.isnan(f).any(axis=1), view, plane)
        points = raf.nodes.coordinates
        axes = raf.elements.axes[rows]
        numbers = raf.elements.numbers[rows]
        pairs, _ = _outline(raf)
        name = raf.path
    i, j = _plane_axes(view)
    values = f[rows]  # (M, 3): end 1, middle, end 2
    start, end = points[ends[:, 0]][:, [i, j]], points[ends[:, 1]][:, [i, j]]
    length = np.linalg.norm(end - start, axis=1)
    along = (end - start) / length[:, None]
    normal = np.stack([-along[:, 1], along[:, 0]], axis=1)
    # The side: the member's local axis of the component's plane as seen,
    # the other one where that axis looks along the view.
    first, other = (1, 2) if component in ("Fy", "Mz") else (2, 1)
    side = np.einsum("mk,mk->m", normal, axes[:, first][:, [i, j]])
    side = np.where(np.abs(side) > 1e-6, side, np.einsum("mk,mk->m", normal, axes[:, other][:, [i, j]]))
    side = np.where(np.abs(side) > 1e-6, np.sign(side), 1.0) * (-1.0 if component in ("My", "Mz") else 1.0)
    top = float(np.abs(values).max())
    depth = DIAGRAM_DEPTH * float(np.median(length)) / (top if top > 0 else 1.0)
    offset = (depth * side)[:, None] * normal  # (M, 2) per unit of the component

    def base(s):
        return start + s[..., None] * (end - start)

    def tip(s, v):
        return base(s) + v[..., None] * offset

    # Each half of a member, end 1 to the middle and the middle to end 2, is
    # cut where it changes sign, so that a piece is of one sign.
    sa, sb = np.array([0.0, 0.5]), np.array([0.5, 1.0])
    va, vb = values[:, :2], values[:, 1:]
    cut = va * vb < 0
    s0 = np.where(cut, sa + (sb - sa) * va / np.where(cut, va - vb, 1.0), sb)
    sa, sb = np.broadcast_to(sa, va.shape), np.broadcast_to(sb, va.shape)
    start, end, offset = start[:, None], end[:, None], offset[:, None]
    first_piece = np.stack([base(sa), tip(sa, va), tip(s0, np.where(cut, 0.0, vb)), base(s0)], axis=2)
    second_piece = np.stack([base(s0), base(s0), tip(sb, vb), base(sb)], axis=2)
    pieces = np.concatenate([first_piece.reshape(-1, 4, 2), second_piece[cut]])
    signs = np.concatenate([np.where(va != 0, va, vb).ravel(), vb[cut]])
    colors = np.where(signs[:, None] >= 0, [[0.84, 0.19, 0.15]], [[0.27, 0.46, 0.71]])

    from matplotlib.collections import LineCollection, PolyCollection

    fig = _figure(8, 6)
    corners = points[ends].reshape(-1, 3)
    low, high = corners.min(axis=0), corners.max(axis=0)
    reach = DIAGRAM_DEPTH * float(np.median(length))
    seen = np.array([low[[i, j]] - reach, high[[i, j]] + reach])
    _fit(fig, seen)
    ax = _axes(fig, view, seen)
    width = _line_width(len(rows))
    if plane is not None:
        pairs = pairs[_in_plane(points, pairs, view, plane)]
    ax.add_collection(LineCollection(points[pairs][:, :, [i, j]], colors="0.75", linewidths=0.5 * width, zorder=1))
    fill = dict(facecolors=colors, edgecolors=colors, alpha=0.55, linewidths=0.3 * width, zorder=2)
    ax.add_collection(PolyCollection(pieces, **fill))
    members = np.stack([start[:, 0], end[:, 0]], axis=1)
    ax.add_collection(LineCollection(members, colors="0.1", linewidths=0.6 * width, zorder=3))
    stations = np.array([0.0, 0.5, 1.0])
    _label_peaks(ax, values, base(stations), tip(stations, values), high - low, (i, j))
    where = f", {'xyz'[3 - i - j]} = {plane:g}" if plane is not None else ""
    ax.set_title(f"{name}: {component} at step {step}, {len(rows)} members{where}", fontsize=9)
    m, k = np.unravel_index(np.abs(values).argmax(), values.shape)
    towards = {"Fy": "+y", "Mz": "-y (tension side)", "My": "-z (tension side)"}.get(component, "+z")
    fig.text(
        0.01, 0.01,
        f"largest |{component}|: {_number(values[m, k])} in element {numbers[m]} at {POINTS[k]}; "
        f"positive drawn towards the member's {towards}",
        fontsize=8,
    )
    return fig


def _label_peaks(ax, values, bases, tips, extent, plane, most=6):
    """Labels the largest values (M, 3) of a diagram at their tips (M, 3, 2):
    the largest and the smallest, then the next largest magnitudes, each
    away from the ones labelled."""
    flat, at, base = values.ravel(), tips.reshape(-1, 2), bases.reshape(-1, 2)
    order = [int(flat.argmax()), int(flat.argmin())] + list(np.argsort(-np.abs(flat), kind="stable"))
    apart = 0.06 * float(np.max(extent[list(plane)]))
    done = []
    for n in order:
        if len(done) == most or flat[n] == 0:
            continue
        if any(np.linalg.norm(base[n] - base[d]) < apart for d in done):
            continue
        done.append(n)
        ax.annotate(_number(flat[n]), at[n], fontsize=7, ha="center", va="center", zorder=4,
                    bbox=dict(boxstyle="round,pad=0.15", facecolor="white", edgecolor="none", alpha=0.8))


def _x_column(raf, x):
    """The values of the per-step array column `x` ("TGLRES:1", the column
    counted from 1) at the stored steps."""
    name, _, column = x.partition(":")
    if not column.isdigit() or int(column) < 1:
        raise ValueError(f"--x {x}: give an array and a column counted from 1, as TGLRES:1")
    table = raf.array(name)
    steps = np.array(raf.stored_steps)
    if np.ndim(table) != 2 or len(table) < steps.max(initial=0):
        raise ValueError(f"{name} has no row per step")
    if int(column) > table.shape[1]:
        raise ValueError(f"{name} has {table.shape[1]} columns, not {column}")
    return table[steps - 1, int(column) - 1].astype(np.float64)


def _pairs(numbers, names, what, choices, of):
    """numbers (of `of`) paired with names: one name for all, or one each."""
    numbers = list(np.atleast_1d(numbers)) if numbers is not None else []
    names = [names] if isinstance(names, str) else list(names)
    if len(names) == 1:
        names = names * len(numbers)
    if len(names) != len(numbers):
        raise ValueError(f"{len(names)} {what}s for {len(numbers)} {of}: give one for all, or one each")
    for name in names:
        _choice(choices, name, what)
    return list(zip(numbers, names))


def history_table(raf, nodes=None, dofs="uz", elements=None, points="end1", components="Fx", x=None):
    """Results over the stored steps as a table, the undeformed state (all
    zero) its first row.

    nodes: external node numbers, each with its dof of `dofs` (one for all
    or one each, names.DOFS); elements: external element numbers, each with
    its point and component (one for all or one each); x: None, or a
    per-step array's column as "TGLRES:1" (the column counted from 1).
    Returns (names, table): names the columns' names ("step", x when given,
    then e.g. "node 360 uz", "element 5002 My end1"), table float64
    (1 + number of stored steps, len(names)).
    """
    with _opened(raf) as raf:
        curves = _pairs(nodes, dofs, "dof", DOFS, "nodes")
        points_ = _pairs(elements, points, "point", POINTS, "elements")
        components_ = _pairs(elements, components, "component", COMPONENTS, "elements")
        if not curves and not points_:
            raise ValueError("give a node or an element")
        names, columns = ["step"], [np.array(raf.stored_steps, dtype=np.float64)]
        if x is not None:
            names.append(x)
            columns.append(_x_column(raf, x))
        if curves:
            d = raf.displacements()
            for n, dof in curves:
                names.append(f"node {n} {dof}")
                columns.append(d[:, raf.node_index(n), DOFS.index(dof)])
        if points_:
            f = raf.forces()
            for (e, point), (_, component) in zip(points_, components_):
                names.append(f"element {e} {component} {point}")
                columns.append(f[:, raf.element_index(e), POINTS.index(point), COMPONENTS.index(component)])
    table = np.column_stack(columns) if columns[0].size else np.zeros((0, len(names)))
    return names, np.vstack([np.zeros((1, len(names))), table])


def history_figure(raf, nodes=None, dofs="uz", elements=None, points="end1", components="Fx", x=None):
    """Curves of results over the stored steps, history_table's arguments,
    on one Figure (table_figure)."""
    name = raf.path if hasattr(raf, "path") else str(raf)
    return table_figure(*history_table(raf, nodes, dofs, elements, points, components, x), title=name)


def table_figure(names, table, title=""):
    """The curves of a history_table (names, table) on one Figure: each
    column after "step" and x against x (or the step), displacements on the
    left axis, forces on the right one when there are both."""
    fig = _figure(7, 4.5)
    ax = fig.add_subplot()
    first = 2 if len(names) > 1 and not names[1].startswith(("node ", "element ")) else 1
    across = table[:, first - 1]
    moves = [k for k in range(first, len(names)) if names[k].startswith("node ")]
    forces = [k for k in range(first, len(names)) if names[k].startswith("element ")]
    axes = [(ax, moves), (ax.twinx() if moves and forces else ax, forces)]
    markers = iter("osD^v<>ph*")
    cycle = iter(f"C{k}" for k in range(100))
    handles = []
    for where, columns in axes:
        for k in columns:
            handles += where.plot(across, table[:, k], marker=next(markers, "o"), color=next(cycle), label=names[k])
        if columns:
            quantities = sorted({names[k].split()[2] for k in columns}, key=(DOFS + COMPONENTS).index)
            kind = "displacement" if columns is moves else "force"
            where.set_ylabel(f"{kind}: {', '.join(quantities)}")
    ax.set_xlabel(names[1] if first == 2 else "step (0: undeformed)")
    ax.grid(True, linewidth=0.4)
    # Below the axes: inside, it hid the curves of the other axis.
    ax.legend(handles=handles, fontsize=8, loc="upper left", bbox_to_anchor=(0, -0.14), ncol=min(len(handles), 3),
              frameon=False)
    ax.set_title(f"{title}: results over the stored steps" if title else "results over the stored steps", fontsize=9)
    fig.tight_layout()
    return fig


def write_csv(names, table, path):
    """Writes history_table's table as CSV: a header of the names, the step
    as a whole number, every value as the shortest text that reads back
    equal."""
    with open(path, "w", encoding="utf-8") as out:
        out.write(",".join(names) + "\n")
        for row in table:
            out.write(",".join([str(int(row[0]))] + [repr(float(v)) for v in row[1:]]) + "\n")
