// What every unit shares: the table, opening a file, closing, the reset.
#include "io/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "io/formatters.h"
#include "io/unit_table.h"

namespace io {

namespace detail {

using io::detail::OutputFile;

// A function-local static, built on the first call; its constructor connects units 5 and 6 to the
// console and takes the tuning from default_tuning(), so every caller sees one table without any
// setup call.
UnitTable& table() {
  static UnitTable t;
  return t;
}

namespace {

// The descriptor of the file opened for access, or minus an I/O status. A
// file read by direct access is opened without waiting (a FIFO would wait for
// a writer) and must be a regular file.
int open_fd(std::string_view name, OpenStatus status, Kind kind, int access, bool& read_only,
            OutputFile& output) {
  // A scratch file is unlinked right after mkstemp, so it has no name and vanishes when its
  // descriptor is closed; connect() leaves the unit's name empty for it.
  read_only = false;
  if (status == OpenStatus::kScratch) {
    char path[] = "/tmp/raf2sif-scratch-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return -errno;
    ::unlink(path);
    return fd;
  }
  // open_output returns a positive status, negated here to keep this function's rule of minus an
  // I/O status; formatted files opened kNew or kReadOnly fall through to a plain open.
  if (kind == Kind::kFormatted && (status == OpenStatus::kUnknown || status == OpenStatus::kOld)) {
    int fd = -1;
    const int rc = open_output(name, status, fd, output);
    return rc != 0 ? -rc : fd;
  }
  const std::string path(name);
  if (status == OpenStatus::kReadOnly) {
    read_only = true;
    access = O_RDONLY;
  }
  // O_NONBLOCK keeps open() of a FIFO from hanging while it waits for a writer; such a file is
  // then refused by the regular-file check, and the flag is cleared for the descriptor that is
  // kept.
  const int waits = kind == Kind::kDirect ? O_NONBLOCK : 0;
  int flags = access | O_CLOEXEC | waits;
  // kNew fails with EEXIST on an existing file, kUnknown creates a missing one, and kOld, with
  // neither flag, fails with ENOENT when the file is absent.
  if (status == OpenStatus::kNew) flags |= O_CREAT | O_EXCL;
  if (status == OpenStatus::kUnknown) flags |= O_CREAT;
  int fd = ::open(path.c_str(), flags, 0644);
  // The retry drops O_CREAT, so a missing file still fails; read_only is set only when the retry
  // opens, and a failing retry's errno is the one reported.
  if (fd < 0 && access == O_RDWR && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | waits);
    read_only = fd >= 0;
  }
  if (fd < 0) return -errno;
  struct stat st {};
  if (kind == Kind::kDirect && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    return -kIostatNotRegular;
  }
  if (waits != 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

// The unit is closed before the open is tried and that close's status is dropped, so a failed open
// leaves the unit closed. Only units 1 to 99 pass valid(); chunk units are never connected here.
Unit* connect(int unit, std::string_view name, OpenStatus status, Kind kind, int access, int& rc) {
  rc = 0;
  if (!valid(unit)) {
    rc = kIostatBadUnit;
    return nullptr;
  }
  close(unit);
  bool read_only = false;
  OutputFile output;
  const int fd = open_fd(name, status, kind, access, read_only, output);
  if (fd < 0) {
    rc = -fd;
    if (kind == Kind::kFormatted) note_output_failure(name, rc);
    return nullptr;
  }
  Unit& u = table().units[unit];
  u = Unit{};
  u.kind = kind;
  u.fd = fd;
  u.output = std::move(output);
  if (status != OpenStatus::kScratch) u.name = name;
  // Only direct access reports a connection that reads only (is_read_only).
  if (kind == Kind::kDirect) u.read_only = read_only;
  return &u;
}

// A unit written before it is opened retries fort.N at each record, so the list is searched
// linearly and one name with one reason is kept once; the same name with another status adds an
// entry.
void note_output_failure(std::string_view name, int iostat) {
  // A unit written before it is opened tries its file again at every record.
  std::vector<OutputFailure>& failures = table().output_failures;
  for (const OutputFailure& f : failures) {
    if (f.name == name && f.iostat == iostat) return;
  }
  failures.push_back({std::string(name), iostat});
}

// The formatters and the writer are destroyed before the unit's block and held chunk blocks go
// back to the pool; u = Unit{} then leaves kind kClosed and fd -1.
void release(Unit& u) {
  u.formatters.reset();
  u.writer.reset();
  table().pool.give(std::move(u.buf));
  for (auto& held : u.held) table().pool.give(std::move(held.first));
  u = Unit{};
}

// hardware_concurrency() may report 0, which gives 2 threads. RAF2SIF_THREADS is read by atoi, so
// "0", "-3" or "abc" leave the core count; the other fields keep OutputTuning's defaults.
OutputTuning default_tuning() {
  OutputTuning t;
  const unsigned cores = std::thread::hardware_concurrency();
  t.threads = cores > 0 ? static_cast<int>(cores) : 2;
  if (const char* threads = std::getenv("RAF2SIF_THREADS"); threads != nullptr) {
    const int n = std::atoi(threads);
    if (n >= 1) t.threads = n;
  }
  return t;
}

}  // namespace detail

using detail::Kind;
using detail::table;
using detail::Unit;
using detail::UnitTable;
using detail::valid;

// Console output is only flushed, and its unit stays connected. A formatted unit's unwritten block
// is written out first, and that status decides in finish_output between the rename and removing
// the partial file.
int close(int unit) {
  if (!valid(unit)) return kIostatBadUnit;
  Unit& u = table().units[unit];
  int rc = 0;
  switch (u.kind) {
    case Kind::kClosed:
      return 0;
    case Kind::kConsoleIn:
      return 0;
    case Kind::kConsoleOut:
      std::fflush(stdout);
      return u.error;
    case Kind::kFormatted:
      rc = detail::finish_formatted(u);
      break;
    case Kind::kDirect:
      if (::close(u.fd) != 0) rc = errno;
      detail::release(u);
      return rc;
    case Kind::kChunk:
      return kIostatWrongUse;
  }
  rc = detail::finish_output(u.fd, u.output, rc);
  detail::release(u);
  return rc;
}

bool is_open(int unit) {
  return valid(unit) && table().units[unit].kind != Kind::kClosed;
}

std::string_view file_name(int unit) {
  return valid(unit) ? std::string_view(table().units[unit].name) : std::string_view();
}

// The size is what fstat sees, so bytes still in the unit's block or waiting for its writer are
// not counted; console units have fd -1 and give -1.
int64_t file_size(int unit) {
  if (!valid(unit)) return -1;
  const Unit& u = table().units[unit];
  struct stat st {};
  if (u.fd < 0 || ::fstat(u.fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

// Every slot, console and chunk units included, is abandoned without finish_formatted, so bytes
// still in a block are dropped and partial files removed; connect_console() then restores the
// default tuning and pool size.
void reset() {
  for (Unit& u : table().units) {
    u.formatters.reset();
    u.writer.reset();  // before the file it writes is closed
    detail::abandon_output(u.fd, u.output);
    detail::release(u);
  }
  std::fflush(stdout);
  table().connect_console();
}

// With writer and formatters released, release() finds them null and neither stops nor joins a
// thread of the parent.
void reset_after_fork() {
  // The pool's lock may have been held by a thread of the parent: a fresh
  // pool takes the copy's place, which is left as it is.
  std::construct_at(&table().pool);
  for (Unit& u : table().units) {
    // Their threads are the parent's: the objects are left as they are.
    (void)u.writer.release();
    (void)u.formatters.release();
    detail::forget_output(u.fd, u.output);
    detail::release(u);
  }
  table().connect_console();
}

// Example: threads 0 and block_bytes 4096 with no file open give 1 thread and a pool of
// kSmallestBlock (128 KiB) blocks; with a formatted or chunk unit open the pool is kept, and
// block_bytes reports its current size instead of the one asked for.
void tune_output(const OutputTuning& tuning) {
  UnitTable& t = table();
  t.tuning = tuning;
  t.tuning.threads = std::max(tuning.threads, 1);
  t.tuning.shared_from = std::max(tuning.shared_from, 1);
  t.tuning.chunk_items = std::max(tuning.chunk_items, 1);
  const bool file_open = std::any_of(t.units.begin(), t.units.end(), [](const Unit& u) {
    return u.kind == Kind::kFormatted || u.kind == Kind::kChunk;
  });
  if (!file_open) t.pool.resize(std::max(tuning.block_bytes, detail::kSmallestBlock));
  t.tuning.block_bytes = t.pool.block_bytes();
}

// The layer's own codes are checked first, kIostatEnd among them; 1 to 4999 take the system's text
// from strerror, and anything else, such as 0 or 6000, reads "input/output error".
std::string_view reason(int iostat) {
  static constexpr std::array<std::pair<int, std::string_view>, 11> kOwn = {{
      {kIostatEnd, "end of input"},
      {kIostatBadUnit, "unit number outside 1 to 99"},
      {kIostatWrongUse, "not possible on this unit"},
      {kIostatBadRecord, "record number out of range"},
      {kIostatNoRecord, "beyond the end of the file"},
      {kIostatBackspace, "no record to step back over"},
      {kIostatBadInteger, "not an integer"},
      {kIostatNotRegular, "not a regular file"},
      {kIostatSameFile, "it is a file this run is reading"},
      {kIostatBusy, "another run is writing it"},
      {kIostatLongLine, "line too long"},
  }};
  for (const auto& [number, text] : kOwn) {
    if (number == iostat) return text;
  }
  return iostat > 0 && iostat < kIostatOwn ? std::string_view(std::strerror(iostat))
                                           : "input/output error";
}

std::span<const OutputFailure> output_failures() {
  return table().output_failures;
}

// For kIostatBusy on out.sif this gives "cannot write out.sif: another run is writing it".
std::string describe(const OutputFailure& failure) {
  return "cannot write " + failure.name + ": " + std::string(reason(failure.iostat));
}

}  // namespace io
