// The program's command line: the options, what they ask for, and the usage text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/text.hpp"

namespace voradial {

// What a command line asks the program to do.
enum class Action {
  kScreen,      // the full-screen program, as without options
  kHelp,        // the usage on standard output
  kVersion,     // the name and the version
  kSearch,      // one search without a screen
  kList,        // one listing without a screen
  kCheck,       // the check of directory files
  kDiff,        // what the search answers differently in two directory files
  kNumbers,     // the lines of call logs answered from the index of the search's answers
  kCity,        // the city lines picked by a part of their name, with their exchanges
  kArea,        // the city lines filed under an area code, with their exchanges
  kAnswers,     // the table of every pair the search finds, with its answer
  kServe,       // the lookups over HTTP (--serve), until stopped
  kUsageError,  // a wrong command line: the message and where to find the help
};

// The form of the answers on standard output: plain text, a tab-separated table (--tsv),
// CSV (--csv) or JSON Lines (--json). A question answers in the first of its forms in
// this order unless asked for another.
enum class OutputForm { kPlainText, kTabSeparated, kCsv, kJsonLines };

struct CommandLine {
  Action action = Action::kScreen;
  // The directories of -C, in the order given, each relative to the one before.
  std::vector<std::string> directories;
  // For kSearch.
  Text area_code;
  Text exchange;
  // For kCheck: the files, in order ("-" standard input); none: the directory file.
  std::vector<std::string> check_files;
  std::size_t max_findings = 100;  // of each code and file
  // For kDiff.
  std::string diff_old;
  std::string diff_new;
  // For kNumbers: the call logs, "-" standard input; none: standard input.
  std::vector<std::string> number_files;
  // For a question of one value (kCity, kArea): the value as given.
  std::string question_text;
  // For kServe: where to listen ("": the default), at most how many threads and
  // connections (0: unless told), whether a file with errors of the check is answered from, no line
  // per request.
  std::string serve_address;
  unsigned serve_threads = 0;
  std::size_t max_connections = 0;  // 0: unless told
  bool serve_with_errors = false;
  bool quiet = false;
  OutputForm form = OutputForm::kPlainText;  // for kServe: the form of the log
  // --header: a first row naming the columns of the question's table.
  bool header = false;
  // For kUsageError: one line that says what is wrong, worded as getopt_long words its
  // messages, text from the command line quoted (Quoted); without the program's name.
  std::string message;
};

// Reads the arguments (the first is the program's own name) by the options of
// kOptionTable and the rules of getopt_long: options and operands in any order (the
// operands of --search and --diff after the option, other options between them), "--"
// ends the options, long options may be shortened. --help and --version act as soon as
// they are met.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage: how to call the program, each option, and the exit statuses, from the
// tables.
std::string UsageText();

// What --version prints: the name and the version, the copyright and the licence.
std::string VersionText();

}  // namespace voradial
