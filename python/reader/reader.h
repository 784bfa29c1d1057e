// RAF files read for the Python module, through RAFLIB, the DMS and the
// array layer as the converter reads them. Plain C++ (no Python types), so
// that a fuzz target can call the same entry points.
//
// The libraries keep one process-wide state (RAFLIB's file slots, the DMS
// over one work array, the units): one file at a time is set up in them, the
// session. A call for another file, an inspection or a conversion resets the
// process state, and the next call for the file sets it up again. Nothing
// here locks: callers serialize every call.
//
// Status rule: every entry point returns an Error; a false one means
// success. Nothing is thrown and no message is printed.
#ifndef RAF2SIF_PYTHON_READER_READER_H_
#define RAF2SIF_PYTHON_READER_READER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "info/facts.h"

namespace reader {

struct Error {
  enum class Kind {
    kNone,
    kFile,     // the file cannot be read as a RAF file: RAFLIB's or the layer's text
    kRequest,  // the file cannot answer the request: an unknown name, a step without record
  };
  Kind kind = Kind::kNone;
  std::string text;    // in one line, naming the file where it is the file's trouble
  std::string detail;  // RAFLIB's account of a file's failure, when it gave one

  explicit operator bool() const { return kind != Kind::kNone; }
};

// A RAF file opened for reading only: what the inspector finds in it.
struct File {
  std::string path;
  info::Facts facts;  // key, MFP, directory, parameters, steps
  uint64_t id = 0;    // the session's name for the file; 0 = closed
};

// Opens path for reading only (a file of format version 0 upgraded in
// memory) and gathers its facts. Fails with the inspector's one-line report
// of the first failure.
Error open(const std::string& path, File& file);

// Ends file's session, if it has one, and marks the file closed.
void close(File& file);

// The value of structure parameter name; nullopt when the file has none.
std::optional<int32_t> parameter(const File& file, std::string_view name);

// One array's values, as the layer recalls it: integers for "IN", 64-bit
// integers for "I8", reals for "SP", "RE" (widened exactly) and "DP".
// Shaped when the structure parameters give its columns (rows, columns in
// shape) or when an index array cuts it into rows (row r is offsets[r] ..
// offsets[r+1]-1, 0-based); flat otherwise.
struct Array {
  std::string name, type;
  std::vector<int32_t> ints;
  std::vector<int64_t> longs;
  std::vector<double> reals;
  std::vector<int64_t> shape;    // rows and columns; empty when not shaped by columns
  std::vector<int64_t> offsets;  // row starts and the end; empty when not cut into rows
};

// Recalls array name (upper case) for step, or its stored-once record when
// step is nullopt. A per-step array without a step, or a step without its
// record, is a kRequest error.
Error array(File& file, std::string_view name, std::optional<int32_t> step, Array& out);

// Values of the results of one stored step, per node and per element.
inline constexpr int kDisplacements = 6;
inline constexpr int kForces = 18;  // six components at end 1, the middle and end 2

// The model as a mesh: node coordinates, elements grouped by node count,
// and with a step the displacements and element forces of that step.
struct Mesh {
  struct Block {
    int32_t nodes = 0;                  // per element
    std::vector<int64_t> connectivity;  // 0-based node indexes, `nodes` per element
    std::vector<int32_t> elements;      // the internal element numbers (1-based) of the block
  };
  std::vector<double> points;  // x, y, z per node
  std::vector<int32_t> node_numbers;
  std::vector<int32_t> boundary;  // six boundary codes per node
  std::vector<Block> blocks;      // in increasing node count
  // Per element, in internal order: type, external element, material and
  // section numbers (0 or less where the element has none, as the SIF
  // writer gives them), and its axes (nine values: x, y, z axis in turn).
  std::vector<int32_t> types, numbers, materials, sections;
  std::vector<double> axes;
  // With a step: kDisplacements values per node and kForces per element,
  // as displacements() and forces() give them.
  std::vector<double> displacements, forces;
};

Error mesh(File& file, std::optional<int32_t> step, Mesh& out);

// The model's nodes and elements, rows in internal order.
struct Model {
  std::vector<int32_t> node_numbers;  // external, per node
  std::vector<double> coordinates;    // x, y, z per node
  std::vector<int32_t> boundary;      // the six boundary codes of NBOUN per node
  // Per element: external number, type, external material and section
  // numbers as the analysis stored them (0 or less where it has none).
  std::vector<int32_t> element_numbers, types, materials, sections;
  // Element i's nodes are node_rows[node_offsets[i] .. node_offsets[i+1]-1],
  // 0-based rows of the nodes.
  std::vector<int64_t> node_offsets, node_rows;
  std::vector<double> axes;  // TROT's nine values per element: x, y, z axis in turn
};

Error model(File& file, Model& out);

// The displacements of the given stored steps, kDisplacements per node and
// step, step after step, in one allocation of out.
Error displacements(File& file, const std::vector<int32_t>& steps, std::vector<double>& out);

// The element forces of the given stored steps as the SIF file's RVFORCES
// records hold them (the force writer's values and signs), kForces per
// element and step; NaN for the elements the SIF file has no forces for.
Error forces(File& file, const std::vector<int32_t>& steps, std::vector<double>& out);

// The constants of the model's sections as the SIF file's GBEAMG records
// hold them (sif::kBeamConstants each, NaN for a section without such a
// record), with each section's external number and type.
struct Sections {
  std::vector<int32_t> numbers, types;
  std::vector<double> constants;
};

// A section whose geometry the section routines reject is a kRequest error
// carrying their messages.
Error sections(File& file, Sections& out);

// The section kinds the cross-section routines compute, by name.
struct SectionKind {
  std::string_view name;
  int32_t code;
};
extern const std::vector<SectionKind> kSectionKinds;

// The 20 constants SC(1..20) of a section of kind `kind` with the given
// dimensions, computed by the cross-section routines. A kind they do not
// compute, or dimensions they reject, is a kRequest error carrying their
// messages.
Error section_constants(int32_t kind, std::vector<double> dimensions, std::vector<double>& out);

// The work space, in 4-byte words, that a conversion of the file needs.
Error work_words(File& file, int64_t& words);

// The inspector's report of path, text or JSON, and its failure line
// (empty when the file was read whole).
void report(const std::string& path, bool json, std::string& text, std::string& failure);

// Resets the process state and forgets the session, before a call that uses
// the libraries in another way (a conversion).
void end_session();

// In a child made by fork(): forgets the parent's session and library state
// without touching its files, so that the child's first call starts afresh.
void forget_parent_after_fork();

}  // namespace reader

#endif  // RAF2SIF_PYTHON_READER_READER_H_
