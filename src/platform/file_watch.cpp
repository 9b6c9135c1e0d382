/*
 * Watches the directory that holds the file, not the file itself, so a file created later or
 * replaced by a rename is still noticed. TakeEvents drains the non-blocking queue and compares
 * each event's name with the one split off here.
 */
#include "platform/file_watch.hpp"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files.hpp"

namespace voradial {

FileWatch::FileWatch(const std::string& name) {
  const auto slash = name.rfind('/');
  std::string directory = ".";
  name_ = name;
  if (slash != std::string::npos) {
    // For "/a.dat" the slash is at 0 and the part before it is empty, so the root is named
    // outright.
    directory = slash == 0 ? "/" : name.substr(0, slash);
    name_ = name.substr(slash + 1);
  }
  descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor_ < 0) return;
  constexpr std::uint32_t kEvents =
      IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB | IN_CREATE;
  if (::inotify_add_watch(descriptor_, directory.c_str(), kEvents) < 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

FileWatch::~FileWatch() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool FileWatch::TakeEvents() {
  alignas(inotify_event) char buffer[16 * 1024];
  bool concerned = false;
  for (;;) {
    const ssize_t count = ::read(descriptor_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // An emptied queue ends the loop here (EAGAIN), as does a descriptor of -1.
    if (count <= 0) return concerned;
    for (ssize_t at = 0; at < count;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      // An overflow means events were lost, so it counts as a change.
      if ((event.mask & IN_Q_OVERFLOW) != 0) concerned = true;
      if (event.len > 0 && SameNameIgnoringCase(name, name_)) concerned = true;
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}

}  // namespace voradial
