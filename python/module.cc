// raf2sif._core: the reader entry points and the conversion, as Python sees
// them. Every call into the libraries runs with the GIL released and under
// one process-wide lock, since the libraries keep one state per process;
// Python objects are made only after the lock is left.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <sys/stat.h>

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/convert.h"
#include "reader/reader.h"
#include "reader/sif_records.h"
#include "sif/beams.h"

namespace py = pybind11;

namespace {

// The lock of the libraries. A child made by fork() gets a new one: the
// copy may be held by a thread of the parent that the child does not have.
std::mutex* library_lock = new std::mutex;

// Runs f in the libraries: without the GIL, under the lock. Memory that runs
// out on the way leaves the libraries as a fresh process has them (an output
// file unfinished is removed) and reaches Python as MemoryError.
template <typename F>
auto in_libraries(F&& f) {
  // GIL released first and lock taken second, so on return the lock is dropped before the GIL is
  // taken back: no thread waits for the GIL while holding the library lock.
  py::gil_scoped_release release;
  std::lock_guard<std::mutex> hold(*library_lock);
  try {
    return f();
  } catch (...) {
    // The exception is rethrown unchanged after the reset, so pybind11 still translates
    // std::bad_alloc into MemoryError.
    reader::end_session();
    throw;
  }
}

// In a fork child: a new lock and the libraries afresh, the parent's files
// and threads left alone.
void after_fork_in_child() {
  // The old mutex is not deleted, since it may be locked and destroying a locked mutex is
  // undefined behaviour.
  library_lock = new std::mutex;
  reader::forget_parent_after_fork();
}

// Created in the module's init; raise and the convert binding pass them to raise_with.
PyObject* raf_error = nullptr;
PyObject* conversion_error = nullptr;

// Raises exception type with message, its further attributes set.
[[noreturn]] void raise_with(PyObject* type, const std::string& message,
                             const py::dict& attributes) {
  // The instance is made by calling the type with the message, and its attributes are set on it;
  // PyErr_SetObject then error_already_set hands exactly that object to Python.
  py::object error = py::handle(type)(message);
  for (const auto& [name, value] : attributes) py::setattr(error, name, value);
  PyErr_SetObject(type, error.ptr());
  throw py::error_already_set();
}

[[noreturn]] void raise(const reader::Error& e) {
  // Request errors become ValueError; all others become RafError, whose details fall back to the
  // text when the libraries gave no detail.
  if (e.kind == reader::Error::Kind::kRequest) throw py::value_error(e.text);
  py::dict attributes;
  attributes["details"] = e.detail.empty() ? e.text : e.detail;
  raise_with(raf_error, e.text, attributes);
}

// A RAF file that is not a regular file (a FIFO would block the libraries,
// and every other call with them, while they wait for a writer) is refused
// before the lock is taken.
void refuse_irregular(const std::string& path) {
  struct stat st {};
  // A path that stat cannot find is not refused here: open in the libraries reports it. This runs
  // with the GIL held and before in_libraries, since raise builds Python objects.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    raise({reader::Error::Kind::kFile, "cannot open " + path + ": not a regular file", {}});
  }
}

// A numpy array that takes over v.
template <typename T>
py::array_t<T> numpy(std::vector<T>&& v, std::vector<py::ssize_t> shape = {}) {
  // The vector moves to the heap and the capsule deletes it when the numpy array is released; the
  // array refers to owned->data(). With no shape the array is one-dimensional, as long as the
  // vector.
  auto* owned = new std::vector<T>(std::move(v));
  py::capsule free(owned, [](void* p) { delete static_cast<std::vector<T>*>(p); });
  if (shape.empty()) shape = {static_cast<py::ssize_t>(owned->size())};
  return py::array_t<T>(shape, owned->data(), free);
}

template <typename T>
py::object opt(const std::optional<T>& v) {
  return v ? py::cast(*v) : py::none();
}

py::dict key_of(const info::Key& k) {
  py::dict d;
  d["identification"] = k.identification;
  d["version"] = opt(k.version);
  d["revision"] = opt(k.revision);
  d["computer_type"] = opt(k.type_number);
  d["computer_name"] = k.type_name;
  // Files are read on a computer of the little-endian group; a converted
  // file was written in the other byte order.
  d["byte_order"] = k.converted ? "big" : "little";
  d["created"] = k.created;
  d["last_write"] = k.last_write;
  d["last_read"] = k.last_read;
  d["upgraded_in_memory"] = k.upgraded_in_memory;
  d["mfpmax"] = opt(k.mfpmax);
  d["mfpcur"] = opt(k.mfpcur);
  d["mfpnxt"] = opt(k.mfpnxt);
  return d;
}

// The directory's arrays, each with the RAF numbers of its records on the
// file: step 0 for the stored-once record, then every step that has one.
py::list arrays_of(const reader::File& f) {
  py::list out;
  // Without step facts only the stored-once record (step 0) can be listed.
  const int32_t steps = f.facts.steps ? f.facts.steps->count : 0;
  const auto on_file = [&f](int32_t key) {
    for (const info::MfpEntry& e : *f.facts.mfp) {
      if (e.number == key) return true;
    }
    return false;
  };
  for (const info::NamedArray& a : f.facts.directory->arrays) {
    py::dict numbers;
    if (a.once_key > 0) numbers[py::int_(0)] = a.once_key;
    for (int32_t s = 1; a.step1_key > 0 && s <= steps; ++s) {
      // Step keys are computed in 64 bits: step1_key 100 and stride 5 give 110 for step 3. Keys
      // beyond INT32_MAX are skipped, and the rest are listed only when an MFP entry has that
      // number; the scan is linear per step.
      const int64_t key = a.step1_key + int64_t{s - 1} * a.stride;
      if (key <= INT32_MAX && on_file(static_cast<int32_t>(key))) numbers[py::int_(s)] = key;
    }
    py::dict d;
    d["name"] = a.name;
    d["type"] = a.type;
    d["store"] = a.store;
    d["elements"] = a.elements;
    d["raf_numbers"] = numbers;
    d["known"] = a.known;
    out.append(d);
  }
  return out;
}

py::tuple array_of(reader::Array&& a) {
  std::vector<py::ssize_t> shape(a.shape.begin(), a.shape.end());
  py::object values;
  // An empty array still gets the element type its declared type names: SP, RE and DP give reals,
  // I8 gives longs, anything else ints.
  if (!a.reals.empty() || a.type == "SP" || a.type == "RE" || a.type == "DP") {
    values = numpy(std::move(a.reals), shape);
  } else if (!a.longs.empty() || a.type == "I8") {
    values = numpy(std::move(a.longs), shape);
  } else {
    values = numpy(std::move(a.ints), shape);
  }
  py::object offsets = py::none();
  // offsets is None for arrays without row offsets.
  if (!a.offsets.empty()) offsets = numpy(std::move(a.offsets));
  return py::make_tuple(values, offsets);
}

py::dict mesh_of(reader::Mesh&& m) {
  // Node and element counts come from node_numbers and types, and give the leading dimension of
  // every per-node and per-element array, e.g. points (nodes, 3) and axes (elements, 3, 3).
  const auto nodes = static_cast<py::ssize_t>(m.node_numbers.size());
  const auto elements = static_cast<py::ssize_t>(m.types.size());
  py::dict d;
  d["points"] = numpy(std::move(m.points), {nodes, 3});
  d["node_numbers"] = numpy(std::move(m.node_numbers));
  py::list blocks;
  for (reader::Mesh::Block& b : m.blocks) {
    const auto count = static_cast<py::ssize_t>(b.elements.size());
    blocks.append(py::make_tuple(b.nodes, numpy(std::move(b.connectivity), {count, b.nodes}),
                                 numpy(std::move(b.elements))));
  }
  d["blocks"] = blocks;
  d["types"] = numpy(std::move(m.types));
  d["numbers"] = numpy(std::move(m.numbers));
  d["materials"] = numpy(std::move(m.materials));
  d["sections"] = numpy(std::move(m.sections));
  d["boundary"] = numpy(std::move(m.boundary), {nodes, 6});
  d["axes"] = numpy(std::move(m.axes), {elements, 3, 3});
  // displacements and forces are present only for a mesh built with a step.
  if (!m.displacements.empty()) {
    d["displacements"] = numpy(std::move(m.displacements), {nodes, reader::kDisplacements});
    d["forces"] = numpy(std::move(m.forces), {elements, 3, 6});
  }
  return d;
}

py::dict model_of(reader::Model&& m) {
  const auto nodes = static_cast<py::ssize_t>(m.node_numbers.size());
  const auto elements = static_cast<py::ssize_t>(m.types.size());
  py::dict d;
  d["node_numbers"] = numpy(std::move(m.node_numbers));
  d["coordinates"] = numpy(std::move(m.coordinates), {nodes, 3});
  d["boundary"] = numpy(std::move(m.boundary), {nodes, 6});
  d["element_numbers"] = numpy(std::move(m.element_numbers));
  d["types"] = numpy(std::move(m.types));
  d["materials"] = numpy(std::move(m.materials));
  d["sections"] = numpy(std::move(m.sections));
  d["node_offsets"] = numpy(std::move(m.node_offsets));
  d["node_rows"] = numpy(std::move(m.node_rows));
  d["axes"] = numpy(std::move(m.axes), {elements, 3, 3});
  return d;
}

// Results of the given steps through read(file, steps, values), shaped
// (steps, rows, per...) in the one allocation read made.
template <typename Read>
py::array_t<double> results_of(reader::File& f, const std::vector<int32_t>& steps,
                               std::string_view rows, std::vector<py::ssize_t> per, Read read) {
  std::vector<double> values;
  const reader::Error e = in_libraries([&] { return read(f, steps, values); });
  if (e) raise(e);
  // rows names the parameter counting the result rows (NNP or NEL); a missing parameter gives 0.
  // For steps {1, 2} and NNP 10, displacements are shaped (2, 10, kDisplacements).
  const std::optional<int32_t> n = reader::parameter(f, rows);
  std::vector<py::ssize_t> shape{static_cast<py::ssize_t>(steps.size()), n.value_or(0)};
  shape.insert(shape.end(), per.begin(), per.end());
  return numpy(std::move(values), shape);
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  m.doc() = "RAF files and conversions through the converter's own libraries";
  // Both exception types derive from Exception and are exposed on the module as RafError and
  // ConversionError.
  raf_error = PyErr_NewExceptionWithDoc(
      "raf2sif.RafError",
      "A RAF file that is missing, damaged or cannot be read: what is wrong in one line "
      "naming the file; `details` holds RAFLIB's account.",
      PyExc_Exception, nullptr);
  conversion_error = PyErr_NewExceptionWithDoc(
      "raf2sif.ConversionError",
      "A conversion that failed: what went wrong in one line; `messages` holds the chain of "
      "message blocks, `console` the console text.",
      PyExc_Exception, nullptr);
  m.attr("RafError") = py::handle(raf_error);
  m.attr("ConversionError") = py::handle(conversion_error);

  // Properties read the facts stored in the File at open, without going into the libraries; closed
  // means the file id is 0.
  py::class_<reader::File>(m, "File")
      .def_property_readonly("path", [](const reader::File& f) { return f.path; })
      .def_property_readonly("closed", [](const reader::File& f) { return f.id == 0; })
      .def_property_readonly("key", [](const reader::File& f) { return key_of(*f.facts.key); })
      .def_property_readonly("arrays", &arrays_of)
      .def_property_readonly("parameters",
                             [](const reader::File& f) {
                               py::dict d;
                               for (const info::Parameter& p : f.facts.parameters->values)
                                 d[py::str(p.name)] = p.value;
                               return d;
                             })
      .def_property_readonly(
          "steps", [](const reader::File& f) { return f.facts.steps ? f.facts.steps->count : 0; })
      .def_property_readonly("stored_steps",
                             [](const reader::File& f) {
                               return f.facts.steps ? f.facts.steps->stored
                                                    : std::vector<int32_t>{};
                             })
      .def(
          "array",
          [](reader::File& f, std::string name, std::optional<int32_t> step) {
            reader::Array a;
            // Each method follows the same pattern: the library call under the lock, an error
            // raised, then the Python objects built after the lock is left.
            const reader::Error e = in_libraries([&] { return reader::array(f, name, step, a); });
            if (e) raise(e);
            return array_of(std::move(a));
          },
          py::arg("name"), py::arg("step") = py::none())
      .def(
          "mesh",
          [](reader::File& f, std::optional<int32_t> step) {
            reader::Mesh mesh;
            const reader::Error e = in_libraries([&] { return reader::mesh(f, step, mesh); });
            if (e) raise(e);
            return mesh_of(std::move(mesh));
          },
          py::arg("step") = py::none())
      .def("model",
           [](reader::File& f) {
             reader::Model model;
             const reader::Error e = in_libraries([&] { return reader::model(f, model); });
             if (e) raise(e);
             return model_of(std::move(model));
           })
      .def("displacements",
           [](reader::File& f, const std::vector<int32_t>& steps) {
             // Displacement rows follow NNP (kDisplacements per node); force rows follow NEL (3 by
             // 6 per element).
             return results_of(f, steps, "NNP", {reader::kDisplacements}, reader::displacements);
           })
      .def("forces",
           [](reader::File& f, const std::vector<int32_t>& steps) {
             return results_of(f, steps, "NEL", {3, 6}, reader::forces);
           })
      .def("sections",
           [](reader::File& f) {
             reader::Sections sections;
             const reader::Error e = in_libraries([&] { return reader::sections(f, sections); });
             if (e) raise(e);
             const auto count = static_cast<py::ssize_t>(sections.types.size());
             return py::make_tuple(
                 numpy(std::move(sections.numbers)), numpy(std::move(sections.types)),
                 numpy(std::move(sections.constants), {count, sif::kBeamConstants}));
           })
      .def("work_words",
           [](reader::File& f) {
             int64_t words = 0;
             const reader::Error e = in_libraries([&] { return reader::work_words(f, words); });
             if (e) raise(e);
             return words;
           })
      .def("close", [](reader::File& f) { in_libraries([&] { reader::close(f); }); });

  m.def(
      "open",
      [](std::string path) {
        // The unique_ptr gives ownership of the File to the Python object.
        refuse_irregular(path);
        auto f = std::make_unique<reader::File>();
        const reader::Error e = in_libraries([&] { return reader::open(path, *f); });
        if (e) raise(e);
        return f;
      },
      py::arg("path"));

  m.def(
      "report",
      [](std::string path, bool json) {
        refuse_irregular(path);
        std::string text, failure;
        // report raises nothing: the text and any failure text come back as a pair.
        in_libraries([&] { reader::report(path, json, text, failure); });
        return py::make_tuple(text, failure);
      },
      py::arg("path"), py::arg("json") = false);

  m.def(
      "convert",
      [](std::string raf, std::string sif, std::optional<int32_t> first,
         std::optional<int32_t> last, std::optional<int32_t> words) {
        refuse_irregular(raf);
        const reader::Conversion c{raf, sif, first, last, words};
        const reader::Outcome out = in_libraries([&] { return reader::convert(c); });
        // A refused request ran nothing and becomes ValueError; a failed run becomes
        // ConversionError carrying messages and console; a success returns the console text.
        if (!out.refused.empty()) throw py::value_error(out.refused);
        if (!out.converted) {
          py::dict attributes;
          attributes["messages"] = out.messages;
          attributes["console"] = out.console;
          raise_with(conversion_error, out.summary, attributes);
        }
        return out.console;
      },
      py::arg("raf"), py::arg("sif"), py::arg("first") = py::none(), py::arg("last") = py::none(),
      py::arg("words") = py::none());

  m.def(
      "read_sif",
      [](std::string path) {
        reader::SifRecords r;
        std::string error;
        {
          // Only the GIL is released here, not the library lock.
          py::gil_scoped_release release;  // a file of its own: no library state
          error = reader::read_sif(path, r);
        }
        if (!error.empty()) throw py::value_error(error);
        return py::make_tuple(r.kinds, numpy(std::move(r.codes)), numpy(std::move(r.offsets)),
                              numpy(std::move(r.values)));
      },
      py::arg("path"));

  py::dict kinds;
  // SECTION_KINDS maps each kind name to the code that section_constants takes as kind.
  for (const reader::SectionKind& k : reader::kSectionKinds) kinds[py::str(k.name)] = k.code;
  m.attr("SECTION_KINDS") = kinds;
  m.def(
      "section_constants",
      [](int32_t kind, std::vector<double> dimensions) {
        std::vector<double> sc;
        const reader::Error e = in_libraries(
            [&] { return reader::section_constants(kind, std::move(dimensions), sc); });
        if (e) raise(e);
        return numpy(std::move(sc));
      },
      py::arg("kind"), py::arg("dimensions"));

  // Registered by the package so that a child of os.fork() gets a fresh lock and fresh libraries.
  m.def("_after_fork_in_child", &after_fork_in_child,
        "Makes the libraries usable in a child made by os.fork(); registered by the package.");
}
