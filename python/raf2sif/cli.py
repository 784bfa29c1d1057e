"""python3 -m raf2sif: info, vtu, plot, history, diagram and animate on a RAF file.

Exit status 0; 1 when the file cannot be read or an output cannot be
written; 2 for a bad argument. Every failure is one line on standard error
that names the file, never a traceback.
"""

import argparse
import sys

PROG = "python3 -m raf2sif"


class _Parser(argparse.ArgumentParser):
    def error(self, message):
        sys.stderr.write(f"{PROG}: {message}\n")
        sys.exit(2)


def _step(text):
    """A step number of 0 or more."""
    value = int(text)
    if value < 0:
        raise ValueError(text)
    return value


_step.__name__ = "step number"


def _numbers(text):
    """External numbers as "5001-5010,5020": ranges and single numbers."""
    numbers = []
    for part in text.split(","):
        low, dash, high = part.partition("-")
        numbers += range(int(low), int(high) + 1) if dash else [int(low)]
    return numbers


_numbers.__name__ = "element list"


def _picture_options(p, what):
    """The options of plot and animate: the colouring, view and scale."""
    from .names import COMPONENTS, POINTS, VIEWS

    p.add_argument("file")
    p.add_argument("--color", choices=COMPONENTS, help="colour the members by this force component")
    p.add_argument("--point", choices=POINTS + ("max",), default="max",
                   help="where along the member (default max: its largest magnitude)")
    p.add_argument("--view", choices=VIEWS, default="iso")
    p.add_argument("--scale", type=float,
                   help="displacement magnification (default: the largest is a tenth of the model)")
    p.add_argument("-o", dest="out", help=f"the {what} (default: a name from the RAF file's, printed)")


def _parser():
    from .names import COMPONENTS, DOFS, POINTS, VIEWS

    from ._version import __version__

    p = _Parser(prog=PROG, description="RAF files through the converter's own libraries.")
    p.add_argument("--version", action="version", version=f"{PROG} {__version__}")
    sub = p.add_subparsers(dest="command", required=True, parser_class=_Parser)
    info = sub.add_parser("info", help="the inspector's report")
    info.add_argument("file")
    info.add_argument("--json", action="store_true", help="as one JSON document")
    vtu = sub.add_parser("vtu", help="one VTU file per stored step and a .pvd collection")
    vtu.add_argument("file")
    vtu.add_argument("-o", dest="out", default=".", help="the directory (default: the current one)")
    vtu.add_argument("--first", type=_step, help="the first step")
    vtu.add_argument("--last", type=_step, help="the last step")
    plot = sub.add_parser("plot", help="the undeformed and the deformed frame of a step, coloured by a force")
    _picture_options(plot, "PNG file")
    plot.add_argument("--step", type=_step, help="a stored step (default: the last)")
    history = sub.add_parser("history", help="nodes' displacements and members' forces over the stored steps")
    history.add_argument("file")
    history.add_argument("--node", type=int, action="append", help="external node number (repeat for more curves)")
    history.add_argument("--dof", choices=DOFS, action="append", help="one for all nodes or one each (default uz)")
    history.add_argument("--element", type=int, action="append", help="external element number (repeat for more)")
    history.add_argument("--point", choices=POINTS, action="append",
                         help="one for all elements or one each (default end1)")
    history.add_argument("--component", choices=COMPONENTS, action="append",
                         help="one for all elements or one each (default Fx)")
    history.add_argument("--x", help="x as a per-step array's column, e.g. TGLRES:1 (default: the step)")
    history.add_argument("--csv", help="also write the curves' numbers as a table")
    history.add_argument("-o", dest="out", help="the PNG file (default: a name from the RAF file's, printed)")
    diagram = sub.add_parser("diagram", help="a force diagram along the members of a step")
    diagram.add_argument("file")
    diagram.add_argument("--component", choices=COMPONENTS, default="My")
    diagram.add_argument("--step", type=_step, help="a stored step (default: the last)")
    diagram.add_argument("--elements", type=_numbers, help="external numbers, e.g. 5001-5010,5020 (default: all)")
    diagram.add_argument("--view", choices=VIEWS[1:], default="xz")
    diagram.add_argument("--plane", type=float, help="only the members in the plane at this coordinate across the view")
    diagram.add_argument("-o", dest="out", help="the PNG file (default: a name from the RAF file's, printed)")
    animate = sub.add_parser("animate", help="the deformed frame over every stored step, as GIF or MP4")
    _picture_options(animate, "GIF or MP4 file")
    animate.add_argument("--fps", type=float, default=4, help="frames a second (default 4)")
    _view_parser(sub)
    return p


def _view_parser(sub):
    view = sub.add_parser("view", help="one self-contained HTML file: the results in a browser")
    view.add_argument("file")
    view.add_argument("-o", dest="out", help="the HTML file (default: FILE with .html for .raf)")
    view.add_argument("--scale", type=float, help="displacement magnification at the start")


def _view(raf, args):
    """Writes the viewer page; the library's absence is one line, exit 1."""
    import math
    import os

    from . import page

    if args.scale is not None and not (math.isfinite(args.scale) and args.scale > 0):
        return _bad(f"argument --scale: a magnification above 0 is needed, not {args.scale:g}")
    out = args.out
    if out is None:
        stem = args.file[:-4] if args.file.endswith(".raf") else args.file
        out = stem + ".html"
    if os.path.exists(out) and os.path.samefile(out, args.file):
        return _failed(f"the HTML file {out} is the RAF file {args.file}; give another name")
    try:
        page.write_page(raf, out, args.scale)
    except page.ViewerMissing as e:
        return _failed(str(e))
    return 0


def _bad(message):
    sys.stderr.write(f"{PROG}: {message}\n")
    return 2


def _failed(message):
    sys.stderr.write(f"{PROG}: {message}\n")
    return 1


def _stored_in_range(raf, first, last):
    """The stored steps of first .. last (None: from the first, to the last)."""
    low = first if first is not None else 0
    high = last if last is not None else raf.steps
    return [s for s in raf.stored_steps if low <= s <= high]


def _run(args):
    import raf2sif
    from . import vtu

    if args.command == "info":
        text, failure = raf2sif._core.report(args.file, args.json)
        sys.stdout.write(text)
        if failure:
            sys.stdout.flush()
            return _failed(failure)
        return 0
    with raf2sif.open(args.file) as raf:
        if args.command == "vtu":
            if not _stored_in_range(raf, args.first, args.last):
                return _failed(
                    f"{args.file}: no stored step in steps {args.first} to {args.last}; "
                    f"stored steps: {' '.join(map(str, raf.stored_steps)) or 'none'}"
                )
            print(vtu.write_series(raf, args.out, args.first, args.last))
        elif args.command == "view":
            return _view(raf, args)
        else:
            try:
                _picture(raf, args)
            except KeyError as e:  # an element or node the model lacks
                return _bad(e.args[0])
    return 0


def _default_name(args, suffix):
    """The output's name when -o is not given, printed: from the RAF file's."""
    import os

    stem = os.path.splitext(os.path.basename(args.file))[0]
    name = f"{stem}{suffix}"
    print(name)
    return name


def _picture(raf, args):
    """plot, history, diagram and animate: the figure, then its file."""
    from . import pictures

    if args.command == "animate":
        out = args.out or _default_name(args, ".gif")
        writer = pictures.movie_writer(out, args.fps)
        pictures.frame_animation(raf, args.color, args.point, args.view, args.scale, args.fps).save(out, writer=writer)
        return
    if args.command == "plot":
        step = pictures._stored_step(raf, args.step)
        fig = pictures.frame_figure(raf, step, args.color, args.point, args.view, args.scale)
        suffix = f"_step{step}" + (f"_{args.color}" if args.color else "")
    elif args.command == "diagram":
        step = pictures._stored_step(raf, args.step)
        fig = pictures.diagram_figure(raf, args.component, step, args.elements, args.view, args.plane)
        suffix = f"_{args.component}_step{step}"
    else:
        names, table = pictures.history_table(raf, args.node, args.dof or "uz", args.element, args.point or "end1",
                                              args.component or "Fx", args.x)
        if args.csv:
            pictures.write_csv(names, table, args.csv)
        fig = pictures.table_figure(names, table, title=raf.path)
        suffix = "_history"
    fig.savefig(args.out or _default_name(args, f"{suffix}.png"))


def main(argv=None):
    args = _parser().parse_args(argv)
    import raf2sif

    try:
        return _run(args)
    except (raf2sif.RafError, raf2sif.ConversionError) as e:
        return _failed(str(e))
    except OSError as e:  # an output the system refuses
        where = e.filename if e.filename is not None else getattr(args, "out", args.file)
        return _failed(f"cannot write {where}: {e.strerror or e}")
    except MemoryError:
        return _failed("out of memory")
    except ValueError as e:
        return _bad(str(e).splitlines()[0] if str(e) else type(e).__name__)
