/*
 * Runs one conversion in-process and turns a failed one into messages and a one-line summary.
 * convert first refuses requests the dialogue cannot carry: a RAF name without ".raf", a name too
 * long or holding a line end or an edge blank, a SIF file that is the RAF file, or a work space
 * under one word. It then sizes and zero-allocates the work array, makes a private directory for
 * the messages written before the SIF file is open, and feeds the dialogue its four answers before
 * calling z2edi. end_session between the steps leaves the libraries as a fresh process has them.
 * After a failure the summary is the first of: an unwritten file, RAFLIB's account of the RAF
 * file, a work space smaller than the file needs, or the first error in the messages.
 */
#include "reader/convert.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "arrays/work_space.h"
#include "driver/command_line.h"
#include "driver/first_error.h"
#include "driver/z2edi.h"
#include "info/gather.h"
#include "info/summary.h"
#include "io/units.h"
#include "io/work_array.h"
#include "raflib/inspect.h"
#include "reader/reader.h"
#include "reader/sif_records.h"

namespace reader {

namespace {

constexpr std::string_view kExtension = ".raf";
// The prefix and the SIF name must each fit this answer field.
constexpr std::size_t kAnswerChars = io::kPathChars;  // the dialogue's answer field

// The work array comes from calloc, so it is released with free, not delete.
struct FreeBlock {
  void operator()(int32_t* p) const { std::free(p); }
};

// A directory of its own under the temporary directory, removed at the end.
class PrivateDirectory {
 public:
  PrivateDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/raf2sif-XXXXXX";
    // mkdtemp fills in the XXXXXX in place; on failure path_ stays empty, which convert treats as
    // a refusal. The trailing '/' lets file names be appended directly.
    if (::mkdtemp(dir.data()) != nullptr) path_ = dir + "/";
  }
  ~PrivateDirectory() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The lines of text with CR LF ends as lines ended by '\n'.
std::string lines_of(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Only a CR directly before an LF is dropped: "A\r\nB\r" becomes "A\nB\r".
    if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') continue;
    out += text[k];
  }
  return out;
}

// The lines at the end of the SIF file after its last SIF line.
std::string chain_in(const std::string& sif) {
  const std::string text = lines_of(driver::message_tail(sif));
  std::size_t start = text.size();
  while (start > 0) {
    const std::size_t end = start - 1;  // the '\n' of the line before
    // When no earlier '\n' exists, rfind returns npos, and npos + 1 wraps to 0, the text's start.
    // For "S\nM\n" the line "M" is passed over and the loop stops at "S", returning "M\n".
    const std::size_t begin = end == 0 ? 0 : text.rfind('\n', end - 1) + 1;
    if (is_sif_line(std::string_view(text).substr(begin, end - begin))) break;
    start = begin;
  }
  return text.substr(start);
}

std::string answer(const std::optional<int32_t>& step) {
  // A step not given is answered with an empty line.
  return step ? std::to_string(*step) : std::string();
}

// Why the dialogue cannot carry name, or an empty text.
std::string unfit(std::string_view what, std::string_view name) {
  // The name field is checked for its length, then for line ends, then for edge blanks; an empty
  // name passes all three.
  if (name.size() > kAnswerChars) {
    return std::string(what) + " longer than " + std::to_string(kAnswerChars) + " characters";
  }
  if (name.find_first_of("\r\n") != std::string_view::npos)
    return std::string(what) + " holds a line end";
  if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) {
    return std::string(what) + " begins or ends with a blank";
  }
  return {};
}

// The work space the file needs, or the program's default when that cannot
// be found (the conversion then reports why).
int32_t needed_words(const std::string& raf) {
  int32_t istat = 0;
  const int64_t words = arrays::work_words(raf, istat);
  // The session is ended so the conversion that follows starts fresh. A failed or nonpositive size
  // gives the default, and large sizes are capped at INT32_MAX.
  end_session();
  return istat == 0 && words > 0 ? static_cast<int32_t>(std::min<int64_t>(words, INT32_MAX))
                                 : driver::kDefaultWords;
}

}  // namespace

Outcome convert(const Conversion& c) {
  Outcome out;
  if (!c.raf.ends_with(kExtension)) {
    out.refused = "the RAF file name must end in .raf: " + c.raf;
    return out;
  }
  // The dialogue is answered with the name without its extension: "model.raf" gives "model".
  const std::string_view prefix =
      std::string_view(c.raf).substr(0, c.raf.size() - kExtension.size());
  if (out.refused = unfit("the RAF file name", prefix); !out.refused.empty()) return out;
  if (out.refused = unfit("the SIF file name", c.sif); !out.refused.empty()) return out;
  if (io::same_file(c.raf, c.sif)) {
    out.refused = "the SIF file " + c.sif + " is the RAF file " + c.raf;
    return out;
  }
  if (c.words && *c.words < 1) {
    out.refused = "the work space must be at least one word";
    return out;
  }
  end_session();
  const int32_t words = c.words ? *c.words : needed_words(c.raf);
  std::unique_ptr<int32_t, FreeBlock> block(
      static_cast<int32_t*>(std::calloc(static_cast<std::size_t>(words), sizeof(int32_t))));
  if (!block) {
    out.refused = "cannot allocate " + std::to_string(words) + " words";
    return out;
  }
  PrivateDirectory messages;
  if (messages.path().empty()) {
    out.refused = "cannot make a temporary directory";
    return out;
  }

  end_session();
  const std::string answers =
      std::string(prefix) + "\n" + c.sif + "\n" + answer(c.first) + "\n" + answer(c.last) + "\n";
  // The answers, one per line: prefix, SIF name, first step, last step. The console text is
  // collected in out.console.
  io::set_console(answers, false, &out.console);
  // Files opened by a bare name, such as fort.17, land in the private directory.
  io::set_default_directory(messages.path());
  io::WorkArray ia(block.get(), words);
  const int32_t rc = driver::z2edi(ia, words);
  // The files that could not be written, and why, head the messages.
  std::string unwritten;
  // The output failures and RAFLIB's error are read before io::reset and end_session return the
  // libraries to a fresh state.
  for (const io::OutputFailure& f : io::output_failures()) {
    unwritten += io::describe(f) + "\n";
  }
  const bool raflib_failed = raflib::first_error().number != 0;
  io::reset();
  end_session();

  out.converted = rc == 0;
  if (out.converted) return out;
  out.summary = unwritten.substr(0, unwritten.find('\n'));
  if (out.summary.empty() && raflib_failed) {
    info::Request request;
    request.file = c.raf;
    out.summary = info::summary(info::gather(request));
    end_session();
  }
  out.messages = unwritten;
  const std::string early = messages.path() + "fort.17";
  // A fort.17 in the private directory means the run stopped before the SIF file was open; its
  // messages are taken from there, otherwise from the end of the SIF file.
  const bool before_sif = std::filesystem::exists(early);
  out.messages += before_sif ? lines_of(driver::message_tail(early)) : chain_in(c.sif);
  // The work space is checked only when the caller set it: 1000 words against a needed 50000 gives
  // the too-small summary.
  if (out.summary.empty() && c.words) {
    if (const int32_t needed = needed_words(c.raf); needed > *c.words) {
      out.summary = "a work space of " + std::to_string(*c.words) + " words is too small for " +
                    c.raf + ": it needs " + std::to_string(needed) + " words";
    }
  }
  if (out.summary.empty()) {
    // As a last resort, the first error found in the message file is named, if one is found.
    const std::string first = driver::first_error(before_sif ? early : c.sif);
    out.summary = "conversion of " + c.raf + " failed" + (first.empty() ? "" : ": " + first);
  }
  return out;
}

}  // namespace reader
