// What every one-shot option shares, run as a process: it stops at the first write that
// fails, names a directory file looked for under -C, takes its operands in any order,
// gives the same exit status for the same outcome, and writes JSON Lines that are JSON
// whatever the file names and the directory's bytes.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "program_run.hpp"
#include "program_session.hpp"
#include "table_readers.hpp"

namespace voradial::e2e {
namespace {

// Every one-shot option over the sample, with what it reads: each writes something.
struct Lookup {
  const char* name;
  std::vector<std::string> arguments;  // after -C EXAMPLES_DIR
};

const std::string kSample = std::string(EXAMPLES_DIR) + "/voradial.dat";

std::vector<Lookup> Lookups(const std::string& faulty) {
  return {{"Search", {"--search", "201", "200"}},
          {"List", {"--list"}},
          {"City", {"--city", "spring"}},
          {"Area", {"--area", "201"}},
          {"Numbers", {"--numbers"}},
          {"Check", {"--check", faulty}},
          {"Diff", {"--diff", kSample, "/dev/null"}},
          {"Answers", {"--answers"}},
          {"ListJson", {"--list", "--json"}},
          {"NumbersJson", {"--numbers", "--json"}},
          {"NumbersCsv", {"--numbers", "--csv"}}};
}

// A reader that has gone away ends every option without a word, where SIGPIPE is ignored
// too (as under systemd): --numbers stops at once although its input goes on.
TEST(WriteFailures, AClosedPipeEndsEveryOptionQuietly) {
  ScratchDirectory folder;
  folder.Write("lf-ends.dat", "#201 New Jersey\n*Jersey City, NJ\n  200\n");
  std::string numbers;
  for (int i = 0; i < 20000; ++i) numbers += "2012001234\n";
  for (const Lookup& lookup : Lookups(folder.Path() + "/lf-ends.dat")) {
    RunRequest run({"-C", EXAMPLES_DIR});
    run.arguments.insert(run.arguments.end(), lookup.arguments.begin(), lookup.arguments.end());
    run.stdin_bytes = numbers;
    run.close_stdin = false;  // an input that never ends, as from yes(1)
    run.stdout_kind = StreamKind::kClosedPipe;
    run.ignored_signals = {SIGPIPE};
    const Outcome outcome = RunProgram(run);
    EXPECT_EQ(outcome.status, 255) << lookup.name;
    EXPECT_EQ(outcome.err, "") << lookup.name;
  }
}

// A full disk is said once, and the run ends there.
TEST(WriteFailures, AFullDiskIsSaidOnceAndEndsEveryOption) {
  ScratchDirectory folder;
  folder.Write("lf-ends.dat", "#201 New Jersey\n*Jersey City, NJ\n  200\n");
  std::string numbers;
  for (int i = 0; i < 20000; ++i) numbers += "2012001234\n";
  for (const Lookup& lookup : Lookups(folder.Path() + "/lf-ends.dat")) {
    RunRequest run({"-C", EXAMPLES_DIR});
    run.arguments.insert(run.arguments.end(), lookup.arguments.begin(), lookup.arguments.end());
    run.stdin_bytes = numbers;
    run.close_stdin = false;
    run.stdout_kind = StreamKind::kDevFull;
    const Outcome outcome = RunProgram(run);
    EXPECT_EQ(outcome.status, 255) << lookup.name;
    EXPECT_EQ(outcome.err, "voradial: write error: No space left on device\n") << lookup.name;
  }
}

// A directory file that cannot be read is named where it was looked for: under the
// directories of -C, each relative to the one before.
TEST(DirectoryFileFailures, NameTheDirectoryOfC) {
  ScratchDirectory folder;
  folder.Write("empty.txt", "");
  std::filesystem::create_directories(folder.Path() + "/a/b");
  for (const std::vector<std::string>& lookup :
       std::vector<std::vector<std::string>>{{"--search", "201", "200"},
                                             {"--list"},
                                             {"--city", "x"},
                                             {"--check"},
                                             {"--numbers", "../../empty.txt"}}) {
    std::vector<std::string> arguments = {"-C", "a", "-C", "b"};
    arguments.insert(arguments.end(), lookup.begin(), lookup.end());
    const Outcome outcome = RunProgram(RunRequest(arguments, folder.Path(), ""));
    EXPECT_EQ(outcome.status, 255) << lookup[0];
    EXPECT_EQ(outcome.err, "voradial: a/b/voradial.dat: No such file or directory\n") << lookup[0];
  }
  const Outcome here = RunProgram(RunRequest({"--list"}, folder.Path(), ""));
  EXPECT_EQ(here.err, "voradial: voradial.dat: No such file or directory\n");
}

// The operands of --search and --diff come after the option, with other options (and
// "--") between them.
TEST(OperandOrder, OtherOptionsMayStandBetweenTheOperands) {
  const std::string json_answer =
      RunProgram(RunRequest({"-C", EXAMPLES_DIR, "--search", "201", "200", "--json"})).out;
  ASSERT_NE(json_answer, "");
  for (const std::vector<std::string>& search :
       std::vector<std::vector<std::string>>{{"--search", "201", "--json", "200"},
                                             {"--json", "--search", "201", "200"},
                                             {"--search", "201", "--json", "--", "200"}}) {
    std::vector<std::string> arguments = {"-C", EXAMPLES_DIR};
    arguments.insert(arguments.end(), search.begin(), search.end());
    const Outcome outcome = RunProgram(RunRequest(arguments));
    EXPECT_EQ(outcome.status, 0) << ::testing::PrintToString(search) << outcome.err;
    EXPECT_EQ(outcome.out, json_answer) << ::testing::PrintToString(search);
  }
  ScratchDirectory folder;
  folder.Write("old.dat", DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200"}));
  folder.Write("new.dat", DirectoryLines({"#201 New Jersey", "*Hoboken, NJ", "  200"}));
  const std::string changed =
      RunProgram(RunRequest({"--diff", "old.dat", "new.dat", "--json"}, folder.Path())).out;
  ASSERT_NE(changed, "");
  for (const std::vector<std::string>& diff :
       std::vector<std::vector<std::string>>{{"--diff", "old.dat", "--json", "new.dat"},
                                             {"--diff", "--json", "old.dat", "new.dat"},
                                             {"--diff", "--json", "--", "old.dat", "new.dat"}}) {
    const Outcome outcome = RunProgram(RunRequest(diff, folder.Path()));
    EXPECT_EQ(outcome.status, 1) << ::testing::PrintToString(diff) << outcome.err;
    EXPECT_EQ(outcome.out, changed) << ::testing::PrintToString(diff);
  }
}

// An input FILE that cannot be read has the same status whatever option reads it.
TEST(ExitStatuses, AnUnreadableFileIsTheSameForEveryOption) {
  ScratchDirectory folder;
  folder.Write("voradial.dat", DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200"}));
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--numbers", "missing"},
                                             {"--check", "missing"},
                                             {"--diff", "missing", "voradial.dat"},
                                             {"--diff", "voradial.dat", "missing"}}) {
    const Outcome outcome = RunProgram(RunRequest(arguments, folder.Path(), ""));
    EXPECT_EQ(outcome.status, 255) << ::testing::PrintToString(arguments);
    EXPECT_EQ(outcome.err, "voradial: missing: No such file or directory\n")
        << ::testing::PrintToString(arguments);
  }
}

// Every JSON line of every option is JSON for file names of any bytes and directories
// of any bytes: a name that is not UTF-8 is given as its bytes in base64.
TEST(JsonLinesOfEveryOption, AreJsonForHostileNamesAndBytes) {
  ScratchDirectory folder;
  std::string hostile;
  for (int code = 0; code < 256; ++code) {
    if (code != '\r' && code != '\n' && code != 0x1A) hostile += static_cast<char>(code);
  }
  const std::string directory = "#201 " + hostile + "\r\n*" + hostile +
                                "\r\n  200 216\r\n*\"\\\x7f\xff\r\n  216\r\n" +
                                "#2\xff\x01 x\r\n  300\n";
  const std::string name = "bad\xff\x01\x1b[name\"\\.dat";
  folder.Write(name, directory);
  folder.Write("voradial.dat", directory);
  folder.Write("calls.log", std::string("2012001234\n\xff\x01\"\\\n2012161234\n"));
  const std::vector<std::vector<std::string>> runs = {{"--search", "201", "200"},
                                                      {"--search", "201", "999"},
                                                      {"--list"},
                                                      {"--city", ""},
                                                      {"--area", "201"},
                                                      {"--numbers", "calls.log"},
                                                      {"--answers"},
                                                      {"--check", name},
                                                      {"--check"},
                                                      {"--diff", name, "/dev/null"},
                                                      {"--diff", "/dev/null", name}};
  for (const std::vector<std::string>& run : runs) {
    std::vector<std::string> arguments = run;
    arguments.push_back("--json");
    const Outcome outcome = RunProgram(RunRequest(arguments, folder.Path(), ""));
    const std::vector<nlohmann::json> lines = JsonLines(outcome.out);
    EXPECT_FALSE(lines.empty()) << ::testing::PrintToString(run);
    for (const nlohmann::json& line : lines) {
      if (line.contains("file") && !line["file"].is_string()) {
        EXPECT_EQ(line["file"], (nlohmann::json{{"bytes", "YmFk/wEbW25hbWUiXC5kYXQ="}}));
      }
    }
  }
}

// Every table of every option reads back for directories of any bytes and call logs of
// any bytes: the tab-separated form by PostgreSQL's escapes, CSV by RFC 4180, each row
// of the same number of fields, and no control byte in either but tabs and line feeds.
TEST(TablesOfEveryOption, ReadBackForHostileBytes) {
  ScratchDirectory folder;
  std::string hostile;
  for (int code = 0; code < 256; ++code) {
    if (code != '\r' && code != '\n' && code != 0x1A) hostile += static_cast<char>(code);
  }
  folder.Write("voradial.dat", "#201 " + hostile + "\r\n*" + hostile +
                                   "\r\n  200 216\r\n*\"\\\x7f\xff,\r\n  216 217\r\n");
  folder.Write("calls.log", "2012001234\n" + hostile + "\n2012161234\n2019991234\n");
  const std::vector<std::vector<std::string>> runs = {
      {"--list"}, {"--city", ""}, {"--area", "201"}, {"--numbers", "calls.log"}, {"--answers"}};
  for (const std::vector<std::string>& run : runs) {
    for (const char* form : {"--tsv", "--csv"}) {
      std::vector<std::string> arguments = run;
      arguments.insert(arguments.end(), {form, "--header"});
      const Outcome outcome = RunProgram(RunRequest(arguments, folder.Path(), ""));
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      for (const char c : outcome.out) {
        const auto code = static_cast<unsigned char>(c);
        ASSERT_FALSE((code < 0x20 && c != '\t' && c != '\n') || code == 0x7F)
            << ::testing::PrintToString(arguments) << " writes the byte " << int{code};
      }
      const std::optional<testing::TableRows> rows = std::string(form) == "--csv"
                                                         ? testing::ReadCsvStrictly(outcome.out)
                                                         : testing::ReadTabSeparated(outcome.out);
      ASSERT_TRUE(rows) << ::testing::PrintToString(arguments) << "\n" << outcome.out;
      ASSERT_GT(rows->size(), 1u) << ::testing::PrintToString(arguments);
      for (const std::vector<std::string>& row : *rows) {
        EXPECT_EQ(row.size(), rows->front().size()) << ::testing::PrintToString(arguments);
      }
    }
  }
}

}  // namespace
}  // namespace voradial::e2e
