/*
 * Stats the name as given, and scans the current directory only when that fails and the name has
 * no slash. When both fail the stamp keeps its defaults, so two stamps of an absent file compare
 * equal.
 */
#include "platform/file_stamp.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/files.hpp"

namespace voradial {

namespace {

bool StatOf(const std::string& path, FileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  stamp.exists = true;
  stamp.size = static_cast<std::uint64_t>(status.st_size);
  stamp.modified_ns =
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  stamp.device = static_cast<std::uint64_t>(status.st_dev);
  stamp.inode = static_cast<std::uint64_t>(status.st_ino);
  return true;
}

}  // namespace

FileStamp StampOfFile(const std::string& name) {
  FileStamp stamp;
  if (StatOf(name, stamp) || name.find('/') != std::string::npos) return stamp;
  DIR* directory = ::opendir(".");
  if (directory == nullptr) return stamp;
  std::string found;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string entry_name = entry->d_name;
    // Keeps the smallest match in byte order, whatever order readdir gives; found is empty only
    // until the first match.
    if (SameNameIgnoringCase(entry_name, name) && (found.empty() || entry_name < found)) {
      found = entry_name;
    }
  }
  ::closedir(directory);
  // If the entry has vanished since the scan, StatOf leaves the stamp untouched.
  if (!found.empty()) StatOf(found, stamp);
  return stamp;
}

}  // namespace voradial
