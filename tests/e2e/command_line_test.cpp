// The program's options: the help and the version, a wrong command line, the directory
// to change to, and the search and the listing without a screen, which answer as the
// screens do on the same directory files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/option_table.hpp"
#include "program_run.hpp"
#include "program_session.hpp"

namespace voradial::e2e {
namespace {

// What varies between runs; RunWith copies it into a RunRequest. With the defaults the program
// runs in a UTF-8 locale with its output going to a file, so a test sets only the fields it is
// about.
struct RunSettings {
  std::string directory;  // empty: the test's own
  std::string locale = "C.UTF-8";
  std::string term = "xterm-256color";
  // The three out_to_ flags exclude each other in use. If more than one were set, RunWith would
  // take the first in the order they stand here, and with none set output goes to a file.
  bool out_to_terminal = false;
  bool out_to_dev_full = false;     // standard output refuses every write
  bool out_to_closed_pipe = false;  // standard output is a pipe without a reader
  // SIGPIPE goes in here to reach the failed write itself, which the signal would otherwise cut
  // short.
  std::vector<int> ignored_signals;
  std::optional<std::string> stdin_bytes;  // a pipe of these bytes; none: the terminal
  bool close_stdin = true;
};

// Runs the program on a terminal with standard output and error going to files, to its
// end.
Outcome RunWith(const std::vector<std::string>& arguments, const RunSettings& settings = {}) {
  RunRequest run(arguments, settings.directory, settings.stdin_bytes);
  run.close_stdin = settings.close_stdin;
  run.locale = settings.locale;
  run.term = settings.term;
  // A chain of conditions, so the first flag that is set decides. Tests that set out_to_terminal
  // must read Outcome::terminal for the program's answer, the others Outcome::out.
  run.stdout_kind = settings.out_to_terminal      ? StreamKind::kTerminal
                    : settings.out_to_dev_full    ? StreamKind::kDevFull
                    : settings.out_to_closed_pipe ? StreamKind::kClosedPipe
                                                  : StreamKind::kFile;
  run.ignored_signals = settings.ignored_signals;
  return RunProgram(run);
}

// Each line gets its own line feed, the last one too: {"a", "b"} gives "a\nb\n" and an empty list
// gives "". Expected texts built here therefore also check that the output ends with a line feed.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of --version.
const std::string kVersionText = Lines({std::string("voradial ") + VORADIAL_VERSION,
                                        "Copyright (C) 2026 The voradial developers.",
                                        "License MIT: <https://opensource.org/licenses/MIT>.",
                                        "This is free software: you are free to change and "
                                        "redistribute it.",
                                        "There is NO WARRANTY, to the extent permitted by law."});

// "--hel" stands for an abbreviated long option. It is the shortest form of --help that is still
// unambiguous, because "--he" would fit --header as well.
TEST(HelpOption, PrintsTheUsageOnStandardOutput) {
  for (const char* option : {"--help", "-h", "--hel"}) {
    const Outcome outcome = RunWith({option});
    EXPECT_EQ(outcome.status, 0) << option;
    // rfind with position 0 can match only at the very start, so this asks for a prefix without
    // searching the rest of the text.
    EXPECT_EQ(outcome.out.rfind("Usage: voradial [-C DIR]\n", 0), 0u) << option << "\n"
                                                                      << outcome.out;
    // Only the presence of these names is asked for, which leaves the wording and layout of the
    // help free to change.
    for (const char* named :
         {"--directory=DIR", "--search AREA EXCHANGE", "--list", "--help", "--version"}) {
      EXPECT_NE(outcome.out.find(named), std::string::npos) << named;
    }
    EXPECT_EQ(outcome.err, "") << option;
    EXPECT_EQ(outcome.terminal, "") << option;
  }
}

// A reader that has gone away is no fault of the program's: it ends without a word, by
// SIGPIPE as other commands do, or with the status of a failed write (255) where SIGPIPE
// is ignored.
TEST(HelpAndVersion, ClosedPipeEndsThemQuietly) {
  // With SIGPIPE at its default the signal ends the program at its first write to the pipe; with
  // it ignored the same write returns EPIPE and the program has to choose its own status.
  for (const bool sigpipe_ignored : {false, true}) {
    RunSettings settings;
    settings.out_to_closed_pipe = true;
    if (sigpipe_ignored) settings.ignored_signals = {SIGPIPE};
    for (const char* option : {"--help", "--version"}) {
      const Outcome outcome = RunWith({option}, settings);
      // 128 plus the signal number is the shell's convention for a death by signal: SIGPIPE is 13
      // on Linux, so 141 is expected here against 255 for the ignored signal.
      EXPECT_EQ(outcome.status, sigpipe_ignored ? 255 : 128 + SIGPIPE) << option;
      EXPECT_EQ(outcome.err, "") << option;
    }
  }
}

TEST(VersionOption, PrintsTheNameTheVersionTheCopyrightAndTheLicence) {
  const Outcome outcome = RunWith({"--version"});
  EXPECT_EQ(outcome.status, 0);
  // Compared whole, so a change to any line of the version text has to be made in kVersionText
  // too. The version number itself comes from the build's VORADIAL_VERSION.
  EXPECT_EQ(outcome.out, kVersionText);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.terminal, "");
}

// Output that cannot be written is an error, as at coreutils' close of standard output:
// a message, and the status of every option's failed write.
TEST(HelpAndVersion, OutputThatCannotBeWrittenGivesTheStatusOfAFailedWrite) {
  RunSettings settings;
  settings.out_to_dev_full = true;
  for (const char* option : {"--help", "--version"}) {
    const Outcome outcome = RunWith({option}, settings);
    EXPECT_EQ(outcome.status, 255) << option;
    // The reason is the host's text for ENOSPC, the error /dev/full gives to each write. Unlike
    // the closed pipe, this failure must be reported.
    EXPECT_EQ(outcome.err, "voradial: write error: No space left on device\n") << option;
    EXPECT_EQ(outcome.terminal, "") << option;
  }
}

// A lookup whose answers cannot be written ends with the same message, and status 255
// as for a directory that cannot be read, whichever option it is.
TEST(Lookups, AnswersThatCannotBeWrittenGiveTheWriteError) {
  RunSettings settings;
  settings.out_to_dev_full = true;
  const std::string sample = std::string(EXAMPLES_DIR) + "/voradial.dat";
  // The sample has no finding to write; a file of line-feed ends has one.
  const std::string faulty = ::testing::TempDir() + "voradial-lf-ends.dat";
  // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
  // and the file is closed before any program run reads it.
  std::ofstream(faulty) << "#201 New Jersey\n*Jersey City, NJ\n  200\n";
  // Each lookup must have something to write, or no write could fail. That is why --check gets the
  // faulty file in its plain form, and why --diff sets the sample against the empty /dev/null.
  const std::vector<std::vector<std::string>> lookups = {
      {"--search", "201", "200"}, {"--list"},
      {"--city", "spring"},       {"--area", "201"},
      {"--check", faulty},        {"--diff", sample, "/dev/null"},
      {"--list", "--json"},       {"--check", "--json", sample}};
  for (const std::vector<std::string>& lookup : lookups) {
    // -C goes in front of each lookup so that those naming no file find voradial.dat in the
    // examples directory. The other files are given by their own paths.
    std::vector<std::string> arguments = {"-C", EXAMPLES_DIR};
    arguments.insert(arguments.end(), lookup.begin(), lookup.end());
    const Outcome outcome = RunWith(arguments, settings);
    const std::string named = ::testing::PrintToString(lookup);
    EXPECT_EQ(outcome.status, 255) << named;
    // Searched for, not compared whole, so a lookup may say something else on standard error
    // besides the write error.
    EXPECT_NE(outcome.err.find("voradial: write error: No space left on device\n"),
              std::string::npos)
        << named << ": " << outcome.err;
    // The program's name may stand once in front of a message. This catches a message that already
    // carries the name and is given it again on the way out.
    EXPECT_EQ(outcome.err.find("voradial: voradial:"), std::string::npos) << named;
  }
}

// One wrong command line and the complaint it must draw. The name becomes the last part of the
// test's name, so it has to be unique in the suite and made of letters, digits or underscores.
struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;
  // Written without the leading "voradial: ", which the test adds together with the second line
  // that points to --help.
  std::string message;  // the first line on standard error
};

// GoogleTest finds this overload through the type's namespace and uses it to show the parameter.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// A wrong command line: one line that says what is wrong, then where the help is, as
// GNU programs say it; status 2, and nothing on standard output or the terminal.
TEST_P(UsageErrors, SayWhatIsWrongAndWhereTheHelpIs) {
  const UsageCase& c = GetParam();
  const Outcome outcome = RunWith(c.arguments);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  // The whole of standard error is compared, so a third line or a missing final line feed fails
  // the case.
  EXPECT_EQ(outcome.err,
            "voradial: " + c.message + "\nTry 'voradial --help' for more information.\n");
  EXPECT_EQ(outcome.terminal, "");
}

// Some cases sit just past a limit: "2011" has only allowed characters but four of them, while
// "24x" has the right length and a wrong character. After "--" even "--list" is an operand. In
// "--search 201 242 300" the option takes two codes, which leaves 300 over. Giving --search twice
// counts as two questions, just as --search with --list does.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrors,
    ::testing::Values(
        UsageCase{"UnknownLongOption", {"--colour"}, "unrecognized option '--colour'"},
        UsageCase{"UnknownShortOption", {"-x"}, "invalid option -- 'x'"},
        UsageCase{"ArgumentToAnOptionThatTakesNone",
                  {"--list=all"},
                  "option '--list' doesn't allow an argument"},
        UsageCase{"Operand", {"voradial.dat"}, "extra operand 'voradial.dat'"},
        UsageCase{"OperandAfterTheOptions", {"--", "--list"}, "extra operand '--list'"},
        UsageCase{"DirectoryWithoutItsArgument", {"-C"}, "option requires an argument -- 'C'"},
        UsageCase{"LongDirectoryWithoutItsArgument",
                  {"--directory"},
                  "option '--directory' requires an argument"},
        UsageCase{"SearchWithoutCodes", {"--search"}, "option '--search' requires an argument"},
        UsageCase{
            "SearchWithoutExchange", {"--search", "201"}, "missing exchange operand after '201'"},
        UsageCase{"AreaCodeTooLong",
                  {"--search", "2011", "242"},
                  "invalid area code '2011': up to 3 of the characters 0123456789.-,"},
        UsageCase{"ExchangeWithALetter",
                  {"--search", "201", "24x"},
                  "invalid exchange '24x': up to 3 of the characters 0123456789.-,"},
        UsageCase{"ExchangeWithABlank",
                  {"--search", "201", "2 4"},
                  "invalid exchange '2 4': up to 3 of the characters 0123456789.-,"},
        // Bytes of the command line never reach the terminal as they are.
        UsageCase{"AreaCodeWithEscapeAndBell",
                  {"--search", "\x1b]0;pwned\x07", "200"},
                  "invalid area code '\\e]0;pwned\\a': up to 3 of the characters 0123456789.-,"},
        UsageCase{"OptionWithEscapeAndBell",
                  {"--\x1b]0;pwned\x07"},
                  "unrecognized option '--\\e]0;pwned\\a'"},
        UsageCase{
            "OperandWithEscapeAndBell", {"\x1b]0;pwned\x07"}, "extra operand '\\e]0;pwned\\a'"},
        // Each form goes with the options that answer in it, and one form at a time.
        UsageCase{"CheckInCsv",
                  {"--check", "--csv"},
                  "option '--csv' goes with --list, --numbers, --city, --area or --answers"},
        UsageCase{"SearchInTabs",
                  {"--search", "201", "200", "--tsv"},
                  "option '--tsv' goes with --list, --numbers, --city, --area or --answers"},
        UsageCase{"HeaderOfPlainText",
                  {"--list", "--header"},
                  "option '--header' goes with --tsv or --csv"},
        UsageCase{"HeaderOfJson",
                  {"--answers", "--json", "--header"},
                  "option '--header' goes with --tsv or --csv"},
        UsageCase{"TwoForms",
                  {"--numbers", "--csv", "--json"},
                  "only one of --tsv, --csv and --json may be given"},
        UsageCase{"AnswersWithAnOperand", {"--answers", "calls.log"}, "extra operand 'calls.log'"},
        UsageCase{"SearchAndList", {"--search", "201", "242", "--list"}, OnlyOneQuestionMessage()},
        UsageCase{"SearchAndSearchAgain",
                  {"--search", "201", "242", "--search", "1", "2"},
                  OnlyOneQuestionMessage()},
        UsageCase{"ExtraOperandAfterTheSearch",
                  {"--search", "201", "242", "300"},
                  "extra operand '300'"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Two area codes with three cities: '#' starts an area line, '*' a city line, and the indented
// lines hold the exchanges of the city above. The listing tests count its three cities, and the
// search cases rely on 242 standing only under 201, and 555 and 600 only under 212.
const std::string kDirectory =
    DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200 216 217", "*Fort Lee, NJ",
                    "  224 242", "#212 New York", "*Manhattan, NY", "  555 600"});

// The directory file exists only in a/b, so the listing can come out only if the program really
// changed there. The forms cover short and long options, a joined argument, an absolute path, the
// option after --list, and two -C in a row, where "b" is taken relative to "a".
TEST(DirectoryOption, ChangesThereBeforeAnythingElse) {
  ScratchDirectory top;
  std::filesystem::create_directories(std::filesystem::path(top.Path()) / "a" / "b");
  top.Write("a/b/voradial.dat", kDirectory);
  const std::string listing =
      Lines({"Jersey City, NJ", "Fort Lee, NJ", "Manhattan, NY", " 3  Cities Currently Reachable"});
  RunSettings in_top;
  // The program starts in the top directory, which the relative paths in the arguments are
  // resolved against.
  in_top.directory = top.Path();
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-C", "a/b", "--list"},
                                                    {"--directory=a/b", "--list"},
                                                    {"--list", "--directory", "a/b"},
                                                    {"-C", "a", "-C", "b", "--list"},
                                                    {"-C" + top.Path() + "/a/b", "--list"}}) {
    const Outcome outcome = RunWith(arguments, in_top);
    EXPECT_EQ(outcome.status, 0) << arguments[0] << " " << arguments[1];
    EXPECT_EQ(outcome.out, listing) << arguments[0] << " " << arguments[1];
    EXPECT_EQ(outcome.err, "");
  }
}

// Standard output goes to the terminal here, so an empty terminal shows that neither an answer nor
// a screen was begun. The cases without --list matter most, as they would otherwise open the full
// screen.
TEST(DirectoryOption, ThatCannotBeEnteredLeavesTheTerminalUntouched) {
  ScratchDirectory top;
  top.Write("plain-file", "x");
  RunSettings settings;
  settings.directory = top.Path();
  settings.out_to_terminal = true;
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"-C", "missing"},
       "voradial: cannot change to directory 'missing': No such file or directory\n"},
      {{"-C", "plain-file"},
       "voradial: cannot change to directory 'plain-file': Not a directory\n"},
      {{"-C", "missing", "--list"},
       "voradial: cannot change to directory 'missing': No such file or directory\n"},
      {{"-C", "\x1b]0;pwned\x07"},
       "voradial: cannot change to directory '\\e]0;pwned\\a': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunWith(c.arguments, settings);
    // Status 2, as for a wrong command line, and not the 255 of a directory file that cannot be
    // read.
    EXPECT_EQ(outcome.status, 2) << c.err;
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.terminal, "") << c.err;
  }
}

// Runs the full-screen search and reads its answer off the screen: the status text of
// row 5 without its padding and the rows below it, as a lookup without a screen prints
// them.
std::string ScreenAnswer(const std::string& directory, const std::string& area,
                         const std::string& exchange) {
  TerminalSession session(ProgramIn(directory));
  // Each step that times out returns its own words and a dump of the screen. The caller compares
  // the result with the program's output, so the failure message shows where the session stopped.
  if (!WaitForMenu(session)) return "no menu\n" + session.Dump();
  session.Type("1\r");
  // The field has to be on the screen before a code is typed into it. The area code's placeholder
  // starts at column 1 of row 5, the exchange's at column 5.
  if (!session.WaitForText(5, 1, "###")) return "no field\n" + session.Dump();
  // The carriage return ends the field, so codes shorter than three characters work, and an empty
  // code is the Enter key alone.
  session.Type(area + "\r");
  if (!session.WaitForText(5, 5, "###")) return "no second field\n" + session.Dump();
  session.Type(exchange + "\r");
  // The status text alone is not enough, since the rows below may not be drawn yet. The wait also
  // asks for the last row of the answer, row 10 when the exchange is found and row 8 when it is
  // not. 14 and 18 are the lengths of the two status texts.
  const bool answered = session.WaitFor([&] {
    return (session.TextAt(5, 10, 14) == "Exchange Found" && session.RowText(10, true) != "") ||
           (session.TextAt(5, 10, 18) == "Exchange not found" && session.RowText(8, true) != "");
  });
  if (!answered) return "no answer\n" + session.Dump();
  if (session.TextAt(5, 10, 14) == "Exchange Found") {
    return Lines({"Exchange Found", session.RowText(8, true), session.RowText(9, true),
                  session.RowText(10, true)});
  }
  return Lines({"Exchange not found", session.RowText(8, true)});
}

// One search put to both the option and the screen. No expected text is kept, because the screen's
// answer serves as that; only the exit status is given, 0 for found and 1 for not found.
struct SameAnswerCase {
  const char* name;
  std::string lines;  // the directory file
  std::string area;
  std::string exchange;
  int status;
};

void PrintTo(const SameAnswerCase& c, std::ostream* out) { *out << c.name; }

// Works line by line and ends each with a line feed, so a text without a final one gains it. An
// empty text stays empty.
std::string WithoutTrailingBlanks(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  std::string out;
  while (std::getline(in, line)) out += TrimmedRight(line) + "\n";
  return out;
}

class SearchOption : public ::testing::TestWithParam<SameAnswerCase> {};

// Both runs read the same scratch file, one after the other. The output is trimmed before the
// comparison, the screen's rows having been read without their padding.
TEST_P(SearchOption, AnswersAsTheSearchScreenDoes) {
  const SameAnswerCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", c.lines);
  RunSettings settings;
  settings.directory = directory.Path();
  const Outcome outcome = RunWith({"--search", c.area, c.exchange}, settings);
  EXPECT_EQ(outcome.status, c.status);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.terminal, "");
  // The screen cannot tell a trailing blank from an empty cell.
  EXPECT_EQ(WithoutTrailingBlanks(outcome.out), ScreenAnswer(directory.Path(), c.area, c.exchange));
}

// The cases fix how matching works. "-1," is found in "2-1,.", so part of an exchange entry is
// enough. 555 asked under 201 is not found, because it stands under the later 212. 212 asked as
// its own exchange does not match the area line. A city line that starts with 201 serves as the
// place to search from, and empty codes do find an answer.
INSTANTIATE_TEST_SUITE_P(
    Directories, SearchOption,
    ::testing::Values(
        SameAnswerCase{"Found", kDirectory, "201", "242", 0},
        SameAnswerCase{"FoundUnderTheSecondAreaCode", kDirectory, "212", "600", 0},
        SameAnswerCase{"NotFoundUnderALaterAreaCode", kDirectory, "201", "555", 1},
        SameAnswerCase{"NoSuchAreaCode", kDirectory, "999", "242", 1},
        SameAnswerCase{"AreaCodeAsItsOwnExchange", kDirectory, "212", "212", 1},
        SameAnswerCase{"EmptyFile", "", "201", "242", 1},
        SameAnswerCase{"EmptyCodes", DirectoryLines({"#201 Area", "", "*Town", "  242"}), "", "",
                       0},
        SameAnswerCase{"EmptyExchange", kDirectory, "212", "", 0},
        SameAnswerCase{"Punctuation", DirectoryLines({"#201 Area", "*Town", "  2-1,."}), "201",
                       "-1,", 0},
        SameAnswerCase{"KeyOnACityLine", DirectoryLines({"#999 Other", "*201 Town", "  242"}),
                       "201", "242", 0},
        SameAnswerCase{"LongCityName",
                       DirectoryLines({"#201 Area", "*" + std::string(60, 'C'), "  242"}), "201",
                       "242", 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// An option parser would normally read "-2" as an option. The three forms cover both codes as
// separate arguments, the first joined with '=', and "--" before the second.
TEST(SearchOption, CodesThatStartWithAMinusAreCodes) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"#-1", "*Town", "  -2"}));
  RunSettings settings;
  settings.directory = directory.Path();
  const std::string found = Lines({"Exchange Found", "Exchange city: Town", "Area Code: -1",
                                   "You may reach this exchange through Telvora!"});
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--search", "-1", "-2"},
        {"--search=-1", "-2"},
        {"--search", "-1", "--", "-2"}}) {
    const Outcome outcome = RunWith(arguments, settings);
    EXPECT_EQ(outcome.status, 0) << arguments[1];
    EXPECT_EQ(outcome.out, found) << arguments[1];
  }
}

// A directory file that cannot be read: "voradial: voradial.dat: REASON" on standard
// error, the reason as the host words it, nothing on standard output, and status 255,
// for the search and the listing alike. (The full screen keeps its report.)
struct UnreadableCase {
  // One way for voradial.dat to be unusable. The test calls make on a fresh scratch directory
  // before the program starts; the missing file is simply a make that does nothing.
  const char* name;
  std::function<void(const ScratchDirectory&)> make;  // what stands at voradial.dat
  std::string reason;
  bool only_for_others_than_root = false;  // root reads every file
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableDirectoryFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableDirectoryFile, NamesTheFileAndTheReason) {
  const UnreadableCase& c = GetParam();
  // Permission bits do not hold root back, so under root the file would be read and the expected
  // refusal would never come.
  if (c.only_for_others_than_root && ::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  ScratchDirectory directory;
  c.make(directory);
  RunSettings settings;
  settings.directory = directory.Path();
  // Search and listing are run on the same obstacle and must fail with identical words.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--search", "201", "242"}, {"--list"}}) {
    const Outcome outcome = RunWith(arguments, settings);
    EXPECT_EQ(outcome.status, 255) << arguments[0];
    EXPECT_EQ(outcome.out, "") << arguments[0];
    EXPECT_EQ(outcome.err, "voradial: voradial.dat: " + c.reason + "\n") << arguments[0];
    EXPECT_EQ(outcome.terminal, "") << arguments[0];
  }
}

// The fifo has no writer, so a plain blocking open for reading would wait without end. This case
// therefore finishes only if the program turns the file down without such a wait.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDirectoryFile,
    ::testing::Values(
        UnreadableCase{"Missing", [](const ScratchDirectory&) {}, "No such file or directory"},
        UnreadableCase{"Directory",
                       [](const ScratchDirectory& d) {
                         std::filesystem::create_directory(d.Path() + "/voradial.dat");
                       },
                       "Is a directory"},
        UnreadableCase{
            "Fifo",
            [](const ScratchDirectory& d) { ::mkfifo((d.Path() + "/voradial.dat").c_str(), 0600); },
            "Not a regular file"},
        UnreadableCase{"NotReadable",
                       [](const ScratchDirectory& d) {
                         // A complete directory is written first and its mode then set to 0200,
                         // write permission for the owner only. Both lookups could be answered
                         // from this content, so the refusal comes from the mode alone.
                         d.Write("voradial.dat", kDirectory);
                         ::chmod((d.Path() + "/voradial.dat").c_str(), 0200);
                       },
                       "Permission denied", true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Thirty named cities and one without a name make the total of 31. The three blanks after each
// name must be gone in the listing: "*City 1   " is printed as "City 1".
TEST(ListOption, PrintsEveryCityAndTheTotalLine) {
  ScratchDirectory directory;
  std::vector<std::string> lines = {"#201 Area"};
  std::string expected;
  for (int i = 1; i <= 30; ++i) {
    lines.push_back("*City " + std::to_string(i) + "   ");
    lines.push_back("  200");
    expected += "City " + std::to_string(i) + "\n";
  }
  // A '*' with nothing after it still counts as a city and takes an empty line in the listing.
  lines.push_back("*");
  expected += "\n";
  std::string bytes;
  // The line ends are spelled out as carriage return and line feed; the expected output has line
  // feeds only.
  for (const std::string& line : lines) bytes += line + "\r\n";
  directory.Write("voradial.dat", bytes);
  RunSettings settings;
  settings.directory = directory.Path();
  const Outcome outcome = RunWith({"--list"}, settings);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, expected + " 31  Cities Currently Reachable\n");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.terminal, "");
}

// An empty file is a valid directory without cities and gives status 0, whereas a missing file
// gives 255.
TEST(ListOption, EmptyDirectoryGivesTheTotalLineAlone) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", "");
  RunSettings settings;
  settings.directory = directory.Path();
  const Outcome outcome = RunWith({"--list"}, settings);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, " 0  Cities Currently Reachable\n");
}

// Code page 437 as the screen shows it: UTF-8 in a UTF-8 locale, ASCII look-alikes in
// any other.
TEST(LookupOutput, ShowsTheGlyphsAsTheScreenDoes) {
  ScratchDirectory directory;
  // In code page 437 byte 0x82 is an e with an acute accent, 0x9b the cent sign and 0x01 a smiling
  // face. The name thus covers a letter, a symbol and a control code that has a glyph.
  directory.Write("voradial.dat", DirectoryLines({"#201 Area", "*Gasp\x82, QC \x9b\x01", "  242"}));
  RunSettings settings;
  settings.directory = directory.Path();
  EXPECT_EQ(RunWith({"--list"}, settings).out,
            "Gasp\u00e9, QC \u00a2\u263a\n 1  Cities Currently Reachable\n");
  EXPECT_EQ(RunWith({"--search", "201", "242"}, settings).out,
            Lines({"Exchange Found", "Exchange city: Gasp\u00e9, QC \u00a2\u263a",
                   "Area Code: 201 Area", "You may reach this exchange through Telvora!"}));
  // Only the locale changes, the file stays the same. The three glyphs become "e", "c" and "o",
  // one ASCII character each, so the line keeps its width.
  settings.locale = "C";
  EXPECT_EQ(RunWith({"--list"}, settings).out, "Gaspe, QC co\n 1  Cities Currently Reachable\n");
}

// Without a screen, a terminal that cannot show one is no hindrance.
TEST(LookupOutput, WorksOnADumbTerminal) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kDirectory);
  RunSettings settings;
  settings.directory = directory.Path();
  settings.term = "dumb";
  settings.out_to_terminal = true;
  const Outcome search = RunWith({"--search", "201", "242"}, settings);
  EXPECT_EQ(search.status, 0);
  // The terminal driver turns each line feed into a carriage return and a line feed, hence "\r\n"
  // here where a file would hold "\n".
  EXPECT_EQ(search.terminal,
            "Exchange Found\r\nExchange city: Fort Lee, NJ\r\nArea Code: 201 New Jersey\r\n"
            "You may reach this exchange through Telvora!\r\n");
  const Outcome listing = RunWith({"--list"}, settings);
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(
      listing.terminal,
      "Jersey City, NJ\r\nFort Lee, NJ\r\nManhattan, NY\r\n 3  Cities Currently Reachable\r\n");
  const Outcome version = RunWith({"--version"}, settings);
  EXPECT_EQ(version.status, 0);
  // Cuts out the first line with its line feed. Should there be no line feed, npos + 1 wraps to 0,
  // the cut is empty and the comparison fails as it should.
  EXPECT_EQ(version.terminal.substr(0, version.terminal.find('\n') + 1),
            std::string("voradial ") + VORADIAL_VERSION + "\r\n");
  const Outcome help = RunWith({"--help"}, settings);
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.terminal.rfind("Usage: voradial", 0), 0u);
}

}  // namespace
}  // namespace voradial::e2e
