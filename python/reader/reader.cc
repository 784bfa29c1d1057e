/*
 * Reads analysis RAF files for the Python module by keeping one file at a time attached to the
 * process-wide libraries. attach sizes a work array from the file and builds the array directory
 * over it, and recall_in_session pulls one named array into that space and copies its elements out
 * flat. The entry points open a file by gathering its facts, then answer array, model, mesh,
 * displacement, force and section requests from recalled arrays, checked against the structure
 * parameters. A failed recall ends the session, so the next call attaches again. Section routines
 * run with their console output captured as error text, and each entry point clears its outputs
 * when it fails.
 */
#include "reader/reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <tuple>

#include "arrays/inidms.h"
#include "arrays/keywords.h"
#include "arrays/name_table.h"
#include "arrays/recall.h"
#include "arrays/views.h"
#include "arrays/work_space.h"
#include "dms/names.h"
#include "driver/process_state.h"
#include "info/failure.h"
#include "info/gather.h"
#include "info/json_report.h"
#include "info/summary.h"
#include "info/text_report.h"
#include "info/values.h"
#include "io/text.h"
#include "io/units.h"
#include "io/work_array.h"
#include "raflib/inspect.h"
#include "sections/geo2cr.h"
#include "sif/beams.h"
#include "sif/prepare.h"
#include "sif/results.h"

namespace reader {

namespace {

constexpr int32_t kUnit = info::kRafUnit;
constexpr int32_t kQuiet = info::kQuiet;
// Words of the work array before the file's own share is added in attach.
constexpr int64_t kBaseWords = 1000000;
constexpr int64_t kTfle = sif::kTfleValues;
constexpr std::size_t kSectionRoom = 99;  // dimensions a section description may reach

// The file set up in the libraries, and the work array its arrays are
// recalled into: room for the layer's book-keeping and for every array of
// the file, which takes at most twice its words on the file.
struct Session {
  // The id of the File now attached; 0 when no file is. next_id never hands out 0, so a closed
  // file can never match.
  uint64_t owner = 0;
  // Owns the memory that ia views; end_session drops ia before freeing it.
  std::unique_ptr<int32_t[]> block;
  io::WorkArray ia;
};

Session& session() {
  // Constructed once on first use; every entry point shares this one session.
  static Session s;
  return s;
}

uint64_t next_id() {
  // Ids start at 1 and only grow, so a reopened path gets a new id and never inherits an old
  // session.
  static uint64_t last = 0;
  return ++last;
}

Error file_error(std::string text) {
  return {Error::Kind::kFile, std::move(text), {}};
}

Error request_error(std::string text) {
  return {Error::Kind::kRequest, std::move(text), {}};
}

// The failure RAFLIB reported while reading what of file: in one line
// naming the file (its trouble as its facts show it, a truncation say),
// RAFLIB's account kept as the detail.
Error raflib_error(const File& file, std::string what) {
  std::string detail = info::describe(info::raflib_failure(std::move(what), info::kRefused));
  const std::string summary = info::summary(file.facts);
  // With no summary from the facts, the path is prefixed to RAFLIB's account so the text still
  // names the file.
  return {Error::Kind::kFile, summary.empty() ? file.path + ": " + detail : summary,
          std::move(detail)};
}

// Sets file up in the libraries unless it is set up already.
Error attach(const File& file) {
  Session& s = session();
  // Checked first, so a closed File never takes over the session.
  if (file.id == 0) return request_error("the file is closed");
  // The same file stays attached: no reset, no new work array.
  if (s.owner == file.id) return {};
  // Drops any other file's session and resets the libraries before this file takes the unit.
  end_session();
  int32_t istat = 0;
  raflib::open_to_inspect(kUnit, file.path, kQuiet, istat);
  // Only a negative status counts as failure here; istat is zeroed again before INIDMS reports its
  // own.
  if (istat < 0) return raflib_error(file, "opening the file");
  istat = 0;
  // Without key facts the size is 0 and the work array is kBaseWords words.
  const int64_t size = file.facts.key ? file.facts.key->file_size : 0;
  // Half a word per byte of file on top of the base, capped to fit int32_t: an 8,000,000-byte file
  // gives 1,000,000 + 4,000,000 = 5,000,000 words.
  const auto words = static_cast<int32_t>(std::min<int64_t>(kBaseWords + size / 2, INT32_MAX));
  // nothrow so that a failed allocation becomes an Error rather than an exception.
  s.block.reset(new (std::nothrow) int32_t[static_cast<std::size_t>(words)]);
  if (!s.block)
    return file_error("cannot allocate a work array of " + std::to_string(words) + " words");
  s.ia = io::WorkArray(s.block.get(), words);
  arrays::INIDMS(s.ia, words, arrays::kNameTable, arrays::kNameSlots, arrays::kNameChars, kUnit,
                 kQuiet, istat);
  if (istat != 0) return raflib_error(file, "array directory (records 101 to 103)");
  // Set only after every step succeeded; end_session has already cleared it, so a failed attach
  // leaves no owner.
  s.owner = file.id;
  return {};
}

bool in_mfp(const File& file, int32_t key) {
  // Reads facts.mfp, which must hold a value; the key counts as recorded when any MFP entry has
  // that number.
  const auto& mfp = *file.facts.mfp;
  return std::any_of(mfp.begin(), mfp.end(),
                     [key](const info::MfpEntry& e) { return e.number == key; });
}

// True when the array's class keeps a record per step (results, restart data).
bool per_step(int32_t icode) {
  const arrays::StoreInfo* info = arrays::store_code_info(icode);
  // An icode with no store information counts as stored once.
  return info != nullptr && (info->post || info->rest);
}

// Recalls name for step index irfins into out, flat.
Error recall_in_session(File& file, std::string_view name, int32_t irfins, bool step_given,
                        Array& out) {
  // May switch the session to this file, resetting whatever another file had recalled.
  if (Error e = attach(file)) return e;
  io::WorkArray& ia = session().ia;
  const std::string what =
      std::string(name) + (step_given ? " for step " + std::to_string(irfins) : "");
  // A count below 1 from the DMS means the name is not one it knows.
  if (dms::DMSNUM(ia, name, 0) < 1)
    return request_error(std::string(name) + ": not an array the converter knows");
  arrays::Keys k;
  int32_t istat = 0;
  arrays::keys_of(ia, name, irfins, k, kQuiet, istat);
  if (istat != 0 || k.key < 0) return raflib_error(file, "directory entry of " + std::string(name));
  // An itype of 0 means the directory has no such array in this file.
  if (k.itype == 0) return request_error(std::string(name) + ": not on the file");
  // Asked for without a step, a per-step array with no stored-once record is refused with a hint,
  // before the generic no-record error.
  if (!step_given && per_step(k.icode) && k.key == 0) {
    return request_error(std::string(name) + " is stored per step: give a step");
  }
  // The key must also appear in the MFP, so a directory entry pointing at a record the file lacks
  // is a request error, not a read.
  if (k.key == 0 || !in_mfp(file, k.key)) return request_error(what + ": no record on the file");
  int32_t ipoint = 0;
  // Reads the record into the work array; ipoint tells storage_bytes where it landed.
  arrays::ARREC1(ia, name, ipoint, irfins, kUnit, kQuiet, istat);
  if (istat != 0) return raflib_error(file, "array " + what);
  // out is replaced only here, so every earlier error leaves the caller's Array as it was.
  out = Array{};
  out.name = name;
  out.type = std::string(io::trimmed(k.type));
  const std::span<const std::byte> bytes = arrays::storage_bytes(ia, name, ipoint);
  // An itype outside these four cases leaves ints, reals and longs all empty.
  switch (k.itype) {
    case arrays::kTypeInteger:
      info::append_elements<int32_t>(bytes, k.ndim, out.ints);
      break;
    case arrays::kTypeSingle:
      // Single-precision values go into reals, each float widened to double without loss.
      info::append_elements<float>(bytes, k.ndim, out.reals);
      break;
    case arrays::kTypeReal:
      info::append_elements<double>(bytes, k.ndim, out.reals);
      break;
    case arrays::kTypeInteger8:
      info::append_elements<int64_t>(bytes, k.ndim, out.longs);
      break;
  }
  return {};
}

// recall_in_session, after whose failure the session is ended: the layer
// may have counted an error that would refuse every later call.
Error recall(File& file, std::string_view name, int32_t irfins, bool step_given, Array& out) {
  const Error e = recall_in_session(file, name, irfins, step_given, out);
  if (e) end_session();
  return e;
}

Error recall_model(File& file, std::string_view name, Array& out) {
  // Model arrays are recalled at step index 0 with no step given, so a per-step array is refused.
  return recall(file, name, 0, false, out);
}

// Arrays of a row per node, element, section, material or step: the
// parameter that counts the rows and the row length, fixed or a parameter.
struct Columns {
  std::string_view name, rows;
  // The fixed row length, or 0 when width_parameter gives it instead.
  int32_t width;
  std::string_view width_parameter;
};

// Each name appears once, so at most one entry shapes a given array.
constexpr std::array<Columns, 12> kColumns = {{
    {"TCOORD", "NNP", 3, ""},
    {"U", "NNP", 6, ""},
    {"NBOUN", "NNP", 6, ""},
    {"TMIDFO", "NEL", 6, ""},
    {"TROT", "NEL", 9, ""},
    {"ECC", "NECC", 9, ""},
    {"ZLOC", "NLC", 3, ""},
    {"TCRGEO", "NGE", 0, "MXGEPR"},
    {"TMAPA", "NMA", 0, "MXMAPR"},
    {"MGLRES", "MXSTEP", 0, "MXGLPR"},
    {"TGLRES", "MXSTEP", 0, "MXGLPR"},
    {"TGEPA", "NGE", 0, "MXGEPR"},
}};

std::size_t size_of(const Array& a) {
  return a.ints.size() + a.longs.size() + a.reals.size();
}

// A shape is set only when the values fill rows × width exactly: TCOORD with NNP = 4 and 12 reals
// gets {4, 3}, with 11 it stays flat.
void shape_by_columns(const File& file, Array& a) {
  for (const Columns& c : kColumns) {
    if (c.name != a.name) continue;
    const std::optional<int32_t> rows = parameter(file, c.rows);
    const std::optional<int32_t> width = c.width_parameter.empty()
                                             ? std::optional<int32_t>(c.width)
                                             : parameter(file, c.width_parameter);
    if (rows && width && *rows > 0 && *width > 0 &&
        size_of(a) == std::size_t(*rows) * std::size_t(*width)) {
      a.shape = {*rows, *width};
    }
  }
}

// Row starts from a 1-based index array of rows + 1 entries (rows cut
// values, n in all): offsets when every row lies inside the values in order.
bool cut(const std::vector<int32_t>& starts, std::size_t n, std::vector<int64_t>& offsets) {
  // No starts means nothing to cut; the caller keeps the array flat.
  if (starts.empty()) return false;
  for (std::size_t r = 0; r < starts.size(); ++r) {
    // Each start lies in 1 .. n + 1; n + 1 is the end of the values and may close the last row.
    if (starts[r] < 1 || std::size_t(starts[r]) - 1 > n) return false;
    // Starts may repeat, which gives empty rows, but never go back.
    if (r > 0 && starts[r] < starts[r - 1]) return false;
  }
  offsets.clear();
  // To 0-based: starts {1, 3, 3, 6} with n = 5 give offsets {0, 2, 2, 5}, rows of 2, 0 and 3
  // values. offsets changes only on success.
  for (const int32_t s : starts) offsets.push_back(s - 1);
  return true;
}

// The node lists (MNPC) and their eccentricities (MELECC) by element, from
// MPMNPC; TFLE by element from MPEVEC, twelve values each (NaN for an
// element whose MPEVEC is 0, which has none). An index array
// that cannot be recalled or does not fit leaves the array flat.
void shape_by_index(File& file, Array& a) {
  if (a.name == "MNPC" || a.name == "MELECC") {
    Array starts;
    // A failed recall of MPMNPC ends the session and is not reported; the array just stays flat,
    // and the next call attaches again.
    if (!recall_model(file, "MPMNPC", starts) && !cut(starts.ints, a.ints.size(), a.offsets)) {
      a.offsets.clear();
    }
    return;
  }
  Array mpevec;
  const std::optional<int32_t> nel = parameter(file, "NEL");
  // TFLE is reshaped only when NEL is known and MPEVEC recalls with exactly NEL entries; otherwise
  // it stays flat.
  if (a.name != "TFLE" || !nel || recall_model(file, "MPEVEC", mpevec) ||
      std::size_t(*nel) != mpevec.ints.size()) {
    return;
  }
  std::vector<double> rows;
  rows.reserve(kTfle * mpevec.ints.size());
  for (const int32_t p : mpevec.ints) {
    if (p == 0) {  // an element without end forces
      rows.insert(rows.end(), kTfle, std::numeric_limits<double>::quiet_NaN());
      continue;
    }
    // A pointer whose twelve values run past TFLE abandons the reshaping: a keeps its flat values
    // and no shape.
    if (p < 1 || std::size_t(p) - 1 + kTfle > a.reals.size()) return;
    // A 1-based pointer p takes reals[p-1 .. p-1+kTfle): with p = 13, values 12 to 23.
    rows.insert(rows.end(), a.reals.begin() + (p - 1), a.reals.begin() + (p - 1 + kTfle));
  }
  a.reals = std::move(rows);
  // Rows are per element, NaN rows included, so shape is {NEL, kTfle}; offsets stays empty.
  a.shape = {*nel, kTfle};
}

// The external number of internal number k through ex (1-based), the SIF
// writer's rule: 0 or less stays as it is.
bool external(const std::vector<int32_t>& ex, int32_t k, int32_t& out) {
  // Internal numbers of 0 or less pass through unchanged.
  if (k <= 0) {
    out = k;
    return true;
  }
  // Past the table is a failure: with ex = {101, 205}, k = 2 gives 205, k = 3 fails.
  if (std::size_t(k) > ex.size()) return false;
  out = ex[std::size_t(k) - 1];
  return true;
}

enum class Values { kInts, kReals };

// A model array recalled whole: a file error when it holds fewer than
// `count` values of the kind the model needs (a file may hold integers
// where reals belong).
Error recall_at_least(File& file, std::string_view name, Values kind, std::size_t count,
                      Array& out) {
  if (Error e = recall_model(file, name, out)) return e;
  // Only ints or reals are counted, so an array the file stores as 64-bit integers counts as
  // holding none.
  const std::size_t held = kind == Values::kInts ? out.ints.size() : out.reals.size();
  if (held < count) {
    return file_error(std::string(name) + " holds " + std::to_string(held) + " " +
                      (kind == Values::kInts ? "integers" : "reals") +
                      ", fewer than the model needs (" + std::to_string(count) + ")");
  }
  return {};
}

Error read_model(File& file, Model& out) {
  // Cleared first so that no value from an earlier model survives a partial read.
  out = Model{};
  const std::optional<int32_t> nnp = parameter(file, "NNP"), nel = parameter(file, "NEL");
  // Negative counts are rejected here; the size_t casts below rely on it.
  if (!nnp || !nel || *nnp < 0 || *nel < 0)
    return file_error("the structure parameters give no NNP or NEL");
  const auto nodes = static_cast<std::size_t>(*nnp), elements = static_cast<std::size_t>(*nel);
  Array tcoord, mnpex, nboun, mpmnpc, mnpc, meltyp, melex, melmat, mexmat, melgeo, mexgeo, trot;
  constexpr Values kInts = Values::kInts, kReals = Values::kReals;
  // Recalled in this order, stopping at the first failure. A count of 0 accepts any length: MNPC
  // is checked by cut, MEXMAT and MEXGEO by external.
  for (auto [name, a, kind, count] : {std::tuple{"TCOORD", &tcoord, kReals, 3 * nodes},
                                      {"MNPEX", &mnpex, kInts, nodes},
                                      {"NBOUN", &nboun, kInts, 6 * nodes},
                                      {"MPMNPC", &mpmnpc, kInts, elements + 1},
                                      {"MNPC", &mnpc, kInts, std::size_t{0}},
                                      {"MELTYP", &meltyp, kInts, elements},
                                      {"MELEX", &melex, kInts, elements},
                                      {"MELMAT", &melmat, kInts, elements},
                                      {"MEXMAT", &mexmat, kInts, std::size_t{0}},
                                      {"MELGEO", &melgeo, kInts, elements},
                                      {"MEXGEO", &mexgeo, kInts, std::size_t{0}},
                                      {"TROT", &trot, kReals, 9 * elements}}) {
    if (Error e = recall_at_least(file, name, kind, count, *a)) return e;
  }
  std::vector<int64_t> offsets;
  // Only MPMNPC's first NEL + 1 entries cut MNPC; recall_at_least has made sure they exist.
  if (!cut({mpmnpc.ints.begin(), mpmnpc.ints.begin() + std::ptrdiff_t(elements + 1)},
           mnpc.ints.size(), offsets)) {
    return file_error("MPMNPC does not cut MNPC into NEL node lists");
  }
  // Copies the leading n values; the file's arrays may hold more than the model uses.
  const auto first = []<typename T>(const std::vector<T>& v, std::size_t n) {
    return std::vector(v.begin(), v.begin() + std::ptrdiff_t(n));
  };
  out.coordinates = first(tcoord.reals, 3 * nodes);
  out.node_numbers = first(mnpex.ints, nodes);
  out.boundary = first(nboun.ints, 6 * nodes);
  out.types = first(meltyp.ints, elements);
  out.element_numbers = first(melex.ints, elements);
  out.axes = first(trot.reals, 9 * elements);
  out.node_offsets = std::move(offsets);
  // The last offset, still relative to MNPC's start, bounds the number of node entries.
  out.node_rows.reserve(std::size_t(out.node_offsets.back()));
  for (std::size_t i = 0; i < elements; ++i) {
    // Each node number must lie in 1 .. NNP and is stored as a 0-based row.
    for (int64_t p = out.node_offsets[i]; p < out.node_offsets[i + 1]; ++p) {
      const int32_t node = mnpc.ints[std::size_t(p)];
      if (node < 1 || node > *nnp) {
        return file_error("element " + std::to_string(i + 1) + " names node " +
                          std::to_string(node) + ", outside 1 to NNP = " + std::to_string(*nnp));
      }
      out.node_rows.push_back(node - 1);
    }
    int32_t mat = 0, geo = 0;
    // The element's internal material and section numbers map through MEXMAT and MEXGEO to
    // external ones.
    if (!external(mexmat.ints, melmat.ints[i], mat) ||
        !external(mexgeo.ints, melgeo.ints[i], geo)) {
      return file_error("element " + std::to_string(i + 1) +
                        " has a material or section outside MEXMAT or MEXGEO");
    }
    out.materials.push_back(mat);
    out.sections.push_back(geo);
  }
  // Node lists start at 0: the offsets of node_rows.
  const int64_t base = out.node_offsets.front();
  // node_rows holds only the listed nodes, so offsets are rebased: {4, 6, 9} becomes {0, 2, 5}.
  for (int64_t& o : out.node_offsets) o -= base;
  return {};
}

// Steps are stored steps of the file, each given once at most in any order.
Error check_steps(const File& file, const std::vector<int32_t>& steps) {
  // Without step facts nothing is stored, so every requested step is refused; an empty request
  // passes.
  const std::vector<int32_t> stored =
      file.facts.steps ? file.facts.steps->stored : std::vector<int32_t>{};
  for (const int32_t s : steps) {
    if (std::find(stored.begin(), stored.end(), s) == stored.end())
      return request_error("step " + std::to_string(s) + " has no stored results");
  }
  return {};
}

Error read_displacements(File& file, const std::vector<int32_t>& steps, std::vector<double>& out) {
  out.clear();
  const std::optional<int32_t> nnp = parameter(file, "NNP");
  if (!nnp || *nnp < 0) return file_error("the structure parameters give no NNP");
  if (Error e = check_steps(file, steps)) return e;
  // kDisplacements values per node: NNP = 100 gives 600 per step, and two steps give 1200 in out.
  const std::size_t per_step = kDisplacements * std::size_t(*nnp);
  out.reserve(steps.size() * per_step);
  Array u;
  for (const int32_t s : steps) {
    if (Error e = recall(file, "U", s, true, u)) return e;
    // U may hold more values than NNP nodes need; only the first per_step are taken.
    if (u.reals.size() < per_step) return file_error("U holds fewer than NNP nodes");
    out.insert(out.end(), u.reals.begin(), u.reals.begin() + std::ptrdiff_t(per_step));
  }
  return {};
}

Error read_forces(File& file, const std::vector<int32_t>& steps, std::vector<double>& out) {
  out.clear();
  const std::optional<int32_t> nel = parameter(file, "NEL");
  if (!nel || *nel < 0) return file_error("the structure parameters give no NEL");
  if (Error e = check_steps(file, steps)) return e;
  const auto elements = std::size_t(*nel);
  Array meltyp, mpevec, tfle, tmidfo;
  if (Error e = recall_at_least(file, "MELTYP", Values::kInts, elements, meltyp)) return e;
  if (Error e = recall_at_least(file, "MPEVEC", Values::kInts, elements, mpevec)) return e;
  // Filled with NaN first, so an element skipped below keeps NaN in every step.
  out.assign(steps.size() * kForces * elements, std::numeric_limits<double>::quiet_NaN());
  // TFLE holds the force components at both ends of an element.
  constexpr std::size_t kEnds = 2 * sif::kForceComponents;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (Error e = recall(file, "TFLE", steps[k], true, tfle)) return e;
    if (Error e = recall(file, "TMIDFO", steps[k], true, tmidfo)) return e;
    for (std::size_t i = 0; i < elements; ++i) {
      // Only elements whose prepared type is the result type get forces; the rest stay NaN.
      if (sif::prepared_type(meltyp.ints[i]).type != sif::kResultType) continue;
      const int64_t p = mpevec.ints[i];
      // Checks that the element's two ends lie inside TFLE from its 1-based MPEVEC pointer and its
      // component block inside TMIDFO.
      if (p < 1 || std::size_t(p) - 1 + kEnds > tfle.reals.size() ||
          sif::kForceComponents * (i + 1) > tmidfo.reals.size()) {
        return file_error("the forces of element " + std::to_string(i + 1) + " in step " +
                          std::to_string(steps[k]) + " lie outside TFLE or TMIDFO");
      }
      // Writes kForces values at (k × NEL + i) × kForces: with NEL = 10, step index 1 and element
      // index 3, at (10 + 3) × 18 = 234.
      sif::beam_forces(
          std::span<const double, kEnds>(tfle.reals.data() + (p - 1), kEnds),
          std::span<const double, sif::kForceComponents>(
              tmidfo.reals.data() + sif::kForceComponents * i, sif::kForceComponents),
          std::span<double, kForces>(out.data() + (k * elements + i) * kForces, kForces));
    }
  }
  return {};
}

// The mesh of the file's model, for mesh().
Error build_mesh(File& file, std::optional<int32_t> step, Mesh& out) {
  out = Mesh{};
  Model m;
  if (Error e = read_model(file, m)) return e;
  const std::size_t elements = m.types.size();
  for (std::size_t i = 0; i < elements; ++i) {
    // The element's node count, from consecutive rebased offsets.
    const auto n = static_cast<int32_t>(m.node_offsets[i + 1] - m.node_offsets[i]);
    // Blocks stay sorted by node count: the first block with at least n nodes is found, and a new
    // block is inserted before it unless it has exactly n. Blocks of 2 and 4 with an element of 3
    // nodes give 2, 3, 4.
    auto block = std::find_if(out.blocks.begin(), out.blocks.end(),
                              [n](const Mesh::Block& b) { return b.nodes >= n; });
    if (block == out.blocks.end() || block->nodes != n)
      block = out.blocks.insert(block, {n, {}, {}});
    block->connectivity.insert(block->connectivity.end(),
                               m.node_rows.begin() + std::ptrdiff_t(m.node_offsets[i]),
                               m.node_rows.begin() + std::ptrdiff_t(m.node_offsets[i + 1]));
    // Internal element numbers are 1-based positions in the model's element order.
    block->elements.push_back(static_cast<int32_t>(i + 1));
  }
  out.points = std::move(m.coordinates);
  out.node_numbers = std::move(m.node_numbers);
  out.boundary = std::move(m.boundary);
  out.types = std::move(m.types);
  out.numbers = std::move(m.element_numbers);
  out.materials = std::move(m.materials);
  out.sections = std::move(m.sections);
  out.axes = std::move(m.axes);
  // Without a step the mesh carries no results; with one, displacements and forces are read for
  // that step alone.
  if (!step) return {};
  if (Error e = read_displacements(file, {*step}, out.displacements)) return e;
  return read_forces(file, {*step}, out.forces);
}

// Runs f with the console's output kept in text, and the process state
// reset afterwards (the section routines write their messages there).
// The empty lines around the messages are cut.
template <typename F>
void with_messages(std::string& text, F f) {
  // The session ends before and after f, so the routines run on a reset process state and no file
  // remains attached; the next read attaches again.
  end_session();
  io::set_console("", false, &text);
  f();
  end_session();
  // Leading and trailing CR and LF are cut; a text of only line ends becomes empty.
  const std::size_t first = text.find_first_not_of("\r\n");
  text = first == std::string::npos ? std::string() : text.substr(first);
  text.erase(text.find_last_not_of("\r\n") + 1);
}

Error read_sections(File& file, Sections& out) {
  out = Sections{};
  const std::optional<int32_t> nge = parameter(file, "NGE"), mxgepr = parameter(file, "MXGEPR");
  if (!nge || *nge < 0 || !mxgepr || *mxgepr < 0)
    return file_error("the structure parameters give no NGE or MXGEPR");
  const auto count = std::size_t(*nge), per = std::size_t(*mxgepr);
  Array mgetyp, mexgeo, tcrgeo;
  if (Error e = recall_at_least(file, "MGETYP", Values::kInts, count, mgetyp)) return e;
  if (Error e = recall_at_least(file, "MEXGEO", Values::kInts, count, mexgeo)) return e;
  if (Error e = recall_at_least(file, "TCRGEO", Values::kReals, count * per, tcrgeo)) return e;
  out.types.assign(mgetyp.ints.begin(), mgetyp.ints.begin() + std::ptrdiff_t(count));
  out.numbers.assign(mexgeo.ints.begin(), mexgeo.ints.begin() + std::ptrdiff_t(count));
  // NaN by default, so a section of a type handled below neither way keeps NaN constants.
  out.constants.assign(count * sif::kBeamConstants, std::numeric_limits<double>::quiet_NaN());
  for (std::size_t j = 0; j < count; ++j) {
    // Zero-filled: a row shorter than kSectionDimensions leaves zeros, a longer one is cut.
    std::array<double, sif::kSectionDimensions> g{};
    std::copy_n(tcrgeo.reals.begin() + std::ptrdiff_t(j * per),
                std::min<std::size_t>(per, g.size()), g.begin());
    const std::span<double, sif::kBeamConstants> c(out.constants.data() + j * sif::kBeamConstants,
                                                   sif::kBeamConstants);
    const int32_t type = out.types[j];
    if (type == sections::kGivenConstants) {
      // The general section's record holds its dimensions as given: G(5)
      // lies in a place no constant of the others is written to.
      c[0] = g[0], c[1] = g[1], c[2] = g[2], c[3] = g[3];
      // Dimensions G(6) to G(10) become constants 5 to 9; G(5) is skipped.
      std::copy_n(g.begin() + 5, 5, c.begin() + 4);
      continue;
    }
    // Types outside the code range kTube .. kBox keep their NaN constants.
    if (type < sections::kTube || type > sections::kBox) continue;
    std::array<double, sif::kBeamConstants> computed{};
    std::string messages;
    bool good = true;
    // Each computed section ends the session twice, so the file is attached again by the next
    // read.
    with_messages(messages,
                  [&] { good = sif::beam_constants(type, g, io::kConsoleOut, computed); });
    if (!good) {
      // The section is named by its external number, with the routines' messages as the text.
      return request_error("section " + std::to_string(out.numbers[j]) + ": " + messages);
    }
    std::copy(computed.begin(), computed.end(), c.begin());
  }
  return {};
}

}  // namespace

Error open(const std::string& path, File& file) {
  // Ended on both sides of gather, so the inspection starts from reset state and leaves no session
  // behind.
  end_session();
  info::Request request;
  request.file = path;
  // The file stays closed, with id 0, until every check below has passed.
  file = File{};
  file.path = path;
  file.facts = info::gather(request);
  end_session();
  if (file.facts.failure) {
    const std::string detail = info::describe(*file.facts.failure);
    const std::string summary = info::summary(file.facts);
    return {Error::Kind::kFile, summary.empty() ? path + ": " + detail : summary, detail};
  }
  // Facts are kept but the file stays closed: later calls are refused in attach.
  if (!file.facts.directory || !file.facts.directory->present) {
    return file_error(path + " has no array directory, not a file of an analysis");
  }
  // A fresh id only on success; the session is set up lazily by the first read.
  file.id = next_id();
  return {};
}

void close(File& file) {
  // Another file's session is left alone; only the owner ends it.
  if (file.id != 0 && session().owner == file.id) end_session();
  // With id 0, later reads are refused in attach and work_words.
  file.id = 0;
}

std::optional<int32_t> parameter(const File& file, std::string_view name) {
  if (!file.facts.parameters) return std::nullopt;
  // The first parameter with the name wins; nullopt also when the file has no parameters at all.
  for (const info::Parameter& p : file.facts.parameters->values) {
    if (p.name == name) return p.value;
  }
  return std::nullopt;
}

Error array(File& file, std::string_view name, std::optional<int32_t> step, Array& out) {
  // With no step facts MXSTEP is 0, so any given step is refused.
  const int32_t mxstep = file.facts.steps ? file.facts.steps->mxstep : 0;
  // The range is checked before any recall, so a bad step never disturbs the session.
  if (step && (*step < 1 || *step > mxstep)) {
    return request_error("step " + std::to_string(*step) +
                         ": the steps are 1 to MXSTEP = " + std::to_string(mxstep));
  }
  const Error e = recall(file, name, step.value_or(0), step.has_value(), out);
  if (e) return e;
  // Column shaping comes first; for TFLE the index shaping then replaces the values and the shape.
  shape_by_columns(file, out);
  shape_by_index(file, out);
  return {};
}

Error mesh(File& file, std::optional<int32_t> step, Mesh& out) {
  const Error e = build_mesh(file, step, out);
  // Each entry point clears its output on failure, so a caller never sees a partial result.
  if (e) out = Mesh{};
  return e;
}

Error model(File& file, Model& out) {
  const Error e = read_model(file, out);
  if (e) out = Model{};
  return e;
}

Error displacements(File& file, const std::vector<int32_t>& steps, std::vector<double>& out) {
  const Error e = read_displacements(file, steps, out);
  if (e) out = {};
  return e;
}

Error forces(File& file, const std::vector<int32_t>& steps, std::vector<double>& out) {
  const Error e = read_forces(file, steps, out);
  if (e) out = {};
  return e;
}

Error sections(File& file, Sections& out) {
  const Error e = read_sections(file, out);
  if (e) out = Sections{};
  return e;
}

const std::vector<SectionKind> kSectionKinds = {
    {"tube", sections::kTube},
    {"i", sections::kISection},
    {"box", sections::kBox},
    {"l", sections::kLSection},
    {"general", sections::kGeneral},
    {"polygon", sections::kPolygon},
    {"solid_bar", sections::kSolidBar},
    {"composite", sections::kComposite},
    {"pipe_in_pipe", sections::kPipeInPipe},
};

Error section_constants(int32_t kind, std::vector<double> dimensions, std::vector<double>& out) {
  out.clear();
  // Only codes listed in kSectionKinds reach the routines.
  if (std::none_of(kSectionKinds.begin(), kSectionKinds.end(),
                   [kind](const SectionKind& k) { return k.code == kind; })) {
    return request_error("section kind " + std::to_string(kind) +
                         ": not a kind the cross-section routines compute");
  }
  // The kinds read up to 20 dimensions (and a composite its components'
  // beyond): room for every place a description may point to.
  dimensions.resize(std::max<std::size_t>(dimensions.size(), kSectionRoom), 0.0);
  // Working room for the routines' results; only SC(1..20) are returned.
  std::vector<double> sc(60, 0.0);
  std::string messages;
  int32_t ierr = 0;
  with_messages(messages, [&] { sections::GEO2CR(dimensions, sc, kind, io::kConsoleOut, ierr); });
  // A nonzero ierr returns the routines' captured messages as the text.
  if (ierr != 0) return request_error(messages);
  out.assign(sc.begin(), sc.begin() + 20);
  return {};
}

Error work_words(File& file, int64_t& words) {
  // A closed file is refused before any library call.
  if (file.id == 0) return request_error("the file is closed");
  // The computation uses the libraries on its own, so the session is ended around it and the file
  // is attached again on its next read.
  end_session();
  int32_t istat = 0;
  words = arrays::work_words(file.path, istat);
  end_session();
  if (istat != 0)
    return file_error(file.path + ": the work space a conversion needs cannot be found");
  return {};
}

void report(const std::string& path, bool json, std::string& text, std::string& failure) {
  // As in open, gather runs between two resets and leaves no session.
  end_session();
  info::Request request;
  request.file = path;
  const info::Facts facts = info::gather(request);
  end_session();
  text = json ? info::json_report(facts) : info::text_report(facts);
  // The summary is empty when the inspection read the whole file.
  failure = info::summary(facts);
}

void end_session() {
  Session& s = session();
  // Resets the libraries' state first; the session's fields are then cleared to match.
  driver::reset_process_state();
  s.owner = 0;
  // The view is dropped before the memory it points into is freed.
  s.ia = io::WorkArray();
  s.block.reset();
}

void forget_parent_after_fork() {
  // Uses the after-fork reset, then clears the same fields as end_session.
  driver::reset_process_state_after_fork();
  Session& s = session();
  s.owner = 0;
  s.ia = io::WorkArray();
  s.block.reset();
}

}  // namespace reader
