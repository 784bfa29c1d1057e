#!/usr/bin/python3
"""The viewer page of a large model: its size, the time `view` takes to write
it, and, in Debian's chromium headless with software WebGL (viewer/drive.cjs),
the time the page takes to load from file:// until its first frame is
drawn and the frames drawn per second while it plays the stored steps.

    /usr/bin/python3 bench/viewer_bench.py [NODES [STEPS [BUILD_DIR [RUNS]]]]   (defaults 20000 20 build 5)

Run `make build` first (the package with the viewer's library, and
playwright-core in BUILD_DIR/viewer/node_modules). Load: navigation start
to the viewer's state (data decoded, scene built, first frame drawn),
as the page's clock tells it, and as the driver's wall clock sees it from
the request to open the page. Frame rate: frames drawn over 5 s of play
after a second of it; the machine's two cores are shared by the browser's
renderer, its WebGL rasterizer and everything else that runs.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

nodes = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
steps = int(sys.argv[2]) if len(sys.argv) > 2 else 20
build = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else "build")
runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"), NODE_PATH=os.path.join(build, "viewer", "node_modules"))

with tempfile.TemporaryDirectory() as d:
    raf, page = os.path.join(d, "m.raf"), os.path.join(d, "m.html")
    subprocess.run([os.path.join(build, "tools", "rafwrite"), "large", str(nodes), str(steps), raf], check=True,
                   stdout=subprocess.DEVNULL)
    writes = []
    for _ in range(3):
        t = time.perf_counter()
        subprocess.run([sys.executable, "-m", "raf2sif", "view", raf, "-o", page], check=True, env=env)
        writes.append(time.perf_counter() - t)
    size = os.path.getsize(page)
    seen = []
    for _ in range(runs):
        done = subprocess.run(["node", os.path.join(root, "viewer", "drive.cjs"), "bench", page, "5"],
                              capture_output=True, text=True, env=env, check=True)
        seen.append(json.loads(done.stdout))
        if seen[-1]["errors"]:
            sys.exit(f"viewer_bench: the page reported errors: {seen[-1]['errors']}")

load = [s["load_seconds"] for s in seen]
wall = [s["wall_seconds"] for s in seen]
fps = [s["fps"] for s in seen]
cpu = [s["cpu_ms_per_frame"] for s in seen]
print(f"model                {nodes} nodes, {steps} stored steps, written by rafwrite")
print(f"HTML size            {size / 1e6:.1f} MB ({size} bytes)")
print(f"view (whole process) {min(writes):.2f} s at best of {len(writes)}")
print(f"load, page clock     {min(load):.2f} s at best, {statistics.median(load):.2f} s median of {runs}")
print(f"load, wall clock     {min(wall):.2f} s at best, {statistics.median(wall):.2f} s median")
print(f"frames per second    {max(fps):.1f} at best, {statistics.median(fps):.1f} median, {min(fps):.1f} at worst")
print(f"CPU per frame        {min(cpu):.1f} ms at best, {statistics.median(cpu):.1f} ms median (the browser's processes)")
print(f"renderer             {seen[0]['renderer']}")
