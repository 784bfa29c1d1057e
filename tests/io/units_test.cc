/*
 * Tests the io layer's numbered units in-process, with relative names such as fort.17 and out.sif
 * landing in each test's own directory. Formatted units end each record with CR LF and collect
 * records in output blocks that a writer thread flushes while the next block fills. Backspace
 * steps back over the last record, and the next write replaces it. Console input can be given as
 * text. Direct-access units read and write fixed-length records. Each call returns zero or an
 * iostat code, a failed write is held until close, and io::reset closes units and restores the
 * console so a test can start afresh.
 */
#include "io/units.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::write_file;

class Units : public testing_support::InTempDir {};

// The room a file takes on the file system, beyond its length: the blocks a
// large file's writer reserves ahead are given back when it stops.
int64_t room_beyond_length(const char* path) {
  // stat counts st_blocks in 512-byte units whatever the file system's block size. For a 100-byte
  // file held in one 4096-byte block, this gives 8 * 512 - 100 = 3996. A sparse file gives a
  // negative result.
  struct stat st {};
  if (::stat(path, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_blocks) * 512 - static_cast<int64_t>(st.st_size);
}
// 64 KiB is below the room a writer reserves ahead. A file under this slack has had its reserved
// blocks given back.
constexpr int64_t kBlockSlack = 64 * 1024;

TEST_F(Units, UnopenedUnitConnectsToFortFileOnFirstWrite) {
  EXPECT_FALSE(io::is_open(17));
  // Unit 17 was never opened, so this first write connects it to fort.17 in the current directory
  // and succeeds.
  EXPECT_EQ(io::write_record(17, "  *** ERROR IN Z2EDI   ***"), 0);
  EXPECT_TRUE(io::is_open(17));
  EXPECT_EQ(io::close(17), 0);
  EXPECT_EQ(read_file("fort.17"), "  *** ERROR IN Z2EDI   ***\r\n");
}

TEST_F(Units, FormattedRecordsEndWithCrLfAndKeepTrailingBlanks) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "IEND    ");
  // An empty record still ends with CR LF, so the file holds two records.
  io::write_record(17, "");
  io::close(17);
  EXPECT_EQ(read_file("out.sif"), "IEND    \r\n\r\n");
}

// Output blocks are reused from file to file: a file opened after another
// one closed holds its own records only, in either order of closing.
TEST_F(Units, FilesOpenedOneAfterAnotherHoldOnlyTheirOwnRecords) {
  ASSERT_EQ(io::open_formatted(17, "a.sif", io::OpenStatus::kUnknown), 0);
  ASSERT_EQ(io::open_formatted(18, "b.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "FIRST FILE, A LONGER RECORD");
  io::write_record(18, "SECOND");
  io::close(17);
  io::close(18);
  ASSERT_EQ(io::open_formatted(18, "c.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(18, "C");
  // Unit 18 was not closed before the reset, so its buffered "C" never reaches c.sif, and c.sif
  // stays empty.
  io::reset();
  ASSERT_EQ(io::open_formatted(17, "d.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "D");
  io::close(17);
  EXPECT_EQ(read_file("a.sif"), "FIRST FILE, A LONGER RECORD\r\n");
  EXPECT_EQ(read_file("b.sif"), "SECOND\r\n");
  EXPECT_EQ(read_file("c.sif"), "");
  EXPECT_EQ(read_file("d.sif"), "D\r\n");
}

TEST_F(Units, UnknownStatusRewritesAnExistingFileFromItsStart) {
  write_file("out.sif", std::string(5000, 'x'));
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  // kUnknown truncates, so none of the 5000 x's survive after the new record.
  io::write_record(17, "A");
  io::close(17);
  EXPECT_EQ(read_file("out.sif"), "A\r\n");
}

TEST_F(Units, OldAndNewStatusesCheckExistence) {
  // kOld fails with a positive code when the file is absent. kNew succeeds only while the file
  // does not exist, so the same name fails the second time.
  EXPECT_GT(io::open_formatted(17, "absent.sif", io::OpenStatus::kOld), 0);
  EXPECT_EQ(io::open_formatted(17, "new.sif", io::OpenStatus::kNew), 0);
  io::close(17);
  EXPECT_GT(io::open_formatted(17, "new.sif", io::OpenStatus::kNew), 0);
}

TEST_F(Units, BackspaceThenWriteReplacesTheLastRecord) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "IDENT");
  io::write_record(17, "IEND");
  // Backspace only moves the position. The following write is what overwrites IEND.
  EXPECT_EQ(io::backspace(17), 0);
  io::write_record(17, "GBEAMG");
  io::close(17);
  EXPECT_EQ(read_file("out.sif"), "IDENT\r\nGBEAMG\r\n");
}

TEST_F(Units, BackspaceKeepsTheRecordWhenNothingFollows) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "IDENT");
  io::write_record(17, "IEND");
  // With no write after the step back, close keeps IEND in place.
  EXPECT_EQ(io::backspace(17), 0);
  io::close(17);
  EXPECT_EQ(read_file("out.sif"), "IDENT\r\nIEND\r\n");
}

TEST_F(Units, BackspaceOverARecordAlreadyFlushedToTheFile) {
  // More than one output block of records, so that the record stepped back
  // over has already left the block when it is replaced.
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  const std::string line(1000, 'a');
  // 1100 records of 1002 bytes each is about 1.1 MB written before IEND.
  for (int i = 0; i < 1100; ++i) io::write_record(17, line);
  io::write_record(17, "IEND");
  ASSERT_EQ(io::backspace(17), 0);
  for (int i = 0; i < 2000; ++i) io::write_record(17, line);  // flushes past the old IEND
  io::write_record(17, "LAST");
  io::close(17);
  const std::string out = read_file("out.sif");
  // 1100 + 2000 lines of 1000 a's plus CR LF give 3100 * 1002 bytes, and "LAST\r\n" adds 6. IEND's
  // 6 bytes are overwritten, not kept.
  EXPECT_EQ(out.size(), 3100 * 1002 + 6);
  EXPECT_EQ(out.find("IEND"), std::string::npos);
  EXPECT_TRUE(out.ends_with("a\r\nLAST\r\n"));
}

// Full blocks are written by the unit's writer thread while the next one is
// filled: the file holds every record in order, however many blocks, and no
// more room than its length.
TEST_F(Units, BlocksWrittenBehindKeepTheirOrder) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  std::string want;
  for (int i = 0; i < 5000; ++i) {
    // Lengths vary from 1 to 997 + digits, so records straddle block boundaries at irregular
    // places.
    const std::string line = std::to_string(i) + std::string(i % 997, '.');
    io::write_record(17, line);
    want += line + "\r\n";
    if (i == 2500) {
      // Asked while blocks are still being flushed, the status shows no error so far.
      EXPECT_EQ(io::write_status(17), 0);
    }
  }
  EXPECT_EQ(io::close(17), 0);
  EXPECT_EQ(read_file("out.sif"), want);
  EXPECT_LT(room_beyond_length("out.sif"), kBlockSlack);
}

TEST_F(Units, RecordsAssembledTogetherStepBackOverTheirLastLine) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  // Asks for room for 8 bytes written straight into the unit's block. A null pointer means no room
  // was given.
  char* p = io::records_begin(17, 8);
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "AB\r\nCD\r\n", 8);
  // p + 8 ends the bytes written, and p + 4 marks where the last record starts, so backspace steps
  // back over "CD\r\n" alone.
  io::records_end(17, p + 8, p + 4);
  ASSERT_EQ(io::backspace(17), 0);
  io::write_record(17, "EF");
  io::close(17);
  EXPECT_EQ(read_file("out.sif"), "AB\r\nEF\r\n");
}

// The in-process reset stops a writer with a block in hand before it closes
// the file; the unit then starts afresh.
TEST_F(Units, ResetStopsTheWriterAndTheNextFileStartsAfresh) {
  ASSERT_EQ(io::open_formatted(17, "a.sif", io::OpenStatus::kUnknown), 0);
  const std::string line(1000, 'a');
  // About 3 MB of records leaves the writer busy with a block when reset comes.
  for (int i = 0; i < 3000; ++i) io::write_record(17, line);
  io::reset();
  EXPECT_FALSE(io::is_open(17));
  EXPECT_LT(room_beyond_length("a.sif"), kBlockSlack);
  ASSERT_EQ(io::open_formatted(17, "b.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "B");
  EXPECT_EQ(io::close(17), 0);
  EXPECT_EQ(read_file("b.sif"), "B\r\n");
}

TEST_F(Units, BackspaceNeedsARecordToStepOver) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  // A unit with nothing written has no record to step back over.
  EXPECT_EQ(io::backspace(17), io::kIostatBackspace);
  io::write_record(17, "A");
  EXPECT_EQ(io::backspace(17), 0);
  // Only one step back is allowed, because the record before A is not tracked.
  EXPECT_EQ(io::backspace(17), io::kIostatBackspace);
}

TEST_F(Units, PromptTextLeavesTheLineOpenInAFile) {
  ASSERT_EQ(io::open_formatted(20, "p.txt", io::OpenStatus::kUnknown), 0);
  // write_text ends no record, so the following record continues the same line.
  io::write_text(20, " Give:  ");
  io::write_record(20, "answer");
  io::close(20);
  EXPECT_EQ(read_file("p.txt"), " Give:  answer\r\n");
}

TEST_F(Units, AConsoleGivenAsTextIsReadLineByLineAndResetRestoresTheConsole) {
  // Console lines may end in CR LF, LF, or nothing at the end of the text.
  io::set_console("abc\r\nxy\n\nlast", true);
  char field[4];
  // The field is 4 characters with no terminator, so the whole array is copied. Short lines come
  // back padded with blanks.
  const auto line = [&] { return std::string(field, sizeof field); };
  testing::internal::CaptureStdout();
  io::write_text(io::kConsoleOut, " Give:  ");
  // While the console is text, output to it does not reach stdout. Only "shown", written after the
  // reset, is captured.
  io::write_record(io::kConsoleOut, "dropped");
  EXPECT_EQ(io::read_line(io::kConsoleIn, field), 0);
  EXPECT_EQ(line(), "abc ");
  EXPECT_EQ(io::read_line(io::kConsoleIn, field), 0);
  EXPECT_EQ(line(), "xy  ");
  EXPECT_EQ(io::read_line(io::kConsoleIn, field), 0);
  EXPECT_EQ(line(), "    ");
  EXPECT_EQ(io::read_line(io::kConsoleIn, field), 0);
  EXPECT_EQ(line(), "last");
  // After the last line, each further read returns end of file again rather than an error.
  EXPECT_EQ(io::read_line(io::kConsoleIn, field), io::kIostatEnd);
  EXPECT_EQ(io::read_line(io::kConsoleIn, field), io::kIostatEnd);
  io::reset();
  io::write_record(io::kConsoleOut, "shown");
  io::close(io::kConsoleOut);
  // Console records end in a bare LF, unlike the CR LF of formatted files.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "shown\n");
}

TEST_F(Units, UnitsOutsideOneToNinetyNineAreRefused) {
  // Units 0, -1 and 100 are checked before any file is touched, for opening, writing and reading
  // alike.
  for (int unit : {0, -1, 100}) {
    EXPECT_EQ(io::write_record(unit, "x"), io::kIostatBadUnit) << unit;
    EXPECT_EQ(io::open_formatted(unit, "x", io::OpenStatus::kUnknown), io::kIostatBadUnit);
    EXPECT_EQ(io::open_direct(unit, "x", io::OpenStatus::kUnknown, 512), io::kIostatBadUnit);
    char b[4];
    EXPECT_EQ(io::read_direct(unit, 1, b, 4), io::kIostatBadUnit);
  }
}

TEST_F(Units, DirectAccessPartialLastRecordIsZeroFilled) {
  ASSERT_EQ(io::open_direct(22, "a.raf", io::OpenStatus::kUnknown, 512), 0);
  std::vector<int32_t> words(129);
  for (int i = 0; i < 129; ++i) words[i] = i + 1;
  // 129 words make 516 bytes, so the write starting at record 3 spills 4 bytes into record 4. The
  // file becomes 4 * 512 bytes, with record 4 padded with zeros.
  ASSERT_EQ(io::write_direct(22, 3, words.data(), words.size() * 4), 0);
  EXPECT_EQ(io::file_size(22), 4 * 512);
  std::vector<int32_t> back(256, -1);
  // 256 words span records 3 and 4. Words 129 to 255 must read back as zero.
  ASSERT_EQ(io::read_direct(22, 3, back.data(), back.size() * 4), 0);
  for (int i = 0; i < 129; ++i) EXPECT_EQ(back[i], i + 1);
  for (int i = 129; i < 256; ++i) EXPECT_EQ(back[i], 0) << i;
  // Records 1 and 2 were skipped: a hole the file system reads as zeros.
  ASSERT_EQ(io::read_direct(22, 1, back.data(), 512), 0);
  EXPECT_EQ(back[0], 0);
  io::close(22);
}

TEST_F(Units, DirectAccessShortReadIsAnError) {
  // 700 bytes hold record 1 whole (512 bytes) and 188 bytes of record 2.
  write_file("short.raf", std::string(700, 'k'));
  ASSERT_EQ(io::open_direct(22, "short.raf", io::OpenStatus::kOld, 512), 0);
  std::vector<char> buf(1024);
  EXPECT_EQ(io::read_direct(22, 1, buf.data(), 512), 0);
  // 512 + 188 = 700 reaches exactly the end of the file, so this read succeeds.
  EXPECT_EQ(io::read_direct(22, 2, buf.data(), 188), 0);
  // Reading a whole record 2 runs past the end of the file and fails.
  EXPECT_EQ(io::read_direct(22, 2, buf.data(), 512), io::kIostatNoRecord);
  EXPECT_EQ(io::read_direct(22, 3, buf.data(), 4), io::kIostatNoRecord);
  // Record numbers start at 1. INT64_MAX is also refused, since its byte offset cannot be formed.
  EXPECT_EQ(io::read_direct(22, 0, buf.data(), 4), io::kIostatBadRecord);
  EXPECT_EQ(io::read_direct(22, INT64_MAX, buf.data(), 4), io::kIostatBadRecord);
}

TEST_F(Units, DirectAccessOnAFormattedUnitIsRefused) {
  ASSERT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  char b[4] = {};
  // A unit opened formatted refuses record-number access in both directions.
  EXPECT_EQ(io::read_direct(17, 1, b, 4), io::kIostatWrongUse);
  EXPECT_EQ(io::write_direct(17, 1, b, 4), io::kIostatWrongUse);
}

TEST_F(Units, MissingDirectFileWithStatusOldFails) {
  EXPECT_GT(io::open_direct(22, "absent.raf", io::OpenStatus::kOld, 512), 0);
  // A failed open leaves the unit unconnected.
  EXPECT_FALSE(io::is_open(22));
}

TEST_F(Units, ReadOnlyFileOpensForReadingAndRefusesWrites) {
  // Root may write any file of its own; sysfs refuses it writing this one.
  std::string ro = "ro.raf";
  if (geteuid() == 0) {
    ro = "/sys/devices/system/cpu/online";
    if (!std::filesystem::exists(ro)) GTEST_SKIP() << "no file that root may not write";
  } else {
    write_file(ro, std::string(512, 'r'));
    std::filesystem::permissions(ro, std::filesystem::perms::owner_read);
  }
  // kOld on a file that may not be written still opens it, marked read-only.
  ASSERT_EQ(io::open_direct(22, ro, io::OpenStatus::kOld, 512), 0);
  EXPECT_TRUE(io::is_read_only(22));
  char b[2];  // the sysfs file holds only a few bytes
  EXPECT_EQ(io::read_direct(22, 1, b, sizeof b), 0);
  // Writes to a read-only unit return a nonzero code.
  EXPECT_NE(io::write_direct(22, 1, b, sizeof b), 0);
}

TEST_F(Units, AFileOpenedForReadingOnlyIsNeverWritten) {
  write_file("a.raf", std::string(1024, 'a'));
  // kReadOnly opens for reading even where writing would be allowed.
  ASSERT_EQ(io::open_direct(22, "a.raf", io::OpenStatus::kReadOnly, 512), 0);
  EXPECT_TRUE(io::is_read_only(22));
  char b[4] = {'b', 'b', 'b', 'b'};
  EXPECT_EQ(io::read_direct(22, 2, b, sizeof b), 0);
  EXPECT_EQ(b[0], 'a');
  EXPECT_NE(io::write_direct(22, 1, b, sizeof b), 0);
  EXPECT_EQ(io::close(22), 0);
  EXPECT_EQ(read_file("a.raf"), std::string(1024, 'a'));
  // kReadOnly never creates a file that is missing.
  EXPECT_GT(io::open_direct(22, "absent.raf", io::OpenStatus::kReadOnly, 512), 0);
  EXPECT_FALSE(std::filesystem::exists("absent.raf"));
}

TEST_F(Units, AFailedWriteIsStickyAndReportedAtClose) {
  // Every write to /dev/full fails for lack of space.
  ASSERT_EQ(io::open_formatted(17, "/dev/full", io::OpenStatus::kOld), 0);
  const std::string line(1000, 'x');
  // About 2 MB forces at least one block to be flushed before close. The error then shows in
  // write_status and again at close.
  for (int i = 0; i < 2000; ++i) io::write_record(17, line);  // more than one block
  EXPECT_NE(io::write_status(17), 0);
  EXPECT_NE(io::close(17), 0);
}

TEST_F(Units, ScratchFilesNeedNoName) {
  // A scratch unit opens with an empty name and takes records like any other unit.
  EXPECT_EQ(io::open_formatted(30, "", io::OpenStatus::kScratch), 0);
  EXPECT_EQ(io::write_record(30, "x"), 0);
  EXPECT_EQ(io::close(30), 0);
}

}  // namespace
