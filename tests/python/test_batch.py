"""raf2sif.batch and python3 -m raf2sif batch on a handful of writer-made
files, one of them damaged: once through local worker processes and once
through a Dask cluster on the loopback address that the test starts and
stops."""

import csv
import os
import subprocess
import sys

import numpy as np
import pytest

import raf2sif
from conftest import KINDS, run_program, write_sample

CUT = "raf/cut.raf is truncated: 40000 of 67584 bytes"


@pytest.fixture(scope="module")
def work(tmp_path_factory):
    """raf/: the sample in each kind and a truncated copy; expected/: the
    program's SIF file of each good one."""
    d = tmp_path_factory.mktemp("batch")
    (d / "raf").mkdir()
    (d / "expected").mkdir()
    for kind, options in KINDS.items():
        name = kind.replace("-", "")
        write_sample(d / "raf" / f"{name}.raf", *options)
        assert run_program(d / "raf", name, d / "expected" / f"{name}.sif")[0] == 0
    (d / "raf" / "cut.raf").write_bytes((d / "raf" / "native.raf").read_bytes()[:40000])
    return d


@pytest.fixture(scope="module")
def cluster():
    """A scheduler and two single-threaded worker processes on 127.0.0.1."""
    from distributed import LocalCluster

    http = {"dashboard_address": None, "scheduler_kwargs": {"dashboard_address": "127.0.0.1:0"}}
    with LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1", **http) as c:
        yield c.scheduler_address


@pytest.fixture(params=["local", "cluster"])
def engine(request):
    if request.param == "local":
        return ["--jobs", "2"]
    return ["--scheduler", request.getfixturevalue("cluster")]


def batch(work, *args):
    return subprocess.run(
        [sys.executable, "-m", "raf2sif", "batch", *map(str, args)], capture_output=True, text=True, cwd=work
    )


def test_convert_gives_the_programs_bytes_and_reports_the_damaged_file(work, engine, tmp_path):
    done = batch(work, "convert", "raf", "-o", tmp_path, *engine)
    failed = f"python3 -m raf2sif: {CUT}\npython3 -m raf2sif: 1 of 4 files failed\n"
    assert (done.returncode, done.stderr) == (1, failed)
    for expected in (work / "expected").iterdir():
        assert (tmp_path / expected.name).read_bytes() == expected.read_bytes()


NODE = ["--node", 360, "--dof", "ux"]
ELEMENT = ["--element", 5002, "--point", "end2", "--component", "My"]


@pytest.mark.parametrize("which", [NODE, ELEMENT], ids=["node", "element"])
def test_table_holds_each_files_history(work, engine, tmp_path, which):
    history = {option[2:]: value for option, value in zip(which[::2], which[1::2])}
    files = ["raf/native.raf", "raf/cut.raf", "raf/version0.raf"]
    done = batch(work, "table", *files, *which, "-o", tmp_path / "t.csv", *engine)
    assert done.returncode == 1 and done.stderr.startswith(f"python3 -m raf2sif: {CUT}\n")
    rows = list(csv.DictReader(open(tmp_path / "t.csv")))
    assert [r["file"] for r in rows] == files
    assert rows[1]["error"] == CUT and rows[1]["extreme"] == ""
    for row in rows[::2]:
        steps, values = raf2sif.open(work / row["file"]).history(**history)
        k = abs(values).argmax()
        assert float(row["extreme"]) == values[k] and int(row["extreme_step"]) == steps[k]
        assert (float(row["last"]), int(row["last_step"])) == (values[-1], steps[-1])
        assert row["error"] == ""


def test_map_keeps_the_order_and_every_failure(work, cluster, monkeypatch):
    monkeypatch.chdir(work)
    paths = ["raf/version0.raf", "raf/nosuch.raf", "raf/native.raf", "raf/cut.raf"]
    results = raf2sif.batch.map(lambda raf: raf.nodes.numbers[-1] + len(raf.displacements()), paths, scheduler=cluster)
    assert [r.path for r in results] == paths
    assert [r.value for r in results] == [363, None, 363, None]
    assert results[1].error == "cannot open raf/nosuch.raf: No such file or directory"
    assert results[3].error == CUT
    # Not the package's error: the message gets the file's name.
    missing = raf2sif.batch.map(lambda raf: raf.node_index(7), paths[:1], scheduler=cluster)
    assert missing == [raf2sif.batch.Result("raf/version0.raf", None, "raf/version0.raf: the model has no node 7")]
    # A result that cannot travel back, and a worker that dies (Dask gives
    # its task to others, which die too).
    unpickled = raf2sif.batch.map(lambda raf: (n for n in raf.nodes.numbers), paths[:1], scheduler=cluster)
    assert unpickled[0].error == "raf/version0.raf: Could not serialize object of type Result"
    died = raf2sif.batch.map(lambda raf: os._exit(3), paths[:1], scheduler=cluster)
    assert died[0].error == "raf/version0.raf: every worker process that ran it died"
    with pytest.raises(ValueError, match="would both be converted into out/native.sif"):
        raf2sif.batch.convert(["raf/native.raf", "other/native.raf"], "out", scheduler=cluster)


class History:
    """A file whose only result is `values` over the steps 2, 4, 6."""

    path = "h.raf"

    def __init__(self, values):
        self.values = np.array(values)

    def history(self, **which):
        return np.array([2, 4, 6]), self.values


def test_extremes_is_the_largest_magnitude_and_the_last_step():
    assert raf2sif.batch.extremes(History([1.0, -5.0, 3.0]), node=1) == {
        "extreme": -5.0, "extreme_step": 4, "last": 3.0, "last_step": 6
    }
    with pytest.raises(ValueError, match="element 9 has no end forces"):
        raf2sif.batch.extremes(History([np.nan] * 3), element=9)
