// The rows of doc/errors.md for raf2sif, rafinfo and rafwrite, run on the
// files the document names: the exit status and the whole of standard error
// as the table gives them, and nothing lost (the files unchanged, no partial
// file left). The document is so the behaviour, and cannot drift from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run.h"
#include "support/temp_dir.h"
#include "writer/frame.h"
#include "writer/write_raf.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;

struct Row {
  std::string program, name;
  std::vector<std::string> args;
  std::string redirect;  // "> FILE": standard output to FILE
  int status = 0;
  std::string err;
};

// The text between the backquotes of a table cell, lines joined by "<br>".
std::string cell_text(std::string cell) {
  std::string text;
  std::size_t at = 0;
  while ((at = cell.find('`', at)) != std::string::npos) {
    const std::size_t end = cell.find('`', at + 1);
    if (!text.empty()) text += "\n";
    text += cell.substr(at + 1, end - at - 1);
    at = end + 1;
  }
  return text;
}

std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = 1;
  for (std::size_t bar; (bar = line.find(" |", at)) != std::string::npos; at = bar + 2) {
    cells.push_back(line.substr(at + 1, bar - at - 1));
  }
  return cells;
}

// The rows of the table in doc/errors.md for program.
std::vector<Row> rows_for(const std::string& program) {
  std::ifstream doc(std::string(RAF2SIF_DOC_DIR) + "/errors.md");
  std::vector<Row> rows;
  for (std::string line; std::getline(doc, line);) {
    if (!line.starts_with("| " + program + " |")) continue;
    const std::vector<std::string> cells = cells_of(line);
    Row r;
    r.program = program;
    r.name = cells.at(1);
    std::istringstream words(cell_text(cells.at(2)));
    for (std::string w; words >> w;) {
      if (w == ">") {
        words >> r.redirect;
      } else {
        r.args.push_back(w);
      }
    }
    r.args.erase(r.args.begin());  // the program's name
    r.status = std::stoi(cells.at(3));
    const std::string err = cell_text(cells.at(4));
    r.err = err.empty() ? "" : err + "\n";
    rows.push_back(r);
  }
  return rows;
}

class Errors : public testing_support::InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    ASSERT_EQ(writer::write_raf(writer::sample_frame(), "s.raf"), 0);
    testing_support::write_file("cut.raf", read_file("s.raf").substr(0, 40000));
    testing_support::write_file("empty.raf", "");
    testing_support::write_file("text.raf", "hello\n");
    fs::create_directory("dir.raf");
    ASSERT_EQ(::mkfifo("fifo.raf", 0644), 0);
    writer::Options huge;
    huge.edit_directory = [](writer::Directory& d) {
      const auto names = writer::converter_names();
      const auto tfle = std::find(names.begin(), names.end(), "TFLE") - names.begin();
      constexpr int kEntryLength = 7, kDimension = 3;
      d.keyraf.at(tfle * d.numraf[kEntryLength - 1] + kDimension - 1) = 2147483647;
    };
    ASSERT_EQ(writer::write_raf(writer::sample_frame(), "huge.raf", huge), 0);
  }

  // The regular files of the directory with their bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir())) {
      if (e.is_regular_file()) out[e.path().filename().string()] = read_file(e.path());
    }
    return out;
  }

  void run_rows(const std::string& program, const std::string& binary) {
    const std::vector<Row> rows = rows_for(program);
    ASSERT_GT(rows.size(), 2u) << "no rows for " << program;
    const auto before = files();
    for (const Row& r : rows) {
      SCOPED_TRACE(program + ": " + r.name);
      testing_support::RunOptions options;
      options.stdout_file = r.redirect;
      const testing_support::RunResult result =
          testing_support::run_program(binary, r.args, "", dir(), options);
      EXPECT_EQ(result.status, r.status);
      EXPECT_EQ(result.err, r.err);
      // What the row wrote goes; what was there must be as it was.
      for (const std::string written : {"fort.17", "s.sif", "cut.sif", "huge.sif"}) {
        fs::remove(written);
      }
      EXPECT_EQ(files(), before);
      EXPECT_TRUE(fs::is_directory("dir.raf") && fs::is_fifo("fifo.raf"));
    }
  }
};

TEST_F(Errors, Raf2sifAsDocumented) {
  run_rows("raf2sif", RAF2SIF_BINARY);
}

TEST_F(Errors, RafinfoAsDocumented) {
  run_rows("rafinfo", RAFINFO_BINARY);
}

TEST_F(Errors, RafwriteAsDocumented) {
  run_rows("rafwrite", RAFWRITE_BINARY);
}

}  // namespace
