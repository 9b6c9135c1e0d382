/*
 * Empties the buffer even when writing fails: the first errno sticks, and later flushes discard
 * their bytes.
 */
#include "platform/block_output.hpp"

#include <errno.h>

#include "platform/write_all.hpp"

namespace voradial {

bool BlockOutput::Flush() {
  if (error_ == 0 && !buffer_.empty() && !WriteAll(fd_, buffer_)) error_ = errno;
  buffer_.clear();
  return error_ == 0;
}

}  // namespace voradial
