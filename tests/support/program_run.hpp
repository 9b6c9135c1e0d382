// The program run as a process by an end-to-end test: one run to its end with its
// streams kept (RunProgram, Outcome), and its JSON Lines read back by a real parser
// (JsonLines). VORADIAL_BINARY names the program.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "terminal_harness.hpp"

namespace voradial::harness {

// What one run of the program gave.
struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
  std::string terminal;  // every byte the program sent to the terminal
};

struct RunRequest {
  RunRequest(std::vector<std::string> run_arguments = {}, std::string run_directory = {},
             std::optional<std::string> run_stdin_bytes = std::nullopt)
      : arguments(std::move(run_arguments)),
        directory(std::move(run_directory)),
        stdin_bytes(std::move(run_stdin_bytes)) {}

  std::vector<std::string> arguments;  // after the program's name
  std::string directory;               // where it runs; empty: the test's own
  // Standard input: a pipe fed with these bytes (closed after them unless told), or the
  // terminal.
  std::optional<std::string> stdin_bytes;
  bool close_stdin = true;
  std::string locale = "C.UTF-8";
  std::string term = "xterm-256color";
  StreamKind stdout_kind = StreamKind::kFile;
  std::vector<int> ignored_signals;
};

inline Outcome RunProgram(const RunRequest& run) {
  SessionOptions options;
  options.argv = {VORADIAL_BINARY};
  options.argv.insert(options.argv.end(), run.arguments.begin(), run.arguments.end());
  options.working_directory = run.directory;
  options.locale = run.locale;
  options.term = run.term;
  if (run.stdin_bytes) {
    options.stdin_kind = StreamKind::kPipe;
    options.stdin_bytes = *run.stdin_bytes;
    options.close_stdin_pipe = run.close_stdin;
  }
  options.stdout_kind = run.stdout_kind;
  options.stderr_kind = StreamKind::kFile;
  options.ignored_signals = run.ignored_signals;
  TerminalSession session(options);
  EXPECT_TRUE(session.WaitForExit(std::chrono::milliseconds(60000))) << session.Dump();
  return Outcome{session.ExitStatus(), session.StdoutContents(), session.StderrContents(),
                 session.Received()};
}

// Every line of the output as a JSON object: each must parse, be an object and have
// "type" first; the output ends with a line feed.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json object;
    try {
      object = nlohmann::json::parse(line);
    } catch (const nlohmann::json::parse_error& error) {
      ADD_FAILURE() << "not JSON: " << line << "\n" << error.what();
      continue;
    }
    EXPECT_TRUE(object.is_object()) << line;
    EXPECT_EQ(line.rfind("{\"type\":", 0), 0u) << line;
    objects.push_back(std::move(object));
  }
  EXPECT_TRUE(out.empty() || out.back() == '\n');
  return objects;
}

}  // namespace voradial::harness
