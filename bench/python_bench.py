#!/usr/bin/python3
"""The Python package on a large model: open, array("U", step) (the first
call, which sets the file up in the libraries, and then per call), mesh(step),
convert(), read_sif() of the converted file (GB/s of SIF), and
displacements(), forces() and to_xarray() of all stored steps with the
memory each takes (the peak growth of the resident set while it runs, in a
process of its own, against the bytes of its result), and each picture
command of `python3 -m raf2sif` as a whole process, timed with the package
of a release build tree.

    /usr/bin/python3 bench/python_bench.py [NODES [STEPS [BUILD_DIR]]]   (defaults 20000 20 build)

Run `make build` first.
"""

import os
import subprocess
import sys
import statistics
import tempfile
import time

nodes = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
steps = int(sys.argv[2]) if len(sys.argv) > 2 else 20
build = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else "build")
sys.path.insert(0, os.path.join(build, "python"))
import raf2sif  # noqa: E402
import meshio  # noqa: E402,F401  (imported before timing mesh())


def timed(f, repeat):
    """The shortest and the median of `repeat` runs of f, in milliseconds."""
    times = []
    for _ in range(repeat):
        t = time.perf_counter()
        f()
        times.append(1e3 * (time.perf_counter() - t))
    return min(times), statistics.median(times)


# Runs one call of RafFile in a fresh interpreter, the model already read
# (nodes and elements are kept by the file), and prints the peak growth of
# the resident set during the call and the bytes of the result's arrays.
MEMORY_CHILD = """
import sys, xarray, raf2sif
def status(key):
    line = [l for l in open("/proc/self/status") if l.startswith(key + ":")][0]
    return int(line.split()[1]) / 1e3
raf = raf2sif.open(sys.argv[1])
raf.nodes
open("/proc/self/clear_refs", "w").write("5")  # the peak from here on
before = status("VmRSS")
result = getattr(raf, sys.argv[2])()
arrays = result.data_vars.values() if hasattr(result, "data_vars") else [result]
print(status("VmHWM") - before, sum(a.nbytes for a in arrays) / 1e6)
"""


def memory(raf_path, call):
    """The peak growth of the resident set during raf.call() and the bytes
    of its result, in MB, in a process of its own."""
    done = subprocess.run([sys.executable, "-c", MEMORY_CHILD, raf_path, call], check=True,
                          capture_output=True, text=True, env=dict(os.environ, PYTHONPATH=os.path.join(build, "python")))
    return map(float, done.stdout.split())


with tempfile.TemporaryDirectory() as tmp:
    raf_path = os.path.join(tmp, "large.raf")
    subprocess.run([os.path.join(build, "tools", "rafwrite"), "large", str(nodes), str(steps), raf_path],
                   check=True, stdout=subprocess.DEVNULL)
    print(f"model: {nodes} nodes and elements, {steps} stored steps, {os.path.getsize(raf_path) / 1e6:.1f} MB")
    t = time.perf_counter()
    raf = raf2sif.open(raf_path)
    print(f"open:                      {1e3 * (time.perf_counter() - t):8.2f} ms")
    stored = raf.stored_steps
    t = time.perf_counter()
    raf.array("U", stored[0])
    print(f"first array('U', step):    {1e3 * (time.perf_counter() - t):8.2f} ms (sets the file up)")
    k = iter(range(10**9))
    print("of 200, 5, 3 runs:              best    median")
    u = timed(lambda: raf.array("U", stored[next(k) % len(stored)]), 200)
    print(f"array('U', step):          {u[0]:8.2f} {u[1]:8.2f} ms ({6 * nodes * 8e-6 / u[1]:.2f} GB/s of values)")
    print("mesh(step):                {:8.2f} {:8.2f} ms".format(*timed(lambda: raf.mesh(stored[0]), 5)))
    sif = os.path.join(tmp, "large.sif")
    print("convert():                 {:8.2f} {:8.2f} ms".format(*timed(lambda: raf2sif.convert(raf_path, sif), 3)))
    size = os.path.getsize(sif)
    best, median = timed(lambda: raf2sif.read_sif(sif), 5)
    print(f"read_sif(), {size / 1e6:.1f} MB:  {best:8.2f} {median:8.2f} ms "
          f"({size / best / 1e6:.2f} GB/s at best, {size / median / 1e6:.2f} median)")
    import xarray  # noqa: F401  (imported before timing to_xarray())

    print(f"all {len(stored)} stored steps, of 5 runs:    best   median       memory grown / result")
    for name, call in (("displacements()", raf.displacements), ("forces()", raf.forces),
                       ("to_xarray()", raf.to_xarray)):
        best, median = timed(call, 5)
        grown, result = memory(raf_path, call.__name__)
        print(f"{name:26s} {best:8.2f} {median:8.2f} ms  {grown:7.1f} MB / {result:.1f} MB")
    raf.close()

    # The picture commands as a user runs them: a whole process each,
    # start-up and imports included.
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"), MPLBACKEND="Agg")
    print("python3 -m raf2sif, whole process:       best   median")
    middle = nodes // 2 * 10 if nodes else 10
    for name, args, repeat in (
        ("plot --color My", ["plot", raf_path, "--color", "My", "-o", "frame.png"], 3),
        ("plot --view xz", ["plot", raf_path, "--view", "xz", "-o", "frame_xz.png"], 3),
        ("diagram --plane 0", ["diagram", raf_path, "--plane", "0", "-o", "diagram.png"], 3),
        (f"animate, {len(stored)} steps GIF", ["animate", raf_path, "--color", "My", "-o", "frame.gif"], 2),
        ("history, 2 nodes 1 element --csv", ["history", raf_path, "--node", "10", "--node", str(middle),
                                              "--element", "5001", "--component", "My", "--csv", "h.csv",
                                              "-o", "history.png"], 3),
    ):
        best, median = timed(lambda: subprocess.run([sys.executable, "-m", "raf2sif", *args], check=True, cwd=tmp,
                                                    env=env, stdout=subprocess.DEVNULL), repeat)
        print(f"{name:38s} {best / 1e3:6.2f} {median / 1e3:6.2f} s")
