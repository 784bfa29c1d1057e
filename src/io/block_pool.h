// Output blocks kept for reuse by every thread of the output: the formatter
// of a file, the formatters of a shared pass and the writer of full blocks.
// A block filled once has its pages in memory; filling it again costs no
// page faults, which a new block pays for at every page. Internal to io; the
// pool is part of io's state (the unit table) and shares its lifetime.
#ifndef RAF2SIF_IO_BLOCK_POOL_H_
#define RAF2SIF_IO_BLOCK_POOL_H_

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

namespace io::detail {

constexpr std::size_t kDefaultBlockBytes = std::size_t{1} << 20;  // output block: 1 MiB

class BlockPool {
 public:
  // A kept block, or a new one when none is kept; nullptr when no memory is
  // left for one.
  std::unique_ptr<char[]> take();

  // Keeps the block for the next take, or frees it when kMaxKept are kept
  // already. A null block is ignored.
  void give(std::unique_ptr<char[]> block);

  // Bytes of every block.
  std::size_t block_bytes() const { return bytes_; }

  // Frees the kept blocks; the blocks taken from now on have bytes. Only
  // while no block is in use.
  void resize(std::size_t bytes);

 private:
  // Enough for the blocks of a file in flight at once (the one being filled,
  // the writer's queue and the chunks of a shared pass), so that a
  // conversion in a steady state allocates none.
  static constexpr std::size_t kMaxKept = 12;

  std::mutex mutex_;
  // Guarded by mutex_: the first count_ are kept blocks.
  std::array<std::unique_ptr<char[]>, kMaxKept> kept_;
  std::size_t count_ = 0;
  std::size_t bytes_ = kDefaultBlockBytes;  // changed only while no block is in use
};

}  // namespace io::detail

#endif  // RAF2SIF_IO_BLOCK_POOL_H_
