// The run of the one-shot options in-process, on output kept in memory: the question's
// records through the printer of the form, the messages on the error stream, and the
// exit status of the one table; a refused write ends the run at once.
#include "run/one_shot_run.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files_test_scratch.hpp"
#include "gathered_output.hpp"

namespace voradial {
namespace {

const Text kDirectory = "#201 New Jersey\r\n*Jersey City, NJ\r\n  200 216\r\n";

struct OneRun {
  testing::StringDestination out;
  testing::StringDestination err;
  std::optional<int> status;
  void Of(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "voradial");
    RunStreams streams{out, err, true};
    status = RunCommandLine(ParseCommandLine(arguments), streams);
  }
};

TEST(OneShotRun, AnswersInTheFormAskedForWithTheStatusOfTheTable) {
  ScratchDirectory scratch;
  scratch.Write("voradial.dat", kDirectory);
  OneRun plain;
  plain.Of({"--list"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out.bytes, "Jersey City, NJ\n 1  Cities Currently Reachable\n");
  OneRun json;
  json.Of({"--list", "--json"});
  EXPECT_EQ(json.out.bytes,
            "{\"type\":\"city\",\"name\":\"Jersey City, NJ\",\"area_code\":\"201\",\"line\":2}\n"
            "{\"type\":\"total\",\"cities\":1}\n");
  OneRun missing;
  missing.Of({"--search", "201", "300"});
  EXPECT_EQ(missing.status, 1);
  OneRun check;
  check.Of({"--check"});
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out.bytes, "");
  EXPECT_EQ(check.err.bytes,
            "voradial.dat: 0 errors, 0 warnings in 3 lines (1 area code, 1 city, 2 exchanges)\n");
  EXPECT_EQ(plain.err.bytes + json.err.bytes + missing.err.bytes, "");
}

TEST(OneShotRun, SaysWhatIsWrongOnTheErrorStream) {
  ScratchDirectory scratch;
  OneRun usage;
  usage.Of({"--bogus"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err.bytes,
            "voradial: unrecognized option '--bogus'\n"
            "Try 'voradial --help' for more information.\n");
  OneRun unreadable;
  unreadable.Of({"--list"});
  EXPECT_EQ(unreadable.status, 255);
  EXPECT_EQ(unreadable.err.bytes, "voradial: voradial.dat: No such file or directory\n");
  OneRun screen;
  screen.Of({});
  EXPECT_EQ(screen.status, std::nullopt);
}

// The first refused write ends the run: nothing more is asked of the output, and a
// reader that has gone away is no fault to speak of.
TEST(OneShotRun, StopsAtTheFirstRefusedWrite) {
  ScratchDirectory scratch;
  scratch.Write("voradial.dat", kDirectory);
  Text log;
  for (int i = 0; i < 100000; ++i) log += "2012001234\n";  // blocks of answers
  scratch.Write("calls.log", log);
  for (const int refusal : {ENOSPC, EPIPE}) {
    OneRun run;
    run.out.RefuseAfter(1, refusal);
    run.Of({"--numbers", "calls.log", "calls.log"});
    EXPECT_EQ(run.status, 255);
    // One block (full once a record takes it past the block size), then nothing.
    EXPECT_GE(run.out.bytes.size(), kLargeAnswersBlockSize);
    EXPECT_LT(run.out.bytes.size(), kLargeAnswersBlockSize + 100);
    EXPECT_EQ(run.err.bytes,
              refusal == EPIPE ? "" : "voradial: write error: No space left on device\n");
  }
}

}  // namespace
}  // namespace voradial
