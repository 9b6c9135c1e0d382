// The voradial program on a pseudo-terminal, in a scratch directory of its own with the
// directory file a test writes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "report_row.hpp"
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

// Whether the menu asks for the choice on row 7 with an empty entry.
inline bool MenuAsks(const TerminalSession& session) {
  return session.RowText(2, true) == kTitle && session.TextAt(7, 10, 15) == kChoicePrompt &&
         session.CursorRow() == 7 && session.CursorColumn() == 25 && session.CursorVisible();
}

// Waits until the menu asks for the choice on row 7 with an empty entry.
inline bool WaitForMenu(TerminalSession& session) {
  return session.WaitFor([&] { return MenuAsks(session); });
}

// Rows of the screen as a test expects them: row number and text, as RowText(row, true)
// reads it (without trailing blanks).
using Rows = std::map<int, std::string>;

// Whether every row given reads as expected.
inline bool RowsAre(const TerminalSession& session, const Rows& rows) {
  for (const auto& [row, text] : rows) {
    if (session.RowText(row, true) != text) return false;
  }
  return true;
}

// Waits until every row given reads as expected: the screen may arrive in several writes,
// so a test waits for all it checks. The failure names the rows that differ.
inline ::testing::AssertionResult ShowsRows(TerminalSession& session, const Rows& rows,
                                            Milliseconds timeout = 5000ms) {
  if (session.WaitFor([&] { return RowsAre(session, rows); }, timeout))
    return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  for (const auto& [row, text] : rows) {
    const std::string shown = session.RowText(row, true);
    if (shown != text)
      failure << "row " << row << " reads \"" << shown << "\", not \"" << text << "\"\n";
  }
  return failure << session.Dump();
}

// Waits until the whole state that the condition checks holds; the failure shows the screen.
inline ::testing::AssertionResult Eventually(TerminalSession& session,
                                             const std::function<bool()>& condition,
                                             Milliseconds timeout = 5000ms) {
  if (session.WaitFor(condition, timeout)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << session.Dump();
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

// Whether the terminal shows only the notice of a terminal too small for the screen: its
// three lines, each centred, in the middle rows, in the terminal's own colours, and no
// cursor.
inline bool ShowsSizeNotice(const TerminalSession& session) {
  const int rows = session.Rows();
  const int columns = session.Columns();
  const std::string lines[3] = {"The terminal is too small.", "Needed: 80 x 24",
                                "Now: " + std::to_string(columns) + " x " + std::to_string(rows)};
  const int first = std::max(1, (rows - 3) / 2 + 1);
  for (int row = 1; row <= rows; ++row) {
    std::string expected;
    if (row >= first && row < first + 3) {
      const std::string& line = lines[row - first];
      const int length = std::min(static_cast<int>(line.size()), columns);
      expected = TrimmedRight(
          std::string(static_cast<std::size_t>(std::max(0, (columns - length) / 2)), ' ') +
          line.substr(0, static_cast<std::size_t>(length)));
    }
    if (session.RowText(row, true) != expected) return false;
    for (int column = 1; column <= columns; ++column) {
      if (session.BackgroundAt(row, column) != kDefaultColor) return false;
    }
  }
  return !session.CursorVisible();
}

}  // namespace voradial::e2e
