#include "app/block_relay.hpp"

#include <algorithm>
#include <cstring>

namespace voradial {

BlockRelay::BlockRelay(std::size_t blocks, std::size_t block_size)
    : block_size_(block_size), sizes_(blocks, 0) {
  for (std::size_t block = 0; block < blocks; ++block) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(block_size));
  }
}

void BlockRelay::Put(std::string_view bytes) {
  std::unique_lock lock(mutex_);
  // The block to fill is the one put a ring ago: wait until it is given back.
  changed_.wait(lock, [this] { return stopped_ || put_ - given_back_ < blocks_.size(); });
  if (stopped_) return;
  const std::size_t slot = put_ % blocks_.size();
  const std::size_t size = std::min(bytes.size(), block_size_);
  lock.unlock();
  // The block is no longer lent: it can be filled without the lock.
  std::memcpy(blocks_[slot].get(), bytes.data(), size);
  lock.lock();
  sizes_[slot] = size;
  ++put_;
  changed_.notify_all();
}

void BlockRelay::End() {
  const std::lock_guard lock(mutex_);
  ended_ = true;
  changed_.notify_all();
}

std::string_view BlockRelay::Next() {
  std::unique_lock lock(mutex_);
  // The block lent last is given back; the first call has none to give.
  if (lent_) {
    ++given_back_;
    changed_.notify_all();
  }
  changed_.wait(lock, [this] { return stopped_ || ended_ || put_ > given_back_; });
  if (stopped_ || put_ == given_back_) {
    lent_ = false;
    return {};
  }
  lent_ = true;
  const std::size_t slot = given_back_ % blocks_.size();
  return {blocks_[slot].get(), sizes_[slot]};
}

void BlockRelay::Stop() {
  const std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

}  // namespace voradial
