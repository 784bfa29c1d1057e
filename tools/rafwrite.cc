// rafwrite: writes the sample analysis or a large one as a RAF file.
//
//   rafwrite sample OUT.raf [options]
//   rafwrite large NODES STEPS OUT.raf [options]
//
// Options: --big-endian (as computer type 8 writes it), --version0 (format
// version 0), --fixed-mstru (MSTRU in the fixed layout), -h/--help, --version.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "raflib/inspect.h"
#include "writer/frame.h"
#include "writer/write_raf.h"

namespace {

constexpr std::string_view kUsage =
    "usage: rafwrite sample OUT.raf [options]\n"
    "       rafwrite large NODES STEPS OUT.raf [options]\n"
    "\n"
    "Writes a RAF file of a 3D frame analysis as the converter reads it.\n"
    "  sample   three storeys, 36 nodes, 68 elements, steps 3, 5 and 8 stored\n"
    "  large    NODES nodes and as many elements, STEPS stored steps\n"
    "\n"
    "options:\n"
    "  --big-endian    the byte order of computer type 8\n"
    "  --version0      format version 0 (upgraded when opened)\n"
    "  --fixed-mstru   structure parameters in the fixed layout\n"
    "  -h, --help      this text\n"
    "  --version       the program's version\n";

int usage(std::FILE* out, int status) {
  std::fwrite(kUsage.data(), 1, kUsage.size(), out);
  return status;
}

// A wrong command line: what is wrong, in one line.
int wrong(const std::string& problem) {
  std::fprintf(stderr, "rafwrite: %s\ntry 'rafwrite --help'\n", problem.c_str());
  return 2;
}

bool number(std::string_view s, int32_t& v) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

// What a model takes: bytes on file (reals of type RE in single precision)
// and in memory.
struct Size {
  double file = 0;
  double memory = 0;
};

Size size_of(const writer::Model& model) {
  Size size;
  const auto add = [&size](const writer::Array& a, const writer::Values& v) {
    size.file += 4.0 * static_cast<double>(v.ints.size()) +
                 (a.type == "DP" ? 8.0 : 4.0) * static_cast<double>(v.reals.size());
    size.memory +=
        4.0 * static_cast<double>(v.ints.size()) + 8.0 * static_cast<double>(v.reals.size());
  };
  for (const writer::Array& a : model.arrays) {
    add(a, a.once);
    for (const auto& [step, values] : a.steps) add(a, values);
  }
  return size;
}

// The size of the large frame, found before it is built: its arrays grow
// with the nodes and, step by step, with the nodes again, so two small
// frames of the same shape give the rest. A tenth more covers the records'
// rounding and the directory.
Size large_size(int32_t nodes, int32_t steps) {
  constexpr int32_t kSample = 2000;  // nodes enough for the full number of levels
  const Size one = size_of(writer::large_frame(kSample, kSample, 1));
  const Size two = size_of(writer::large_frame(kSample, kSample, 2));
  const Size twice = size_of(writer::large_frame(2 * kSample, 2 * kSample, 1));
  const auto extrapolate = [&](double Size::*part) {
    const double per_step = (two.*part - one.*part) / kSample;
    const double per_node = (twice.*part - one.*part) / kSample - per_step;
    const double fixed = one.*part - kSample * (per_node + per_step);
    return 1.1 * (fixed + nodes * (per_node + per_step * static_cast<double>(steps)));
  };
  return {extrapolate(&Size::file), extrapolate(&Size::memory)};
}

// Bytes available for a new process (MemAvailable), or -1.
double available_memory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  double kib = 0;
  std::string unit;
  while (meminfo >> key >> kib >> unit) {
    if (key == "MemAvailable:") return kib * 1024.0;
  }
  return -1;
}

// Bytes free on the file system of the directory of path, or -1.
double free_disk(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct statvfs fs {};
  if (::statvfs(dir.c_str(), &fs) != 0) return -1;
  return static_cast<double>(fs.f_bavail) * static_cast<double>(fs.f_frsize);
}

std::string gigabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
  return text;
}

// Why a model of the size cannot be made at path, or an empty text. A copy
// in the other byte order or format version 0 is written from a native
// file, which takes the room twice.
std::string too_large(const Size& size, const std::string& path, bool copied) {
  const double disk = copied ? 2 * size.file : size.file;
  const double memory = available_memory(), free = free_disk(path);
  if (memory >= 0 && size.memory > memory) {
    return "needs about " + gigabytes(size.memory) + " of memory, " + gigabytes(memory) +
           " are available";
  }
  if (free >= 0 && disk > free) {
    return "needs about " + gigabytes(disk) + " of disk, " + gigabytes(free) + " are free";
  }
  return {};
}

// Why write_raf failed with status st, in words: the system's reason for
// an open, a read or a write the system refused, else RAFLIB's own text.
std::string failure_text(int32_t st) {
  if (st == writer::kModelError) return "the model cannot be written with these options";
  const raflib::ErrorInfo e = raflib::first_error();
  return e.number != 0 ? raflib::plain_text(e.number, e.value, e.text)
                       : "RAFLIB status " + std::to_string(st);
}

// The file written in place of out: out itself, or the file a link names.
// A name that is not a regular file is never replaced.
bool target_of(const std::string& out, std::string& target) {
  struct stat st {};
  if (::stat(out.c_str(), &st) != 0) {
    target = out;
    return true;
  }
  if (!S_ISREG(st.st_mode)) return false;
  char resolved[PATH_MAX];
  target = ::realpath(out.c_str(), resolved) != nullptr ? resolved : out;
  return true;
}

int run(int argc, char** argv) {
  std::vector<std::string_view> words;
  writer::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "-h" || a == "--help") return usage(stdout, 0);
    if (a == "--version") {
      std::printf("rafwrite %s\n", RAF2SIF_VERSION);
      return 0;
    }
    if (a == "--big-endian") {
      options.computer_type = 8;
    } else if (a == "--version0") {
      options.version0 = true;
    } else if (a == "--fixed-mstru") {
      options.mstru.layout = writer::MstruLayout::kFixed;
    } else if (a.starts_with("-")) {
      return wrong("unknown option '" + std::string(a) + "'");
    } else {
      words.push_back(a);
    }
  }
  std::string out;
  int32_t nodes = 0, steps = 0;
  const bool large = words.size() == 4 && words[0] == "large" && number(words[1], nodes) &&
                     number(words[2], steps);
  if (words.size() == 2 && words[0] == "sample") {
    out = words[1];
  } else if (large) {
    out = words[3];
  } else {
    return wrong("expected sample OUT.raf, or large NODES STEPS OUT.raf with counts of 0 or more");
  }
  std::string target;
  if (!target_of(out, target)) {
    std::fprintf(stderr, "rafwrite: will not replace %s: it is not a regular file\n", out.c_str());
    return 1;
  }
  if (large) {
    const std::string why =
        too_large(large_size(nodes, steps), target, options.version0 || options.computer_type != 0);
    if (!why.empty()) {
      std::fprintf(stderr, "rafwrite: large %d %d %s\n", nodes, steps, why.c_str());
      return 1;
    }
  }
  const writer::Model model =
      large ? writer::large_frame(nodes, nodes, steps) : writer::sample_frame();
  // The file is written under a name of its own and takes its name when it
  // is complete: a failed or stopped run leaves the file it replaces as it
  // was.
  const std::string partial = target + ".partial";
  int32_t st = 0;
  try {
    st = writer::write_raf(model, partial, options);
  } catch (...) {
    ::unlink(partial.c_str());
    throw;
  }
  if (st != 0) {
    std::fprintf(stderr, "rafwrite: cannot write %s: %s\n", out.c_str(), failure_text(st).c_str());
    ::unlink(partial.c_str());
    return 1;
  }
  if (::rename(partial.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "rafwrite: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
    ::unlink(partial.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("rafwrite: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rafwrite: %s\n", e.what());
  }
  return 1;
}
