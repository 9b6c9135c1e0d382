// The program's exit statuses: one table, the same meaning for every option.
#pragma once

#include <array>
#include <string_view>

namespace voradial {

// How a run ended, as far as its exit status goes.
enum class Outcome {
  kDone,      // done: found, no finding, the same answers, a city picked, every line read
  kNegative,  // answered, and the answer is no: not found, findings, differences, no city
  kUsage,     // a wrong command line, or a directory of -C that cannot be entered
  kTrouble,   // a file could not be read, the output could not be written, or too
              // little memory: a message on standard error (none for a closed pipe)
};

struct ExitStatusRow {
  Outcome outcome;
  int status;
  std::string_view meaning;  // as --help gives it
};

inline constexpr std::array<ExitStatusRow, 4> kExitStatuses = {{
    {Outcome::kDone, 0, "done: found, no finding, the same answers, a city picked"},
    {Outcome::kNegative, 1, "no: not found, findings, differences, no city; no terminal to show"},
    {Outcome::kUsage, 2, "a wrong command line, or a -C directory that cannot be entered"},
    {Outcome::kTrouble, 255, "a file unreadable, the output unwritable, too little memory"},
}};

// The exit status of an outcome.
constexpr int ExitStatusOf(Outcome outcome) {
  for (const ExitStatusRow& row : kExitStatuses) {
    if (row.outcome == outcome) return row.status;
  }
  return 255;
}

// The worse of two outcomes of one run (trouble over a usage error over no over done).
constexpr Outcome Worse(Outcome a, Outcome b) { return a > b ? a : b; }

static_assert(ExitStatusOf(Outcome::kDone) == 0 && ExitStatusOf(Outcome::kTrouble) == 255,
              "the screen's statuses");

}  // namespace voradial
