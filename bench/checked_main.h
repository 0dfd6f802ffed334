// For benchmarks that check what they measured: a failed check ends its benchmark with the error
// and makes the program exit with status 1, so a run with wrong results cannot pass for a good
// one.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

inline bool& RunFailed() {
  static bool failed = false;
  return failed;
}

inline void Fail(benchmark::State& state, const std::string& error) {
  RunFailed() = true;
  state.SkipWithError(error.c_str());
}

}  // namespace bench

// BENCHMARK_MAIN, with the exit status telling whether every check passed.
#define CHECKED_BENCHMARK_MAIN()                                      \
  int main(int argc, char** argv) {                                   \
    benchmark::Initialize(&argc, argv);                               \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                              \
    benchmark::Shutdown();                                            \
    return bench::RunFailed() ? 1 : 0;                                \
  }
