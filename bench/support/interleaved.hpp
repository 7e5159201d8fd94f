#pragma once
// Benchmarks compared by ratio run several repetitions taken in turn (A B C A B C ...) by default,
// so a slow spell of this shared machine falls on every side of a ratio rather than one. A given
// --benchmark_repetitions or --benchmark_enable_random_interleaving wins.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

inline void InitializeInterleaved(int& argc, char**& argv, int repetitions) {
  static std::vector<std::string> owned;
  static std::vector<char*> args;
  bool reps = false, interleave = false;
  for (int i = 1; i < argc; ++i) {
    reps = reps || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    interleave = interleave || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
  }
  owned.clear();
  if (!reps) owned.push_back("--benchmark_repetitions=" + std::to_string(repetitions));
  if (!interleave) owned.push_back("--benchmark_enable_random_interleaving=true");
  args.assign(argv, argv + argc);
  for (std::string& s : owned) args.push_back(s.data());
  args.push_back(nullptr);
  argc = static_cast<int>(args.size()) - 1;
  argv = args.data();
  benchmark::Initialize(&argc, argv);
}

// Keeps the best CPU time of each benchmark over the repetitions, for the ratios.
class best_cpu_reporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> best;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.run_name.str();
      const double t = r.GetAdjustedCPUTime();
      auto it = best.find(name);
      if (it == best.end() || t < it->second) best[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Runs the benchmarks asked for, `repetitions` times each in turn, into the reporter.
// False when the command line has arguments the library does not know.
inline bool RunInterleaved(int& argc, char**& argv, int repetitions, best_cpu_reporter& reporter) {
  InitializeInterleaved(argc, argv, repetitions);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  return true;
}
