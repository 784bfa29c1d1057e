"""The rows of doc/errors.md for the package: `python3 -m raf2sif` commands
(exit status and the whole of standard error) and calls (the exception
and its message), run on the files the document names; the files stay as
they were and no partial file is left."""

import os
import re
import shlex
import subprocess
import sys

import pytest

import raf2sif
from conftest import write_sample

DOC = os.path.join(os.path.dirname(__file__), "..", "..", "doc", "errors.md")


def rows(program):
    """(case, command, exit, standard error) of the table's rows for program."""
    out = []
    for line in open(DOC, encoding="utf-8"):
        if line.startswith(f"| {program} |"):
            cells = [c.strip() for c in line.strip().strip("|").split(" | ")]
            texts = ["\n".join(re.findall(r"`([^`]*)`", c)) for c in cells]
            out.append(pytest.param(texts[2], cells[3], texts[4], id=cells[1]))
    return out


@pytest.fixture
def files(tmp_path, monkeypatch):
    """The document's files in a directory of their own, the working one."""
    s = write_sample(tmp_path / "s.raf")
    (tmp_path / "cut.raf").write_bytes(s.read_bytes()[:40000])
    (tmp_path / "empty.raf").write_bytes(b"")
    (tmp_path / "text.raf").write_text("hello\n")
    (tmp_path / "dir.raf").mkdir()
    os.mkfifo(tmp_path / "fifo.raf")
    monkeypatch.chdir(tmp_path)
    before = {p.name: p.read_bytes() for p in tmp_path.iterdir() if p.is_file()}
    yield tmp_path
    after = {p.name: p.read_bytes() for p in tmp_path.iterdir() if p.is_file() and p.suffix == ".raf"}
    assert after == {k: v for k, v in before.items() if k.endswith(".raf")}
    assert (tmp_path / "dir.raf").is_dir() and (tmp_path / "fifo.raf").is_fifo()
    assert not list(tmp_path.rglob("*.partial"))


@pytest.mark.parametrize("command, status, err", rows("python3 -m raf2sif"))
def test_the_command_line_as_documented(files, command, status, err):
    args = shlex.split(command)[3:]
    done = subprocess.run([sys.executable, "-m", "raf2sif", *args], capture_output=True, text=True)
    assert (done.returncode, done.stderr) == (int(status), err + "\n")


@pytest.mark.parametrize("call, exception, message", rows("python"))
def test_the_package_as_documented(files, call, exception, message):
    with pytest.raises(Exception) as e:
        eval(call, {"raf2sif": raf2sif})
    assert (type(e.value).__name__, str(e.value)) == (exception, message)
