// The command-line options of a benchmark program, the same for every one of them.
//
// A benchmark asks for each of its options by name, with the value it takes by default
// and the one it takes under --quick, then calls Done():
//
//   int main(int argc, char** argv) {
//     voradial::bench::BenchOptions options(argc, argv, "what the program measures");
//     const int rounds = options.Int("rounds", 6, 1);       // --rounds N; 1 under --quick
//     const std::vector<int> sizes = options.IntList("sizes", {10, 100}, {1});  // --sizes 1,5
//     const double seconds = options.Number("seconds", 10, 1);
//     const std::string program = options.Text("program", VORADIAL_BINARY);  // no quick value
//     options.Done();
//     ...
//   }
//
// - Every option is `--NAME VALUE` or `--NAME=VALUE`; a value given wins over both the
//   default and the quick value.
// - `--quick` (what `scripts/bench.sh --quick` passes to every benchmark) takes the quick
//   values: each measurement once, on small sizes, to show that the benchmark runs and
//   prints its figures. Those figures are not the ones to quote; Quick() tells whether
//   it is on, for anything else a benchmark scales down.
// - Done() ends the program: on `--help` with the usage (every option asked for, with
//   its default and quick value) and status 0; on an option not asked for, a value that
//   is not a number, or a missing value, with a message and the usage on standard error
//   and status 2.
//
// A program of Google Benchmark includes quick_benchmark_main.hpp and ends with
// VORADIAL_BENCHMARK_MAIN(); instead of BENCHMARK_MAIN();: it takes --quick too (each
// benchmark for a moment only) and hands every other option to Google Benchmark
// (--benchmark_filter=REGEX, --help).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace voradial::bench {

class BenchOptions {
 public:
  BenchOptions(int argc, char** argv, std::string what)
      : program_(argc > 0 ? argv[0] : "benchmark"), what_(std::move(what)) {
    const auto slash = program_.rfind('/');
    if (slash != std::string::npos) program_.erase(0, slash + 1);
    for (int i = 1; i < argc; ++i) {
      const std::string argument = argv[i];
      if (argument == "--quick") {
        quick_ = true;
      } else if (argument == "--help" || argument == "-h") {
        help_ = true;
      } else if (argument.rfind("--", 0) == 0 && argument.find('=') != std::string::npos) {
        const auto equals = argument.find('=');
        given_[argument.substr(2, equals - 2)] = argument.substr(equals + 1);
      } else if (argument.rfind("--", 0) == 0 && argument.size() > 2 && i + 1 < argc) {
        given_[argument.substr(2)] = argv[++i];
      } else if (argument.rfind("--", 0) == 0 && argument.size() > 2) {
        missing_value_ = argument.substr(2);
      } else {
        Problem("unexpected argument '" + argument + "'");
      }
    }
  }

  bool Quick() const { return quick_; }

  int Int(const std::string& name, int normal, int quick) {
    const std::string text = Value(name, std::to_string(normal), std::to_string(quick), "N");
    return ToInt(name, text);
  }

  double Number(const std::string& name, double normal, double quick) {
    const std::string text = Value(name, Shown(normal), Shown(quick), "X");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') Problem("--" + name + " takes a number, not '" + text + "'");
    return value;
  }

  std::vector<int> IntList(const std::string& name, const std::vector<int>& normal,
                           const std::vector<int>& quick) {
    const std::string text = Value(name, Joined(normal), Joined(quick), "N,N,...");
    std::vector<int> values;
    std::istringstream items(text);
    for (std::string item; std::getline(items, item, ',');) values.push_back(ToInt(name, item));
    return values;
  }

  // An option without a quick value: a path, a name.
  std::string Text(const std::string& name, const std::string& normal) {
    return Value(name, normal, normal, "TEXT");
  }

  // Ends the program on --help or a wrong option (see the top of this file).
  void Done() {
    for (const auto& [name, value] : given_) {
      if (asked_.count(name) == 0) Problem("unrecognized option '--" + name + "'");
    }
    if (!missing_value_.empty()) {
      Problem(asked_.count(missing_value_) == 0
                  ? "unrecognized option '--" + missing_value_ + "'"
                  : "option '--" + missing_value_ + "' needs a value");
    }
    if (help_ && problems_.empty()) {
      std::fputs(Usage().c_str(), stdout);
      std::exit(0);
    }
    if (!problems_.empty()) {
      for (const std::string& problem : problems_) {
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), problem.c_str());
      }
      std::fputs(Usage().c_str(), stderr);
      std::exit(2);
    }
  }

 private:
  std::string Value(const std::string& name, const std::string& normal, const std::string& quick,
                    const std::string& placeholder) {
    asked_[name] = true;
    usage_ += Line("--" + name + " " + placeholder,
                   normal + (quick != normal ? " (" + quick + " with --quick)" : ""));
    if (const auto given = given_.find(name); given != given_.end()) return given->second;
    return quick_ ? quick : normal;
  }

  int ToInt(const std::string& name, const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000000) {
      Problem("--" + name + " takes a whole number, not '" + text + "'");
      return 0;
    }
    return static_cast<int>(value);
  }

  // "  --rounds N       6 (1 with --quick)": the option, then what it is, in a column.
  static std::string Line(const std::string& option, const std::string& value) {
    constexpr std::size_t kColumn = 24;
    const std::size_t used = 2 + option.size();
    return "  " + option + std::string(used < kColumn ? kColumn - used : 1, ' ') + value + "\n";
  }

  static std::string Shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }

  static std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (const int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
  }

  void Problem(std::string problem) { problems_.push_back(std::move(problem)); }

  std::string Usage() const {
    return "usage: " + program_ + " [--quick] [OPTIONS]\n" + what_ + "\n" +
           Line("--quick", "each measurement once, on small sizes (figures not to quote)") + usage_;
  }

  std::string program_;
  std::string what_;
  bool quick_ = false;
  bool help_ = false;
  std::map<std::string, std::string> given_;
  std::string missing_value_;  // the last option, given without its value
  std::map<std::string, bool> asked_;
  std::vector<std::string> problems_;
  std::string usage_;
};

}  // namespace voradial::bench
