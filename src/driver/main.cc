// raf2sif: converts the results file of a frame analysis (RAF) into a SIF
// interface file.
//
//   raf2sif [size]
//   raf2sif [size] --raf PREFIX [-o FILE] [--first N] [--last N]
//
// size is the work space in millions of 4-byte words (default 1). The program
// allocates it, asks its four questions on the console and converts; it exits
// with status 0 after a successful conversion and 1 otherwise. With --raf the
// answers come from the options and nothing is asked or printed on standard
// output; size defaults to what the file needs. A failed conversion says on
// standard error what failed first, where its messages are and, when the work
// space was too small, the size that converts. A wrong command line exits
// with status 2.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "arrays/work_space.h"
#include "driver/command_line.h"
#include "driver/first_error.h"
#include "driver/process_state.h"
#include "driver/raf2sif.h"
#include "driver/strings.h"
#include "driver/z2edi.h"
#include "info/gather.h"
#include "info/summary.h"
#include "io/memory.h"
#include "io/text.h"
#include "io/units.h"
#include "io/work_array.h"
#include "raflib/inspect.h"

namespace {

using driver::Command;

constexpr double kMillion = 1000000.0;
constexpr std::string_view kMessageUnitFile = "fort.17";

void allocation_failed(int64_t millions, bool dialogue) {
  if (!dialogue) {
    std::fprintf(stderr, "raf2sif: allocating %lld million words failed\n",
                 static_cast<long long>(millions));
    return;
  }
  std::printf("%c", 7);
  std::printf("\n\n ***************************************************** ");
  std::printf("\n ******  Allocating %4lld million words failed!  ****** ",
              static_cast<long long>(millions));
  std::printf("\n ***************************************************** \n\n");
}

// The RAF file the dialogue opens for a prefix answer.
std::string raf_file_name(std::string_view prefix) {
  io::Text<io::kPathChars> name(prefix);
  driver::ADDEXT(name.span(), ".raf");
  return std::string(io::trimmed(name.view()));
}

// An argument as the shell reads it back.
std::string shell_quoted(std::string_view arg) {
  const bool plain = !arg.empty() && arg.find_first_not_of(
                                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789_./:=+,@%-") == std::string_view::npos;
  if (plain) return std::string(arg);
  std::string q = "'";
  for (const char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The command that repeats command with a work space of millions.
std::string command_text(int64_t millions, const Command& command) {
  std::string text = "raf2sif " + std::to_string(millions);
  if (command.kind != Command::Kind::kConvert) return text;
  text += " --raf " + shell_quoted(command.raf);
  if (command.out != command.raf + ".sif") text += " -o " + shell_quoted(command.out);
  if (!command.first.empty()) text += " --first " + command.first;
  if (!command.last.empty()) text += " --last " + command.last;
  return text;
}

// What is wrong with a RAF file that RAFLIB could not open or read, in
// words; empty when the file itself shows nothing wrong.
std::string raf_file_trouble(const std::string& raf_file) {
  info::Request request;
  request.file = raf_file;
  const std::string trouble = info::summary(info::gather(request));
  driver::reset_process_state();
  return trouble;
}

// A directory whose array sizes no file of its length holds: damage, not a
// shortage of memory.
void say_damaged_directory(const std::string& raf_file, const std::string& damage,
                           const std::string& where) {
  std::fprintf(stderr, "raf2sif: %s has a damaged directory: %s%s\n", raf_file.c_str(),
               damage.c_str(), where.c_str());
}

// Where the messages of a failed run are, as the line on standard error
// ends; empty when they could not be written.
std::string messages_place() {
  const std::string messages(driver::messages_file());
  if (messages.empty()) return {};
  return messages == kMessageUnitFile ? " (messages in " + messages + ")"
                                      : " (messages at the end of " + messages + ")";
}

// The line on standard error after a failed conversion of raf_file in nwiwa
// words; raflib_failed when RAFLIB reported an error.
void report_failure(const Command& command, const std::string& raf_file, bool raflib_failed,
                    int32_t nwiwa) {
  const std::string where = messages_place();
  // A messages file that could not be written is said already, with why.
  if (where.empty()) return;
  if (const std::string trouble = raflib_failed ? raf_file_trouble(raf_file) : std::string();
      !trouble.empty()) {
    std::fprintf(stderr, "raf2sif: %s%s\n", trouble.c_str(), where.c_str());
    return;
  }
  int32_t st = 0;
  std::string damage;
  const int64_t needed = arrays::work_words(raf_file, st, &damage);
  if (!damage.empty()) {
    say_damaged_directory(raf_file, damage, where);
    return;
  }
  // Too small a work space is the failure, whichever booking met it first.
  if (st == 0 && needed > nwiwa && needed <= INT32_MAX) {
    const int64_t millions = arrays::work_millions(needed);
    std::fprintf(stderr,
                 "raf2sif: a work space of %d words is too small for %s%s; the file needs %lld "
                 "million words: %s\n",
                 nwiwa, raf_file.c_str(), where.c_str(), static_cast<long long>(millions),
                 command_text(millions, command).c_str());
    return;
  }
  std::string line = "raf2sif: conversion failed";
  const std::string first = driver::first_error(std::string(driver::messages_file()));
  if (!first.empty()) line += ": " + first;
  std::fprintf(stderr, "%s%s\n", line.c_str(), where.c_str());
}

// A run stopped by a signal leaves no partial file behind; the signal then
// ends the process as it would have.
void stop_on_signal(int signal) {
  io::remove_unfinished_files();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void remove_partial_files_on_signals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, stop_on_signal);
}

// A range of steps given on the command line that holds no stored step: the
// SIF file then holds no results, which is said, with the stored steps.
void warn_of_an_empty_range(const Command& command) {
  const driver::StepRange& range = driver::last_range();
  if ((command.first.empty() && command.last.empty()) || range.nstore > 0) return;
  std::string stored;
  for (const int32_t s : range.stored) {
    stored.push_back(' ');
    stored.append(std::to_string(s));
  }
  std::fprintf(stderr,
               "raf2sif: warning: no stored step in steps %d to %d, the SIF file holds no "
               "results; stored steps:%s\n",
               range.first, range.last, stored.empty() ? " none" : stored.c_str());
}

// The files a run could not open for writing, each in a line: what a run
// that failed for them says.
std::vector<std::string> output_failure_lines() {
  std::vector<std::string> lines;
  for (const io::OutputFailure& f : io::output_failures()) {
    lines.push_back("raf2sif: " + io::describe(f));
  }
  return lines;
}

// --raf takes the prefix; a value that names the RAF file itself
// (sample.raf, when there is no sample.raf.raf) is taken as meant.
void take_raf_file_as_prefix(Command& command) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (command.kind != Command::Kind::kConvert || !command.raf.ends_with(".raf") ||
      fs::exists(raf_file_name(command.raf), ec) || !fs::exists(command.raf, ec)) {
    return;
  }
  const bool default_out = command.out == command.raf + ".sif";
  command.raf.resize(command.raf.size() - std::string_view(".raf").size());
  if (default_out) command.out = command.raf + ".sif";
}

int run(int argc, char** argv) {
  Command command = driver::parse_command_line(argc, argv);
  take_raf_file_as_prefix(command);
  switch (command.kind) {
    case Command::Kind::kHelp:
      std::fwrite(driver::kUsage.data(), 1, driver::kUsage.size(), stdout);
      return 0;
    case Command::Kind::kVersion:
      std::printf("raf2sif %s\n", RAF2SIF_VERSION);
      return 0;
    case Command::Kind::kWrong:
      std::fprintf(stderr, "raf2sif: %s\ntry 'raf2sif --help'\n", command.problem.c_str());
      return 2;
    case Command::Kind::kDialogue:
    case Command::Kind::kConvert:
      break;
  }
  const bool dialogue = command.kind == Command::Kind::kDialogue;
  if (!dialogue && io::same_file(raf_file_name(command.raf), command.out)) {
    std::fprintf(stderr, "raf2sif: the SIF file %s is the RAF file %s; give another name\n",
                 command.out.c_str(), raf_file_name(command.raf).c_str());
    return 1;
  }
  remove_partial_files_on_signals();

  constexpr double kLargest = std::numeric_limits<int32_t>::max();
  constexpr double kSmallest = std::numeric_limits<int32_t>::min();
  int32_t nwiwa = driver::kDefaultWords;
  float product_single = static_cast<float>(driver::kDefaultWords);
  if (command.words) {
    const double product = driver::parse_size(*command.words) * kMillion;
    product_single = static_cast<float>(product);
    const double words = std::trunc(product);
    // A word count beyond a 32-bit integer cannot be allocated.
    if (words > kLargest) {
      allocation_failed(words < 9.0e24 ? static_cast<int64_t>(words / kMillion)
                                       : std::numeric_limits<int64_t>::max(),
                        dialogue);
      return 1;
    }
    nwiwa = static_cast<int32_t>(words < kSmallest ? kSmallest : words);
  } else if (!dialogue) {
    // What the file needs; a file that cannot be read is converted in the
    // default, so that the conversion says what is wrong with it.
    int32_t st = 0;
    std::string damage;
    const int64_t needed = arrays::work_words(raf_file_name(command.raf), st, &damage);
    if (!damage.empty()) {
      say_damaged_directory(raf_file_name(command.raf), damage, "");
      return 1;
    }
    if (needed > INT32_MAX) {
      allocation_failed(arrays::work_millions(needed), false);
      return 1;
    }
    nwiwa = std::max(driver::kDefaultWords, static_cast<int32_t>(needed));
    driver::reset_process_state();
  }

  if (nwiwa <= 0) {
    std::printf("\n The nwiwa value (%d) is zero or negative! \n", nwiwa);
    return 1;
  }

  std::unique_ptr<int32_t[]> block(new (std::nothrow) int32_t[static_cast<std::size_t>(nwiwa)]);
  if (!block) {
    allocation_failed(nwiwa / 1000000, dialogue);
    return 1;
  }
  if (!dialogue) {
    io::set_console(
        command.raf + "\n" + command.out + "\n" + command.first + "\n" + command.last + "\n", true);
  } else if (const int32_t m = nwiwa / 1000000; m >= 1) {
    std::printf("\n\n %d million words successfully allocated \n\n", m);
  } else {
    std::printf("\n\n %.2f million words successfully allocated \n\n", product_single * 0.000001);
  }

  // The arrays of the analysis are read into the work array a step at a
  // time, into pages never touched before.
  io::advise_huge_pages(block.get(), static_cast<std::size_t>(nwiwa) * sizeof(int32_t));
  io::WorkArray work(block.get(), nwiwa);
  const int32_t result = driver::z2edi(work, nwiwa);
  const std::string raf_file(driver::raf_file_asked());
  const bool raflib_failed = raflib::first_error().number != 0;
  std::vector<std::string> unwritten = output_failure_lines();
  io::reset();
  block.reset();

  if (result == driver::kInputStop) return 1;
  if (result != 0) {
    if (dialogue) std::printf("\n Return value from z2edi: %d \n", result);
    std::fflush(stdout);
    if (unwritten.empty()) {
      report_failure(command, raf_file, raflib_failed, nwiwa);
    } else {
      unwritten.front() += messages_place();
      for (const std::string& line : unwritten) std::fprintf(stderr, "%s\n", line.c_str());
    }
    return 1;
  }
  if (!dialogue) warn_of_an_empty_range(command);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  // Memory, or a thread, that cannot be had ends the run as any other
  // failure: one line, no partial file, exit status 1.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("raf2sif: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "raf2sif: %s\n", e.what());
  }
  io::reset();
  return 1;
}
