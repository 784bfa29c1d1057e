// The built programs under what loses files: an output that is the input, a
// version 0 file, a run killed or failing halfway, long and irregular paths,
// a messages file that cannot be written, too little memory. Each case checks
// what stays on disk: the RAF file's bytes, an earlier SIF file, the partial
// file, the paths the user named.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::RunOptions;
using testing_support::RunResult;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class Faults : public testing_support::InTempDir {
 protected:
  RunResult raf2sif(const std::vector<std::string>& args, const RunOptions& limits = {},
                    const std::string& input = "") {
    return testing_support::run_program(RAF2SIF_BINARY, args, input, dir(), limits);
  }
  RunResult rafwrite(const std::vector<std::string>& args, const RunOptions& limits = {}) {
    return testing_support::run_program(RAFWRITE_BINARY, args, "", dir(), limits);
  }
  void write_large(const std::string& name, const std::string& nodes, const std::string& steps) {
    ASSERT_EQ(rafwrite({"large", nodes, steps, name}).status, 0);
  }
  void write_sample(const std::string& name, const std::string& option = "") {
    std::vector<std::string> args = {"sample", name};
    if (!option.empty()) args.push_back(option);
    ASSERT_EQ(rafwrite(args).status, 0);
  }
};

// Files whose names, with their contents, the test compares before and after.
std::vector<std::pair<fs::path, std::string>> snapshot(const fs::path& dir) {
  std::vector<std::pair<fs::path, std::string>> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
      files.emplace_back(entry.path().filename(), read_file(entry.path()));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(Faults, AnOutputThatIsTheInputIsRefusedAndTheInputKept) {
  write_sample("s.raf");
  fs::create_symlink("s.raf", "link.sif");
  fs::create_hard_link("s.raf", "hard.sif");
  const auto before = snapshot(dir());
  for (const std::string out : {"s.raf", "link.sif", "hard.sif", "./s.raf"}) {
    const RunResult r = raf2sif({"--raf", "s", "-o", out});
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(r.err,
              "raf2sif: the SIF file " + out + " is the RAF file s.raf; give another name\n");
  }
  // The dialogue has opened the RAF file before it asks for the output.
  const RunResult r = raf2sif({}, {}, "s\nlink.sif\n\n\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "raf2sif: cannot write link.sif: it is a file this run is reading (messages in "
            "fort.17)\n");
  fs::remove("fort.17");
  EXPECT_EQ(snapshot(dir()), before);
  EXPECT_TRUE(fs::is_symlink("link.sif"));
}

// A version 0 file is upgraded in memory: its bytes stay, also when it may
// not be written, and it converts to the SIF file of the current version.
TEST_F(Faults, AVersion0FileIsReadOnlyAndConvertsAsTheCurrentVersion) {
  write_sample("now.raf");
  write_sample("old.raf", "--version0");
  fs::permissions("old.raf", fs::perms::owner_read | fs::perms::group_read);
  const std::string old_bytes = read_file("old.raf");
  ASSERT_EQ(raf2sif({"--raf", "now"}).status, 0);
  const RunResult r = raf2sif({"--raf", "old"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file("old.raf"), old_bytes);
  EXPECT_EQ(read_file("old.sif"), read_file("now.sif"));
}

// A run killed outright at a byte count (the file size limit's signal, which
// the program does not catch), a run whose writes fail, and a run stopped by
// SIGTERM all leave the SIF file of the earlier run as it was; the next run
// takes the partial file over.
TEST_F(Faults, AStoppedOrFailedRunKeepsTheEarlierSifFile) {
  write_large("m.raf", "5000", "10");
  ASSERT_EQ(raf2sif({"--raf", "m"}).status, 0);
  const std::string complete = read_file("m.sif");
  ASSERT_GT(complete.size(), 30u << 20);

  RunOptions killed;
  killed.file_bytes = 8 << 20;
  EXPECT_EQ(raf2sif({"--raf", "m"}, killed).status, 128 + SIGXFSZ);
  EXPECT_EQ(read_file("m.sif"), complete);
  EXPECT_EQ(fs::file_size("m.sif.partial"), 8u << 20);

  RunOptions failing = killed;
  failing.ignore_file_size = true;
  const RunResult r = raf2sif({"--raf", "m"}, failing);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "raf2sif: cannot write m.sif: File too large\n");
  EXPECT_EQ(read_file("m.sif"), complete);
  EXPECT_FALSE(fs::exists("m.sif.partial"));

  // SIGTERM once the partial file has grown: the run may still win the race
  // now and then, and is tried again.
  bool stopped = false;
  for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
    const pid_t pid = testing_support::start_program(RAF2SIF_BINARY, {"--raf", "m"}, "", dir());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code ec;
    while (fs::file_size("m.sif.partial", ec) < (1u << 20) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(pid, SIGTERM);
    const RunResult t = testing_support::finish_program(pid, dir());
    stopped = t.status == 128 + SIGTERM;
    if (!stopped) {
      EXPECT_EQ(t.status, 0);
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(fs::exists("m.sif.partial"));
  EXPECT_EQ(read_file("m.sif"), complete);

  EXPECT_EQ(raf2sif({"--raf", "m"}, killed).status, 128 + SIGXFSZ);
  EXPECT_EQ(raf2sif({"--raf", "m"}).status, 0);
  EXPECT_FALSE(fs::exists("m.sif.partial"));
  EXPECT_EQ(read_file("m.sif"), complete);
}

// Paths longer than 256 characters are used whole; one longer than the
// system allows is refused, nothing written.
TEST_F(Faults, LongPathsAreUsedWholeOrRefused) {
  const std::string deep = std::string(200, 'd') + "/" + std::string(200, 'e');
  fs::create_directories(deep);
  write_sample(deep + "/s.raf");
  ASSERT_EQ(raf2sif({"--raf", deep + "/s", "-o", deep + "/out.sif"}).status, 0);
  EXPECT_TRUE(fs::exists(deep + "/out.sif"));
  ASSERT_EQ(raf2sif({}, {}, deep + "/s\n" + deep + "/dialogue.sif\n\n\n").status, 0);
  EXPECT_EQ(read_file(deep + "/dialogue.sif"), read_file(deep + "/out.sif"));

  const std::string too_long = "x/" + std::string(4100, 'y');
  const RunResult r = raf2sif({"--raf", deep + "/s", "-o", too_long});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the SIF file name is longer than 4095 characters"), std::string::npos);
  EXPECT_FALSE(fs::exists("x"));
}

// A FIFO or a directory as the RAF file: one line, exit status 1, no wait
// for a writer (the alarm would end a program that waits).
TEST_F(Faults, ARafFileMustBeARegularFile) {
  ASSERT_EQ(::mkfifo("f.raf", 0644), 0);
  fs::create_directory("d.raf");
  for (const std::string prefix : {"f", "d"}) {
    RunOptions quick;
    quick.alarm_seconds = 20;
    const RunResult r = raf2sif({"--raf", prefix}, quick);
    EXPECT_EQ(r.status, 1) << prefix;
    EXPECT_EQ(r.err, "raf2sif: cannot open " + prefix +
                         ".raf: not a regular file (messages in fort.17)\n");
  }
  EXPECT_TRUE(fs::is_fifo("f.raf"));
  EXPECT_TRUE(fs::is_directory("d.raf"));
}

// Neither the SIF file nor fort.17 can be made (a path through a file, a
// directory in fort.17's place): both are said, with why.
TEST_F(Faults, FilesThatCannotBeWrittenAreSaid) {
  write_sample("s.raf");
  fs::create_directory("fort.17");
  const auto before = snapshot(dir());
  const RunResult r = raf2sif({"--raf", "s", "-o", "s.raf/x.sif"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "raf2sif: cannot write s.raf/x.sif: Not a directory\n"
            "raf2sif: cannot write fort.17: Is a directory\n");
  EXPECT_EQ(snapshot(dir()), before);
  EXPECT_TRUE(fs::is_directory("fort.17"));
}

// Memory that runs out, in the work array, an output block or a thread,
// ends the run with one line and exit status 1, and no partial file. (The
// sanitizers need more address space than the limit leaves.)
TEST_F(Faults, TooLittleMemoryIsOneLineAndNoPartialFile) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve address space beyond the limit";
  write_large("m.raf", "20000", "2");
  for (const int64_t mib : {12, 24}) {
    RunOptions small;
    small.address_space = mib << 20;
    const RunResult r = raf2sif({"--raf", "m"}, small);
    EXPECT_EQ(r.status, 1) << mib;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("raf2sif: "), std::string::npos);
    EXPECT_FALSE(fs::exists("m.sif.partial"));
    EXPECT_FALSE(fs::exists("m.sif"));
    const RunResult w = rafwrite({"large", "20000", "20", "w.raf"}, small);
    EXPECT_EQ(w.status, 1) << mib;
    EXPECT_EQ(w.err, "rafwrite: out of memory\n");
    EXPECT_FALSE(fs::exists("w.raf.partial"));
  }
}

// rafwrite replaces only regular files, under a partial name, and refuses a
// model larger than the machine before it builds it.
TEST_F(Faults, RafwriteReplacesOnlyRegularFilesAndChecksTheSize) {
  ASSERT_EQ(::mkfifo("fifo.raf", 0644), 0);
  fs::create_directory("dir.raf");
  for (const std::string out : {"fifo.raf", "dir.raf"}) {
    const RunResult r = rafwrite({"sample", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "rafwrite: will not replace " + out + ": it is not a regular file\n");
  }
  EXPECT_TRUE(fs::is_fifo("fifo.raf"));
  EXPECT_TRUE(fs::is_directory("dir.raf"));

  const RunResult huge = rafwrite({"large", "2000000000", "20", "huge.raf"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_TRUE(huge.err.starts_with("rafwrite: large 2000000000 20 needs about ")) << huge.err;
  EXPECT_FALSE(fs::exists("huge.raf"));

  write_sample("s.raf");
  const std::string first = read_file("s.raf");
  RunOptions killed;
  killed.file_bytes = 20000;
  EXPECT_EQ(rafwrite({"sample", "s.raf"}, killed).status, 128 + SIGXFSZ);
  EXPECT_EQ(read_file("s.raf"), first);
  write_sample("s.raf");
  EXPECT_FALSE(fs::exists("s.raf.partial"));
}

}  // namespace
