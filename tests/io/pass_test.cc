// Shared passes: whatever the threads, the chunk size and the block size, the
// file holds the bytes one thread writes, a part that stops ends the pass
// there, and a failure of the file or of memory fails the file.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "io/units.h"
#include "support/temp_dir.h"

namespace {

using testing_support::read_file;

class Pass : public testing_support::InTempDir {};

// Item i's record, of a length that varies from item to item.
std::string record(int32_t i) {
  std::string text = std::to_string(i);
  text.insert(text.begin(), 'R');
  text.append(static_cast<std::size_t>(i % 300), '.');
  return text;
}

// Writes items first .. last, stopping after item stop with a message.
io::PassPart part(int32_t stop = 0) {
  return [stop](int32_t first, int32_t last, int unit, int32_t& status) {
    for (int32_t i = first; i <= last; ++i) {
      io::write_record(unit, record(i));
      if (i == stop) {
        io::write_record(unit, "  *** ERROR AT " + std::to_string(i));
        status -= 1;
        return false;
      }
    }
    return true;
  };
}

std::string expected(int32_t count, int32_t stop = 0) {
  std::string text = "HEAD\r\n";
  for (int32_t i = 1; i <= (stop > 0 ? stop : count); ++i) text += record(i) + "\r\n";
  if (stop > 0) text += "  *** ERROR AT " + std::to_string(stop) + "\r\n";
  return text;
}

// Opens out.sif under tuning and writes HEAD, the pass and, after a step
// back over the pass's last record, TAIL.
bool write(const io::OutputTuning& tuning, int32_t count, const io::PassPart& put,
           int32_t& status) {
  io::reset();
  io::tune_output(tuning);
  EXPECT_EQ(io::open_formatted(17, "out.sif", io::OpenStatus::kUnknown), 0);
  io::write_record(17, "HEAD");
  const bool whole = io::write_pass(17, count, put, status);
  EXPECT_EQ(io::backspace(17), 0);
  io::write_record(17, "TAIL");
  EXPECT_EQ(io::close(17), 0);
  return whole;
}

std::vector<io::OutputTuning> tunings() {
  std::vector<io::OutputTuning> all;
  for (const int threads : {1, 2, 4}) {
    for (const int32_t chunk : {1, 37, 5000}) {
      all.push_back({threads, std::size_t{128} << 10, 2, chunk});
    }
  }
  return all;
}

TEST_F(Pass, EveryTuningWritesTheBytesOfOneThread) {
  constexpr int32_t kCount = 20000;
  std::string want = expected(kCount);
  want.resize(want.size() - (record(kCount) + "\r\n").size());
  want += "TAIL\r\n";
  for (const io::OutputTuning& t : tunings()) {
    SCOPED_TRACE(testing::Message() << t.threads << " threads, chunks of " << t.chunk_items);
    int32_t status = 0;
    EXPECT_TRUE(write(t, kCount, part(), status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(read_file("out.sif") == want);
  }
}

TEST_F(Pass, APartThatStopsEndsThePassWithItsMessageLast) {
  constexpr int32_t kCount = 9000;
  for (const int32_t stop : {1, 777, 5001, kCount}) {
    for (const io::OutputTuning& t : tunings()) {
      SCOPED_TRACE(testing::Message() << "stop " << stop << ", " << t.threads
                                      << " threads, chunks of " << t.chunk_items);
      int32_t status = 0;
      EXPECT_FALSE(write(t, kCount, part(stop), status));
      EXPECT_EQ(status, -1);
      // The step back goes over the message, the pass's last record.
      std::string want = expected(kCount, stop);
      want.resize(want.size() - ("  *** ERROR AT " + std::to_string(stop) + "\r\n").size());
      EXPECT_TRUE(read_file("out.sif") == want + "TAIL\r\n");
    }
  }
}

// On one thread, and below the sharing length, the part is called once for
// the whole pass: no thread of io's formats anything.
TEST_F(Pass, OneThreadOrAShortPassIsOnePart) {
  for (const io::OutputTuning& t : {io::OutputTuning{1, std::size_t{128} << 10, 2, 10},
                                    io::OutputTuning{2, std::size_t{128} << 10, 500, 10}}) {
    std::atomic<int> calls = 0;
    const io::PassPart counted = [&calls](int32_t first, int32_t last, int unit, int32_t& st) {
      EXPECT_EQ(first, 1);
      EXPECT_EQ(last, 400);
      ++calls;
      return part()(first, last, unit, st);
    };
    int32_t status = 0;
    EXPECT_TRUE(write(t, 400, counted, status));
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(Pass, AWriteFailureOfTheFileFailsItsClose) {
  io::tune_output({2, std::size_t{128} << 10, 2, 50});
  ASSERT_EQ(io::open_formatted(17, "/dev/full", io::OpenStatus::kOld), 0);
  int32_t status = 0;
  io::write_pass(17, 20000, part(), status);
  EXPECT_NE(io::write_status(17), 0);
  EXPECT_NE(io::close(17), 0);
}

}  // namespace
