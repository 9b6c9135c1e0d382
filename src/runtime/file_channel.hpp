// The sequential file channels: numbered files open for reading line by line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/kept_line.hpp"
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
  void OpenInput(int channel, const Text& name, CallSite site = kRunTimePlace);
  // True when the open channel has nothing left to deliver; consumes nothing.
  bool AtEndOfFile(int channel, CallSite site = kRunTimePlace);
  // The open channel's next line, as a view valid until the channel is used again.
  std::string_view ReadLine(int channel, CallSite site = kRunTimePlace);
  // The number of the line the open channel delivered last, as a text editor counts
  // lines (LineReader::LineNumber).
  std::uint32_t LineNumber(int channel, CallSite site = kRunTimePlace);
  // Keeps the line that `line` holds readable while the open channel reads on, until the
  // channel is closed or the handle ends or is released (LineReader::Keep).
  void KeepReadable(int channel, KeptLine& line, CallSite site = kRunTimePlace);
  // Closes every open channel; with none open it does nothing.
  void CloseAll(CallSite site = kRunTimePlace);
  // Whether any channel is open.
  bool AnyOpen() const;

  // Whether an open channel holds bytes read ahead of the 512-byte block that a reader of
  // such blocks would hold now.
  bool HoldReadAhead() const;
  // Drops those bytes on every channel, so that what the channels read later comes from
  // the files as they are then. Called whenever the program waits, when the files may
  // change under it.
  void DropReadAhead();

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
