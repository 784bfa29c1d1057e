"""python3 -m raf2sif: info, vtu, plot, history, diagram, animate and view on
a RAF file; batch on many.

Exit status 0; 1 when the file cannot be read or an output cannot be
written; 2 for a bad argument. Every failure is one line on standard error
that names the file, never a traceback.
"""

import argparse
import csv
import functools
import os
import sys

PROG = "python3 -m raf2sif"


class _Parser(argparse.ArgumentParser):
    def error(self, message):
        sys.stderr.write(f"{PROG}: {message}\n")
        sys.exit(2)


def _whole_number(least, name):
    """An argument type: a whole number of at least `least`, called `name`
    in the one-line error."""

    def parse(text):
        value = int(text)
        if value < least:
            raise ValueError(text)
        return value

    parse.__name__ = name
    return parse


_step = _whole_number(0, "step number")
_jobs = _whole_number(1, "number of processes")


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
    _batch_parser(sub)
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


def _batch_parser(sub):
    from .names import COMPONENTS, DOFS, POINTS

    batch = sub.add_parser("batch", help="convert many RAF files, or tabulate one result of each")
    what = batch.add_subparsers(dest="batch_command", required=True, parser_class=_Parser)
    engine = _Parser(add_help=False)
    engine.add_argument("files", nargs="+", metavar="DIR|FILE", help="RAF files, or directories of them")
    where = engine.add_mutually_exclusive_group()
    where.add_argument("--jobs", type=_jobs, help="worker processes on this machine (default: one per core)")
    where.add_argument("--scheduler", help="a Dask scheduler's address, tcp://HOST:8786, to run on its cluster")
    convert = what.add_parser("convert", parents=[engine], help="each FILE.raf into OUT/FILE.sif")
    convert.add_argument("-o", dest="out", required=True, help="the directory of the SIF files")
    convert.add_argument("--first", type=_step, help="the first step")
    convert.add_argument("--last", type=_step, help="the last step")
    table = what.add_parser("table", parents=[engine], help="one result's extreme and last value, a row per file")
    which = table.add_mutually_exclusive_group(required=True)
    which.add_argument("--node", type=int, help="external node number")
    which.add_argument("--element", type=int, help="external element number")
    table.add_argument("--dof", choices=DOFS, default="uz", help="with --node (default: uz)")
    table.add_argument("--point", choices=POINTS, default="end1", help="with --element (default: end1)")
    table.add_argument("--component", choices=COMPONENTS, default="Fx", help="with --element (default: Fx)")
    table.add_argument("-o", dest="out", required=True, help="the CSV file")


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


def _raf_files(arguments):
    """The files of the arguments, a directory standing for its *.raf files
    in name order; None, and the message, for a directory without one."""
    files = []
    for a in arguments:
        if not os.path.isdir(a):
            files.append(a)
            continue
        found = sorted(n for n in os.listdir(a) if n.endswith(".raf") and not os.path.isdir(os.path.join(a, n)))
        if not found:
            return None, f"{a} holds no .raf file"
        files += [os.path.join(a, n) for n in found]
    return files, None


def _write_table(results, f):
    """One CSV row per file: the result's extreme and last value with their
    steps, or the file's failure."""
    columns = ["extreme", "extreme_step", "last", "last_step"]
    rows = csv.writer(f)
    rows.writerow(["file", *columns, "error"])
    for r in results:
        values = [""] * len(columns) if r.error else [repr(r.value[c]) for c in columns]
        rows.writerow([r.path, *values, r.error or ""])


def _batch(args):
    """batch convert and batch table: exit status 1 when a file failed, each
    failure on a line of its own."""
    from . import batch

    files, wrong = _raf_files(args.files)
    if wrong:
        return _bad(wrong)
    engine = {"jobs": args.jobs, "scheduler": args.scheduler}
    try:
        if args.batch_command == "convert":
            results = batch.convert(files, args.out, args.first, args.last, **engine)
        else:
            if args.node is not None:
                which = {"node": args.node, "dof": args.dof}
            else:
                which = {"element": args.element, "point": args.point, "component": args.component}
            exists = os.path.exists(args.out)
            same = [f for f in files if exists and os.path.exists(f) and os.path.samefile(f, args.out)]
            if same:
                return _bad(f"the table {args.out} is the RAF file {same[0]}; give another name")
            # Opened first: a table that cannot be written fails before the batch runs.
            with open(args.out, "w", newline="", encoding="utf-8") as out:
                results = batch.map(functools.partial(batch.extremes, **which), files, **engine)
                _write_table(results, out)
    except OSError as e:
        if e.filename is None:  # a scheduler that cannot be reached
            return _failed(str(e))
        raise
    failed = [r.error for r in results if r.error]
    for error in failed:
        sys.stderr.write(f"{PROG}: {error}\n")
    return _failed(f"{len(failed)} of {len(results)} files failed") if failed else 0


def _run(args):
    import raf2sif
    from . import vtu

    if args.command == "batch":
        return _batch(args)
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
