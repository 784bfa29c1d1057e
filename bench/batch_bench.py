#!/usr/bin/python3
"""Batch conversion of many copies of one large model: COPIES hard links of
the model that `rafwrite large NODES STEPS` writes, converted

  - in this process one after the other by raf2sif.convert, without Dask
    (the reference);
  - by raf2sif.batch.convert on a cluster of 1 and of 2 local worker
    processes (LocalCluster, what `--jobs 1` and `--jobs 2` start), timed
    from the call to the last file converted, the cluster already up;
  - the same through a separate scheduler process on 127.0.0.1 and a
    `dask worker` process that starts two single-threaded worker processes
    (a cluster as it is run on many machines);
  - by the whole `python3 -m raf2sif batch convert DIR --jobs N` command,
    the start-up and shut-down of its cluster included.

The configurations take turns, one run each per round, so that a change
of the machine's load falls on all of them; the figures are the fastest and
the median of REPEAT rounds, and the SIF files are deleted after each run. With `--null` every SIF file is a link to /dev/null, which the
converter writes directly: the figures without the file system's writes
(40 SIF files of the 20,000-node model are 11 GB).

    /usr/bin/python3 bench/batch_bench.py [--null] [NODES [STEPS [COPIES [REPEAT [BUILD_DIR]]]]]
    (defaults 20000 20 40 3 build)

Run `make build` first; the files go to a temporary directory in
BUILD_DIR (ignored by git, on the disk of the build).
"""

import contextlib
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

null = "--null" in sys.argv
argv = [a for a in sys.argv[1:] if a != "--null"]
nodes, steps, copies, repeat = (int(a) for a in (argv + ["20000", "20", "40", "3"][len(argv) :])[:4])
build = os.path.abspath(argv[4] if len(argv) > 4 else "build")
sys.path.insert(0, os.path.join(build, "python"))
os.environ["PYTHONPATH"] = os.pathsep.join(filter(None, [os.path.join(build, "python"), os.environ.get("PYTHONPATH")]))
import raf2sif  # noqa: E402
from distributed import Client, LocalCluster  # noqa: E402


def prepare_out(out, paths):
    """An empty output directory; with --null a link to /dev/null for every SIF file."""
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    if null:
        for p in paths:
            os.symlink("/dev/null", os.path.join(out, os.path.basename(p)[:-4] + ".sif"))


def timed(run, out, paths):
    """One run of run(), in seconds; every file converted."""
    prepare_out(out, paths)
    t = time.perf_counter()
    results = run() or []
    seconds = time.perf_counter() - t
    failed = [r.error for r in results if r.error]
    assert not failed, failed
    return seconds


def cores_of(run, out, paths):
    """The CPU time of this process's threads over the wall time of run()."""
    prepare_out(out, paths)
    before, t = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter()
    run()
    after, seconds = resource.getrusage(resource.RUSAGE_SELF), time.perf_counter() - t
    return (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) / seconds


def separate_cluster(work, stack):
    """A scheduler process on 127.0.0.1 and a `dask worker` process of two
    single-threaded workers, stopped when `stack` closes; a client of it."""
    file = os.path.join(work, "scheduler.json")
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    commands = [
        ["dask", "scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
         "--dashboard-address", "127.0.0.1:0", "--scheduler-file", file],
        ["dask", "worker", "--scheduler-file", file, "--nworkers", "2", "--nthreads", "1", "--host", "127.0.0.1",
         "--no-dashboard"],
    ]
    for c in commands:
        process = stack.enter_context(subprocess.Popen(c, **quiet))
        stack.callback(process.terminate)
    while not os.path.exists(file):
        time.sleep(0.1)
    time.sleep(0.2)  # written, not only created
    with open(file) as f:
        client = stack.enter_context(Client(json.load(f)["address"]))
    client.wait_for_workers(2)
    return client


def local_cluster(jobs, stack):
    """A client of a LocalCluster of `jobs` single-threaded worker processes
    as batch.convert starts it, stopped when `stack` closes."""
    http = {"dashboard_address": None, "scheduler_kwargs": {"dashboard_address": "127.0.0.1:0"}}
    cluster = stack.enter_context(LocalCluster(n_workers=jobs, threads_per_worker=1, host="127.0.0.1", **http))
    return stack.enter_context(Client(cluster))


def main():
    work = tempfile.mkdtemp(prefix="batch_bench.", dir=build)
    try:
        model = os.path.join(work, "m.raf")
        subprocess.run([os.path.join(build, "tools", "rafwrite"), "large", str(nodes), str(steps), model], check=True)
        raf_dir = os.path.join(work, "raf")
        os.makedirs(raf_dir)
        paths = []
        for i in range(copies):
            paths.append(os.path.join(raf_dir, f"c{i:03d}.raf"))
            os.link(model, paths[-1])
        out = os.path.join(work, "out")
        prepare_out(out, paths[:1])
        raf2sif.convert(model, os.path.join(out, "c000.sif"))
        size = os.path.getsize(os.path.join(out, "c000.sif")) if not null else None
        print(f"{copies} copies of {nodes} nodes, {steps} stored steps"
              + (f", SIF file {size / 1e6:.1f} MB" if size else ", SIF files written to /dev/null"))

        def one_by_one():  # the reference: no Dask, no worker processes
            for p in paths:
                raf2sif.convert(p, os.path.join(out, os.path.basename(p)[:-4] + ".sif"))

        def on(client):
            return lambda: raf2sif.batch.convert(paths, out, scheduler=client)

        def command(jobs):
            args = [sys.executable, "-m", "raf2sif", "batch", "convert", raf_dir, "-o", out, "--jobs", str(jobs)]
            return lambda: subprocess.run(args, check=True) and None

        with contextlib.ExitStack() as stack:
            runs = {
                "this process, one by one": one_by_one,
                "local, 1 process": on(local_cluster(1, stack)),
                "local, 2 processes": on(local_cluster(2, stack)),
                "separate scheduler, 2 workers": on(separate_cluster(work, stack)),
                "whole command, --jobs 1": command(1),
                "whole command, --jobs 2": command(2),
            }
            times = {name: [] for name in runs}
            for _ in range(repeat):
                for name, run in runs.items():
                    times[name].append(timed(run, out, paths))
        print(f"{'':32s} {'best':>7s} {'median':>8s}  files/s at best")
        for name, t in times.items():
            print(f"{name:32s} {min(t):6.2f} s {statistics.median(t):6.2f} s  {copies / min(t):6.1f}")
        cpu = cores_of(one_by_one, out, paths)
        print(f"one conversion keeps {cpu:.2f} cores busy (CPU time over wall time, this process one by one)")
        one, two = min(times["local, 1 process"]), min(times["local, 2 processes"])
        print(f"speed-up of 2 processes over 1: {one / two:.2f}")
        separate = min(times["separate scheduler, 2 workers"])
        print(f"separate scheduler against local processes: {separate / two - 1:+.1%}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
