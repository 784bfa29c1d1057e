"""Many analyses at once: the conversion, or any function of a RafFile, over
many RAF files in worker processes of a Dask cluster.

The libraries keep one state per process behind one lock, so the work is
spread over processes, one task at a time in each: by default a cluster of
this machine's cores started for the call and stopped after it, or an
existing cluster through its scheduler, whose workers must reach the files
under the same names (a shared file system). Results come in the order of
the paths; a file that fails is kept with its message and the others go on.
"""

import collections
import contextlib
import logging
import os
import sys
import tempfile

import numpy as np

from . import ConversionError, RafError, SifError, _count, _path
from . import convert as _convert_file
from . import open as _open

__all__ = ["Result", "convert", "map", "extremes"]

Result = collections.namedtuple("Result", "path value error")
Result.__doc__ = """The outcome for one file: `path` as it was given; `value`
the function's result (None when it failed); `error` None, or the failure's
message in one line naming the file."""

# Their messages name the file already.
_NAMING = (RafError, ConversionError, SifError)


def _message(error, names):
    """The one-line message of `error`, the absolute paths the worker used
    put back as they were given (`names`: absolute -> given)."""
    text = error.args[0] if isinstance(error, KeyError) and error.args else str(error)
    text = text.splitlines()[0] if text.strip() else type(error).__name__
    for absolute, given in names.items():
        text = text.replace(absolute, given)
    return text


def _on_file(function, given, names, *args):
    """function(*args) as a worker runs it for the file `given`: a Result,
    never an exception; `names` maps the absolute paths among `args` to the
    names they were given as, for the messages."""
    try:
        return Result(given, function(*args), None)
    except Exception as e:  # one file's failure is kept; the batch goes on
        text = _message(e, names)
        return Result(given, None, text if isinstance(e, _NAMING) else f"{given}: {text}")


def _with_file(path, function):
    with _open(path) as raf:
        return function(raf)


@contextlib.contextmanager
def _client(workers, scheduler):
    """A Dask client: of `scheduler` (a Client, kept open, or an address),
    or of a cluster of `workers` local processes started for the call on
    the loopback address, stopped after it."""
    from distributed import Client, LocalCluster

    if isinstance(scheduler, Client):
        yield scheduler
    elif scheduler is not None:
        with Client(scheduler) as client:
            yield client
    else:
        # No dashboard; the scheduler's HTTP server (health checks) on a free
        # loopback port, not on 8787, which another cluster may hold. The
        # workers' scratch space is the call's own, so that no other
        # cluster's leftovers are met (and reported) there, and only their
        # errors are logged: a command's standard error is its own.
        with tempfile.TemporaryDirectory(prefix="raf2sif-dask-") as scratch:
            cluster = LocalCluster(
                n_workers=workers,
                threads_per_worker=1,
                processes=True,
                host="127.0.0.1",
                dashboard_address=None,
                scheduler_kwargs={"dashboard_address": "127.0.0.1:0"},
                local_directory=scratch,
                silence_logs=logging.ERROR,
            )
            with cluster, Client(cluster) as client:
                yield client


def _engine(paths, jobs, scheduler):
    """The paths as given and as the workers open them (absolute), and the
    number of local workers: `jobs`, by default one per core, never more
    than there are files."""
    if jobs is not None and scheduler is not None:
        raise ValueError("give jobs or a scheduler, not both")
    given = [_path(p, "paths") for p in paths]
    workers = min(_count(jobs, "jobs", 1) or len(os.sched_getaffinity(0)), max(len(given), 1))
    return given, [os.path.abspath(p) for p in given], workers


def _run(function, given, args, names, workers, scheduler, progress):
    """Result(given[i], function(*args[i]), ...) for every i, in that order,
    on the cluster, with a progress bar when `progress` (None: when standard
    error is a terminal); names[i] maps the absolute paths of args[i] to
    the names they were given as, for the messages."""
    if not given:
        return []
    from distributed import KilledWorker, as_completed
    from tqdm import tqdm

    results = [None] * len(given)
    with _client(workers, scheduler) as client:
        futures = client.map(_on_file, [function] * len(given), given, names, *zip(*args), pure=False)
        index = {f.key: i for i, f in enumerate(futures)}
        show = sys.stderr.isatty() if progress is None else progress
        with tqdm(total=len(given), unit="file", file=sys.stderr, disable=not show) as bar:
            # On the client's own loop: by default as_completed takes the loop
            # of the process's latest client, on which another client's
            # futures are seen done only seconds late.
            for future in as_completed(futures, loop=client.loop):
                i = index[future.key]
                try:
                    results[i] = future.result()
                except Exception as e:  # its workers died, or its result cannot travel back
                    died = isinstance(e, KilledWorker)
                    text = "every worker process that ran it died" if died else _message(e, names[i])
                    results[i] = Result(given[i], None, f"{given[i]}: {text}")
                bar.update()
    return results


def convert(paths, out_dir, first=None, last=None, words=None, jobs=None, scheduler=None, progress=None):
    """Converts every RAF file of `paths` into OUT_DIR/STEM.sif (STEM its name
    without .raf), as raf2sif.convert does: the steps `first` to `last`,
    `words` of work space (None: what each file needs).

    Runs on `jobs` local worker processes (None: one per core) or on the
    cluster of `scheduler` (a distributed.Client, or its address such as
    "tcp://host:8786"); `progress` shows a bar on standard error (None: when
    it is a terminal). Returns a Result per path, in their order, whose
    value is the SIF file's name. OUT_DIR is made when missing; ValueError
    when two paths would write one SIF file.
    """
    given, absolute, workers = _engine(paths, jobs, scheduler)
    out_dir = _path(out_dir, "out_dir")
    first, last, words = _count(first, "first", 0), _count(last, "last", 0), _count(words, "words", 1)
    sifs, seen = [], {}
    for p in given:
        name = os.path.basename(p)
        sif = os.path.join(out_dir, (name[: -len(".raf")] if name.endswith(".raf") else name) + ".sif")
        if sif in seen:
            raise ValueError(f"{seen[sif]} and {p} would both be converted into {sif}")
        seen[sif] = p
        sifs.append(sif)
    os.makedirs(out_dir, exist_ok=True)
    args = [(raf, os.path.abspath(sif), first, last, words) for raf, sif in zip(absolute, sifs)]
    names = [{raf: p, a[1]: sif} for raf, p, a, sif in zip(absolute, given, args, sifs)]
    results = _run(_convert_file, given, args, names, workers, scheduler, progress)
    return [r if r.error else r._replace(value=sif) for r, sif in zip(results, sifs)]


def map(function, paths, jobs=None, scheduler=None, progress=None):  # noqa: A001 - the batch's own map
    """function(raf) for the RafFile opened on each of `paths`, in worker
    processes (`jobs`, `scheduler` and `progress` as for convert); the
    function and its results travel between processes, so they must pickle
    (a lambda does). Returns a Result per path, in their order.
    """
    given, absolute, workers = _engine(paths, jobs, scheduler)
    args = [(path, function) for path in absolute]
    names = [{path: p} for path, p in zip(absolute, given)]
    return _run(_with_file, given, args, names, workers, scheduler, progress)


def extremes(raf, node=None, dof="uz", element=None, point="end1", component="Fx"):
    """One result of raf.history over the stored steps, summed up in a dict:
    `extreme`, the value of the largest magnitude (the first step that has
    it), and its `extreme_step`; `last`, the value of the last stored step,
    and `last_step`. The result is chosen as for history; ValueError when
    the file has no stored step or the element no forces.
    """
    steps, values = raf.history(node=node, dof=dof, element=element, point=point, component=component)
    if not len(steps):
        raise ValueError("no stored step")
    if np.isnan(values).all():
        raise ValueError(f"element {element} has no end forces in the SIF file")
    k = int(np.nanargmax(np.abs(values)))
    return {
        "extreme": float(values[k]),
        "extreme_step": int(steps[k]),
        "last": float(values[-1]),
        "last_step": int(steps[-1]),
    }
