/*
 * Keeps numbered input channels, each slot holding an open file and the line reader built on it.
 * OpenInput fills a slot, the reading calls reach it through ReaderOf, and CloseAll or the
 * destructor empties it. Between calls a slot has both parts or neither.
 */
#include "runtime/file_channel.hpp"

#include <new>
#include <optional>

#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

bool IsChannelNumber(int channel) {
  return channel >= FileChannels::kFirstChannel && channel <= FileChannels::kLastChannel;
}

}  // namespace

FileChannels::FileChannels(FileOpener& opener) : opener_(opener) {}

FileChannels::~FileChannels() {
  for (auto& open : channels_) {
    // The reader goes before the file it was built on.
    open.reader.reset();
    if (!open.file) continue;
    // A RunTimeFailure leaving a destructor would end the process through std::terminate.
    try {
      open.file->Close(kRunTimePlace);
    } catch (const RunTimeFailure&) {
      // Nothing is written to these files, so a failing close loses nothing.
    }
    open.file.reset();
  }
}

void FileChannels::OpenInput(int channel, const Text& name, CallSite site) {
  if (!IsChannelNumber(channel) || name.empty()) Fail(error::kBadFileNameOrNumber, site);
  OpenChannel& open = channels_[static_cast<std::size_t>(channel)];
  if (open.file) Fail(error::kFileAlreadyOpen, site);
  // The file stays in a local until its reader exists, so a failed open or allocation leaves the
  // slot empty and the channel free to be opened again.
  std::unique_ptr<BlockFile> file = opener_.OpenForReading(name, site);
  try {
    open.reader = std::make_unique<LineReader>(*file);
  } catch (const std::bad_alloc&) {
    try {
      file->Close(site);
    } catch (const RunTimeFailure&) {
      // The missing memory is the failure to report.
    }
    Fail(error::kOutOfMemory, site);
  }
  // Moving the pointer leaves the file object at its address, so the reader still refers to the
  // right file.
  open.file = std::move(file);
}

LineReader& FileChannels::ReaderOf(int channel, CallSite site) {
  if (!IsChannelNumber(channel)) Fail(error::kBadFileNameOrNumber, site);
  OpenChannel& open = channels_[static_cast<std::size_t>(channel)];
  // A valid number whose channel is not open gets the same error as an invalid number.
  if (!open.reader) Fail(error::kBadFileNameOrNumber, site);
  return *open.reader;
}

bool FileChannels::AtEndOfFile(int channel, CallSite site) {
  return ReaderOf(channel, site).AtEnd(site);
}

std::string_view FileChannels::ReadLine(int channel, CallSite site) {
  return ReaderOf(channel, site).ReadLine(site);
}

std::uint32_t FileChannels::LineNumber(int channel, CallSite site) {
  return ReaderOf(channel, site).LineNumber();
}

void FileChannels::KeepReadable(int channel, KeptLine& line, CallSite site) {
  ReaderOf(channel, site).Keep(line);
}

void FileChannels::CloseAll(CallSite site) {
  // Every channel is closed even when one close fails; the first failure is reported.
  std::optional<RunTimeFailure> first_failure;
  for (auto& open : channels_) {
    open.reader.reset();
    if (!open.file) continue;
    try {
      open.file->Close(site);
    } catch (const RunTimeFailure& failure) {
      // When the closes of two channels fail, the error of the lower-numbered one is thrown, and
      // only after the loop has emptied every slot.
      if (!first_failure) first_failure = failure;
    }
    open.file.reset();
  }
  if (first_failure) throw *first_failure;
}

bool FileChannels::HoldReadAhead() const {
  for (const auto& open : channels_) {
    if (open.reader && open.reader->HoldsReadAhead()) return true;
  }
  return false;
}

void FileChannels::DropReadAhead() {
  for (auto& open : channels_) {
    if (open.reader) open.reader->DropReadAhead();
  }
}

bool FileChannels::AnyOpen() const {
  for (const auto& open : channels_) {
    if (open.file) return true;
  }
  return false;
}

}  // namespace voradial
