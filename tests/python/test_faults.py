"""What the package must never do to a user's files or threads: convert over
its input, change a version 0 file, take a cut SIF file for a whole one,
block every thread on a FIFO, or leave a forked child without libraries."""

import hashlib
import os
import subprocess
import threading
import time

import pytest

import raf2sif
from conftest import RAFWRITE, write_sample


def digest(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def test_a_sif_path_that_is_the_raf_file_is_refused(tmp_path):
    raf = write_sample(tmp_path / "s.raf")
    (tmp_path / "link.sif").symlink_to(raf)
    before = digest(raf)
    for sif in (raf, tmp_path / "link.sif"):
        with pytest.raises(ValueError, match="is the RAF file"):
            raf2sif.convert(str(raf), str(sif))
    assert digest(raf) == before
    assert (tmp_path / "link.sif").is_symlink()


def test_a_version0_file_converts_unchanged(tmp_path):
    old = write_sample(tmp_path / "old.raf", "--version0")
    now = write_sample(tmp_path / "now.raf")
    before = digest(old)
    raf2sif.convert(str(old), str(tmp_path / "old.sif"))
    raf2sif.convert(str(now), str(tmp_path / "now.sif"))
    assert digest(old) == before
    assert (tmp_path / "old.sif").read_bytes() == (tmp_path / "now.sif").read_bytes()


def test_read_sif_reports_a_cut_file_as_incomplete(tmp_path, samples):
    sif = tmp_path / "s.sif"
    raf2sif.convert(str(samples["native"]), str(sif))
    whole = sif.read_bytes()
    assert len(raf2sif.read_sif(sif)) > 0
    for cut in (len(whole) - 2, whole.rindex(b"IEND"), len(whole) // 2 - len(whole) // 2 % 74):
        sif.write_bytes(whole[:cut])
        with pytest.raises(ValueError, match="incomplete"):
            raf2sif.read_sif(sif)


def test_a_fifo_is_refused_without_blocking_other_threads(tmp_path, samples):
    fifo = tmp_path / "f.raf"
    os.mkfifo(fifo)
    results = []

    def other():
        with raf2sif.open(samples["native"]) as raf:
            results.append(raf.stored_steps)

    thread = threading.Thread(target=other)
    with pytest.raises(raf2sif.RafError, match="not a regular file"):
        raf2sif.open(fifo)
    with pytest.raises(raf2sif.RafError, match="not a regular file"):
        raf2sif.convert(str(fifo), str(tmp_path / "f.sif"))
    thread.start()
    thread.join(timeout=30)
    assert results == [[3, 5, 8]]


def test_a_child_forked_during_a_conversion_has_working_libraries(tmp_path, samples):
    big = tmp_path / "big.raf"
    subprocess.run([RAFWRITE, "large", "20000", "4", str(big)], check=True)
    converting = threading.Event()
    done = threading.Event()

    def convert_repeatedly():
        while not done.is_set():
            converting.set()
            raf2sif.convert(str(big), str(tmp_path / "big.sif"))

    thread = threading.Thread(target=convert_repeatedly)
    thread.start()
    try:
        converting.wait()
        time.sleep(0.02)
        pid = os.fork()
        if pid == 0:
            try:
                with raf2sif.open(samples["native"]) as raf:
                    ok = raf.array("U", 8).shape == (36, 6)
                raf2sif.convert(str(samples["native"]), str(tmp_path / "child.sif"))
                os._exit(0 if ok else 3)
            except BaseException:
                os._exit(4)
        deadline = time.monotonic() + 60
        status = None
        while status is None and time.monotonic() < deadline:
            waited, code = os.waitpid(pid, os.WNOHANG)
            status = code if waited == pid else None
            time.sleep(0.01)
        if status is None:
            os.kill(pid, 9)
            os.waitpid(pid, 0)
        assert status == 0
    finally:
        done.set()
        thread.join()
    assert raf2sif.read_sif(tmp_path / "child.sif")
    assert not list(tmp_path.glob("*.partial"))
