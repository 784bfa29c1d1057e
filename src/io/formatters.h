// The formatters of a file's shared passes: threads that format chunks of a
// pass into chunk units while the caller formats the chunk next in line
// straight onto the file and puts the others after it in order (the
// threading contract: io/units.h). Internal to io.
#ifndef RAF2SIF_IO_FORMATTERS_H_
#define RAF2SIF_IO_FORMATTERS_H_

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "io/units.h"

namespace io::detail {

class Formatters {
 public:
  // n threads started, or nullptr when not one can be.
  static std::unique_ptr<Formatters> start(int n);

  // Stops the threads (no pass runs then) and joins them.
  ~Formatters();

  // Writes the pass of count items in chunks of chunk_items on the file unit,
  // as io::write_pass says.
  bool write_pass(int unit, int32_t count, int32_t chunk_items, const PassPart& put,
                  int32_t& status);

  Formatters() = default;
  Formatters(const Formatters&) = delete;
  Formatters& operator=(const Formatters&) = delete;

 private:
  struct Chunk {
    enum State { kPending, kRunning, kDone } state = kPending;
    int unit = 0;  // its chunk unit, when a formatter took it
    bool whole = true;
    int32_t status = 0;
  };

  void run();
  bool claimable() const;
  // The first and last item of chunk k.
  int32_t first_of(std::size_t k) const;
  int32_t last_of(std::size_t k) const;
  // Formats chunk k into its chunk unit, on a formatter, with the lock free.
  void format(std::size_t k);
  // Ends the pass: nothing more is claimed, the chunks being formatted are
  // waited for, and those not written are dropped.
  void end_pass(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_.
  bool stop_ = false;
  const PassPart* put_ = nullptr;  // the pass being written; nullptr between passes
  int32_t count_ = 0, chunk_items_ = 0;
  std::vector<Chunk> chunks_;
  std::size_t next_claim_ = 0;  // chunks before it are taken
  std::size_t next_write_ = 0;  // chunks before it are on the file
  std::size_t ahead_ = 0;       // chunks that may be taken beyond next_write_
  bool ended_ = false;          // a chunk stopped, or the pass is over
  int running_ = 0;             // chunks being formatted by the threads
  std::vector<int> free_units_;
  std::vector<std::thread> threads_;
};

}  // namespace io::detail

#endif  // RAF2SIF_IO_FORMATTERS_H_
