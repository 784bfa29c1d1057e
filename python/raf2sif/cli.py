"""python3 -m raf2sif: info, vtu, plot and history on a RAF file.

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


def _parser():
    from .names import DOFS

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
    plot = sub.add_parser("plot", help="the undeformed and the deformed frame of a step")
    plot.add_argument("file")
    plot.add_argument("--step", type=_step, required=True)
    plot.add_argument("--scale", type=float, help="displacement magnification")
    plot.add_argument("-o", dest="out", required=True, help="the PNG file")
    history = sub.add_parser("history", help="one node's displacement over the stored steps")
    history.add_argument("file")
    history.add_argument("--node", type=int, required=True, help="external node number")
    history.add_argument("--dof", choices=DOFS, default="uz")
    history.add_argument("-o", dest="out", required=True, help="the PNG file")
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
    from . import pictures, vtu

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
        elif args.command == "plot":
            if args.step not in raf.stored_steps:
                return _bad(f"step {args.step} has no stored results (stored: {raf.stored_steps})")
            pictures.plot_frame(raf, args.step, args.out, args.scale)
        else:
            pictures.plot_history(raf, args.node, args.dof, args.out)
    return 0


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
