// Writing whole byte strings to a descriptor, whatever the descriptor takes at a time.
#pragma once

#include <string_view>

namespace voradial {

// Writes every byte to fd: a write cut short goes on from where it stopped, one
// interrupted by a signal is made again, and a descriptor that would block (a
// non-blocking terminal or pipe) is waited for. False with errno set when the descriptor
// refuses the bytes. Async-signal-safe: it calls only write(2) and poll(2).
bool WriteAll(int fd, std::string_view bytes) noexcept;

}  // namespace voradial
