// rafinfo: what is in a RAF file. Reads the file through the converter's own
// RAF library and array layer, for reading only, and prints its key, its
// MFP, the named arrays of its array directory, its structure parameters and
// its steps.
//
//   rafinfo [--json] [--array NAME [--step S]] FILE.raf
//
// Exit status 0; 1 when the file is damaged or shorter than its directory
// says (what could be read is printed, then one line on standard error) or
// the report cannot be written; 2 for a wrong command line.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "info/failure.h"
#include "info/gather.h"
#include "info/json_report.h"
#include "info/summary.h"
#include "info/text_report.h"
#include "io/text.h"

namespace {

constexpr std::string_view kUsage =
    "usage: rafinfo [--json] [--array NAME [--step S]] FILE.raf\n"
    "\n"
    "Prints what a RAF file holds: its key, its MFP (the numbered arrays),\n"
    "the named arrays of its array directory, its structure parameters and\n"
    "its steps. The file is only read.\n"
    "\n"
    "options:\n"
    "  --json          the same facts as one JSON document\n"
    "  --array NAME    also the values of the named array\n"
    "  --step S        of step S (default: the first step that has a record)\n"
    "  -h, --help      this text\n"
    "  --version       the program's version\n"
    "\n"
    "Exit status 0; 1 when the file is damaged or shorter than its directory\n"
    "says (the report shows what could be read), or the report cannot be\n"
    "written; 2 for a wrong command line.\n";

// A wrong command line: what is wrong, in one line.
int wrong(const std::string& problem) {
  std::fprintf(stderr, "rafinfo: %s\ntry 'rafinfo --help'\n", problem.c_str());
  return 2;
}

bool number(std::string_view s, int32_t& v) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text.empty() ? "none" : text;
}

// The steps for which the file holds a record of a per-step array.
std::vector<int32_t> steps_with_record(const info::Facts& facts, const info::NamedArray& a) {
  std::vector<int32_t> steps;
  const int32_t count = facts.steps ? facts.steps->count : 0;
  for (int32_t s = 1; s <= count && facts.mfp; ++s) {
    const int64_t key = a.step1_key + int64_t{s - 1} * a.stride;
    const bool on_file =
        std::ranges::any_of(*facts.mfp, [key](const info::MfpEntry& e) { return e.number == key; });
    if (on_file) steps.push_back(s);
  }
  return steps;
}

// Checks the array asked for against what the file holds, and picks the
// step of a per-step array when none is given. An empty text, or what is
// wrong with the request.
std::string check_request(info::Request& request, bool step_given) {
  info::Request bare = request;
  bare.array.clear();
  const info::Facts facts = info::gather(bare);
  if (!facts.directory) return {};  // the file's own failure is reported
  std::vector<std::string> names;
  const info::NamedArray* found = nullptr;
  for (const info::NamedArray& a : facts.directory->arrays) {
    names.push_back(a.name);
    if (a.name == request.array) found = &a;
  }
  if (found == nullptr) {
    return "no array " + request.array + " in " + request.file + "; its arrays: " + joined(names);
  }
  if (found->step1_key <= 0) return {};
  const std::vector<int32_t> steps = steps_with_record(facts, *found);
  std::vector<std::string> listed;
  for (const int32_t s : steps) listed.push_back(std::to_string(s));
  if (!step_given && !steps.empty()) {
    request.step = steps.front();
    std::fprintf(stderr, "rafinfo: %s is stored per step; step %d, the first with a record\n",
                 request.array.c_str(), request.step);
    return {};
  }
  if (std::ranges::count(steps, request.step) == 0) {
    return request.array + " has no record for step " + std::to_string(request.step) +
           "; steps with a record: " + joined(listed);
  }
  return {};
}

int run(int argc, char** argv) {
  info::Request request;
  bool json = false, step_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "-h" || a == "--help") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("rafinfo %s (RAF format version 2, revision 1)\n", RAF2SIF_VERSION);
      return 0;
    }
    if (a == "--json") {
      json = true;
    } else if (a == "--array" && has_value) {
      request.array = argv[++i];
      io::upper_case(request.array);
    } else if (a == "--step" && has_value && number(argv[i + 1], request.step)) {
      step_given = true;
      ++i;
    } else if (a == "--array" || a == "--step") {
      return wrong("option " + std::string(a) +
                   (has_value ? " needs an integer step, not '" + std::string(argv[i + 1]) + "'"
                              : " needs a value"));
    } else if (a.starts_with("-")) {
      return wrong("unknown option '" + std::string(a) + "'");
    } else if (!request.file.empty()) {
      return wrong("more than one file: '" + std::string(a) + "'");
    } else {
      request.file = a;
    }
  }
  if (request.file.empty()) return wrong("no RAF file given");
  if (step_given && request.array.empty()) return wrong("--step needs --array NAME");
  if (!request.array.empty()) {
    if (const std::string problem = check_request(request, step_given); !problem.empty()) {
      return wrong(problem);
    }
  }

  const info::Facts facts = info::gather(request);
  const std::string report = json ? info::json_report(facts) : info::text_report(facts);
  std::fwrite(report.data(), 1, report.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "rafinfo: cannot write the report: %s\n", std::strerror(errno));
    return 1;
  }
  const std::string trouble = info::summary(facts);
  if (trouble.empty()) return 0;
  std::fprintf(stderr, "rafinfo: %s\n", trouble.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("rafinfo: out of memory\n", stderr);
  }
  return 1;
}
