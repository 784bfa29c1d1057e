// rafinfo end to end: the built program on RAF files written by the
// project's writer, its output, its exit status and the files it must leave
// as they are.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "arrays/work_space.h"
#include "info/gather.h"
#include "info/text_report.h"
#include "info_test.h"
#include "support/json.h"
#include "support/run.h"
#include "writer/frame.h"

namespace {

using testing_support::Json;
using testing_support::read_file;
using testing_support::RunResult;

// Runs the built rafinfo with the fixture's directory as working directory. write and facts come
// from the info_test::InfoTest base.
class Rafinfo : public info_test::InfoTest {
 protected:
  RunResult run(const std::vector<std::string>& args) {
    return testing_support::run_program(RAFINFO_BINARY, args, "", dir());
  }
  // Parses standard output as one JSON value. On a parse failure the test fails with the raw
  // output shown.
  Json json(const RunResult& r) {
    Json v;
    EXPECT_TRUE(testing_support::JsonReader(r.out).read(v)) << r.out;
    return v;
  }
};

TEST_F(Rafinfo, TheSample) {
  write(writer::sample_frame(), "sample.raf");
  const RunResult r = run({"sample.raf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // rfind from position 0 can only match at the start, so this checks that the output begins with
  // the heading and the first key line.
  EXPECT_EQ(r.out.rfind("RAF file sample.raf\n\nKey\n  identification    RAFLIB\n", 0), 0u)
      << r.out;
  EXPECT_NE(r.out.find("  stored            3: 3 5 8\n"), std::string::npos) << r.out;
  // The work space the converter sizes itself by.
  int32_t st = 0;
  // Computed in-process by the routine the converter sizes itself with, so the printed word count
  // must match it exactly.
  const int64_t words = arrays::work_words("sample.raf", st);
  EXPECT_NE(r.out.find("  work space        " + std::to_string(words) + " words, raf2sif 1\n"),
            std::string::npos)
      << r.out;
  // The whole text must equal the in-process report of the gathered facts, so the program prints
  // that report and nothing else.
  EXPECT_EQ(r.out, info::text_report(facts("sample.raf")));
  const auto files = std::filesystem::directory_iterator(dir());
  // Before the run the directory held only sample.raf, so one entry afterwards means the run
  // created nothing beside it.
  EXPECT_EQ(std::distance(begin(files), end(files)), 1) << "rafinfo writes no file";

  // The name is given in lower case and printed in upper case as MELTYP.
  const RunResult values = run({"--array", "meltyp", "sample.raf"});
  EXPECT_EQ(values.status, 0) << values.err;
  EXPECT_NE(values.out.find("\nArray MELTYP for step 1: IN, STRU, 68 elements, RAF number 113\n"
                            "       1          15          15"),
            std::string::npos)
      << values.out;
}

TEST_F(Rafinfo, JsonOfABigEndianFileReadsBack) {
  writer::Options big;
  // Computer type 8 yields a file whose bytes must be swapped when read, as byte_order_converted
  // confirms below.
  big.computer_type = 8;
  write(writer::sample_frame(), "big.raf", big);
  const RunResult r = run({"--json", "--array", "U", "--step", "8", "big.raf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const Json v = json(r);
  EXPECT_EQ(v["file"].text, "big.raf");
  EXPECT_EQ(v["key"]["computer_type"].number, 8);
  EXPECT_EQ(v["key"]["computer_type_name"].text, "HP PA-Risc / HP-UX");
  EXPECT_TRUE(v["key"]["byte_order_converted"].boolean);
  EXPECT_TRUE(v["key"]["size_matches_data_area"].boolean);
  EXPECT_EQ(v["steps"]["present"].number, 10);
  ASSERT_EQ(v["steps"]["stored"].elements.size(), 3u);
  EXPECT_EQ(v["steps"]["stored"][2].number, 8);
  int32_t st = 0;
  EXPECT_EQ(v["steps"]["work_space"]["words"].number, arrays::work_words("big.raf", st));
  EXPECT_EQ(v["steps"]["work_space"]["millions"].number, 1);
  EXPECT_EQ(v["directory"]["result_per_step"].number, 3);
  EXPECT_EQ(v["array"]["name"].text, "U");
  // All 216 elements of U at step 8 are compared exactly with the model the file was written from.
  EXPECT_EQ(v["array"]["values"].elements.size(), 216u);
  const writer::Model model = writer::sample_frame();
  const std::vector<double>& u = model.find("U")->steps.at(8).reals;
  for (std::size_t k = 0; k < u.size(); ++k) EXPECT_EQ(v["array"]["values"][k].number, u[k]) << k;
  EXPECT_FALSE(v.has("error"));
}

TEST_F(Rafinfo, AVersion0FileThatMayOnlyBeReadIsLeftAsItWas) {
  writer::Options old;
  old.version0 = true;
  write(writer::sample_frame(), "v0.raf", old);
  // Mode 0444 makes the file read-only for everyone, and the byte comparison below shows nothing
  // was written back.
  ASSERT_EQ(chmod("v0.raf", 0444), 0);
  const std::string before = read_file("v0.raf");
  const RunResult r = run({"--array", "RNTRAN", "v0.raf"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("  version           0, revision 0\n"
                       "                    read as version 2, its MFP upgraded in memory; the "
                       "file is unchanged\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Array RNTRAN for step 1: DP, STRU, 27 elements, RAF number 128\n"),
            std::string::npos);
  EXPECT_TRUE(read_file("v0.raf") == before) << "the file was written";
}

TEST_F(Rafinfo, DamagedFilesPrintWhatCouldBeReadThenOneErrorLine) {
  // Sixteen bytes cannot be a RAF file, so only the heading line appears before the error.
  testing_support::write_file("short.raf", "RAFLIB     2   1");
  RunResult r = run({"short.raf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "RAF file short.raf\n");
  EXPECT_EQ(r.err, "rafinfo: short.raf is not a RAF file\n");

  // For 2048 bytes of text, the key section shows the first eight bytes as identification and the
  // file size, then the run stops.
  testing_support::write_file("text.raf", std::string(1024, 'x') + std::string(1024, '\n'));
  r = run({"text.raf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "RAF file text.raf\n\nKey\n  identification    xxxxxxxx  (not a RAF file)\n"
            "  file size         2048 bytes\n");
  EXPECT_EQ(r.err, "rafinfo: text.raf is not a RAF file\n");

  // Array 104 is entry 40 of MFP block 2 (records 5 and 6): a negative
  // number of elements.
  write(writer::sample_frame(), "mfp.raf");
  std::string image = read_file("mfp.raf");
  const int32_t elements = -7;
  // 4 * 512 skips records 1 to 4. With entry 65 first in the block, (104 - 65) * 16 = 624 bytes
  // reaches entry 40, 112 bytes into record 6. Adding 8 gives the field that holds its element
  // count.
  std::memcpy(image.data() + 4 * 512 + (104 - 65) * 16 + 8, &elements, 4);
  testing_support::write_file("mfp.raf", image);
  r = run({"mfp.raf"});
  EXPECT_EQ(r.status, 1);
  // The damaged entry still appears in the MFP table with its -7. The run then stops before the
  // array list.
  EXPECT_NE(r.out.find("\n     104   2 RE         -7"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Arrays"), std::string::npos) << r.out;
  EXPECT_EQ(r.err,
            "rafinfo: mfp.raf is damaged: MFP entry of array 104: RAFLIB message 1033: "
            "Corrupt MFP: Negative no of elements (-7)\n");

  // In JSON, the error carries the message number, and the 45 MFP entries read before the failure
  // are kept. The directory section is left out.
  r = run({"--json", "mfp.raf"});
  EXPECT_EQ(r.status, 1);
  const Json v = json(r);
  EXPECT_EQ(v["error"]["message"].number, 1033);
  EXPECT_EQ(v["mfp"].elements.size(), 45u);
  EXPECT_FALSE(v.has("directory"));
}

TEST_F(Rafinfo, TheCommandLine) {
  RunResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: rafinfo [--json] [--array NAME [--step S]] FILE.raf\n", 0), 0u);
  EXPECT_EQ(run({"-h"}).out, r.out);
  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "rafinfo 1.0 (RAF format version 2, revision 1)\n");
  // Each argument list here is a usage error: exit status 2 and nothing on standard output.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                              {"a.raf", "b.raf"},
                                              {"--step", "2", "a.raf"},
                                              {"--array"},
                                              {"--step", "x", "--array", "U", "a.raf"},
                                              {"--verbose", "a.raf"}}) {
    r = run(bad);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(bad);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("rafinfo: ", 0), 0u);
    // The first newline must be the one before the hint, so the message itself takes exactly one
    // line.
    EXPECT_EQ(r.err.find('\n'), r.err.find("\ntry 'rafinfo --help'\n")) << "one line, then the hint";
  }
  r = run({"absent.raf"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "rafinfo: cannot open absent.raf: No such file or directory\n");
  // An input file that is missing is reported, not created.
  EXPECT_FALSE(std::filesystem::exists(dir() / "absent.raf"));
}

}  // namespace
