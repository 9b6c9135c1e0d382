// Hands the blocks of a file that one thread reads to another thread that reads them too:
// a ring of a few blocks, each copied in by the reading thread and lent to the other
// until it asks for the next one.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace voradial {

class BlockRelay {
 public:
  // A ring of `blocks` blocks of at most block_size bytes each.
  BlockRelay(std::size_t blocks, std::size_t block_size);
  BlockRelay(const BlockRelay&) = delete;
  BlockRelay& operator=(const BlockRelay&) = delete;

  std::size_t BlockSize() const { return block_size_; }

  // The reading thread's side. Put copies the bytes (at most a block) into the ring, once
  // the other thread has given back the block they go to; End says that no more come.
  // Once the other side has stopped (Stop), they return at once and keep nothing.
  void Put(std::string_view bytes);
  void End();

  // The other thread's side. The next block, lent until the next call; an empty view once
  // the blocks have ended (or the relay has been stopped).
  std::string_view Next();

  // Either side gives up: the other side's calls return at once from then on.
  void Stop();

 private:
  std::size_t block_size_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::size_t> sizes_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t put_ = 0;         // blocks put so far
  std::size_t given_back_ = 0;  // blocks the other side is done with
  bool lent_ = false;           // whether the other side holds a block
  bool ended_ = false;
  bool stopped_ = false;
};

}  // namespace voradial
