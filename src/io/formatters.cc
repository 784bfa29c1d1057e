#include "io/formatters.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include "io/unit_table.h"

namespace io::detail {

std::unique_ptr<Formatters> Formatters::start(int n) {
  std::unique_ptr<Formatters> f(new (std::nothrow) Formatters);
  if (!f) return nullptr;
  for (int k = 0; k < kChunkUnits; ++k) f->free_units_.push_back(kMaxUnit + 1 + k);
  // std::thread reports a thread that cannot be started only by throwing.
  try {
    for (int k = 0; k < n; ++k) f->threads_.emplace_back(&Formatters::run, f.get());
  } catch (const std::system_error&) {
  }
  if (f->threads_.empty()) return nullptr;
  // The caller formats one chunk and each thread another, with as many more
  // ready behind them.
  f->ahead_ = std::min<std::size_t>(2 * (f->threads_.size() + 1), kChunkUnits);
  return f;
}

Formatters::~Formatters() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool Formatters::claimable() const {
  return put_ != nullptr && !ended_ && next_claim_ < chunks_.size() &&
         next_claim_ < next_write_ + ahead_ && !free_units_.empty();
}

int32_t Formatters::first_of(std::size_t k) const {
  return static_cast<int32_t>(k) * chunk_items_ + 1;
}

int32_t Formatters::last_of(std::size_t k) const {
  return static_cast<int32_t>(std::min<int64_t>(int64_t(k + 1) * chunk_items_, count_));
}

void Formatters::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || claimable(); });
    if (stop_) return;
    const std::size_t k = next_claim_++;
    chunks_[k].state = Chunk::kRunning;
    chunks_[k].unit = free_units_.back();
    free_units_.pop_back();
    ++running_;
    lock.unlock();
    format(k);
    lock.lock();
    chunks_[k].state = Chunk::kDone;
    --running_;
    changed_.notify_all();
  }
}

void Formatters::format(std::size_t k) {
  // Only this thread touches the chunk and its unit until it is done; the
  // pass's part and bounds stay as they are while any chunk runs.
  Chunk& c = chunks_[k];
  Unit& u = table().units[c.unit];
  open_chunk(u);
  if (u.error != 0) return;
  // Memory running out fails the chunk unit, and so the file.
  try {
    c.whole = (*put_)(first_of(k), last_of(k), c.unit, c.status);
  } catch (const std::bad_alloc&) {
    u.error = ENOMEM;
  }
}

void Formatters::end_pass(std::unique_lock<std::mutex>& lock) {
  ended_ = true;
  changed_.wait(lock, [this] { return running_ == 0; });
  for (std::size_t k = next_write_; k < next_claim_; ++k) {
    if (chunks_[k].unit == 0) continue;
    release(table().units[chunks_[k].unit]);
    free_units_.push_back(chunks_[k].unit);
  }
  put_ = nullptr;
}

bool Formatters::write_pass(int unit, int32_t count, int32_t chunk_items, const PassPart& put,
                            int32_t& status) {
  std::unique_lock lock(mutex_);
  put_ = &put;
  count_ = count;
  chunk_items_ = chunk_items;
  chunks_.assign(static_cast<std::size_t>((int64_t{count} + chunk_items - 1) / chunk_items), {});
  next_claim_ = next_write_ = 0;
  ended_ = false;
  // A part that throws on the caller's thread ends the pass before the part
  // it runs goes away.
  struct EndOnThrow {
    Formatters& f;
    std::unique_lock<std::mutex>& lock;
    ~EndOnThrow() {
      if (f.put_ == nullptr) return;
      if (!lock.owns_lock()) lock.lock();
      f.end_pass(lock);
    }
  } guard{*this, lock};
  changed_.notify_all();

  bool whole = true;
  Unit& file = table().units[unit];
  for (std::size_t w = 0; w < chunks_.size() && whole; ++w) {
    Chunk& c = chunks_[w];
    if (c.state == Chunk::kPending) {
      // Next in line and not taken: formatted straight onto the file.
      ++next_claim_;
      c.state = Chunk::kRunning;
      lock.unlock();
      c.whole = put(first_of(w), last_of(w), unit, c.status);
      lock.lock();
    } else {
      changed_.wait(lock, [&c] { return c.state == Chunk::kDone; });
      lock.unlock();
      append_chunk(file, table().units[c.unit]);
      release(table().units[c.unit]);
      lock.lock();
      free_units_.push_back(c.unit);
      c.unit = 0;
    }
    if (!c.whole) {
      whole = false;
      status = c.status;
    }
    next_write_ = w + 1;
    changed_.notify_all();
  }
  end_pass(lock);
  return whole;
}

}  // namespace io::detail
