#include "app/block_relay.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

namespace voradial {
namespace {

// Bytes that tell their places apart.
std::string BytesOf(std::size_t size, std::mt19937& random) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The other thread gets every block put, in order and whole, through rings of every
// size, whichever side is the quicker.
TEST(BlockRelay, LendsEveryBlockInOrder) {
  std::mt19937 random(18);
  for (const std::size_t ring : {1u, 2u, 4u}) {
    std::string sent;
    std::string got;
    BlockRelay relay(ring, 64);
    std::thread other([&] {
      std::mt19937 pauses(ring);
      for (std::string_view block = relay.Next(); !block.empty(); block = relay.Next()) {
        got += block;
        if (pauses() % 4 == 0) std::this_thread::yield();
      }
    });
    for (int block = 0; block < 500; ++block) {
      const std::string bytes = BytesOf(1 + block % 64, random);
      relay.Put(bytes);
      sent += bytes;
    }
    relay.End();
    other.join();
    EXPECT_EQ(got, sent) << "ring of " << ring;
  }
}

// A side that stops lets the other go on at once: no Put waits for a reader that has
// gone, and no Next for blocks that will not come.
TEST(BlockRelay, EitherSideCanStop) {
  {
    BlockRelay relay(1, 8);
    std::thread other([&] {
      EXPECT_EQ(relay.Next(), "a");
      relay.Stop();
    });
    for (int block = 0; block < 100; ++block) relay.Put("a");  // the ring is full after two
    other.join();
  }
  {
    BlockRelay relay(2, 8);
    std::thread other([&] { EXPECT_TRUE(relay.Next().empty()); });
    relay.Stop();
    other.join();
  }
}

}  // namespace
}  // namespace voradial
