// The sequential file channels: numbered files open for reading line by line.
#pragma once

#include <array>
#include <memory>

#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Channels 1 to 255, each closed or open on one file. Every failure ends the program
// through Fail(number, site) with the caller's place.
class FileChannels {
 public:
  static constexpr int kFirstChannel = 1;
  static constexpr int kLastChannel = 255;

  // Channels that open their files through opener; all of them closed.
  explicit FileChannels(FileOpener& opener);
  // Closes whatever is still open, quietly.
  ~FileChannels();
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  // Opens the named file for reading on a closed channel, from its first byte.
  void OpenInput(int channel, const Text& name, CallSite site = CallSite::Here());
  // True when the open channel has nothing left to deliver; consumes nothing.
  bool AtEndOfFile(int channel, CallSite site = CallSite::Here());
  // The open channel's next line.
  Text ReadLine(int channel, CallSite site = CallSite::Here());
  // The same, into a text whose storage is used again.
  void ReadLine(int channel, Text& line, CallSite site = CallSite::Here());
  // Closes every open channel; with none open it does nothing.
  void CloseAll(CallSite site = CallSite::Here());
  // Whether any channel is open.
  bool AnyOpen() const;

 private:
  struct OpenChannel {
    std::unique_ptr<BlockFile> file;
    std::unique_ptr<LineReader> reader;
  };

  // The reader of an open channel; fails with 52 for a channel that is not open.
  LineReader& ReaderOf(int channel, CallSite site);

  FileOpener& opener_;
  std::array<OpenChannel, kLastChannel + 1> channels_;
};

}  // namespace voradial
