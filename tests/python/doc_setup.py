"""pytest plugin for the doctests of doc/python.md (loaded with -p
doc_setup): every document runs in a directory of its own holding the
sample written by the project's writer as sample.raf and its first 3000
bytes as cut.raf."""

import pytest

from conftest import write_sample


@pytest.fixture(autouse=True)
def in_sample_directory(tmp_path, monkeypatch):
    sample = write_sample(tmp_path / "sample.raf")
    (tmp_path / "cut.raf").write_bytes(sample.read_bytes()[:3000])
    monkeypatch.chdir(tmp_path)
