// The main of a benchmark program of Google Benchmark that takes --quick as every
// benchmark program does (bench_options.hpp): under --quick each benchmark runs for a
// moment only; every other option goes to Google Benchmark. End the program with
//   VORADIAL_BENCHMARK_MAIN();
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace voradial::bench {

// Google Benchmark's main, with --quick turned into a short minimum time per benchmark.
inline int RunGoogleBenchmarks(int argc, char** argv) {
  std::vector<char*> arguments;
  static char quick_time[] = "--benchmark_min_time=0.01";
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(std::strcmp(argv[i], "--quick") == 0 ? quick_time : argv[i]);
  }
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace voradial::bench

#define VORADIAL_BENCHMARK_MAIN()                                                              \
  int main(int argc, char** argv) { return voradial::bench::RunGoogleBenchmarks(argc, argv); } \
  static_assert(true, "VORADIAL_BENCHMARK_MAIN() ends with a ';'")
