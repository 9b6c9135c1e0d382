// The voradial program on a pseudo-terminal, in a scratch directory of its own with the
// directory file a test writes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "terminal_harness.hpp"

namespace voradial::e2e {

using namespace harness;

// A directory that lives as long as the test; removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "voradial-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Writes a file of the directory with exactly these bytes.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Directory file lines, each ended by CR LF.
inline std::string DirectoryLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The options that start the program in the given directory.
inline SessionOptions ProgramIn(const std::string& directory) {
  SessionOptions options;
  options.argv = {VORADIAL_BINARY};
  options.working_directory = directory;
  return options;
}

inline constexpr char kTitle[] = "T E L V O R A  D I A L V A N E";
inline constexpr char kChoicePrompt[] = "Your Choice  ? ";
inline constexpr char kHitAnyKey[] = "Hit any key to return to system";

// Waits until the menu asks for the choice on row 7 with an empty entry.
inline bool WaitForMenu(TerminalSession& session) {
  return session.WaitFor([&] {
    return session.RowText(2, true) == kTitle && session.TextAt(7, 10, 15) == kChoicePrompt &&
           session.CursorRow() == 7 && session.CursorColumn() == 25 && session.CursorVisible();
  });
}

// The text without its trailing blanks.
inline std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether every cell of the row is a blank in light grey on blue.
inline bool RowIsBlankGreyOnBlue(const TerminalSession& session, int row) {
  for (int column = 1; column <= 80; ++column) {
    if (session.CodeAt(row, column) != 32 || session.BackgroundAt(row, column) != 1) return false;
  }
  return true;
}

// The report row of the run-time error report, up to the call offset.
inline std::string ReportRowStart(const std::string& message) {
  return message + " in module VORADIAL at address ";
}

// Whether the text is a report row for the message: the message, the module and a
// place of two groups of four upper-case hexadecimal digits.
inline bool IsReportRow(const std::string& row, const std::string& message) {
  const std::string start = ReportRowStart(message);
  if (row.size() != start.size() + 9 || row.compare(0, start.size(), start) != 0) return false;
  for (std::size_t i = start.size(); i < row.size(); ++i) {
    const char c = row[i];
    if (i == start.size() + 4) {
      if (c != ':') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace voradial::e2e
