/*
 * Hands out output blocks, reusing the most recently given one before allocating; give keeps at
 * most kMaxKept, and resize frees the kept blocks when the size changes, all under one mutex.
 */
#include "io/block_pool.h"

#include <new>
#include <utility>

#include "io/memory.h"

namespace io::detail {

std::unique_ptr<char[]> BlockPool::take() {
  {
    std::lock_guard lock(mutex_);
    if (count_ > 0) return std::move(kept_[--count_]);
  }
  // Allocated outside the lock, so that other threads are not held up; only a new block goes
  // through populate.
  std::unique_ptr<char[]> block(new (std::nothrow) char[bytes_]);
  if (block) populate(block.get(), bytes_);
  return block;
}

void BlockPool::give(std::unique_ptr<char[]> block) {
  if (!block) return;
  std::lock_guard lock(mutex_);
  if (count_ < kMaxKept) kept_[count_++] = std::move(block);
}

void BlockPool::resize(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  if (bytes == bytes_) return;
  // Kept blocks have the old size, so none may be handed out after a change.
  for (std::size_t k = 0; k < count_; ++k) kept_[k].reset();
  count_ = 0;
  bytes_ = bytes;
}

}  // namespace io::detail
