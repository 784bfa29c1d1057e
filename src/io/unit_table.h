// The table of numbered units behind io/units.h, shared by the formatted and
// the direct-access units: io's one state, with the output's block pool and
// tuning. Internal to io; its threads follow the contract in io/units.h.
#ifndef RAF2SIF_IO_UNIT_TABLE_H_
#define RAF2SIF_IO_UNIT_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/block_pool.h"
#include "io/block_writer.h"
#include "io/formatters.h"
#include "io/output_file.h"
#include "io/units.h"

namespace io::detail {

constexpr std::size_t kMaxRecord = std::size_t{1} << 16;

// The smallest output block: room for the longest record twice.
constexpr std::size_t kSmallestBlock = 2 * kMaxRecord;

// Units kMaxUnit + 1 .. kMaxUnit + kChunkUnits hold the chunks of a shared
// pass in memory, numbered so that a pass's parts write on them as on any
// unit; no one opens or closes them by number.
constexpr int kChunkUnits = 8;

// kChunk: a chunk of a shared pass, kept in memory until it follows the
// records before it on its file.
enum class Kind { kClosed, kConsoleIn, kConsoleOut, kFormatted, kDirect, kChunk };

// The tuning of a fresh process: RAF2SIF_THREADS threads (the machine's
// cores when it is not set), 1 MiB blocks, passes of 4096 items or more
// shared in chunks of 1024.
OutputTuning default_tuning();

struct Unit {
  Kind kind = Kind::kClosed;
  int fd = -1;
  std::string name;
  int error = 0;      // first write failure, sticky
  OutputFile output;  // a formatted file's partial file, put in place at its close

  // Formatted output: a block of bytes not yet written; `flushed` is the file
  // offset of its first byte.
  std::unique_ptr<char[]> buf;
  std::size_t len = 0;
  int64_t flushed = 0;
  int64_t last_start = -1;  // offset of the last record written; -1 = none
  int64_t back_to = -1;     // pending step back: the next record starts here
  bool fresh = true;        // the file's old content is not yet discarded
  // Writes the full blocks while the next is filled; started at the first.
  std::unique_ptr<BlockWriter> writer;
  // Format the chunks of the file's shared passes; started at the first.
  std::unique_ptr<Formatters> formatters;
  // A chunk unit's full blocks, with their lengths, in order.
  std::vector<Block> held;

  // Direct access.
  int record_bytes = 0;
  bool read_only = false;
};

// All units of the process: the one piece of static storage of this layer.
struct UnitTable {
  std::array<Unit, kMaxUnit + 1 + kChunkUnits> units;
  BlockPool pool;
  OutputTuning tuning;
  char console_line[kMaxRecord];  // the console's record under construction
  // A console given by set_console: the text still to be read, and whether
  // output is dropped.
  bool console_text = false;
  std::string console_input;
  std::size_t console_read = 0;
  bool console_discard = false;
  std::string* console_output = nullptr;  // where console output goes instead of stdout
  std::string default_directory;          // of the files fort.N
  std::vector<OutputFailure> output_failures;
  UnitTable() { connect_console(); }
  void connect_console() {
    units[kConsoleIn].kind = Kind::kConsoleIn;
    units[kConsoleOut].kind = Kind::kConsoleOut;
    console_text = false;
    console_input.clear();
    console_read = 0;
    console_discard = false;
    console_output = nullptr;
    default_directory.clear();
    output_failures.clear();
    tuning = default_tuning();
    pool.resize(tuning.block_bytes);
  }
};

UnitTable& table();

inline bool valid(int unit) {
  return unit >= 1 && unit <= kMaxUnit;
}

// A unit records may be written on: a numbered unit or a chunk unit.
inline bool valid_output(int unit) {
  return unit >= 1 && unit <= kMaxUnit + kChunkUnits;
}

// Closes the unit and connects it afresh, as kind, to the file name opened
// with access O_WRONLY or O_RDWR (O_RDWR falls back to reading only where
// writing is refused). The unit, or nullptr with rc the I/O status.
Unit* connect(int unit, std::string_view name, OpenStatus status, Kind kind, int access, int& rc);

// Keeps the failure to open a formatted file for output (once a name and
// reason), for output_failures().
void note_output_failure(std::string_view name, int iostat);

// Returns the unit to its closed state (its writer stopped after the block
// in hand), its output blocks to the pool. The file's descriptor is closed
// by the caller.
void release(Unit& u);

// Writes out what a formatted file's block still holds (a record stepped back
// over and not replaced stays in the file); the first failure on the unit.
int finish_formatted(Unit& u);

// Makes the closed chunk unit c ready to take a chunk in memory.
void open_chunk(Unit& c);

// Puts the records of chunk unit c after those of the file unit u: its
// blocks go to u's writer in order, without a copy; its last block becomes
// u's block. c's failure becomes u's; after a failure the rest is dropped.
void append_chunk(Unit& u, Unit& c);

}  // namespace io::detail

#endif  // RAF2SIF_IO_UNIT_TABLE_H_
