"""The results viewer: one self-contained HTML file per analysis.

The page holds the model, the displacements and the member forces of every
stored step as little-endian typed arrays in base64, the viewer's own code
(viewer/) and the 3D library, all inline, so that it opens from file://
without a network. The library's files are the npm package the build
installed (pinned by viewer/package-lock.json) and copied into the package
beside this module; its ES modules are turned into function scopes here,
because a single file cannot hold modules that import one another.
"""

import base64
import html
import json
import os
import re

import numpy as np

from .names import COMPONENTS, DOFS, POINTS
from .pictures import default_scale

HERE = os.path.dirname(os.path.abspath(__file__))
OWN = os.path.join(HERE, "viewer")
LIBRARY = os.path.join(HERE, "viewer", "lib")
LIBRARY_FILES = ("three.core.js", "three.module.js", "OrbitControls.js", "LICENSE")


class ViewerMissing(Exception):
    """The 3D library was not built into the package (no node or npm at build time)."""


_EXPORT = re.compile(r"^export\s*\{([^}]*)\}\s*(?:from\s*['\"]([^'\"]+)['\"])?\s*;?\s*$", re.MULTILINE)
_IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*['\"]([^'\"]+)['\"]\s*;?\s*$", re.MULTILINE)


def _names(clause):
    """'A, B as C' -> [('A', 'A'), ('B', 'C')]: the names before and after 'as'."""
    out = []
    for item in clause.split(","):
        parts = item.split()
        if parts:
            out.append((parts[0], parts[-1]))
    return out


def _scoped(source, sources):
    """An ES module as a function expression returning its exports. Its
    `import {..} from X` become destructurings of the object sources[X]
    names; `export {..} from X` re-exports that object's names."""
    reexports = []

    def importing(m):
        pairs = ", ".join(f"{given}: {local}" for given, local in _names(m.group(1)))
        return f"const {{ {pairs} }} = {sources[m.group(2)]};"

    body = _IMPORT.sub(importing, source)
    exports = []

    def exporting(m):
        if m.group(2):
            reexports.append(sources[m.group(2)])
        else:
            exports.extend(_names(m.group(1)))
        return ""

    body = _EXPORT.sub(exporting, body)
    fields = ", ".join(f"{given}: {local}" for local, given in exports)
    spread = "".join(f"...{r}, " for r in reexports)
    return f'(function () {{\n"use strict";\n{body}\nreturn {{ {spread}{fields} }};\n}})()'


def library_script():
    """The library as one classic script defining THREE (with OrbitControls)."""
    if not all(os.path.isfile(os.path.join(LIBRARY, f)) for f in LIBRARY_FILES):
        raise ViewerMissing(
            "the viewer's 3D library was not built: install node and npm (Debian: apt-get install nodejs npm) and rebuild"
        )

    def read(name):
        with open(os.path.join(LIBRARY, name), encoding="utf-8") as f:
            return f.read()

    core = _scoped(read("three.core.js"), {})
    module = _scoped(read("three.module.js"), {"./three.core.js": "THREE_CORE"})
    controls = _scoped(read("OrbitControls.js"), {"three": "THREE"})
    licence = read("LICENSE").replace("*/", "* /")
    return (
        f"/* The 3D library (npm package three), under its licence:\n{licence}\n*/\n"
        f"var THREE_CORE = {core};\nvar THREE = Object.assign({{}}, THREE_CORE, {module});\n"
        f"THREE.OrbitControls = {controls}.OrbitControls;\n"
    )


def _packed(name, values, dtype):
    a = np.ascontiguousarray(values, dtype=dtype)
    text = base64.b64encode(a.tobytes()).decode("ascii")
    return f'<script type="application/octet-stream" id="raf2sif-{name}">{text}</script>\n', {
        "dtype": dtype[1:],
        "shape": list(a.shape),
    }


def _inline(code):
    """Code inside a script element: '</script' ends the element wherever it
    stands, and in JavaScript text '<\\/' means the same as '</'."""
    return code.replace("</script", "<\\/script")


def _json(value):
    # '<' escaped, so that no text of the file (its name) can close the script.
    return json.dumps(value).replace("<", "\\u003c")


def page(raf, name=None, scale=None):
    """The viewer page of an open RafFile, as a str. `name` is the file name
    shown (default the RAF file's), `scale` the displacement magnification
    (default: the largest displacement of all stored steps a tenth of the
    model's size, the pictures' rule)."""
    script = library_script()
    nodes, elements = raf.nodes, raf.elements
    model = raf._file.model()
    steps = list(raf.stored_steps)
    displacements = raf.displacements() if steps else np.zeros((0, len(nodes), 6))
    forces = raf.forces() if steps else np.zeros((0, len(elements), 3, 6))
    if scale is None:
        scale = default_scale(nodes.coordinates, displacements[:, :, :3].reshape(-1, 3))
    arrays = {
        "coordinates": (nodes.coordinates, "<f4"),
        "node_numbers": (nodes.numbers, "<i4"),
        "element_numbers": (elements.numbers, "<i4"),
        "types": (elements.types, "<i4"),
        "materials": (elements.materials, "<i4"),
        "sections": (elements.sections, "<i4"),
        "element_offsets": (model["node_offsets"], "<i4"),
        "element_nodes": (model["node_rows"], "<i4"),
        "displacements": (displacements, "<f4"),
        "forces": (forces, "<f4"),
    }
    blocks, shapes = [], {}
    for key, (values, dtype) in arrays.items():
        block, shapes[key] = _packed(key, values, dtype)
        blocks.append(block)
    meta = {
        "file": name if name is not None else os.path.basename(raf.path),
        "steps": steps,
        "scale": float(scale),
        "dofs": list(DOFS),
        "points": list(POINTS),
        "components": list(COMPONENTS),
        "arrays": shapes,
    }
    with open(os.path.join(OWN, "viewer.html"), encoding="utf-8") as f:
        template = f.read()
    with open(os.path.join(OWN, "viewer.js"), encoding="utf-8") as f:
        own = f.read()
    data = f'<script type="application/json" id="raf2sif-meta">{_json(meta)}</script>\n' + "".join(blocks)
    parts = {
        "TITLE": html.escape(meta["file"]),
        "DATA": data,
        "SCRIPTS": f"<script>\n{_inline(script)}</script>\n<script>\n{_inline(own)}</script>\n",
    }
    return re.sub(r"\{\{(TITLE|DATA|SCRIPTS)\}\}", lambda m: parts[m.group(1)], template)


def write_page(raf, out, scale=None):
    """Writes the viewer page of an open RafFile to `out`; returns its size in bytes."""
    text = page(raf, scale=scale).encode("utf-8")
    with open(out, "wb") as f:
        f.write(text)
    return len(text)
