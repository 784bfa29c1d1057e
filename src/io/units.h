// Numbered units, the way the system talks to the console and to files.
//
//   unit 5   console input, read line by line
//   unit 6   console output; a prompt leaves its line open
//   others   formatted sequential files (records ended by CR LF) or
//            direct-access unformatted files of fixed-length records
//
// A unit written before it is opened is connected to the file "fort.N" in the
// working directory (fort.17 for unit 17), created on the first write.
//
// A formatted file's life cycle: a regular file (or one not yet there)
// opened with status kUnknown or kOld is written under NAME.partial beside
// it and takes its name at close(), by a rename, when every byte was
// written; after a write failure, at reset() and when a signal handler calls
// remove_unfinished_files(), the partial file is removed and a file of the
// name from an earlier run stays as it was. A run killed outright leaves only
// NAME.partial, which the next run writing NAME takes over; two runs never
// write one NAME.partial at once (the second is refused, kIostatBusy). A
// file that a unit has open (the RAF file being read) is never opened for
// output, and devices, FIFOs and names under /dev and /proc (standard output
// as /dev/stdout) are written directly. Files read by direct access must be
// regular files, opened without waiting on a FIFO or device.
//
// Threads (the contract every other file points to). One thread, the
// caller, calls io: it opens, writes, closes and resets, and io's state (the
// unit table) is its own. io starts threads of its own for the output only:
//   writer      one per formatted regular file, started at its first full
//               block: writes the full blocks in order (io/block_writer.h).
//               It touches its queue and its failure (under its lock), the
//               file's descriptor and the block pool (under the pool's lock).
//   formatters  threads - 1 per formatted file, started at its first shared
//               pass (write_pass): each formats a chunk of the pass into a
//               chunk unit of its own, which no other thread touches until it
//               is done; the pass's state is under their lock. The part given
//               to write_pass runs on them: it may only write records on the
//               unit it is given, and only read what the caller does not
//               change during the pass.
// No lock is held while a block is formatted or written. Both kinds stop and
// are joined when their file is closed and at reset(). At most kQueued full
// blocks wait for the writer and a shared pass keeps at most kChunkUnits
// chunks ahead of the file, so the output's memory stays within a few dozen
// blocks whatever the size of the model. A child made by fork() has none of
// these threads: reset_after_fork() forgets them without waiting. With one
// thread (tune_output, or RAF2SIF_THREADS=1 in the environment) none is
// started and every byte is formatted and written by the caller, in the same
// order: the file is the same whatever the threads.
//
// Status rule: every operation returns an I/O status, taking none: 0 for
// success, a positive error number for a failure (an errno value, below
// kIostatOwn, or one of the layer's own codes below), kIostatEnd for the end
// of console input; callers test it for != 0. Nothing is thrown. A failed
// write is remembered: later writes on the unit are dropped, and
// write_status() and close() report the first failure, so that a caller may
// test once after a whole run of records.
#ifndef RAF2SIF_IO_UNITS_H_
#define RAF2SIF_IO_UNITS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace io {

constexpr int kConsoleIn = 5;
constexpr int kConsoleOut = 6;
constexpr int kMaxUnit = 99;

constexpr int kIostatEnd = -1;           // end of console input
constexpr int kIostatOwn = 5000;         // the layer's own numbers lie above, errno values below
constexpr int kIostatBadUnit = 5005;     // unit number outside 1 .. 99
constexpr int kIostatWrongUse = 5006;    // operation not possible on the unit's connection
constexpr int kIostatBadRecord = 5007;   // record number below 1 or beyond the largest offset
constexpr int kIostatNoRecord = 5008;    // record (or part of it) beyond the end of the file
constexpr int kIostatBackspace = 5009;   // no record to step back over
constexpr int kIostatBadInteger = 5010;  // a field read as an integer holds something else
constexpr int kIostatNotRegular = 5011;  // a file read by direct access that is not a regular file
constexpr int kIostatSameFile = 5012;    // an output file that a unit has open
constexpr int kIostatBusy = 5013;        // an output file that another run is writing
constexpr int kIostatLongLine = 5014;    // a console line longer than the field it is read into

// The longest file name the units open: the system's (PATH_MAX less its
// terminating zero). Longer names are refused, never cut.
constexpr int kPathChars = 4095;

// The I/O status in words: the system's text for an errno value, the
// layer's own for its numbers.
std::string_view reason(int iostat);

// kReadOnly: an existing file, opened for reading only (direct access).
enum class OpenStatus { kOld, kNew, kUnknown, kScratch, kReadOnly };

// ---- Every unit (io/units.cc) ----

// Flushes and disconnects the unit; returns the first failure met on it.
// Closing a unit that is not open is no error.
int close(int unit);

bool is_open(int unit);

// The name the unit's file was opened with (empty for the console or scratch).
std::string_view file_name(int unit);

// Size in bytes of the unit's file, or -1.
int64_t file_size(int unit);

// Closes every unit (without reporting; an unfinished output file is
// removed) and reconnects units 5 and 6 to the console: the state of a
// fresh process, for tests and harnesses.
void reset();

// In a child made by fork(): forgets the units of the parent without
// touching its files or waiting for its threads (the child has none of
// them), then as reset(). The child's first run starts afresh.
void reset_after_fork();

// Removes the partial files of the output files being written. Safe to call
// from a signal handler (it only reads plain storage and calls unlink).
void remove_unfinished_files();

// Whether the two names name one existing file (links followed): an output
// must not be its own input.
bool same_file(std::string_view a, std::string_view b);

// A formatted file that could not be opened for output, and why.
struct OutputFailure {
  std::string name;
  int iostat = 0;
};

// The formatted files that could not be opened for output since the last
// reset, in order: a run that fails to write its files says which and why.
std::span<const OutputFailure> output_failures();

// "cannot write NAME: REASON", as a run says it.
std::string describe(const OutputFailure& failure);

// ---- Formatted units: the console and sequential files (io/formatted_units.cc) ----

// Opens a formatted sequential file for writing, by the life cycle above: an
// existing file is replaced when the new one is closed complete. kScratch
// ignores the name.
int open_formatted(int unit, std::string_view name, OpenStatus status);

// Writes one record: text, then the line end (CR LF in files, LF on the
// console).
int write_record(int unit, std::string_view text);

// Writes text with the line left open (a prompt). The next record continues
// the same line.
int write_text(int unit, std::string_view text);

// Record assembled in place, for the record writers: record_begin gives room
// for at most max_len characters (at most 64 KiB) or nullptr after a failure;
// record_end closes the record at end (within that room) with the line end.
char* record_begin(int unit, std::size_t max_len);
void record_end(int unit, char* end);

// Several records assembled in place at once (a SIF record of many lines):
// records_begin gives room for at most max_len characters, line ends
// included (at most 64 KiB), or nullptr after a failure; the caller ends
// every record with CR LF, and records_end closes them at end, last being
// the start of the last one (the record a step back goes over). On the
// console each record goes out without its CR.
char* records_begin(int unit, std::size_t max_len);
void records_end(int unit, char* end, const char* last);

// A part of a pass: writes the records of items first .. last on the unit it
// is given; false when it stops at an item, its message after its records
// and its status word (the caller's kind of status) set.
using PassPart = std::function<bool(int32_t first, int32_t last, int unit, int32_t& status)>;

// Writes the records of items 1 .. count on unit as put(1, count, unit,
// status) would on one thread, and returns what that would: false when a
// part stopped, with status that part's. A file's pass of shared_from items
// or more is shared: its chunks of chunk_items go to the formatters (the
// contract above) and to the caller, and follow each other on the file in
// order; a chunk that stops ends the pass, the chunks after it dropped. The
// last record of the pass is the one a step back goes over.
bool write_pass(int unit, int32_t count, const PassPart& put, int32_t& status);

// How the output runs (the contract above).
struct OutputTuning {
  int threads = 2;                                 // 1: none of io's own
  std::size_t block_bytes = std::size_t{1} << 20;  // at least 128 KiB
  int32_t shared_from = 4096;                      // items from which a pass is shared
  int32_t chunk_items = 1024;                      // items of a shared pass's chunk
};

// Sets the tuning for the files opened from now on, the block size only
// while no formatted file is open; reset() returns to the process's default
// (RAF2SIF_THREADS threads, else the machine's cores). Small blocks and
// passes let tests and fuzzers reach the threads with small files.
void tune_output(const OutputTuning& tuning);

// Steps back over the last record written: the next record written replaces
// it. When nothing is written afterwards, the record stays in the file.
int backspace(int unit);

// First write failure on the unit since it was opened; 0 when none. A file's
// full blocks are written by a thread of their own while the next are
// filled; this waits for the blocks it still holds, so that the answer covers
// every block handed over.
int write_status(int unit);

// The first write failure known so far, without waiting for the blocks the
// writer still holds: for a check between passes, which write_status or
// close then completes.
int write_failure(int unit);

// Reads one line of console input into field: cut at its length or
// blank-padded. A trailing carriage return is dropped. A line longer than
// the field gives kIostatLongLine, with the field holding its first part.
int read_line(int unit, std::span<char> field);

// Console input taken from input instead of standard input (read line by
// line as typed, its end the end of input) and, when discard_output, console
// output dropped, or else appended to *output when that is given: a harness
// runs the dialogue in-process. Undone by reset().
void set_console(std::string_view input, bool discard_output, std::string* output = nullptr);

// The files "fort.N" of units written before they are opened are made in
// directory dir (a path ending in '/') instead of the working directory, so
// that an in-process run keeps them apart. Undone by reset().
void set_default_directory(std::string_view dir);

// ---- Direct-access units: fixed-length records (io/direct_units.cc) ----

// Opens a direct-access unformatted file of record_bytes-byte records, shared
// (no lock), for reading and writing. When writing is refused (a read-only
// file or file system), an existing file is opened for reading only and only
// writes then fail.
int open_direct(int unit, std::string_view name, OpenStatus status, int record_bytes);

// Reads nbytes from the start of record `record` on, across record
// boundaries; every byte asked for must exist in the file.
int read_direct(int unit, int64_t record, void* dst, std::size_t nbytes);

// Writes nbytes from the start of record `record` on; a last record that is
// only partly written is completed with zero bytes.
int write_direct(int unit, int64_t record, const void* src, std::size_t nbytes);

// True when a direct-access unit could only be opened for reading.
bool is_read_only(int unit);

}  // namespace io

#endif  // RAF2SIF_IO_UNITS_H_
