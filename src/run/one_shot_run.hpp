// The run of a command line without the screen: every option but the full-screen
// program, with one output, one catch of every way a question can fail, and the exit
// status from the one table (app/exit_status.hpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

// Where a run writes: its answers (standard output) and its messages and notes
// (standard error: the summaries of --check and --diff, "voradial: ..." lines).
struct RunStreams {
  BlockDestination& out;
  BlockDestination& err;
  // Whether the user's terminal shows UTF-8 (the plain text's glyphs).
  bool utf8 = true;
};

// The answers of --numbers and --answers, often hundreds of megabytes, go out in
// blocks of a mebibyte: a file of them is written in a fifth less time than in blocks
// of 64 KiB, and larger blocks gain nothing more. The other questions keep the blocks
// of OutputBlocks::kBlockSize.
inline constexpr std::size_t kLargeAnswersBlockSize = std::size_t{1} << 20;

// Carries out a parsed command line: a usage error, --help, --version, the directories
// of -C, then the question asked. The exit status; nullopt when the command line asks
// for the full-screen program (after changing to the directories of -C).
std::optional<int> RunCommandLine(const CommandLine& command, RunStreams& streams);

// The same for the program's own arguments, on standard output and standard error.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace voradial
