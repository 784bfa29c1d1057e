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
  std::unique_ptr<char[]> block(new (std::nothrow) char[kBufferBytes]);
  if (block) populate(block.get(), kBufferBytes);
  return block;
}

void BlockPool::give(std::unique_ptr<char[]> block) {
  if (!block) return;
  std::lock_guard lock(mutex_);
  if (count_ < kMaxKept) kept_[count_++] = std::move(block);
}

BlockPool& block_pool() {
  static BlockPool pool;
  return pool;
}

void block_pool_after_fork() {
  // The copy is left as it is, blocks and lock: destroying a lock that may
  // be held is not allowed.
  std::construct_at(&block_pool());
}

}  // namespace io::detail
