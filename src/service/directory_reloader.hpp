// Loads the directory file on a thread of its own whenever asked (at the start, when the
// file changes, on SIGHUP): the new release is made beside the one answering and swapped
// in whole, or refused with the reason while the old one keeps answering.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/file_stamp.hpp"
#include "service/release_holder.hpp"

namespace voradial {

class DirectoryReloader {
 public:
  // say: one line for the log (a load, a refusal). serve_with_errors: a file with errors
  // of the check is swapped in all the same.
  DirectoryReloader(std::string name, ReleaseHolder& holder, bool serve_with_errors,
                    std::function<void(std::string_view line)> say);
  ~DirectoryReloader();  // waits for a load under way, then ends the thread
  DirectoryReloader(const DirectoryReloader&) = delete;
  DirectoryReloader& operator=(const DirectoryReloader&) = delete;

  // Asks for a load; asks that come while one is waiting make one load.
  void Request();
  // Asks for a load when the file's stamp differs from that of the last attempt.
  void RequestIfChanged();

 private:
  void Run();
  void Load();

  std::string name_;
  ReleaseHolder& holder_;
  bool serve_with_errors_;
  std::function<void(std::string_view)> say_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  FileStamp last_stamp_;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace voradial
