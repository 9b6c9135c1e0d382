/*
 * Blocks the chosen signals so that they stay pending, then hands them out one by one as records
 * read from a signalfd.
 */
#include "platform/signal_events.hpp"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace voradial {

namespace {

bool IsIgnored(int signal_number) {
  struct sigaction current {};
  return ::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

SignalEvents::SignalEvents(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : signals) {
    // Left out of the set, an ignored signal is neither blocked nor delivered through the
    // descriptor.
    if (!IsIgnored(signal_number)) sigaddset(&set, signal_number);
  }
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  descriptor_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
}

SignalEvents::~SignalEvents() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<int> SignalEvents::Take() {
  signalfd_siginfo info{};
  for (;;) {
    const ssize_t count = ::read(descriptor_, &info, sizeof info);
    if (count == static_cast<ssize_t>(sizeof info)) return static_cast<int>(info.ssi_signo);
    if (count < 0 && errno == EINTR) continue;
    // Nothing waiting (EAGAIN, since the descriptor is non-blocking) and a real failure, such as a
    // descriptor of -1, look the same to the caller.
    return std::nullopt;
  }
}

void IgnoreBrokenPipes() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace voradial
